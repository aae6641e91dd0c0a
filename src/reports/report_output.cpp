// report_output.cpp — prints written as PDF files, for tests and saved copies.
#include "reports/report_output.h"

#include "reports/report_painter.h"

#include <QDir>

PdfReportOutput::PdfReportOutput(QString folder) : folder_(std::move(folder)) {}

void PdfReportOutput::print(const BandedReport& report, const PrintTarget& target) {
    // Every character that is not a letter or digit becomes '_', so the queue name can be used in
    // a file name.
    QString safeQueue = target.queue;
    for (QChar& c : safeQueue)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    const QString path = QDir(folder_).filePath(
        QStringLiteral("%1-%2.pdf").arg(files_.size() + 1, 3, 10, QLatin1Char('0')).arg(safeQueue));
    writeReportPdf(report, path, target.copies);
    files_ << path;
    queues_ << target.queue;
}

bool PdfReportOutput::preview(const BandedReport& report, const PrintTarget& target) {
    // Without previewPrints_ set, nothing is written and the caller is told no preview was shown.
    if (!previewPrints_)
        return false;
    print(report, target);
    return true;
}
