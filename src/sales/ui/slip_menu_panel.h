// slip_menu_panel.h — SlipMenuPanel: the slip window's search row and menu grid: finding items, the entry options, the group chooser and the keypads that add items to the slip.
#pragma once

#include "sales/slip_entry.h"

#include <QObject>
#include <QPointer>
#include <optional>
#include <vector>

class CurrentRowLink;
class Interaction;
class MenuGridModel;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QToolButton;
class QWidget;
class SlipMenuModel;
class TDM;
class TfrmChoisirGroupe;
class Tfrmtakhdlv;
class Tfrmtedad;
struct Settings;
struct SlipWindowServices;
struct SlipWindowSettings;

class SlipMenuPanel final : public QObject {
    Q_OBJECT
public:
    // services: the menu list's order and filter, the groups and the entries. settings: the live
    // ones. window: the parent of the keypads, the chooser and the questions; the search row and
    // the grid are placed by the window.
    SlipMenuPanel(TDM& dm, SlipWindowServices& services, const Settings& settings, Interaction& ui,
                  const QString& programFolder, QWidget* window);

    QWidget* searchRow() const { return searchRow_; }
    QTableView* grid() const { return menuGrid_; }
    QWidget* searchBox() const;
    QWidget* quantityBox() const;

    // F1, the add button, a double click: the item goes on the slip the way the options say.
    void addClick();
    void focusSearch();
    // F9: the quantity box, when it is shown.
    void focusQuantity();
    // Empties the search box and drops the search.
    void clearSearch();
    void clearSearchExpression();
    // The settings of the moment: the stock column and filter, the names' alignment, the fonts.
    void applySettings();
    // Until the cashier arranges the columns, the names take the room left over.
    void widenMenuNames();
    void loadLayout();
    // FileError when the layout cannot be written.
    void saveLayout();
    // Items whose raw materials run low, painted like low stock; none clears them.
    void setUnavailableFoods(const std::vector<int>& foods);
    // Reopens the menu list with no item painted unavailable.
    void refreshMenu();
    void showMode(bool change);
    void applyOptions(const SlipWindowSettings& options);
    void storeOptions(SlipWindowSettings& options) const;
    bool autoShowGroup() const;
    // Sets the "show the group window" option here and in the group chooser.
    void updateAutoShowGroupUI(bool newState);
    // The group chooser, made when first asked for.
    TfrmChoisirGroupe* groupChooser();
    void showGroupChooser();
    // Brings a shown chooser back beside the window.
    void reshowGroupChooser();
    // The window closes: the chooser and the keypads go with it.
    void closeFloatingWindows();

Q_SIGNALS:
    // A keypad or the quantity box stored a line.
    void lineAdded();
    // "به روز": the lists again.
    void refreshRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSearchRow();
    void buildMenuGrid();
    void buildEntryMenu();
    void searchTextChanged(const QString& text);
    void findNextMatch();
    void menuSortByColumn(int column);
    void inStockOnlyToggled(bool on);
    std::optional<MenuItemRef> currentMenuItem() const;
    std::optional<MenuItemRef> itemToAdd();
    std::optional<MenuItemRef> itemForQuantity();
    void quickAdd();
    void addWithQuantityBox();
    void openAmountDialog(const MenuItemRef& item);
    void openQuantityDialog(const MenuItemRef& item);
    void afterEntry();
    void oneClickToggled(bool on);
    Tfrmtedad& quantityDialog();
    Tfrmtakhdlv& amountDialog();

    TDM& dm_;
    SlipWindowServices& services_;
    const Settings& settings_;
    Interaction& ui_;
    QString programFolder_;
    QWidget* window_;

    QWidget* searchRow_;
    QLineEdit* searchBox_ = nullptr;
    QLabel* quantityLabel_ = nullptr;
    QLineEdit* quantityBox_ = nullptr;
    QCheckBox* chkInStock_ = nullptr;
    QToolButton* entryOptions_ = nullptr;
    QTableView* menuGrid_ = nullptr;
    MenuGridModel* menuModel_ = nullptr;
    SlipMenuModel* menuSearch_ = nullptr;
    CurrentRowLink* menuLink_ = nullptr;
    QMenu* entryMenu_ = nullptr;
    QAction* actThisWin_ = nullptr;
    QAction* actOneClick_ = nullptr;
    QAction* actAutoGroup_ = nullptr;

    QPointer<Tfrmtedad> tedad_;
    QPointer<Tfrmtakhdlv> takhdlv_;
    QPointer<TfrmChoisirGroupe> groupChooser_;
};
