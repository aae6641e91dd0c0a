// printers.cpp — the numbered printer list and the check of a stored number against it.
#include "reports/printers.h"

#include "core/errors.h"

QStringList numberedPrinters(const PrinterCatalogue& catalogue) {
    QStringList names = catalogue.queueNames();
    // Numbers depend on the sorted names, not on the order the system reports them, but a new
    // queue that sorts earlier shifts every number after it.
    names.sort(Qt::CaseInsensitive);
    return names;
}

QString resolvePrinter(const QStringList& numbered, int number, const QString& storedName) {
    // Negative numbers throw as well, so callers must handle "no printer" before calling.
    if (number < 0 || number >= numbered.size())
        throw PrintError(QStringLiteral("چاپگر شماره %1 در فهرست چاپگرهای سیستم نیست").arg(number));
    const QString& queue = numbered[number];
    // With no stored name, the number alone decides.
    if (!storedName.isEmpty() && queue != storedName)
        throw PrintError(QStringLiteral("فهرست چاپگرها تغییر کرده است: چاپگر شماره %1 اکنون «%2» است، نه «%3»؛ "
                                        "چاپگر را دوباره در تنظیمات انتخاب کنید")
                             .arg(number)
                             .arg(queue, storedName));
    return queue;
}
