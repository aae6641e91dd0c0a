// report_painter.h — lays a banded report out on pages, measured with the fonts of the device it
// is drawn on, and draws the pages on any paged device: a PDF file, a printer, the preview.
#pragma once

#include "reports/banded_report.h"

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

// The page layout the report asks for: custom paper of its size, its margins and orientation.
QPageLayout reportPageLayout(const ReportPage& page);

// Sets the device's page layout and draws every page of the report on it; returns the number of
// pages drawn. Throws PrintError when the device cannot be painted on.
int paintReport(const BandedReport& report, QPagedPaintDevice& device);

// Writes the report to a PDF file, `copies` times over. Throws PrintError when the file cannot
// be written.
int writeReportPdf(const BandedReport& report, const QString& path, int copies = 1);
