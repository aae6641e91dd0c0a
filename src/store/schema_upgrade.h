// schema_upgrade.h — brings a main store made by an older version of the program to the current structure.
#pragma once

#include "store/db_update.h"

class Store;

// Brings the main store to the current structure and adds the base rows it lacks; running it again
// changes nothing. storedVersion is the version recorded by the workstation (ten-thousandths,
// 10.48 -> 104800): the steps for older stores are chosen by it. Runs outside any transaction.
void upgradeSchema(Store& store, int storedVersion, const UpgradeSurroundings& surroundings);
