// schema_statements.h — the installation scripts of each store, written from the one schema
// declaration (schema_declaration.h) in the store's own form (schema_store_forms.h).
#pragma once

#include <QString>

enum class StoreKind;

namespace Schema {
struct Column;
struct Table;

// "CREATE TABLE name (...)" of one declared table, exactly as a fresh store records it.
QString createTableStatement(const Table& table, StoreKind kind);
// "name TYPE ..." of one declared column, as ALTER TABLE ... ADD COLUMN takes it.
QString columnDefinition(const Table& table, const Column& column, StoreKind kind);
// The table's indexes, each created when missing.
QString createIndexStatements(const Table& table);
// Drops every view of the main database, those that read others first.
QString dropViewsScript();
// Drops and creates every view of the main database.
QString viewScript(StoreKind kind);
// A view's text (or a part of one) with its {terms} in the store's own form.
QString inStoreForm(const char* viewText, StoreKind kind);

// Tables, indexes, views and functions of the main database. Running a script again changes no
// data: tables and indexes are created when missing, retired indexes dropped, the views are
// dropped and created anew.
QString mainScript(StoreKind kind);
// The users table.
QString usersScript(StoreKind kind);
// The companion accounting database (server store only).
QString companionScript();
} // namespace Schema
