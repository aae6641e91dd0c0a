// backup_embedded.h — TBackUpAccess: backup, restore and shrinking of the embedded SQLite store file.
#pragma once

#include "store/backup.h"

class TBackUpAccess final : public TBackUp {
public:
    // conn: the open main store; its file is the one backed up and replaced.
    TBackUpAccess(Store& conn, StoreHandover handover);

    void saveTo(const QString& fileName) override;
    void loadFrom(const QString& fileName) override;
    QString getExt() const override { return extensionFor(StoreKind::Embedded); }
    void shrinkDB() override;

    // Refusal unless file is an SQLite database, whole, that holds the slip table.
    static void checkIsStoreFile(const QString& file);

private:
    Store& conn_;
    QString storeFile_;
    StoreHandover handover_;
};
