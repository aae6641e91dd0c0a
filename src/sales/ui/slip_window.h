// slip_window.h — Tfrmfish: the order slip window, where the cashier builds a slip from the menu and saves, changes, recovers and closes out slips; it holds the slip's state and mode and assembles the rows and panels that own the widgets.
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
#include <functional>
#include <optional>
#include <vector>

class IniFile;
class QSplitter;
class SlipActionColumn;
class SlipBottomRow;
class SlipCustomerRow;
class SlipLinesPanel;
class SlipLookup;
class SlipMenuPanel;
class SlipNumberRow;
class SlipOptionMenus;
class SlipTableRow;
class TDM;
class TPrefMng;
class TfrmChoisirGroupe;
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
    // A new slip for a caller: the customer box ticked and the customer of that CID filled in,
    // the delivery list focused. False when the customer list no longer holds it.
    bool showNewSlipForCustomer(int cid);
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
    // the messages and the row descriptions when the connected slot returns.
    void messagesDefinitionRequested();
    // After a save, the raw materials that run low (warning window of the remainder).
    void lowRawMaterialsFound(const std::vector<RawMaterialRow>& rows);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

public Q_SLOTS:
    void done(int result) override;

private:
    // assembling the parts (slip_window.cpp)
    void buildLayout();
    void connectParts();
    // the keyboard map (slip_window_keys.cpp)
    void buildShortcuts();

    // showing and closing
    void showMaximizedOnScreen();
    void onShow();
    void showCustomerOfChangedSlip();
    void paintModeHighlights();
    void closingRoutine();
    void reloadGridLayouts();
    void saveWindowState();
    void reloadMessages();
    void applySplit();
    void proposeNumber();
    void setDateLine();
    void startNewSlipLists();
    void refreshLists();
    void customerCheckChanged(bool shown);
    void customersButtonClick();

    // saving and the stored-slip commands (slip_window_save.cpp)
    SlipOnScreen slipOnScreen() const;
    SaveSettings saveSettings() const;
    SlipPrinter& printer();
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
    QString programFolder_;

    // state
    int mr = 0;
    bool bolAutoMiddle = true;
    int settleCounter_ = 1;
    int loadedTableId_ = 0;

    // parts
    SlipOptionMenus* menus_ = nullptr;
    SlipNumberRow* numberRow_ = nullptr;
    SlipCustomerRow* customerRow_ = nullptr;
    SlipTableRow* tableRow_ = nullptr;
    SlipMenuPanel* menu_ = nullptr;
    SlipActionColumn* actions_ = nullptr;
    SlipLinesPanel* lines_ = nullptr;
    SlipBottomRow* bottomRow_ = nullptr;
    QSplitter* splitter_ = nullptr;
};
