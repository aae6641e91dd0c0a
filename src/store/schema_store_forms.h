// schema_store_forms.h — what a store writes its own way when it installs the declared schema:
// the names of its column types, the terms of the views, and its functions.
#pragma once

#include <QList>
#include <utility>

namespace Schema {

struct StoreForm {
    // Type names by ColumnType; nullptr where the store has no such column. Text types are
    // followed by their width in parentheses.
    const char* key;
    const char* integer;
    const char* smallInteger;
    const char* money;
    const char* quantity;
    const char* text;
    const char* fixedText;
    const char* bytes;
    const char* moment;
    // {term} of a view's text -> the store's expression for it.
    QList<std::pair<const char*, const char*>> viewTerms;
    // Functions created after the main database's views, and with the companion database's
    // tables; nullptr where the store has none.
    const char* mainFunctions;
    const char* companionFunctions;
};

const StoreForm& embeddedForm(); // schema_sqlite.cpp
const StoreForm& serverForm();   // schema_postgres.cpp

} // namespace Schema
