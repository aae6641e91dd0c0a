/*
 * Picks each statement or step by the store's kind: SQLite forms for an embedded store, PostgreSQL
 * forms for a server store. Several methods do nothing at all on SQLite. Catalogue lookups compare
 * names in lower case on both sides, because SQLite keeps the case a table was declared with while
 * PostgreSQL folds unquoted names to lower case.
 */
#include "store/sql_dialect.h"

#include "store/store.h"

#include <QSqlQuery>

namespace {

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

QString SqlDialect::beginWrite() const {
    return kind_ == StoreKind::Embedded ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString SqlDialect::forUpdate() const {
    return kind_ == StoreKind::Server ? QStringLiteral(" FOR UPDATE") : QString();
}

QString SqlDialect::persianOrder(const QString& column) const {
    // The collation name is quoted as an identifier: persianOrder("title") on the server gives
    // title COLLATE "fa-IR-x-icu".
    const char* collation = kind_ == StoreKind::Embedded ? kSqlitePersianCollation : kPostgresPersianCollation;
    return QStringLiteral("%1 COLLATE \"%2\"").arg(column, QLatin1String(collation));
}

void SqlDialect::advanceIdentity(Store& store, const QString& table, const QString& column) const {
    if (kind_ != StoreKind::Server)
        return;
    // pg_get_serial_sequence is given lower-cased names to match how unquoted identifiers are
    // stored. setval then sets the sequence to the column's current maximum, so the next generated
    // value is one above it.
    store.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(:t, :c), (SELECT MAX(%1) FROM %2))").arg(column, table),
               {{s(":t"), table.toLower()}, {s(":c"), column.toLower()}});
}

void SqlDialect::lockUntilTransactionEnds(Store& store, qint64 key) const {
    if (kind_ == StoreKind::Server)
        store.exec(s("SELECT pg_advisory_xact_lock(:k)"), {{s(":k"), key}});
}

void SqlDialect::limitLockWait(Store& store, int milliseconds) const {
    // The third argument, true, limits the setting to the current transaction. lock_timeout reads
    // a bare number as milliseconds, so 5000 means five seconds.
    if (kind_ == StoreKind::Server)
        store.exec(s("SELECT set_config('lock_timeout', :v, true)"), {{s(":v"), QString::number(milliseconds)}});
}

bool SqlDialect::hasTable(Store& store, const QString& name) const {
    const QString sql = kind_ == StoreKind::Embedded
        ? s("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('table', 'view') AND lower(name) = lower(:t)")
        : s("SELECT COUNT(*) FROM information_schema.tables "
            "WHERE table_schema = current_schema() AND lower(table_name) = lower(:t)");
    return store.scalar(sql, {{s(":t"), name}}).toInt() > 0;
}

QSet<QString> SqlDialect::tableNames(Store& store) const {
    const QString sql = kind_ == StoreKind::Embedded
        ? s("SELECT name FROM sqlite_master WHERE type = 'table'")
        : s("SELECT table_name FROM information_schema.tables "
            "WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'");
    QSet<QString> names;
    QSqlQuery q = store.exec(sql);
    while (q.next())
        names.insert(q.value(0).toString().toLower());
    return names;
}

void SqlDialect::emptyTables(Store& store, const QStringList& tables) const {
    if (kind_ == StoreKind::Server) {
        // A single TRUNCATE of all the tables together lets CASCADE deal with references between
        // them, and RESTART IDENTITY resets their sequences.
        store.exec(QStringLiteral("TRUNCATE %1 RESTART IDENTITY CASCADE").arg(tables.join(QStringLiteral(", "))));
        return;
    }
    // SQLite has no TRUNCATE. Rows are deleted instead, and each table's sqlite_sequence row is
    // then removed so AUTOINCREMENT counts from 1 again.
    for (const QString& table : tables)
        store.exec(QStringLiteral("DELETE FROM %1").arg(table));
    for (const QString& table : tables)
        store.exec(s("DELETE FROM sqlite_sequence WHERE lower(name) = lower(:t)"), {{s(":t"), table}});
}

QStringList SqlDialect::preparedTransactions(Store& store) const {
    QStringList names;
    if (kind_ != StoreKind::Server)
        return names;
    // pg_prepared_xacts lists prepared transactions of every database on the server, so the filter
    // keeps only this database's.
    QSqlQuery q = store.exec(s("SELECT gid FROM pg_prepared_xacts WHERE database = current_database() ORDER BY gid"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}
