// slip_window.h — Tfrmfish: the order slip window, where the cashier builds a slip from the menu and saves, changes, recovers and closes out slips.
#pragma once

#include "accounts/ui/customer_dialog.h"
#include "core/money.h"
#include "core/ui/dialog_interaction.h"
#include "sales/slip_devices.h"
#include "sales/slip_entry.h"
#include "sales/slip_save.h"
#include "sales/slip_window_services.h"
#include "sales/slip_window_settings.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>
#include <set>
#include <vector>

class DescriptionDelegate;
class IniFile;
class MenuItems;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QSplitter;
class QTableView;
class QToolButton;
class SlipLinesModel;
class SlipLookup;
class SlipMenuModel;
class CurrentRowLink;
class MenuGridModel;
class TDM;
class TPanelButton;
class TPrefMng;
class Tfrmtakhdlv;
class Tfrmtedad;
class TfrmChoisirGroupe;
class TfrmSelCust;
struct Session;
struct Settings;

// What the slip window works with; everything outlives the window. session, settings and
// prefs are the program's live ones, so a new login or new settings take effect at once.
struct SlipWindowContext {
    TDM& dm;
    const Session& session;       // the user, the rights, today and now
    const Settings& settings;     // loaded settings (fonts, stock counting, automatic charges)
    IniFile& programIni;          // "tablora.ini": section "Fish", numbering
    TPrefMng& prefs;              // "configFile.ini": "CAutoPay", "CAskPrice", tax
    QString loginDate;            // the real date at login (the server store's date guard)
    QString workstationId;        // names this workstation's half of a spanning transaction
    SlipPrinter* printer = nullptr;   // nothing printed when there is none
    CardTerminal* terminal = nullptr; // the terminal button shows only when there is one
    // The run's automatic stock control (the main menu's switch), read at every save; none: the
    // settings' switch with a companion database.
    std::function<bool()> autoStockControl = nullptr;
    // How the customer chooser adds a customer (the customer list's newCust).
    CustomerAdder newCustomer = nullptr;
};

class Tfrmfish final : public QDialog {
    Q_OBJECT
public:
    enum : int { NewSlipMode = -2, ChangeSlipMode = -3 };

    Tfrmfish(SlipWindowContext context, SlipWindowServices& services, QWidget* parent = nullptr);
    ~Tfrmfish() override;

    // -2 new slip, -3 change of a stored slip.
    int New_Chg = NewSlipMode;
    // Change mode: the stored slip being changed.
    int fishfid = 0;
    // The number of the last save or reprint, for the print routines.
    QString fnum;

    // The main window's "صدور فيش" (and the caller-ID window): a new, empty slip, shown.
    void showNewSlip();
    // Loads a stored slip for a change. Without autoPrintCust the window is shown modally and
    // the answer is whether the change was saved. With it (closing a table out) the automatic
    // lines are saved, then the customer slip is printed again and the table is freed; a save
    // that does not go through prints nothing and leaves the table. The answer is false.
    bool viewfish(int Fid, bool autoPrintCust);

    // True when the table box holds a table.
    bool tableIsActive() const;
    // Refills the table box from the table list, keeping the chosen table.
    void fillCmbTableNames();
    // True when any of the service, delivery and discount options is ticked.
    bool autoAddItems() const;
    // Copies the customer list's current customer into the customer row.
    void fillCustInfo();
    // The tax line, computed again on the current total.
    void addVATVal();
    // Sets the "show the group window" option here and in the group chooser.
    void updateAutoShowGroupUI(bool newState);
    // "چاپ مجدد مشتري": adds the ticked automatic lines and prints the customer slip again.
    void reprintCustomerSlip();
    // The three save buttons; true when the slip was saved.
    bool saveSlip(SaveButton button);
    // Leaving the table box: the status label shows the table's state.
    void showTableState();
    // The caller-ID button is shown while the main window shows its caller-ID indicator.
    void setCallerIdShown(bool shown);

