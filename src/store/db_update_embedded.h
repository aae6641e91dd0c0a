// db_update_embedded.h — TDBUpdateEmbedded: the upgrade steps of the embedded store.
#pragma once

#include "store/db_update.h"

namespace Schema {
struct Table;
}

class TDBUpdateEmbedded final : public TDBUpdate {
public:
    TDBUpdateEmbedded(Store& conn, UpgradeSurroundings surroundings) : TDBUpdate(conn, std::move(surroundings)) {}
    void applyUpdates(int oldVersion) override;

private:
    // SQLite changes no column's width in place: each table whose recorded form differs from
    // its declaration (narrow dates, columns added one by one) is made anew from the declaration
    // and its rows copied over, so it equals a fresh store's. A failure is reported per table;
    // a table holding a column the declaration lacks is left as it is, and reported.
    void rebuildChangedTables();
    void rebuild(const Schema::Table& table);
};
