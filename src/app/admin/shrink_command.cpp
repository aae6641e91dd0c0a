/*
 * Compacts the main store. It refuses any argument and requires the main location and its tables.
 * TBackUp's shrinkDB then does the compacting, and one line is printed.
 */
#include "app/admin/shrink_command.h"

#include "store/backup.h"
#include "store/connection_sequence.h"
#include "store/location.h"

QString ShrinkCommand::summary() const {
    return QStringLiteral("give the space of deleted rows of the main store back");
}

QString ShrinkCommand::usage() const {
    return QStringLiteral(
        "Usage: tablora-admin [--home DIR] shrink\n"
        "\n"
        "Compacts the main store: VACUUM on the embedded file, VACUUM (ANALYZE) on the server\n"
        "database. Exit status 0 on success, 1 on failure; one line of output.\n");
}

int ShrinkCommand::run(AdminContext& context, const QStringList& arguments) {
    if (!arguments.isEmpty())
        throw UsageError(QStringLiteral("shrink takes no arguments"));
    requireMainLocation(context.programFolder);
    auto store = openLocation(Location::mainStore(context.programFolder), false);
    requireMainTables(*store);
    // Unlike restore, no StoreHandover is passed here; the backup instance works on the store
    // opened above.
    TBackUp::getBackUpInstance(*store)->shrinkDB();
    context.out << "Store shrunk\n";
    return 0;
}
