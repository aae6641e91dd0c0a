// menu_items.h — the menu items as the menu window, its grid and the item dialog change them:
// reserved charge items, rights, in-use deletion, and the menu list's refresh, filter and sort.
#pragma once

#include "catalogue/menu_rules.h"

#include <QString>
#include <optional>

class Interaction;
class TDM;
struct Session;

// The boxes of the item dialog, as typed (Persian digits and "," separators are accepted).
struct ItemForm {
    QString Esm;
    QString ghymat;
    // The stock count; none keeps the stored count. Give it only when the user typed into the box,
    // so a count that slips moved while the dialog was open is not written back.
    std::optional<QString> moojodi;
    QString had;
    QString tartib;
    int idDeGroupe = 1;
};

// The group button of the item dialog: the group's name and picture number.
struct GroupShown {
    QString nomDeGroupe;
    int photo = 1; // already a picture of the library (1 to 42)
};

// The columns of the menu grid that can be typed into.
enum class GridField { ghymat, moojodi, had, tartib };

// Every change refuses with Refusal (the message to show; nothing is written) and lets a
// database failure through as StoreError, so the dialog that asked shows it and stays open.
// The lists of the data module that show items are reopened after each change.
class MenuItems {
public:
    // ui asks the delete question and tells about a reserved item's stock.
    MenuItems(TDM& dm, const Session& session, Interaction& ui);

    // Whether the user may change or delete items (the edit and delete buttons).
    bool mayDeleteOrChange() const;
    // Whether the user may set prices and stock counts in the grid, and stock in the dialog.
    bool maySetStockAndPrice() const;

    // The dialog's boxes for a new item: tartib 1, price 0, stock 0, minimum 0, default group.
    ItemForm newItemForm() const;
    // The dialog's boxes for a stored item (stock included). Needs the delete-and-change right;
    // Refusal when the item is gone.
    ItemForm beginEdit(int KID) const;
    // The group button's name and picture; a group that is not found shows "بدون گروه" and picture 1.
    GroupShown groupShown(int idDeGroupe) const;

    // Saves a new item and returns its code. Needs the menu right; an empty name and a reserved name are refused;
    // a stock count needs the stock-and-price right.
    int addItem(const ItemForm& form);
    // Saves an edited item. Needs the delete-and-change right; a reserved item keeps its name and
    // no other item takes a reserved name.
    void saveItem(int KID, const ItemForm& form);
    // One value typed into the grid; price and stock need the stock-and-price right.
    void setGridValue(int KID, GridField field, const QString& typed);
    // Deletes an item that no slip line uses, after one Yes. Needs the delete-and-change right;
    // a reserved item is silently kept; an item in use is refused. True when it was deleted.
    bool deleteItem(int KID);

    // Reopens the menu list and stands on the item again when it is still listed.
    void refresh(std::optional<int> KID = std::nullopt);
    // The filter panel: every item or only those in stock, ordered by display order and the choice.
    void applyFilter(bool inStockOnly, MenuRules::MenuSort sort);
    // A click on a column title: display order, then that field. False (and nothing changes)
    // for a field that cannot sort.
    bool sortByColumn(const QString& field);
    // The group chooser: only the items of one group, or all of them again.
    void showGroup(int GID);
    void showAllGroups();

private:
    struct Stored;
    Stored read(int KID) const;
    void requireDeleteOrChange() const;
    // True when the list still runs the statement this service gave it (a filter or a sort).
    bool inStockOnlyInForce() const;

    TDM& dm_;
    const Session& session_;
    Interaction& ui_;
    QString lastSql_;     // the statement applyFilter or sortByColumn gave the list
    bool inStockOnly_ = false;
};
