// The embedded store's form of the schema. Money is INTEGER (ten-thousandths of the currency
// unit), quantities REAL, dates VARCHAR(10) and times VARCHAR(8). AUTOINCREMENT keeps a deleted
// key from ever being handed out again. No column carries a collation, so the plain sqlite3 tool
// can read the file.
#include "store/schema_store_forms.h"

namespace Schema {

const StoreForm& embeddedForm() {
    static const StoreForm form = {
        .key = "INTEGER PRIMARY KEY AUTOINCREMENT",
        .integer = "INTEGER",
        .smallInteger = "SMALLINT",
        .money = "INTEGER",
        .quantity = "REAL",
        .text = "VARCHAR",
        // The tables that need these live on the server store only.
        .fixedText = nullptr,
        .bytes = "BLOB",
        .moment = nullptr,
        .viewTerms =
            {
                // round() halves away from zero.
                {"lineAmount", "CAST(round(i.ghymat * i.tedad) AS INTEGER)"},
                {"oneQuantity", "1.0"},
                {"ofTypeText", ""},
                {"zeroMoney", "0"},
                // A whole quantity without a decimal point ("2", not "2.0").
                {"quantityText",
                 "CASE WHEN i.tedad = CAST(i.tedad AS INTEGER) THEN CAST(CAST(i.tedad AS INTEGER) AS TEXT)\n"
                 "            ELSE CAST(i.tedad AS TEXT) END"},
            },
        .mainFunctions = nullptr,
        .companionFunctions = nullptr,
    };
    return form;
}

} // namespace Schema
