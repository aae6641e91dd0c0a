// backup_server.h — TBackUpSQL: backup, restore and shrinking of the PostgreSQL main database
// through the server's own dump and restore tools.
#pragma once

#include "store/backup.h"

class TBackUpSQL final : public TBackUp {
public:
    // conn: the open main database; the tools connect to the same server, database and user.
    TBackUpSQL(Store& conn, StoreHandover handover);

    void saveTo(const QString& fileName) override;
    void loadFrom(const QString& fileName) override;
    QString getExt() const override { return extensionFor(StoreKind::Server); }
    void shrinkDB() override;

private:
    void checkIsDumpOfStore(const QString& file) const;

    Store& conn_;
    ServerAddress address_;
    StoreHandover handover_;
};
