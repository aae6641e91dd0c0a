/*
 * Builds command lines and environments for the PostgreSQL client tools and runs them as child
 * processes. A caller passes run the arguments from dumpArguments, restoreArguments or
 * listArguments and the environment from environment. run finds the tool's path, starts it with
 * its input closed and waits up to the given timeout. It turns a failed start, a timeout or a
 * non-zero exit into a StoreError. Connection details travel as options, and the password only as
 * PGPASSWORD.
 */
#include "store/server_tools.h"

#include "core/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ServerTools {

namespace {

QStringList connectionArguments(const ServerAddress& address) {
    // --no-password: a tool never stops to ask on a terminal; the password comes in PGPASSWORD.
    return {QStringLiteral("--host=") + address.host, QStringLiteral("--port=") + QString::number(address.port),
            QStringLiteral("--username=") + address.user, QStringLiteral("--no-password"),
            QStringLiteral("--dbname=") + address.database};
}

// A file name that starts with "-" would be read as an option: the tools get it absolute.
QString absolute(const QString& file) { return QFileInfo(file).absoluteFilePath(); }

} // namespace

QString program(const QString& tool) {
    // findExecutable searches PATH first. The fixed folder is tried only when that finds nothing,
    // and nothing found in either place ends in a StoreError naming the tool.
    QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(tool, {QStringLiteral("/usr/lib/postgresql/15/bin")});
    if (path.isEmpty())
        throw StoreError(QStringLiteral("برنامه %1 یافت نشد (بسته postgresql-client-15)").arg(tool));
    return path;
}

QStringList dumpArguments(const ServerAddress& address, const QString& file) {
    return connectionArguments(address) + QStringList{QStringLiteral("--format=custom"), QStringLiteral("--file=") + absolute(file)};
}

QStringList restoreArguments(const ServerAddress& address, const QString& file) {
    // Ownership and grants of the workstation that made the backup need not exist here.
    return connectionArguments(address) + QStringList{QStringLiteral("--clean"), QStringLiteral("--if-exists"),
                                                      QStringLiteral("--single-transaction"), QStringLiteral("--no-owner"),
                                                      QStringLiteral("--no-privileges"), absolute(file)};
}

QStringList listArguments(const QString& file) {
    return {QStringLiteral("--list"), absolute(file)};
}

QProcessEnvironment environment(const ServerAddress& address) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), address.password);
    // A 10-second connect timeout makes an unreachable server fail quickly instead of holding the
    // tool until the long run timeout ends.
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));
    return env;
}

ToolResult run(const QString& tool, const QStringList& arguments, const QProcessEnvironment& env, int timeoutMs) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program(tool), arguments);
    if (!process.waitForStarted(30000))
        throw StoreError(QStringLiteral("%1: %2").arg(tool, process.errorString()));
    // With its input closed, a tool that tries to read stdin sees end of file at once instead of
    // blocking until timeoutMs.
    process.closeWriteChannel();
    const bool ended = process.waitForFinished(timeoutMs);
    if (!ended) {
        // A tool that ran out of time is killed and given up to 30 seconds to exit, so whatever it
        // wrote can still be read before the error is thrown.
        process.kill();
        process.waitForFinished(30000);
    }
    // Output is read before the error checks so a failure can report the tool's own standard
    // error. Trimming lets a message of only whitespace count as empty.
    ToolResult result{QString::fromLocal8Bit(process.readAllStandardOutput()),
                      QString::fromLocal8Bit(process.readAllStandardError()).trimmed()};
    if (!ended)
        throw StoreError(QStringLiteral("%1: زمان اجرا به پايان رسيد").arg(tool));
    // A crash counts as a failure just as a non-zero exit code does. When the tool wrote nothing
    // to stderr, Qt's process error text is used instead.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw StoreError(result.err.isEmpty() ? QStringLiteral("%1: %2").arg(tool, process.errorString()) : result.err);
    return result;
}

} // namespace ServerTools
