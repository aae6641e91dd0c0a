// db_update_server.h — TDBUpdateServer: the upgrade steps of the server store.
#pragma once

#include "store/db_update.h"

class TDBUpdateServer final : public TDBUpdate {
public:
    TDBUpdateServer(Store& conn, UpgradeSurroundings surroundings) : TDBUpdate(conn, std::move(surroundings)) {}
    void applyUpdates(int oldVersion) override;

private:
    // Each date column narrower than ten characters is widened in place; the views go first,
    // since the server refuses to change the type of a column a view reads.
    void widenDateFields();
};
