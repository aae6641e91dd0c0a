// printer_output.h — the system's printers: their queue names, and reports printed on a queue or
// shown in the preview first.
#pragma once

#include "reports/printers.h"
#include "reports/report_output.h"

#include <QPointer>
#include <QWidget>
#include <memory>

// The queues of the print system.
class SystemPrinterCatalogue final : public PrinterCatalogue {
public:
    QStringList queueNames() const override;
};

// The printers every program of the system and the tests use: the list in TABLORA_PRINTERS
// ("a;b", empty for none) when that is set, so scripts, tests and machines set up before their
// printers never ask the print system; otherwise the system's queues.
std::unique_ptr<PrinterCatalogue> programPrinterCatalogue();

// Prints on a system queue, or shows the preview window from which the user may print.
class QPrinterReportOutput final : public ReportOutput {
public:
    explicit QPrinterReportOutput(QWidget* previewParent = nullptr) : previewParent_(previewParent) {}

    // Throws PrintError when the queue is not there or the print cannot be made.
    void print(const BandedReport& report, const PrintTarget& target) override;
    // True when the user printed from the preview; a print that failed there throws PrintError.
    bool preview(const BandedReport& report, const PrintTarget& target) override;

private:
    QPointer<QWidget> previewParent_;
};

// Prints the report on the queue with its copies (the same drawing the preview shows).
void printOnQueue(const BandedReport& report, const PrintTarget& target);
