#include "store/sql_dialect.h"

#include "store/store.h"

QString SqlDialect::beginWrite() const {
    return kind_ == StoreKind::Embedded ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString SqlDialect::forUpdate() const {
    return kind_ == StoreKind::Server ? QStringLiteral(" FOR UPDATE") : QString();
}

QString SqlDialect::persianOrder(const QString& column) const {
    const char* collation = kind_ == StoreKind::Embedded ? kSqlitePersianCollation : kPostgresPersianCollation;
    return QStringLiteral("%1 COLLATE \"%2\"").arg(column, QLatin1String(collation));
}
