// schema_scripts.h — the installation scripts of both stores, as SQL texts for Store::execScript.
#pragma once

namespace Schema::Scripts {
// Tables, indexes and views of the main database. Running a script again changes no data:
// tables and indexes are created when missing, the views are dropped and created anew.
extern const char* const kSqliteMain;
extern const char* const kPostgresMain;
// The users table.
extern const char* const kSqliteUsers;
extern const char* const kPostgresUsers;
// The companion accounting database (server store only).
extern const char* const kPostgresCompanion;
} // namespace Schema::Scripts
