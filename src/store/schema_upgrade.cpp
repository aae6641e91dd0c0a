#include "store/schema_upgrade.h"

#include "store/schema.h"

void upgradeSchema(Store& store, [[maybe_unused]] int storedVersion) {
    // Every store this program has made is of the current structure or lacks whole objects, so
    // installing what is missing is the whole upgrade for now.
    Schema::installMain(store);
    Schema::insertBaseRows(store);
}