    // The group chooser, made when first asked for.
    TfrmChoisirGroupe* groupChooser();

Q_SIGNALS:
    // A save failed after it began to write: the message was shown and the program must now
    // take its orderly exit.
    void programEndRequested();
    // The caller-ID button: open the caller-ID monitor.
    void callerIdMonitorRequested();
    // The announcer button and Ctrl+F1: bring the announcer window to the front.
    void announcerRequested();
    // "تعريف پيام ها و توضيحات": open the settings dialog on its messages; the window reloads
    // the messages when the connected slot returns.
    void messagesDefinitionRequested();
    // After a save, the raw materials that run low (warning window of the remainder).
    void lowRawMaterialsFound(const std::vector<RawMaterialRow>& rows);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public Q_SLOTS:
    void done(int result) override;

private:
    // The entries of the messages menu before the messages themselves.
    static constexpr int kFirstMessageEntry = 5;

    // layout
    void buildLayout();
    void buildNumberRow(QWidget* row);
    void buildCustomerRow(QWidget* row);
    void buildTableRow(QWidget* row);
    void buildSearchRow(QWidget* row);
    void buildBody(QWidget* body);
    void buildBottomRow(QWidget* row);
    void buildMenus();
    void buildShortcuts();
    void paintModeHighlights();
    void widenMenuNames();
    TPanelButton* rowButton(QWidget* parent, const QString& title, int width);

    // showing and closing
    void showMaximizedOnScreen();
    void onShow();
    void closingRoutine();
    void reloadGridLayouts();
    void saveWindowState();
    void reloadMessages();
    void applyAutomaticOptionCaptions(bool resetTicks);
    void applySplit();
    void applyGridFonts();
    void proposeNumber();
    void setDateLine();
    void startNewSlipLists();

    // menu and adding (slip_menu_grid.cpp)
    void buildMenuGrid(QWidget* parent);
    void searchTextChanged(const QString& text);
    void searchAgain();
    void findNextMatch();
    void menuSortByColumn(int column);
    void inStockOnlyToggled(bool on);
    void refreshLists();
    std::optional<MenuItemRef> currentMenuItem() const;
    std::optional<MenuItemRef> itemToAdd();
    std::optional<MenuItemRef> itemForQuantity();
    bool isChargeItem(const QString& esm) const;
    void addClick();
    void quickAdd();
    void addWithQuantityBox();
    void openAmountDialog(const MenuItemRef& item);
    void openQuantityDialog(const MenuItemRef& item);
    void afterEntry();
    void oneClickToggled(bool on);
    void showGroupChooser();
    void reshowGroupChooser();
    void setUnavailableFoods(const std::vector<int>& foods);
    Tfrmtedad& quantityDialog();
    Tfrmtakhdlv& amountDialog();

    // lines (slip_lines_grid.cpp)
    void buildLinesGrid(QWidget* parent);
    void removeLine();
    void changeLine(const QModelIndex& index);
    void refreshTotal();
    void postPendingEdit();
    void saveDescriptions();
    void selectLastLine();

    // customer, delivery, table, cash box (slip_window_boxes.cpp)
    void customerCheckChanged(bool shown);
    void openCustomerChooser(QLineEdit* from);
    void customersButtonClick();
    void deliveryLeft();
    void removeDeliveryName();
    void saveDeliveryList();
    void fillCashBoxes();
    std::optional<int> selectedCashBox() const;
    void selectTableName(const QString& name);
    void settleClicked();

    // saving and the stored-slip commands (slip_window_save.cpp)
    SlipOnScreen slipOnScreen() const;
    SaveSettings saveSettings() const;
    void resetAfterSave(const SaveResult& result);
    void recoverClick();
    void addFoodClick();
    void closeOutClick();
    void showSlipOfChosenTable(const std::function<std::optional<int>(const SlipLookup&, int)>& find,
                               bool autoPrintCust);
    void addChargeLinesForReprint();
    // Adds the ticked charge lines and gives the customer's copy of the slip as it then stands.
    SlipPrintJob customerReceiptWithCharges();
    void printCustomerReceipt(const SlipPrintJob& job);
    // True when the slip being typed may be replaced: nothing unsaved, or the cashier agreed.
    bool mayDiscardSlip();
    void showMessage(const QString& text, const QString& caption = QString());

    SlipWindowContext ctx_;
    SlipWindowServices& services_;
    DialogInteraction ui_;
    SlipWindowSettings options_;
    NoSlipPrinter noPrinter_;
    std::unique_ptr<MenuItems> menuItems_;
    QString programFolder_;

