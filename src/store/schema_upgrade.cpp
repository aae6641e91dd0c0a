#include "store/schema_upgrade.h"

#include "store/schema.h"
#include "store/store.h"

namespace {

// Stores made before the deletion log was chained lack its link column; their lines stay the
// chain's start.
void addLogChainColumn(Store& store) {
    if (!store.tryExec(QStringLiteral("SELECT chain FROM RLogs WHERE 1 = 0")))
        store.exec(QStringLiteral("ALTER TABLE RLogs ADD COLUMN chain VARCHAR(64)"));
}

} // namespace

void upgradeSchema(Store& store, [[maybe_unused]] int storedVersion) {
    // Apart from the log's link column, every store this program has made is of the current
    // structure or lacks whole objects, so installing what is missing does the rest.
    Schema::installMain(store);
    addLogChainColumn(store);
    Schema::insertBaseRows(store);
}
