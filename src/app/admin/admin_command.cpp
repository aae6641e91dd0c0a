/*
 * Helpers that every admin command shares. They turn a command line into a map of named options,
 * read whole-number options within a range, and guard a command before it touches the main store.
 * Bad command lines throw UsageError. A folder without a main store, or a store without this
 * program's tables, throws AdminFailure, and the message names the init command to run.
 */
#include "app/admin/admin_command.h"

#include "core/program_files.h"
#include "store/schema.h"

#include <QDir>
#include <QFileInfo>

QMap<QString, QString> parseOptions(const QStringList& arguments, const QStringList& known) {
    QMap<QString, QString> options;
    // Every argument must be an option. Positions in the messages count from 1, so the first
    // argument is "argument 1".
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (!a.startsWith(QLatin1String("--")))
            // Not echoed: a connection line given without its option holds a password.
            throw UsageError(QStringLiteral("unexpected argument %1 (options start with --)").arg(i + 1));
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        // The name runs from after "--" up to "=" or to the end. For example, "--file=a.mdb" gives
        // eq 6, so the name is mid(2, 4) = "file" and the value is "a.mdb".
        const QString name = a.mid(2, eq < 0 ? -1 : eq - 2);
        if (!known.contains(name))
            throw UsageError(QStringLiteral("unknown option --%1").arg(name));
        if (options.contains(name))
            throw UsageError(QStringLiteral("option --%1 given twice").arg(name));
        QString value;
        if (eq >= 0) {
            value = a.mid(eq + 1);
        } else {
            if (i + 1 >= arguments.size())
                throw UsageError(QStringLiteral("option --%1 needs a value").arg(name));
            // The next argument is taken as the value whatever it looks like. "--file --until"
            // sets file to "--until".
            value = arguments.at(++i);
        }
        // A value of only spaces is refused in both forms, so "--file=" and "--file ' '" fail
        // alike.
        if (value.trimmed().isEmpty())
            throw UsageError(QStringLiteral("option --%1 needs a value").arg(name));
        options.insert(name, value);
    }
    return options;
}

int wholeNumberOption(const QMap<QString, QString>& options, const QString& name, int fallback, int low, int high) {
    if (!options.contains(name))
        return fallback;
    bool ok = false;
    // The value is parsed as 64-bit and checked before narrowing, so a value beyond int, such as
    // 5000000000, fails the range check instead of wrapping. Surrounding spaces are allowed.
    const qlonglong value = options.value(name).trimmed().toLongLong(&ok);
    if (!ok || value < low || value > high)
        throw UsageError(QStringLiteral("--%1 takes a whole number from %2 to %3").arg(name).arg(low).arg(high));
    return int(value);
}

void requireMainLocation(const QString& programFolder) {
    // Only the existence of the main location's path under the program folder is checked here.
    // Whether the store there holds tables is left to requireMainTables.
    if (!QFileInfo::exists(QDir(programFolder).filePath(ProgramFiles::kMainLocation)))
        throw AdminFailure(QStringLiteral("%1 has no %2: no store is set up there (run \"tablora-admin --home DIR init\")")
                               .arg(programFolder, ProgramFiles::kMainLocation));
}

void requireMainTables(Store& store) {
    if (!Schema::isMainInstalled(store))
        throw AdminFailure(QStringLiteral("the main store lacks tables of this program (run \"tablora-admin init\")"));
}
