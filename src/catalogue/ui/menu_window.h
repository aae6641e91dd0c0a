// menu_window.h — Tfrmmenu: the menu window, the list of menu items with its search, sort,
// in-stock filter, typing into the grid and the buttons that add, change and delete items.
#pragma once

#include "catalogue/menu_items.h"
#include "core/ui/dialog_interaction.h"

#include <QWidget>
#include <functional>

class CurrentRowLink;
class GridSearch;
struct ListPrinting;
class MenuGrid;
class MenuGridModel;
class MenuGroups;
class QAction;
class QCheckBox;
class QLineEdit;
class QTableView;
class TDM;
class TPanelButton;
struct Settings;

class Tfrmmenu final : public QWidget {
    Q_OBJECT
public:
    // Made once at start-up and shown without blocking whenever the menu is asked for; it stays
    // on top. items and groups: the run's services; settings are the program's live ones (new
    // settings). printing: where the list prints go; without it the print button stays disabled.
    Tfrmmenu(TDM& dm, MenuItems& items, MenuGroups& groups, const Settings& settings, const QString& programFolder,
             const ListPrinting* printing = nullptr, QWidget* parent = nullptr);
    ~Tfrmmenu() override;

    // For the slip window's "in stock only" box: shows the filter panel with the box set as
    // given and lists the items (only those in stock when asked) by display order and name.
    void applyInStockFilter(bool inStockOnly);

    // The window that sets selling prices from costs; it answers whether it changed a price.
    // Its pop-up entry is enabled only with this set, a companion accounting database and the
    // production right.

    QTableView* grid() const;
    GridSearch* search() const { return search_; }
    QLineEdit* searchBox() const { return searchBox_; }
    QWidget* filterPanel() const { return filterPanel_; }
    QCheckBox* inStockBox() const { return inStockBox_; }
    TPanelButton* editButton() const { return edit_; }
    TPanelButton* deleteButton() const { return delete_; }
    TPanelButton* printButton() const { return print_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void newItem();
    void editItem();
    void deleteItem();
    void changeCurrentItem(const std::function<void(int KID)>& change);
    void defineGroups();
    void printList();
    void refresh();
    void confirmFilter();
    void sortBy(int column);
    void followRights();
    bool saveTyped(int KID, GridField field, const QString& typed);
    std::optional<int> currentKID() const;

    TDM& dm_;
    MenuItems& items_;
    MenuGroups& groups_;
    const Settings& settings_;
    QString programFolder_;
    const ListPrinting* printing_;
    DialogInteraction ui_;
    MenuGridModel* model_;
    GridSearch* search_;
    MenuGrid* grid_;
    CurrentRowLink* link_;
    QLineEdit* searchBox_;
    TPanelButton* edit_;
    TPanelButton* delete_;
    TPanelButton* print_;
    QWidget* filterPanel_;
    QCheckBox* inStockBox_;
    QAction* priceAction_;
};
