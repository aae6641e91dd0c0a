// server_database.h — makes sure the database a location file names exists on its PostgreSQL server.
#pragma once

#include "store/store.h"

namespace ServerDatabase {

// True for a name this program creates or connects to: lower-case Latin letters, digits and "_".
bool isValidName(const QString& name);
// The refusal text for a name outside isValidName.
QString badNameText(const QString& name);

// True when the server holds the database. Connects to the maintenance database "postgres" with
// the same credentials; a failure is a StoreError.
bool exists(const ServerAddress& address);

// Creates the database (UTF-8) when the server lacks it; true when it was created here. Another
// workstation creating it at the same moment is not an error. Failure: StoreError; a name outside
// isValidName: Refusal.
bool createIfMissing(const ServerAddress& address);

// createIfMissing for the main store at start-up: any failure becomes FatalStartupError with the
// text that asks for a manual connection, followed by the error itself.
bool ensureMainDatabase(const ServerAddress& address);

// The text shown when the main database cannot be made available on its server.
QString connectFailedText(const QString& detail);

} // namespace ServerDatabase
