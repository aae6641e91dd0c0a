// store.h — one open database (embedded SQLite file or PostgreSQL server) with bound statements.
#pragma once

#include "core/errors.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class Money;
class QCollator;

enum class StoreKind { Embedded, Server };

// Where a PostgreSQL database lives. The password is used to connect and never shown.
struct ServerAddress {
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString database;
    QString user;
    QString password;

    // "host:port/database as user", for messages; never the password.
    QString describe() const;
};

// One named value of a statement, ":name" -> value. Money binds as its stored integer.
struct Binding {
    Binding(QString n, QVariant v) : name(std::move(n)), value(std::move(v)) {}
    Binding(QString n, const Money& m);
    QString name;
    QVariant value;
};
using Bindings = std::initializer_list<Binding>;

class SqlDialect;

class Store {
public:
    // Opens (creating when missing) an SQLite file with the program's pragmas and the Persian collation.
    static std::unique_ptr<Store> openEmbedded(const QString& file);
    // Opens an existing SQLite file that refuses every write (an archive being viewed).
    static std::unique_ptr<Store> openEmbeddedReadOnly(const QString& file);
    // Opens a PostgreSQL database.
    static std::unique_ptr<Store> openServer(const ServerAddress& address);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    StoreKind kind() const { return kind_; }
    const SqlDialect& dialect() const;
    QSqlDatabase database() const;
    // The SQLite file or the server address, without secrets.
    QString describe() const { return description_; }
    // The SQLite file (embedded store only).
    QString file() const { return file_; }

    // Prepares, binds and runs one statement; a failure throws StoreError with the database's text.
    QSqlQuery exec(const QString& sql, Bindings bindings = {});
    // The same with values gathered at run time (a list whose statement is chosen later).
    QSqlQuery exec(const QString& sql, const std::vector<Binding>& bindings);
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, Bindings bindings = {});
    // Runs a script of several statements separated by ";" (quotes, comments and $$ bodies respected).
    void execScript(const QString& script);
    // Runs one statement whose failure is expected and harmless (an object that already exists):
    // returns false on failure and, on PostgreSQL inside a transaction, keeps the transaction usable.
    bool tryExec(const QString& sql, Bindings bindings = {});

    bool inTransaction() const { return inTransaction_; }

private:
    friend class Transaction;
    friend class TextWidths;
    Store(StoreKind kind, QString connectionName);
    static std::unique_ptr<Store> openSqlite(const QString& file, bool readOnly);
    QSqlQuery execBound(const QString& sql, const Binding* first, const Binding* last);
    void setInTransaction(bool on) { inTransaction_ = on; }

    StoreKind kind_;
    QString connectionName_;
    QString description_;
    QString file_;
    bool inTransaction_ = false;
    std::unique_ptr<QCollator> collator_;
    // Server store: statements with values that return no rows, kept prepared on the server by
    // their text and run again (one round trip instead of prepare, run and free).
    std::map<QString, QSqlQuery> keptStatements_;
    // Widths of the text columns, table -> column -> characters (lower-case names; 0: no limit),
    // read from the catalogue by TextWidths when a table is first checked.
    std::map<QString, std::map<QString, int>> textWidths_;
};

// Splits a script into statements (exposed for tests of the splitter).
QStringList splitSqlScript(const QString& script);
