// tables.h — TableService: dining tables, their occupancy and names, for the slip window, the table picker and the table list.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Interaction;
class Store;
struct Session;

// One dining table as the picker, the slip window's table box and the table list show it.
struct TableRow {
    int TID = 0;
    QString tblName;
    QString tblDesc;       // "open" when occupied, "close" when free
    QString tblCalcStatus; // the status word of tblDesc
};

// A table is free when tblDesc is "close" and occupied otherwise. Code 0 means "no table".
//
// Occupancy changes come in two forms:
//  - openTable / closeTable set the state whatever it was (closing a table out, repairs);
//  - claimTable / releaseTable change it only from the expected state, as one conditional
//    update, and must run inside the caller's transaction (the slip save), so that two
//    workstations can never both take one table: the second one's update finds the table
//    already occupied and changes nothing.
class TableService {
public:
    TableService(Store& store, const Session& session);

    // Every table ordered by name (Persian order).
    std::vector<TableRow> tables() const;

    // The code of the table with that name; 0 for an empty name. Persian digits count as
    // Latin ones, as names are stored. Refusal when there is no such table.
    int getTableId(const QString& tblName) const;
    // The table's name; empty when there is no such table.
    QString getTableName(int tblId) const;
    // "---" when there is no such table, else the status word.
    QString getTableStatus(const QString& tblName) const;
    // True when the table is occupied. Refusal naming the code when there is no such table.
    bool isTableOpen(int tblId) const;
    // Marks the table occupied / free whatever it was. Refusal when there is no such table.
    void openTable(int tblId);
    void closeTable(int tblId);
    // The table code stored on a slip; 0 when the slip has none or does not exist.
    int getTblIdFromFId(int fishId) const;

    // Inside the caller's transaction: free -> occupied. False when the table was already
    // occupied (nothing changed). Refusal when there is no such table; StoreError outside a
    // transaction.
    bool claimTable(int tblId);
    // Inside the caller's transaction: occupied -> free. False when the table was already free.
    bool releaseTable(int tblId);

    // The working day's latest slip of the table (latest time, then the highest slip code);
    // nothing when the table has no slip that day.
    std::optional<int> latestSlipOfTable(int tblId) const;

    // Appends tables "1".."n" named by their number padded with zeros to the width of n's
    // digits, at least 2 ("01".."09"; "001".."100"). A name already taken is told through ui
    // with the duplicate-name text and skipped; the others are still added. n <= 0 does
    // nothing. Needs the table management right. Runs outside any transaction: each table is
    // stored on its own. Returns the codes of the tables added.
    std::vector<int> generateTables(int n, Interaction& ui);
    // The padded names generateTables gives for n tables.
    static QStringList generatedTableNames(int n);

    // Deletes a table after the delete right and the two confirmations; false when an answer
    // was not Yes.
    bool deleteTable(int tblId, Interaction& ui);

    // "آزاد" for "close", "اشغال" otherwise.
    static QString tableStatusWord(const QString& tblDesc);
    // Status word of a name that matches no table.
    static QString unknownTableStatus();

private:
    std::optional<QString> descOf(int tblId) const;
    void setDesc(int tblId, const QString& desc);
    bool changeDesc(int tblId, const QString& from, const QString& to);
    [[noreturn]] static void refuseMissing(int tblId);

    Store& store_;
    const Session& session_;
};
