/*
 * Builds the update object for this store and its surroundings, then applies the upgrade steps
 * according to storedVersion.
 */
#include "store/schema_upgrade.h"

void upgradeSchema(Store& store, int storedVersion, const UpgradeSurroundings& surroundings) {
    TDBUpdate::forStore(store, surroundings)->applyUpdates(storedVersion);
}
