// location.h — where the databases are: the location files of the program folder and the
// connection lines they hold.
#pragma once

#include "store/store.h"

#include <QLatin1StringView>
#include <optional>

// Where one database lives: an SQLite file or a database on a PostgreSQL server.
struct StoreLocation {
    StoreKind kind = StoreKind::Embedded;
    QString file;         // embedded: absolute path
    ServerAddress server; // server

    // The file, or the server address without its password: for messages.
    QString describe() const;
};

namespace Location {

// The first line of a file, without its line break; nothing when the file does not exist.
// A file that exists but cannot be read: FileError.
std::optional<QString> readFirstLine(const QString& path);

// The store-kind rule: a server store exactly when the lower-cased line contains
// "initial catalog=rdbsql".
bool namesServerStore(const QString& line);
// True for a connection line (it names a catalog) rather than a file.
bool isConnectionLine(const QString& line);

// An OLE DB-style connection line ("Provider=…;Data Source=host[,port];Initial Catalog=…;
// User ID=…;Password=…") as a server address. Keys ignore case, values may be quoted, the database
// name is taken in lower case. A bad line: Refusal, whose message never holds the line itself.
ServerAddress parseServerLine(const QString& line);

// The file a line names: the bare name (in any letter case) means that file in the program folder;
// any other line is a path kept in its own case, a relative one taken from the program folder.
QString resolveFile(const QString& line, const QString& programFolder, QLatin1StringView bareName);

// The main store named by a first line of the main location file. Refusal when it names nothing usable.
StoreLocation mainFromLine(const QString& line, const QString& programFolder);
// The users database: the line of the users location file (nothing when the file is missing).
// Users never live in the main database: a line naming it is refused.
StoreLocation usersFromLine(const std::optional<QString>& line, const QString& programFolder,
                            const StoreLocation& main);
// The companion accounting database of a companion location line; never the main database.
ServerAddress companionFromLine(const QString& line, const StoreLocation& main);

// The same, read from the location files of the program folder. A missing main location file, an
// unreadable file or a bad line: Refusal naming the file.
StoreLocation mainStore(const QString& programFolder);
StoreLocation usersStore(const QString& programFolder, const StoreLocation& main);
// True when the companion location file exists (it also switches the production formulas on).
bool hasCompanion(const QString& programFolder);
ServerAddress companionStore(const QString& programFolder, const StoreLocation& main);
// The restored archive database of the archive location file; nothing when the file is missing.
std::optional<ServerAddress> archiveStore(const QString& programFolder);

} // namespace Location
