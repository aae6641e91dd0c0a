// printer_settings.h — the four prints of a slip (customer, kitchen, printers 3 and 4) and the
// printer each is stored to use: its number in the numbered list and the queue's name beside it.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class IniFile;

struct PrintRole {
    QString name;      // as the admin command takes it: "customer", "kitchen", "3", "4"
    QString numberKey; // "prnsan", ...
    QString copiesKey; // "prnsancpy", ...
    QString queueKey;  // "prnsanname", ...
    int defaultNumber = 0;
};

const std::vector<PrintRole>& printRoles();
// Nullptr when no role has that name.
const PrintRole* findPrintRole(const QString& name);

struct StoredPrinter {
    int number = -1;
    int copies = 1;
    QString queue; // empty: stored without a name
};
StoredPrinter storedPrinter(const IniFile& ini, const PrintRole& role);

// Stores printer `number` of the numbered list (its queue's name beside it) for the role, or -1
// for none. Throws PrintError when the number is not in the list.
void storePrinter(IniFile& ini, const PrintRole& role, int number, const QStringList& numbered);

// A new program folder: the customer and kitchen prints go to the first printer of the list with
// its name stored, or to none when the machine has no printer, so nothing tries to print on a
// printer that is not there. A folder that already chose its printers is left alone.
void storeStartingPrinters(IniFile& ini, const QStringList& numbered);
