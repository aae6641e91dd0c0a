// dataset_rules.h — the rules every save of menu items, cash boxes, groups, messages, users,
// dining tables and production formulas obeys, and the save functions that apply them.
#pragma once

#include "core/money.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class Interaction;
class Store;

// Each save function checks its record, runs bound statements and returns the row's key.
// A rule that refuses throws Refusal with the message to show (nothing is written); a database
// failure throws StoreError. No save writes half a record: each is one statement.
namespace DatasetRules {

// ---- menu items (RSefaresh) ----

// The charge items a slip adds by name; their stock count is always 1.
const QStringList& reservedItemNames();
bool isReservedItemName(const QString& name);
// A typed item name as it is stored: ' and " become ` and the ends are trimmed.
QString normalizeItemName(const QString& typed);
// A typed price: Persian digits and thousands separators accepted; Refusal when not a number.
Money parseItemPrice(const QString& typed);

// Fields left empty keep their stored value on an update; a new item takes the defaults
// (tartib 1, ghymat 0, moojodi 0, had 0, idDeGroupe 1). Writing only what was edited keeps a
// stock count that slips move meanwhile from being overwritten.
struct MenuItemRecord {
    std::optional<int> KID; // none: a new item
    std::optional<QString> Esm;
    std::optional<Money> ghymat;
    std::optional<double> moojodi;
    std::optional<double> had;
    std::optional<int> tartib;
    std::optional<int> idDeGroupe;
};
// A reserved item whose stock would not be 1 gets 1, after telling the user. A database failure
// is a StoreError carrying the program's standard error text.
int saveMenuItem(Store& store, const MenuItemRecord& item, Interaction& ui);

// ---- cash boxes (RSandoogh) ----

// A new box starts with balance 0; an existing box only changes its name (its balance moves
// through the cash ledger alone). A database failure carries the standard error text.
int saveCashBox(Store& store, std::optional<int> SID, const QString& Sname);

// ---- menu groups (RGroupes) ----

struct GroupRecord {
    std::optional<int> GID;
    QString nomDeGroupe;
    int photo = 1;
};
int saveGroup(Store& store, const GroupRecord& group);

// ---- slip foot messages (RMess) ----

struct MessageRecord {
    std::optional<int> MessID;
    QString MessTxt;
    bool checked = false;
    int tartib = 0;
};
int saveMessage(Store& store, const MessageRecord& message);

// ---- users (TUNames, in the users database) ----

// The rights columns in their stored order.
const QStringList& userRightColumns();

struct UserRecord {
    std::optional<int> UID;
    QString Esm;
    // The password as typed; none keeps the stored one (a new user then has none). Empty
    // means no password. It is stored as a salted hash, never as typed.
    std::optional<QString> Passw;
    std::optional<QByteArray> Aks; // none keeps the stored picture
    QMap<QString, bool> rights;    // by column name; a missing right is false
};
// A new user: every right except tblMng, and the default picture.
UserRecord newUser(const QByteArray& defaultPicture);
// Persian digits in the name and password become Latin; an empty name is refused.
int saveUser(Store& users, const UserRecord& user);

// ---- dining tables (RTables) ----

struct TableRecord {
    std::optional<int> TID;
    QString tblName;
};
struct TableSaved {
    int TID = 0;
    bool listChanged = false; // a new table or a new name: the slip window's table list is stale
};
// Persian digits in the name become Latin. A new table is free ("close"); an existing one only
// changes its name, so its occupancy is never overwritten. A failure (a name already taken) is
// refused with the duplicate-name text followed by the database's message.
TableSaved saveTable(Store& store, const TableRecord& table);
// Needs the delete-and-change right, then two Yes answers; false when an answer was not Yes.
bool deleteTable(Store& store, int TID, bool deleteRight, Interaction& ui);

// ---- production formulas (RProduce) ----

struct FormulaRecord {
    std::optional<int> FID;
    std::optional<int> foodID; // the current menu item; none when there is none
    int rawID = 0;             // a material code of the companion database
    double amount = 0;
};
// companion: where the raw materials are listed (nullptr when there is no companion database).
int saveFormula(Store& store, Store* companion, const FormulaRecord& line);

} // namespace DatasetRules
