// schema_statements.h — the installation scripts of each store, written from the one schema
// declaration (schema_declaration.h) in the store's own form (schema_store_forms.h).
#pragma once

#include <QString>

enum class StoreKind;

namespace Schema {
// Tables, indexes, views and functions of the main database. Running a script again changes no
// data: tables and indexes are created when missing, the views are dropped and created anew.
QString mainScript(StoreKind kind);
// The users table.
QString usersScript(StoreKind kind);
// The companion accounting database (server store only).
QString companionScript();
} // namespace Schema
