/*
 * Replaces the main store's data with a backup file and then upgrades the structure from the
 * version stored in the program's ini. run opens the main store and gives TBackUp a StoreHandover
 * whose two callbacks close and reopen that same location. Only after loadFrom does upgradeSchema
 * run, on whatever store the pointer then holds.
 */
#include "app/admin/restore_command.h"

#include "app/admin/demo_command.h"

#include "core/ini_file.h"
#include "core/pref_mng.h"
#include "core/program_files.h"
#include "store/backup.h"
#include "store/connection_sequence.h"
#include "store/location.h"
#include "store/schema_upgrade.h"

#include <QDir>
#include <QFileInfo>

QString RestoreCommand::summary() const {
    return QStringLiteral("replace the main store's data with a backup file, then upgrade its structure");
}

QString RestoreCommand::usage() const {
    return QStringLiteral(
        "Usage: tablora-admin [--home DIR] restore FILE\n"
        "\n"
        "Replaces all data of the main store with the backup in FILE, made by \"backup\" or by the\n"
        "program's backup window on the same kind of store; a file of another kind is refused before\n"
        "anything changes. Make sure nobody runs the program meanwhile. A restore that fails leaves\n"
        "the store as it was. Afterwards the structure is upgraded from the version this program\n"
        "folder recorded. Exit status 0 on success, 1 on failure; one line of output.\n");
}

int RestoreCommand::run(AdminContext& context, const QStringList& arguments) {
    // Exactly one argument, and not one starting with "-", so a mistyped option is never taken as
    // the backup file.
    if (arguments.size() != 1 || arguments.first().startsWith(QLatin1Char('-')))
        throw UsageError(QStringLiteral("restore takes one argument: the backup file"));
    const QString file = QFileInfo(arguments.first()).absoluteFilePath();
    const QString folder = context.programFolder;
    requireMainLocation(folder);
    const StoreLocation main = Location::mainStore(folder);
    std::unique_ptr<Store> store = openLocation(main, false);
    requireMainTables(*store);
    // Both callbacks capture store by reference, so a reopen replaces the pointer that the lines
    // below use. main is captured by reference too and stays alive until run returns.
    StoreHandover handover{[&store] { store.reset(); }, [&store, &main] { store = openLocation(main, false); }};
    TBackUp::getBackUpInstance(*store, std::move(handover))->loadFrom(file);
    const IniFile ini(QDir(folder).filePath(ProgramFiles::kProgramIni));
    TerminalInteraction ui(context.err);
    // The version comes from the ini, not from the restored data, so the upgrade starts from what
    // this program folder recorded.
    upgradeSchema(*store, TPrefMng::readVersion(ini), {ui, folder});
    context.out << "Restored " << file << "\n";
    return 0;
}
