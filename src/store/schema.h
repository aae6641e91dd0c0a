// schema.h — creates the tables, views and functions of the main, users and companion databases
// on either store, and the base rows every fresh store needs.
//
// Both stores hold the same tables, columns and views, declared once: the tables in
// schema_tables.cpp, the views in schema_views.cpp, and what each store writes its own way (type
// names, a few view expressions, the server's functions) in schema_sqlite.cpp / schema_postgres.cpp.
// Column types:
//  - money: a 64-bit integer of ten-thousandths of the currency unit (Money::stored());
//  - quantities and stock counts: double precision; dates: text of 10, times: text of 8;
//  - keys: SQLite INTEGER PRIMARY KEY AUTOINCREMENT / PostgreSQL integer identity, so a deleted
//    key is never handed out again; a key given explicitly on PostgreSQL must be followed by a
//    setval of the column's identity;
//  - yes/no columns (the user rights of TUNames, RMess.checked): integer 0/1 on BOTH stores;
//    bind int(flag), read value.toInt() != 0.
// On PostgreSQL every table, column and view name is folded to lower case ("rfaktors", "fid").
// Look fields up by name through QSqlQuery::value(name) / QSqlRecord::indexOf, which ignore case,
// or by position; never compare a field name case-sensitively.
// VCustHesabRiz is a plain view with a cid column on both stores: filter it "where cid = :cid".
// FTotalRawSold(first, last) exists on the server store only. Foreign keys: RFakItm.FID ->
// RFaktors (deleting a slip deletes its lines), RFakItm.KID -> RSefaresh, RProduce.foodID ->
// RSefaresh (deleting an item deletes its formula), ROpenClose.cashID -> RSandoogh.
#pragma once

#include <QStringList>

class Store;

namespace Schema {
// The program's current schema version, as fixed-point ten-thousandths (10.49 -> 104900).
inline constexpr int kCurrentVersion = 104900;

// The tables of the main database. A table that refers to another comes before it, so deleting
// every row table by table in this order never meets a foreign key.
QStringList mainTables();

// True when the main database's tables exist.
bool isMainInstalled(Store& store);
// Creates whatever of the main database is missing; running it again changes nothing.
// Tables and indexes are created when missing; the views (and the server function) are rebuilt.
// Runs in the caller's transaction, or in one of its own.
void installMain(Store& store);
// The users database (table TUNames).
void installUsers(Store& store);
// The companion accounting database (server store only): anbar, rtrans, FTotalRawTransed.
// On the embedded store it throws StoreError.
void installCompanion(Store& store);
// Inserts the base rows that are missing: the slip counter, the reserved charge items, one cash
// box, the default and seed menu groups. Existing rows are never touched.
void insertBaseRows(Store& store);
// Group number 1, "گروه پیش فرض", unless number 1 or that name is taken (a renamed default
// group keeps its name).
void insertDefaultGroup(Store& store);
// The seed menu groups whose names are free (a deleted seed group comes back).
void insertSeedGroups(Store& store);
} // namespace Schema
