// printer_output.cpp — printing through the print system.
#include "reports/ui/printer_output.h"

#include "core/errors.h"
#include "reports/report_painter.h"
#include "reports/ui/print_preview.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QProcessEnvironment>

QStringList SystemPrinterCatalogue::queueNames() const { return QPrinterInfo::availablePrinterNames(); }

// The variable is read on each call. Its value is split on ';' with empty parts dropped, so "a;;b"
// gives two printers.
std::unique_ptr<PrinterCatalogue> programPrinterCatalogue() {
    const QString kListVariable = QStringLiteral("TABLORA_PRINTERS");
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (env.contains(kListVariable))
        return std::make_unique<FixedPrinterCatalogue>(env.value(kListVariable).split(QLatin1Char(';'), Qt::SkipEmptyParts));
    return std::make_unique<SystemPrinterCatalogue>();
}

void printOnQueue(const BandedReport& report, const PrintTarget& target) {
    // An unknown name would quietly turn the printer into a PDF writer.
    if (target.queue.isEmpty() || QPrinterInfo::printerInfo(target.queue).isNull())
        throw PrintError(QStringLiteral("چاپگر «%1» در سيستم پيدا نشد").arg(target.queue));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(target.queue);
    // Naming a queue does not fail by itself. The format and validity check stop a print on a
    // queue the print system cannot use.
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.isValid())
        throw PrintError(QStringLiteral("چاپگر «%1» آماده چاپ نيست").arg(target.queue));
    printer.setDocName(QStringLiteral("Tablora"));
    // A copy count of 0 or below still prints once.
    const int copies = std::max(1, target.copies);
    if (printer.supportsMultipleCopies()) {
        printer.setCopyCount(copies);
        paintReport(report, printer);
    } else {
        // Without the print system's own copies every copy is a print of its own.
        for (int i = 0; i < copies; ++i)
            paintReport(report, printer);
    }
    // This is checked after painting, since a failed or aborted job shows only in the printer's
    // state.
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        throw PrintError(QStringLiteral("چاپ روی «%1» انجام نشد").arg(target.queue));
}

void QPrinterReportOutput::print(const BandedReport& report, const PrintTarget& target) { printOnQueue(report, target); }

bool QPrinterReportOutput::preview(const BandedReport& report, const PrintTarget& target) {
    // The callback captures report and target by reference, and both outlive the modal exec below.
    TCustPreview window(report, [&] { printOnQueue(report, target); }, previewParent_);
    window.exec();
    // A failure inside the window becomes a PrintError here, after the window has closed.
    if (!window.printError().isEmpty())
        throw PrintError(window.printError());
    return window.printed();
}