    // state
    bool bolUserSetNum = false;
    QString TmpStr;
    QString oldTblName;
    QString oldValCID, oldValCName;
    int mr = 0;
    bool bolAutoMiddle = true;
    int settleCounter_ = 1;
    int loadedTableId_ = 0;
    QStringList descriptions_;
    QStringList deliveryNames_;
    std::set<int> unavailableFoods_;
    bool tedadCheckStock_ = false, tedadAskPrice_ = false;

    // rows
    QFrame* numberArea_ = nullptr;
    QWidget* numberRow_ = nullptr;
    QWidget* customerRow_ = nullptr;
    QWidget* tableRow_ = nullptr;
    QWidget* searchRow_ = nullptr;
    QWidget* bottomRow_ = nullptr;

    // number row
    QLineEdit* numberBox_ = nullptr;
    TPanelButton* btnRecover_ = nullptr;
    TPanelButton* btnCustomers_ = nullptr;
    QWidget* editMarker_ = nullptr;
    QLineEdit* dateLine_ = nullptr;
    QLineEdit* lastNumberBox_ = nullptr;

    // customer row
    QLineEdit* custCode_ = nullptr;
    QLineEdit* custName_ = nullptr;
    QLineEdit* custPhone_ = nullptr;
    QLineEdit* custAddr_ = nullptr;
    QComboBox* deliveryBox_ = nullptr;
    QToolButton* btnRemoveDelivery_ = nullptr;

    // table row
    QComboBox* tableBox_ = nullptr;
    QLabel* tableStatus_ = nullptr;
    TPanelButton* btnReprint_ = nullptr;
    TPanelButton* btnAddFood_ = nullptr;
    TPanelButton* btnCloseOut_ = nullptr;

    // search row
    QLineEdit* searchBox_ = nullptr;
    QLabel* quantityLabel_ = nullptr;
    QLineEdit* quantityBox_ = nullptr;
    QCheckBox* chkInStock_ = nullptr;
    QToolButton* btnNextMatch_ = nullptr;

    // body
    QSplitter* splitter_ = nullptr;
    QTableView* menuGrid_ = nullptr;
    MenuGridModel* menuModel_ = nullptr;
    SlipMenuModel* menuSearch_ = nullptr;
    CurrentRowLink* menuLink_ = nullptr;
    QWidget* actionColumn_ = nullptr;
    TPanelButton* btnAdd_ = nullptr;
    TPanelButton* btnRemove_ = nullptr;
    TPanelButton* btnSavePrint_ = nullptr;
    TPanelButton* btnTerminal_ = nullptr;
    TPanelButton* btnSave_ = nullptr;
    TPanelButton* btnBack_ = nullptr;
    QTableView* linesGrid_ = nullptr;
    SlipLinesModel* linesModel_ = nullptr;
    DescriptionDelegate* descDelegate_ = nullptr;

    // bottom row
    QComboBox* cashBox_ = nullptr;
    QCheckBox* chkCust_ = nullptr;
    QCheckBox* chkSettle_ = nullptr;
    QCheckBox* chkNumber_ = nullptr;
    QLineEdit* totalBox_ = nullptr;
    QLineEdit* prevTotalBox_ = nullptr;
    QComboBox* footerBox_ = nullptr;
    QToolButton* btnCallerId_ = nullptr;
    QToolButton* btnAnnouncer_ = nullptr;
    QLabel* statusLine_ = nullptr;

    // menus
    QMenu* messagesMenu_ = nullptr;
    QAction* actDefineMessages_ = nullptr;
    QAction* actCustAddr_ = nullptr;
    QAction* actCustTel_ = nullptr;
    QAction* actCustKitchen_ = nullptr;
    QMenu* autoMenu_ = nullptr;
    QAction* actService_ = nullptr;
    QAction* actDelivery_ = nullptr;
    QAction* actDiscount_ = nullptr;
    QMenu* entryMenu_ = nullptr;
    QAction* actThisWin_ = nullptr;
    QAction* actOneClick_ = nullptr;
    QAction* actAutoGroup_ = nullptr;
    QAction* actAutoCloseCust_ = nullptr;

    // dialogs made once
    QPointer<Tfrmtedad> tedad_;
    QPointer<Tfrmtakhdlv> takhdlv_;
    QPointer<TfrmSelCust> selCust_;
    QPointer<TfrmChoisirGroupe> groupChooser_;
};
