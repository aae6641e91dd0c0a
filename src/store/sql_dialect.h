// sql_dialect.h — every place where SQLite and PostgreSQL statements differ.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

enum class StoreKind;
class Store;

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

    // After rows were written with explicit keys, the table's own numbering continues above the
    // highest key. SQLite's AUTOINCREMENT does so by itself; a PostgreSQL identity does not.
    // Table and column are names of the program's schema, never input.
    void advanceIdentity(Store& store, const QString& table, const QString& column) const;
    // Makes a one-time piece of work of two workstations run one after the other: the lock on
    // key is held until the current transaction ends. On SQLite the write transaction already
    // keeps every other writer out.
    void lockUntilTransactionEnds(Store& store, qint64 key) const;
    // How long the current transaction waits for another's lock before it fails with a lock
    // timeout. SQLite waits as long as the connection's busy wait, set when it opened.
    void limitLockWait(Store& store, int milliseconds) const;
    // Whether a table or view of that name (in any case) exists.
    bool hasTable(Store& store, const QString& name) const;
    // The names of the store's tables (not views), lower-case.
    QSet<QString> tableNames(Store& store) const;
    // Empties the tables and restarts their numbering at 1, inside the caller's transaction.
    // Table names are names of the program's schema, never input.
    void emptyTables(Store& store, const QStringList& tables) const;
    // Names of the transactions prepared in this database and not yet committed or rolled
    // back, in order. SQLite has no prepared transactions.
    QStringList preparedTransactions(Store& store) const;

private:
    StoreKind kind_;
};

// Name of the Persian collation registered on every SQLite connection.
inline constexpr const char* kSqlitePersianCollation = "fa";
// Name of PostgreSQL's ICU Persian collation.
inline constexpr const char* kPostgresPersianCollation = "fa-IR-x-icu";
