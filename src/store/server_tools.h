// server_tools.h — runs PostgreSQL's pg_dump and pg_restore as argument lists (never through a
// shell), with the password in the child's environment only.
#pragma once

#include "store/store.h"

#include <QProcessEnvironment>
#include <QStringList>

namespace ServerTools {

// The tool's path: on PATH, else in the Debian server package's bin folder. StoreError when missing.
QString program(const QString& tool);

// The arguments of a custom-format dump of the database into file.
QStringList dumpArguments(const ServerAddress& address, const QString& file);
// The arguments of a restore that replaces the dumped objects in one transaction.
QStringList restoreArguments(const ServerAddress& address, const QString& file);
// The arguments that list a dump's contents (no connection).
QStringList listArguments(const QString& file);
// The child's environment: the caller's, with the password as PGPASSWORD.
QProcessEnvironment environment(const ServerAddress& address);

struct ToolResult {
    QString out;
    QString err;
};
// Runs the tool and waits at most timeoutMs. StoreError with the tool's own error text when it
// cannot start, fails or runs out of time (it is then killed).
ToolResult run(const QString& tool, const QStringList& arguments, const QProcessEnvironment& env, int timeoutMs);

// The time a dump or a restore may take.
inline constexpr int kToolTimeoutMs = 2 * 60 * 60 * 1000;

} // namespace ServerTools
