/*
 * Chooses the backup object for a store by its kind, and gives each kind's file extension and the
 * list mask built from that extension.
 */
#include "store/backup.h"

#include "store/backup_embedded.h"
#include "store/backup_server.h"

std::unique_ptr<TBackUp> TBackUp::getBackUpInstance(Store& conn, StoreHandover handover) {
    if (conn.kind() == StoreKind::Embedded)
        return std::make_unique<TBackUpAccess>(conn, std::move(handover));
    // Any kind other than embedded gets the server backup.
    return std::make_unique<TBackUpSQL>(conn, std::move(handover));
}

QString TBackUp::extensionFor(StoreKind kind) {
    return kind == StoreKind::Embedded ? QStringLiteral(".rbk") : QStringLiteral(".brs");
}

QString TBackUp::getFileMask(StoreKind kind) {
    return QLatin1Char('*') + extensionFor(kind);
}
