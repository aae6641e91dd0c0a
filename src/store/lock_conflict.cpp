/*
 * Decides whether a store failure is a lock conflict, first by the driver's error code and then by
 * its message text. isLockConflict also counts every lock timeout that isLockTimeout finds.
 */
#include "store/lock_conflict.h"

#include "core/errors.h"

#include <QSet>

namespace {

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

bool isLockConflict(const StoreError& error) {
    // PostgreSQL: deadlock, serialization failure, lock not available; SQLite: busy, locked.
    static const QSet<QString> codes{s("40P01"), s("40001"), s("55P03"), s("5"), s("6")};
    if (codes.contains(error.code()))
        return true;
    // The message tests catch conflicts that carry none of the codes above.
    const QString text = error.message();
    return text.contains(QLatin1String("database is locked")) || text.contains(QLatin1String("deadlock detected"))
           || isLockTimeout(error);
}

bool isLockTimeout(const StoreError& error) {
    return error.code() == QLatin1String("55P03") || error.message().contains(QLatin1String("lock timeout"));
}
