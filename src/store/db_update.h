// db_update.h — TDBUpdate: brings a main store made by an older version of the program to the
// current structure as an ordered list of numbered steps; each store kind has its own list.
#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>

class Interaction;
class Store;
class StoreError;

// What an upgrade works with besides the main store.
struct UpgradeSurroundings {
    Interaction& interaction; // where the date and letter fixes report their failures
    QString programFolder;    // holds the grid layout files; empty: no layout file is removed
    Store* companion = nullptr; // the companion accounting database when it is open
};

// One run of the upgrade: create it for the store, call applyUpdates once, drop it. Every step
// can run any number of times: it looks at the store (or a flag in Pref_Mng, or whether a table
// is empty) before it changes anything, so a second run changes nothing.
class TDBUpdate {
public:
    static std::unique_ptr<TDBUpdate> forStore(Store& conn, UpgradeSurroundings surroundings);
    virtual ~TDBUpdate() = default;
    TDBUpdate(const TDBUpdate&) = delete;
    TDBUpdate& operator=(const TDBUpdate&) = delete;

    // oldVersion: the version the workstation recorded (ten-thousandths, 10.38 -> 103800).
    // Failures of the date widening and the letter fix are reported through the interaction and
    // the following steps still run; any other failure ends the run with StoreError naming its
    // step.
    virtual void applyUpdates(int oldVersion) = 0;

    // Replaces the Arabic yeh by the Persian one in customer and item names, once per store:
    // each list is done once and then marked by its flag in Pref_Mng, so a name typed later stays
    // as typed. A failure is reported and leaves the flag unset, so the next run tries again.
    void fixPersianLetters();

protected:
    TDBUpdate(Store& conn, UpgradeSurroundings surroundings);

    struct Step {
        int number;
        const char* what;
        std::function<void()> action;
    };
    // Runs the steps in their order; steps are numbered so a failure names the one it stopped at.
    void runSteps(std::initializer_list<Step> steps);

    // The columns later versions added to tables older stores already have; removing the
    // customer grid's layout when its new column was just added, so the grid shows it.
    void addMissingColumns();
    // Missing tables and indexes; the views and functions written anew from the declaration.
    void installDeclaredStructure();
    // Two-digit years get the century ("85/06/12" -> "1385/06/12"), the empty mask its
    // ten-character form; ten-character dates stay as they are.
    void repairDates();
    // Items from before the groups belong to the default group.
    void fillItemGroups();
    // Stores from 10.38 or older: the menu grid's saved layout lacks the group column.
    void removeOldMenuLayout(int oldVersion);
    // The sayings go only into an empty table: one user text and nothing is added.
    void seedSayings();
    void insertDefaultGroup();
    void insertSeedGroups();
    void insertBaseRows();
    // The companion database's tables and function, when it is open.
    void updateCompanion();

    // One UPDATE ... REPLACE over the rows whose column holds the Arabic yeh. table and column
    // come from the program's own list, never from input.
    void replaceYehInColumn(const QString& table, const QString& column);
    // Tells the user about a failed date or letter statement: prefix + table + line break + error.
    void report(const QString& prefix, const QString& table, const StoreError& error);
    bool hasColumn(const QString& table, const QString& column);

    // The date columns old stores kept eight characters wide: table, column.
    struct DateColumn {
        const char* table;
        const char* column;
    };
    static const DateColumn kDateColumns[5];
    // "alter 4 y:": the widening of one date column failed.
    static const QString kWideningFailed;

    Store& conn_;
    UpgradeSurroundings surroundings_;

private:
    void fixLetters(const char* flag, const char* table, const char* column, const QString& failure);
    void removeLayoutFile(const QString& name);
};
