// schema_declaration.h — every table and view of the program, declared once for both stores.
// Each store turns a declaration into its own statements through its type names
// (schema_store_forms.h); schema_statements.h writes the statements.
#pragma once

#include <QList>
#include <QString>

namespace Schema {

// What a column holds; each store names the type in its own words.
enum class ColumnType {
    Key,          // a key the store hands out and never hands out again, the table's primary key
    Integer,      // counts, references, yes/no 0/1
    SmallInteger, // small ordering numbers
    Money,        // 64-bit ten-thousandths of the currency unit (Money::stored())
    Quantity,     // quantities, stock counts and amounts of material: double precision
    Text,         // text of at most `width` characters; dates are 10 wide, times 8
    FixedText,    // text of exactly `width` characters (server store only)
    Bytes,        // a picture
    Moment,       // a point in time (server store only)
};

struct Column {
    const char* name;
    ColumnType type;
    int width = 0;                 // for Text and FixedText
    bool isPrimaryKey = false;     // a primary key the program gives (Key columns are keys already)
    bool isRequired = false;       // NOT NULL
    const char* defaultValue = nullptr; // an SQL expression
    const char* reference = nullptr;    // "Table (column)" and its ON DELETE action, if any
    QString condition = {};             // what every value must satisfy (CHECK), if anything

    Column primaryKey() const;
    Column required() const;
    Column defaults(const char* expression) const;
    Column refersTo(const char* target) const;
    Column mustSatisfy(const QString& check) const;
};

struct Index {
    const char* name;
    const char* columns; // "cashID, theDate"
    bool unique = false;
};

struct Table {
    const char* name;
    QList<Column> columns;
    QList<Index> indexes = {};
    bool serverOnly = false;
};

// A view whose text is the same on both stores except for the {terms} each store fills in
// (StoreForm::viewTerms).
struct View {
    const char* name;
    const char* text;
};

// The main database's tables in creation order: a table comes after those it refers to.
const QList<Table>& mainTableDeclarations();
// The main database's views in creation order: a view comes after those it reads.
const QList<View>& mainViewDeclarations();
// Indexes earlier versions made in the main database that are dropped wherever they are left.
const QList<const char*>& retiredMainIndexes();
// The two halves of the sales list VTransKala, with the view's {terms}: the slip lines (tables
// i, f, s) and the expense/income entries (table h). Statements that put conditions and an order on
// each half on its own use them, so their rows are the view's rows.
const char* salesLinesHalf();
const char* salesEntriesHalf();
// The users database.
const QList<Table>& usersTableDeclarations();
// The companion accounting database (server store only).
const QList<Table>& companionTableDeclarations();

} // namespace Schema
