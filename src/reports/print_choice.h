// print_choice.h — which printer queue and how many copies a print goes to: the stored printer
// numbers checked against the system's list, and the cash-desk choice the cashier may change for
// the rest of the run.
#pragma once

#include "reports/printers.h"
#include "reports/report_output.h"

struct PrintSettings;

// A printer by its number in the numbered list, with copies.
struct PrinterPick {
    int number = -1;
    int copies = 1;
};

// The printer chooser (its dialog lives with the windows).
class PrinterChooser {
public:
    virtual ~PrinterChooser() = default;
    // Offers the numbered printers preset to `pick`; on OK returns true with `pick` changed,
    // on cancel returns false and leaves it.
    virtual bool choose(const QStringList& numbered, PrinterPick& pick) = 0;
};

// The queue and copies for a stored printer number and name; see resolvePrinter.
PrintTarget printTarget(const PrinterCatalogue& catalogue, int number, const QString& storedName, int copies);

// The cash-desk printer, which customer slips and lists print on: the stored number, name and
// copies until the cashier picks others in the chooser, which then stay for the rest of the run
// (nothing is written back).
class CashPrinterChoice {
public:
    explicit CashPrinterChoice(const PrintSettings& settings);

    // No printer chosen (number -1).
    bool none() const { return pick_.number < 0; }
    const PrinterPick& pick() const { return pick_; }

    // The queue and copies to print on. When every print asks (the chooser setting, or copies
    // stored as -1) the chooser is shown first, preset to the current choice; a cancel prints
    // with the choice in force. Throws PrintError when the number no longer names its queue.
    PrintTarget target(const PrinterCatalogue& catalogue, PrinterChooser* chooser);

private:
    PrinterPick pick_;
    QString name_; // the queue the number stood for when chosen; empty: not known
    bool askEveryTime_ = false;
};
