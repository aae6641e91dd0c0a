// report_output.h — where a finished report goes: a printer queue, the preview, or (in tests and
// for a saved copy) PDF files in a folder.
#pragma once

#include "reports/banded_report.h"

#include <QString>
#include <QStringList>

// A printer queue of the system and the number of copies to print on it.
struct PrintTarget {
    QString queue;
    int copies = 1;
};

class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    // Prints the report; throws PrintError with the reason when it cannot.
    virtual void print(const BandedReport& report, const PrintTarget& target) = 0;
    // Shows the report in the preview; true when it was printed from there.
    virtual bool preview(const BandedReport& report, const PrintTarget& target) = 0;
};

// Writes every print as a numbered PDF file in a folder ("001-queue.pdf"), with its copies; the
// preview is answered as set.
class PdfReportOutput final : public ReportOutput {
public:
    explicit PdfReportOutput(QString folder);
    void print(const BandedReport& report, const PrintTarget& target) override;
    bool preview(const BandedReport& report, const PrintTarget& target) override;

    void setPreviewPrints(bool prints) { previewPrints_ = prints; }
    // The files written, in order.
    const QStringList& files() const { return files_; }
    // The queue each file was printed on.
    const QStringList& queues() const { return queues_; }

private:
    QString folder_;
    bool previewPrints_ = true;
    QStringList files_;
    QStringList queues_;
};
