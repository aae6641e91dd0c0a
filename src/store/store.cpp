#include "store/store.h"

#include "core/money.h"
#include "store/sql_dialect.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>
#include <sqlite3.h>

namespace {

QString newConnectionName() {
    return QStringLiteral("tablora-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString errorText(const QSqlError& e) {
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    return text;
}

int persianCompare(void* collator, int lengthA, const void* a, int lengthB, const void* b) {
    const QString left = QString::fromUtf8(static_cast<const char*>(a), lengthA);
    const QString right = QString::fromUtf8(static_cast<const char*>(b), lengthB);
    return static_cast<QCollator*>(collator)->compare(left, right);
}

bool isBlank(const QString& statement) {
    for (const QString& line : statement.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1String("--")))
            return false;
    }
    return true;
}

} // namespace

QString ServerAddress::describe() const {
    return QStringLiteral("%1:%2/%3 (%4)").arg(host).arg(port).arg(database, user);
}

Binding::Binding(QString n, const Money& m) : name(std::move(n)), value(m.stored()) {}

Store::Store(StoreKind kind, QString connectionName)
    : kind_(kind), connectionName_(std::move(connectionName)) {}

Store::~Store() {
    keptStatements_.clear(); // before the connection goes
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

std::unique_ptr<Store> Store::openEmbedded(const QString& file) { return openSqlite(file, false); }

std::unique_ptr<Store> Store::openEmbeddedReadOnly(const QString& file) { return openSqlite(file, true); }

std::unique_ptr<Store> Store::openSqlite(const QString& file, bool readOnly) {
    std::unique_ptr<Store> store(new Store(StoreKind::Embedded, newConnectionName()));
    store->file_ = QFileInfo(file).absoluteFilePath();
    store->description_ = store->file_;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), store->connectionName_);
    db.setDatabaseName(store->file_);
    // Another workstation process may hold the write lock for a moment during a save.
    db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000;QSQLITE_OPEN_READONLY")
                                  : QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    if (!db.open())
        throw StoreError(errorText(db.lastError()));

    auto* handle = *static_cast<sqlite3**>(db.driver()->handle().data());
    store->collator_ = std::make_unique<QCollator>(QLocale(QLocale::Persian, QLocale::Iran));
    if (sqlite3_create_collation_v2(handle, kSqlitePersianCollation, SQLITE_UTF8, store->collator_.get(),
                                    &persianCompare, nullptr) != SQLITE_OK)
        throw StoreError(QString::fromUtf8(sqlite3_errmsg(handle)));

    store->exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    if (readOnly)
        return store; // the journal settings below would write to the file
    // WAL lets readers go on while a slip is saved; FULL makes a saved sale survive a power cut.
    store->exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    store->exec(QStringLiteral("PRAGMA synchronous=FULL"));
    // Copying the log back into the file is the costly part of a save on a large store; doing it
    // every 8000 pages rather than every 1000 writes a page changed by many saves (the counter,
    // the box balances, the ends of the indexes) once instead of eight times, and keeps the
    // cashier's slowest saves short.
    store->exec(QStringLiteral("PRAGMA wal_autocheckpoint=8000"));
    // Sized for a store of a million slips (some 800 MB): the file is read through a memory map
    // of up to 1 GiB, sparing a copy and a system call per page read, and 64 MiB of page cache
    // keeps the pages a save changes and the indexes it walks (SQLite's default is 2 MiB, which
    // a large store's indexes overflow on every save and every report).
    store->exec(QStringLiteral("PRAGMA mmap_size=1073741824"));
    store->exec(QStringLiteral("PRAGMA cache_size=-65536"));
    return store;
}

std::unique_ptr<Store> Store::openServer(const ServerAddress& address) {
    std::unique_ptr<Store> store(new Store(StoreKind::Server, newConnectionName()));
    store->description_ = address.describe();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), store->connectionName_);
    db.setHostName(address.host);
    db.setPort(address.port);
    db.setDatabaseName(address.database);
    db.setUserName(address.user);
    db.setPassword(address.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db.open())
        throw StoreError(errorText(db.lastError()));
    store->exec(QStringLiteral("SET client_encoding TO 'UTF8'"));
    return store;
}

const SqlDialect& Store::dialect() const {
    static const SqlDialect embedded(StoreKind::Embedded);
    static const SqlDialect server(StoreKind::Server);
    return kind_ == StoreKind::Embedded ? embedded : server;
}

