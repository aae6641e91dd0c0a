// printer_settings.cpp — the stored printer of each print, in the "prn" section of the ini file.
#include "reports/printer_settings.h"

#include "core/errors.h"
#include "core/ini_file.h"

namespace {
// Every key of every role is read from and written to this one ini section.
const QString kPrn = QStringLiteral("prn");
}

const std::vector<PrintRole>& printRoles() {
    // Customer and kitchen default to printer 0, while printers 3 and 4 default to -1 (none), so
    // storeStartingPrinters leaves those two unset.
    static const std::vector<PrintRole> roles = {
        {QStringLiteral("customer"), QStringLiteral("prnsan"), QStringLiteral("prnsancpy"), QStringLiteral("prnsanname"), 0},
        {QStringLiteral("kitchen"), QStringLiteral("prnkitchen"), QStringLiteral("prnkitchencpy"),
         QStringLiteral("prnkitchenname"), 0},
        {QStringLiteral("3"), QStringLiteral("prn3"), QStringLiteral("prn3cpy"), QStringLiteral("prn3name"), -1},
        {QStringLiteral("4"), QStringLiteral("prn4"), QStringLiteral("prn4cpy"), QStringLiteral("prn4name"), -1},
    };
    return roles;
}

// Names match without regard to case, and the first matching role is returned.
const PrintRole* findPrintRole(const QString& name) {
    for (const PrintRole& role : printRoles())
        if (role.name.compare(name, Qt::CaseInsensitive) == 0)
            return &role;
    return nullptr;
}

StoredPrinter storedPrinter(const IniFile& ini, const PrintRole& role) {
    StoredPrinter p;
    // Missing keys give the role's default number, one copy and an empty queue name.
    p.number = int(ini.readInt(kPrn, role.numberKey, role.defaultNumber));
    p.copies = int(ini.readInt(kPrn, role.copiesKey, 1));
    p.queue = ini.readString(kPrn, role.queueKey, QString());
    return p;
}

void storePrinter(IniFile& ini, const PrintRole& role, int number, const QStringList& numbered) {
    // -1 means none and is accepted; -2 or any number past the list throws before anything is
    // written.
    if (number < -1 || number >= numbered.size())
        throw PrintError(QStringLiteral("چاپگر شماره %1 در فهرست چاپگرهای سیستم نیست").arg(number));
    ini.writeInt(kPrn, role.numberKey, number);
    // For none the queue key is removed, so no old name is left beside -1.
    if (number < 0)
        ini.removeKey(kPrn, role.queueKey);
    else
        ini.writeString(kPrn, role.queueKey, numbered[number]);
}

void storeStartingPrinters(IniFile& ini, const QStringList& numbered) {
    for (const PrintRole& role : printRoles()) {
        // E.g. on a machine with no printers, the customer and kitchen roles are stored as -1.
        if (role.defaultNumber < 0 || ini.hasKey(kPrn, role.numberKey))
            continue;
        storePrinter(ini, role, numbered.isEmpty() ? -1 : 0, numbered);
    }
}
