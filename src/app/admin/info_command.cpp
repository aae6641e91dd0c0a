/*
 * Runs the "info" admin command, which takes no arguments and only reads. It checks that the
 * folder names a main store, then prints where the main, users and companion stores are through
 * each location's describe(). It prints the schema version recorded in the program ini file, and
 * then a row count for every main table plus the users table. The header lines are flushed before
 * any store is opened, so they are shown even when opening one throws. The stored version is an
 * integer in ten-thousandths, which versionText turns into its shortest decimal text.
 */
#include "app/admin/info_command.h"

#include "core/errors.h"
#include "core/ini_file.h"
#include "core/pref_mng.h"
#include "core/program_files.h"
#include "store/connection_sequence.h"
#include "store/location.h"
#include "store/schema.h"

#include <QDir>

namespace {

// Fixed-point ten-thousandths as the decimal the ini file holds: 104900 -> "10.49".
QString versionText(int version) {
    // The fraction is padded to four digits so 104900 gives "10.4900" rather than "10.4900" losing
    // its inner zeros, e.g. 100500 gives "10.0500" and then "10.05".
    QString text = QStringLiteral("%1.%2").arg(version / 10000).arg(version % 10000, 4, 10, QLatin1Char('0'));
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    // Only when the whole fraction was zeros is a dot left: 100000 becomes "10.0000", then "10.",
    // then "10".
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

int rowCount(Store& store, const QString& table) {
    // The table names come from the schema's own list, never from input.
    return store.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

} // namespace

QString InfoCommand::summary() const {
    return QStringLiteral("show the store kind, where the stores are, the schema version and row counts");
}

QString InfoCommand::usage() const {
    return QStringLiteral(
        "Usage: tablora-admin [--home DIR] info\n"
        "\n"
        "Shows the kind of the main store (embedded SQLite file or PostgreSQL server), where it and the\n"
        "users and companion databases are (server passwords are never shown), the schema version the\n"
        "program folder has recorded and the number of rows in each main table.\n");
}

int InfoCommand::run(AdminContext& context, const QStringList& arguments) {
    if (!arguments.isEmpty())
        throw UsageError(QStringLiteral("info takes no arguments"));
    // requireMainLocation runs before anything is printed, so a folder with no main location is
    // refused with no partial output.
    const QString folder = context.programFolder;
    requireMainLocation(folder);

    const StoreLocation main = Location::mainStore(folder);
    const StoreLocation users = Location::usersStore(folder, main);
    QTextStream& out = context.out;
    out << "Program folder:    " << folder << "\n";
    out << "Store kind:        "
        << (main.kind == StoreKind::Embedded ? "embedded (SQLite file)" : "server (PostgreSQL)") << "\n";
    out << "Main store:        " << main.describe() << "\n";
    out << "Users database:    " << users.describe() << "\n";
    if (Location::hasCompanion(folder))
        out << "Companion:         " << Location::companionStore(folder, main).describe() << "\n";
    else
        out << "Companion:         none\n";
    const IniFile ini(QDir(folder).filePath(ProgramFiles::kProgramIni));
    if (ini.hasKey(QStringLiteral("app"), QStringLiteral("CVer")))
        out << "Schema version:    " << versionText(TPrefMng::readVersion(ini)) << "\n";
    else
        out << "Schema version:    not recorded\n";
    // Flushed before the stores are opened, so the locations and version are visible even if
    // opening or checking a store throws below.
    out.flush();

    auto store = openLocation(main, false);
    requireMainTables(*store);
    out << "Rows:\n";
    // The width of 18 pads only the left-aligned table name, and resetting it to 0 keeps the count
    // itself unpadded.
    for (const QString& table : Schema::mainTables())
        out << "  " << qSetFieldWidth(18) << Qt::left << table << qSetFieldWidth(0) << rowCount(*store, table) << "\n";
    // TUNames is not one of the main tables. It is counted in the users store, which may be a
    // different database from the main one.
    auto usersStore = openLocation(users, false);
    out << "  " << qSetFieldWidth(18) << Qt::left << "TUNames" << qSetFieldWidth(0)
        << rowCount(*usersStore, QStringLiteral("TUNames")) << "\n";
    return 0;
}
