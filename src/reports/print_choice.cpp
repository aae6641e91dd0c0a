// print_choice.cpp — stored printer numbers to queues, and the cash-desk choice of the run.
#include "reports/print_choice.h"

#include "core/settings.h"

PrintTarget printTarget(const PrinterCatalogue& catalogue, int number, const QString& storedName, int copies) {
    return PrintTarget{resolvePrinter(numberedPrinters(catalogue), number, storedName), copies < 1 ? 1 : copies};
}

CashPrinterChoice::CashPrinterChoice(const PrintSettings& settings)
    : pick_{settings.cashPrinter, settings.cashCopies},
      name_(settings.cashPrinterName),
      askEveryTime_(settings.choosePrinterEveryTime || settings.askCashPrinter) {}

PrintTarget CashPrinterChoice::target(const PrinterCatalogue& catalogue, PrinterChooser* chooser) {
    const QStringList numbered = numberedPrinters(catalogue);
    if (askEveryTime_ && chooser) {
        PrinterPick chosen = pick_;
        if (chooser->choose(numbered, chosen)) {
            // A number picked from today's list names today's queue at that number.
            if (chosen.number != pick_.number)
                name_ = chosen.number >= 0 && chosen.number < numbered.size() ? numbered[chosen.number] : QString();
            pick_ = chosen;
        }
    }
    return PrintTarget{resolvePrinter(numbered, pick_.number, name_), pick_.copies < 1 ? 1 : pick_.copies};
}
