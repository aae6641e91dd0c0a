// item_dialog.h — Tfrmnewsefaresh: the dialog of one menu item, new or changed.
#pragma once

#include "catalogue/menu_items.h"
#include "core/ui/dialog_interaction.h"
#include "core/ui/panel_dialog.h"

class MenuGroups;
class QLineEdit;
class TDM;
class TPanelButton;

// Saves the item itself on "ثبت": a refusal or a database failure is shown and the dialog stays
// open with everything typed; OK means the item is stored.
class Tfrmnewsefaresh final : public PanelDialog {
    Q_OBJECT
public:
    // KID: the item being changed, none for a new one; form: its boxes (MenuItems::newItemForm or
    // MenuItems::beginEdit); groups: for choosing the item's group.
    Tfrmnewsefaresh(TDM& dm, MenuItems& items, MenuGroups& groups, const QString& programFolder,
                    std::optional<int> KID, const ItemForm& form, QWidget* parent = nullptr);

    // The stored item's code after OK.
    std::optional<int> savedKID() const { return KID_; }
    int groupId() const { return idDeGroupe_; }

    QLineEdit* nameBox() const { return name_; }
    QLineEdit* priceBox() const { return price_; }
    QLineEdit* stockBox() const { return stock_; }
    QLineEdit* minimumBox() const { return minimum_; }
    QLineEdit* orderBox() const { return order_; }
    TPanelButton* groupButton() const { return group_; }
    TPanelButton* saveButton() const { return save_; }

private:
    void showGroup();
    void chooseGroup();
    void save();

    TDM& dm_;
    MenuItems& items_;
    MenuGroups& groups_;
    DialogInteraction ui_{this};
    QString programFolder_;
    std::optional<int> KID_;
    int idDeGroupe_ = 1;
    QString stockAsShown_;
    QLineEdit* name_;
    QLineEdit* price_;
    QLineEdit* stock_;
    QLineEdit* minimum_;
    QLineEdit* order_;
    TPanelButton* group_;
    TPanelButton* save_;
};
