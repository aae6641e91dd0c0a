// connection_sequence.h — opens the main, users and companion databases when the program starts.
#pragma once

#include "store/location.h"

#include <memory>

class Interaction;

// The connections the data module holds for the whole run, and what start-up learnt about them.
struct OpenStores {
    std::unique_ptr<Store> conn;        // main store; empty when it could not be opened
    std::unique_ptr<Store> userConn;    // users database
    std::unique_ptr<Store> connBuySell; // companion accounting database; empty when not configured
    StoreKind kind = StoreKind::Embedded;
    QString databaseFile;               // embedded store: the database file
    bool companion = false;             // the companion location file exists
    bool autoStockControl = false;      // companion and the app/usePF switch
};

// Opens the store at a location. A missing embedded file is created only when createMissing:
// otherwise it is a StoreError, so a mistyped or unmounted path never starts an empty store.
std::unique_ptr<Store> openLocation(const StoreLocation& where, bool createMissing);

// Opens the users database and adds the users table when it lacks it. A server database is
// created when missing; an embedded file only when createMissing.
std::unique_ptr<Store> openUsersStore(const StoreLocation& where, bool createMissing);

// The data module's start-up sequence on the program folder: recovers an interrupted compaction
// (embedded store), makes sure a server database exists, opens the main store, upgrades it when
// the workstation's recorded version is older than the program's, then opens the users and the
// companion databases. A main store that cannot be opened is reported through the interaction and
// left empty in the result; every other failure that stops start-up is a FatalStartupError.
OpenStores DMCreateSec(const QString& programFolder, Interaction& interaction);