QSqlDatabase Store::database() const {
    return QSqlDatabase::database(connectionName_, false);
}

QSqlQuery Store::exec(const QString& sql, Bindings bindings) {
    return execBound(sql, bindings.begin(), bindings.end());
}

QSqlQuery Store::exec(const QString& sql, const std::vector<Binding>& bindings) {
    return execBound(sql, bindings.data(), bindings.data() + bindings.size());
}

QSqlQuery Store::execBound(const QString& sql, const Binding* first, const Binding* last) {
    QSqlQuery query(database());
    query.setForwardOnly(true);
    // PostgreSQL prepares only data statements; one without values (BEGIN, SET, CREATE) runs as is.
    if (first == last) {
        if (!query.exec(sql))
            throw StoreError(errorText(query.lastError()), query.lastError().nativeErrorCode());
        return query;
    }
    // The server prepares a statement in a round trip of its own and frees it in another. One
    // that returns no rows (an insert, update or delete) is kept prepared and run again: its
    // result holds nothing that a caller could still be reading.
    if (kind_ == StoreKind::Server) {
        const auto kept = keptStatements_.find(sql);
        if (kept != keptStatements_.end()) {
            QSqlQuery& reused = kept->second;
            for (const Binding* b = first; b != last; ++b)
                reused.bindValue(b->name, b->value);
            if (!reused.exec()) {
                const StoreError error(errorText(reused.lastError()), reused.lastError().nativeErrorCode());
                keptStatements_.erase(kept); // prepared afresh next time, whatever went wrong
                throw error;
            }
            // The caller gets a handle on the kept statement's result: QSqlQuery copies share
            // it, which is exactly what is wanted here even though Qt discourages copying.
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            return reused;
            QT_WARNING_POP
        }
    }
    if (!query.prepare(sql))
        throw StoreError(errorText(query.lastError()), query.lastError().nativeErrorCode());
    for (const Binding* b = first; b != last; ++b)
        query.bindValue(b->name, b->value);
    if (!query.exec())
        throw StoreError(errorText(query.lastError()), query.lastError().nativeErrorCode());
    if (kind_ == StoreKind::Server && !query.isSelect()) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        keptStatements_.emplace(sql, query);
        QT_WARNING_POP
    }
    return query;
}

QVariant Store::scalar(const QString& sql, Bindings bindings) {
    QSqlQuery query = exec(sql, bindings);
    return query.next() ? query.value(0) : QVariant();
}

bool Store::tryExec(const QString& sql, Bindings bindings) {
    // On PostgreSQL a failed statement poisons the whole transaction; a savepoint contains it.
    const bool guard = kind_ == StoreKind::Server && inTransaction_;
    if (guard)
        exec(QStringLiteral("SAVEPOINT tablora_try"));
    try {
        exec(sql, bindings);
    } catch (const StoreError&) {
        if (guard)
            exec(QStringLiteral("ROLLBACK TO SAVEPOINT tablora_try"));
        return false;
    }
    if (guard)
        exec(QStringLiteral("RELEASE SAVEPOINT tablora_try"));
    return true;
}

void Store::execScript(const QString& script) {
    for (const QString& statement : splitSqlScript(script)) {
        QSqlQuery query(database());
        // Scripts hold no bound values; plain exec keeps SQLite from reusing a prepared plan
        // across schema changes.
        if (!query.exec(statement))
            throw StoreError(errorText(query.lastError()) + QStringLiteral("\n") + statement.left(200));
    }
}

QStringList splitSqlScript(const QString& script) {
    QStringList statements;
    QString current;
    const int n = script.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        if (c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-')) {
            const int end = script.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
            current += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = script.indexOf(c, i + 1);
            const int stop = end < 0 ? n - 1 : end;
            current += script.mid(i, stop - i + 1);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('$') && i + 1 < n && script.at(i + 1) == QLatin1Char('$')) {
            const int end = script.indexOf(QLatin1String("$$"), i + 2);
            const int stop = end < 0 ? n - 1 : end + 1;
            current += script.mid(i, stop - i + 1);
            i = stop;
            continue;
        }
        if (c == QLatin1Char(';')) {
            if (!isBlank(current))
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!isBlank(current))
        statements << current.trimmed();
    return statements;
}
