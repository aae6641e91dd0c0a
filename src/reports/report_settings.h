// report_settings.h — the page of a print as the print settings give it, and the width its bands span.
#pragma once

#include "reports/banded_report.h"

struct Settings;

// Custom paper of the set size, with the set margins and orientation.
ReportPage reportPageFromSettings(const Settings& settings);
// Millimetres across the printable area less the layout engine's edge of 1 mm each side: the
// width the fractions of a band text are taken of.
double reportBandWidthMm(const ReportPage& page);
