// sql_dialect.h — the few places where SQLite and PostgreSQL statements differ.
#pragma once

#include <QString>

enum class StoreKind;

class SqlDialect {
public:
    explicit SqlDialect(StoreKind kind) : kind_(kind) {}

    // Statement that opens a write transaction: IMMEDIATE on SQLite so a read-then-write never
    // meets a busy snapshot; plain on PostgreSQL, where rows to change are read FOR UPDATE.
    QString beginWrite() const;
    // " FOR UPDATE" on PostgreSQL, nothing on SQLite (the write lock is already held).
    QString forUpdate() const;
    // An ORDER BY term that sorts a text column in Persian alphabetical order.
    QString persianOrder(const QString& column) const;

private:
    StoreKind kind_;
};

// Name of the Persian collation registered on every SQLite connection.
inline constexpr const char* kSqlitePersianCollation = "fa";
// Name of PostgreSQL's ICU Persian collation.
inline constexpr const char* kPostgresPersianCollation = "fa-IR-x-icu";
