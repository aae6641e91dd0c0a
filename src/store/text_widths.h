// text_widths.h — TextWidths: the width of every text column of a store, read from the store's
// own catalogue, and the one check every service runs on the texts it is about to write.
#pragma once

#include <QString>
#include <initializer_list>

class Store;

// One text a service is about to write.
struct TextField {
    QString column;  // the column it goes to
    QString caption; // the field's name as the user knows it (Persian)
    QString value;   // the text exactly as it will be stored
};

// The server store refuses a text longer than its column while the embedded store would keep
// it; checking before writing gives both stores the same rule and the user a clear message.
class TextWidths {
public:
    // Refuses (Refusal, tooLongText) the first field longer than its column of `table`. Nothing
    // is written here: call it before the first write of the change.
    static void check(Store& store, const QString& table, std::initializer_list<TextField> fields);
    // A text the program composes itself (a log line, a slip's description) cut to its column,
    // so both stores keep the same; typed texts are checked instead, never cut.
    static QString fitted(Store& store, const QString& table, const QString& column, const QString& text);
    // The width of table.column in characters; 0 when the column has no width or is unknown.
    // Read from the catalogue once per store (again only for a table it did not know yet).
    static int width(Store& store, const QString& table, const QString& column);
    // Drops what was read, after the store's structure changed (an upgrade widens columns).
    static void forget(Store& store);
    // "«caption» holds at most `width` characters".
    static QString tooLongText(const QString& caption, int width);

private:
    static void readCatalogue(Store& store);
};
