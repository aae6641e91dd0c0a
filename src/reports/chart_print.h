// chart_print.h — the print of a chart: the chart's picture on one landscape A4 page with margins
// of 2 per cent on each side.
#pragma once

#include "reports/banded_report.h"

// The page with the chart's picture as large as the printable area allows, centred across.
BandedReport chartPrintReport(const QImage& chart);
