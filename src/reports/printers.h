// printers.h — the system's printers as the program numbers them, and the check that a stored
// printer number still names the queue it was chosen for.
#pragma once

#include <QString>
#include <QStringList>

// The printer queues the system reports.
class PrinterCatalogue {
public:
    virtual ~PrinterCatalogue() = default;
    virtual QStringList queueNames() const = 0;
};

// A fixed list, for tests and for machines without a print system.
class FixedPrinterCatalogue final : public PrinterCatalogue {
public:
    explicit FixedPrinterCatalogue(QStringList names) : names_(std::move(names)) {}
    QStringList queueNames() const override { return names_; }

private:
    QStringList names_;
};

// The numbered list: the system's queue names sorted, the number being the index.
QStringList numberedPrinters(const PrinterCatalogue& catalogue);

// The queue a stored printer number stands for. Throws PrintError when the number is past the
// list, or when a queue name was stored beside the number and the list now has another queue
// there (a changed printer list must never send a slip to the wrong printer). Numbers below 0
// mean "no printer" and are not to be resolved.
QString resolvePrinter(const QStringList& numbered, int number, const QString& storedName);
