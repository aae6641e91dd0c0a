/*
 * Implements the backup command. It takes exactly one file argument, makes the path absolute,
 * checks the folder and its tables, and has the store's backup object write the copy. It prints
 * the full path it wrote to.
 */
#include "app/admin/backup_command.h"

#include "store/backup.h"
#include "store/connection_sequence.h"
#include "store/location.h"

#include <QFileInfo>

QString BackupCommand::summary() const {
    return QStringLiteral("save a whole copy of the main store to a backup file");
}

QString BackupCommand::usage() const {
    return QStringLiteral(
        "Usage: tablora-admin [--home DIR] backup FILE\n"
        "\n"
        "Writes a consistent copy of the main store to FILE (an SQLite copy for the embedded store,\n"
        "a pg_dump custom-format archive for the server store), also while workstations keep saving.\n"
        "An existing FILE is replaced once the new copy is complete. The usual extensions are .rbk\n"
        "(embedded) and .brs (server). Exit status 0 on success, 1 on failure; one line of output.\n");
}

int BackupCommand::run(AdminContext& context, const QStringList& arguments) {
    // Anything beginning with "-" counts as an option, not a file, so a file name starting with a
    // dash is refused here.
    if (arguments.size() != 1 || arguments.first().startsWith(QLatin1Char('-')))
        throw UsageError(QStringLiteral("backup takes one argument: the backup file"));
    // The path is resolved against the current directory before the store is opened, so the
    // printed line says exactly where the file went.
    const QString file = QFileInfo(arguments.first()).absoluteFilePath();
    requireMainLocation(context.programFolder);
    auto store = openLocation(Location::mainStore(context.programFolder), false);
    requireMainTables(*store);
    TBackUp::getBackUpInstance(*store)->saveTo(file);
    context.out << "Backup saved to " << file << "\n";
    return 0;
}
