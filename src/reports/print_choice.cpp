// print_choice.cpp — stored printer numbers to queues, and the cash-desk choice of the run.
#include "reports/print_choice.h"

#include "core/settings.h"

PrintTarget printTarget(const PrinterCatalogue& catalogue, int number, const QString& storedName, int copies) {
    return PrintTarget{resolvePrinter(numberedPrinters(catalogue), number, storedName), copies < 1 ? 1 : copies};
}

CashPrinterChoice::CashPrinterChoice(const PrintSettings& settings) : settings_(settings) {
    startFrom(stored(settings));
}

CashPrinterChoice::Stored CashPrinterChoice::stored(const PrintSettings& p) {
    return Stored{p.cashPrinter, p.cashCopies, p.cashPrinterName, p.choosePrinterEveryTime || p.askCashPrinter};
}

void CashPrinterChoice::startFrom(const Stored& stored) {
    from_ = stored;
    pick_ = PrinterPick{stored.number, stored.copies};
    name_ = stored.name;
}

void CashPrinterChoice::followSettings() {
    if (const Stored now = stored(settings_); now != from_)
        startFrom(now);
}

bool CashPrinterChoice::none() {
    followSettings();
    return pick_.number < 0;
}

PrintTarget CashPrinterChoice::target(const PrinterCatalogue& catalogue, PrinterChooser* chooser) {
    followSettings();
    const QStringList numbered = numberedPrinters(catalogue);
    if (from_.ask && chooser) {
        PrinterPick chosen = pick_;
        if (chooser->choose(numbered, chosen)) {
            // A number picked from today's list names today's queue at that number, even when it
            // is the number in force (that is how a cashier puts right a changed printer list).
            name_ = chosen.number >= 0 && chosen.number < numbered.size() ? numbered[chosen.number] : QString();
            pick_ = chosen;
        }
    }
    return PrintTarget{resolvePrinter(numbered, pick_.number, name_), pick_.copies < 1 ? 1 : pick_.copies};
}
