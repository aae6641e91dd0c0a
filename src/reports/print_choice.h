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
// (nothing is written back) — unless the stored settings themselves change (the settings dialog),
// which then take over.
class CashPrinterChoice {
public:
    // settings are the program's live print settings; they must outlive the choice.
    explicit CashPrinterChoice(const PrintSettings& settings);

    // No printer chosen (number -1).
    bool none();

    // The queue and copies to print on. When every print asks (the chooser setting, or copies
    // stored as -1) the chooser is shown first, preset to the current choice; a cancel prints
    // with the choice in force. Throws PrintError when the number no longer names its queue.
    PrintTarget target(const PrinterCatalogue& catalogue, PrinterChooser* chooser);

private:
    struct Stored {
        int number = -1;
        int copies = 1;
        QString name;
        bool ask = false;
        bool operator==(const Stored&) const = default;
    };
    static Stored stored(const PrintSettings& settings);
    void startFrom(const Stored& stored);
    // Starts again from the stored settings when they differ from the ones the choice began with.
    void followSettings();

    const PrintSettings& settings_;
    Stored from_;
    PrinterPick pick_;
    QString name_; // the queue the number stood for when chosen; empty: not known
};
