// slip_save.h — SlipSave: records the slip on screen (a new slip or a change) or refuses it, with the automatic charge lines, numbering, tables, cash sessions, card payment and printing.
#pragma once

#include "core/errors.h"
#include "core/money.h"
#include "core/settings.h"
#include "sales/charge_lines.h"
#include "sales/slip_devices.h"
#include "sales/slip_ledger.h"
#include "sales/spanning_transaction.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IniFile;
class Interaction;
class Store;
class TPrefMng;
struct Session;

enum class SlipMode { New, Change };

// The three save buttons: save and print (F5), pay by card then save and print (F10), save (F3).
enum class SaveButton { SaveAndPrint, Terminal, Save };

// The slip as the window holds it when a save button is pressed.
struct SlipOnScreen {
    SlipMode mode = SlipMode::New;
    int fishfid = 0;            // change mode: the stored slip being changed
    int loadedTableId = 0;      // change mode: the table the slip was loaded with (0: none)

    std::vector<WorkingLine> lines;    // every working line (clfakitm), filtered out or not
    std::vector<WorkingLine> oldLines; // the slip as loaded (oldCLFakItm)

    bool customerShown = false; // the customer row is visible
    QString customerCode = QStringLiteral("0");
    QString customerName;
    QString customerPhone;
    QString customerAddress;
    bool printAddress = false;      // "print the customer's address" ticked
    bool printPhone = false;        // "print the customer's phone" ticked
    bool customerOnKitchen = false; // the two ticks apply to the kitchen slip too
    QString delivery;
    QString tableName;          // the table box; empty for no table
    std::optional<int> cashBox; // the selected cash box

    bool settle = true;         // the settle box is ticked
    bool settleEnabled = false; // the cashier may untick it ("CAutoPay")
    int settleCounter = 1;      // confirmations still to ask; the save lowers it when it asks

    QString number;             // the number box
    bool bolUserSetNum = false;   // the cashier changed the proposed number

    bool addDelivery = false;   // the three automatic options as ticked
    bool addService = false;
    bool addDiscount = false;

    QStringList footerMessages; // printed under the slip
    QString footerNote;
    std::vector<SlipGridColumn> gridColumns; // the lines grid as arranged, for the prints
};

// The print job of a slip on screen, numbered and dated as given.
SlipPrintJob slipPrintJob(const SlipOnScreen& slip, const QString& number, const QString& dateTime);

// Settings the save obeys; fromSettings() gathers them.
struct SaveSettings {
    int securityLevel = 0;           // "Sec_u": above 2 a slip needs a box opened today
    LedgerSettings ledger;
    AutoCharge service;
    AutoCharge discount;
    AutoCharge delivery;
    bool vatEnabled = false;
    double vatPercent = 0;           // value-added plus municipal tax
    bool rawWarningWindow = false;   // "chkrawmj2"
    bool markRawItems = false;       // "chkrawmj3"
    QString loginDate;               // the real date at login; server store: a save on another day is stopped

    // companion: a companion database is configured (the raw-material switch needs one).
    static SaveSettings fromSettings(const Settings& settings, const TPrefMng& prefs, bool companion,
                                     const QString& loginDate);
    // The automatic charges and the tax, for ChargeLines.
    ChargeRates charges() const { return ChargeRates{service, discount, delivery, vatEnabled, vatPercent}; }
};

// A raw material running low after the save.
struct RawMaterialRow {
    int kid = 0;
    QString kala;
    QString gooroh;
    double totalRawTransed = 0;
    double totalRawSold = 0;
    double remain = 0;
    double saghf = 0;
};

// What the window does after a successful save.
struct SaveResult {
    int FID = 0;
    QString number;        // the slip number used
    QString tarikh;
    QString saat;
    Money total;           // "مجموع فيش قبلي"
    std::vector<WorkingLine> savedLines; // with the automatic lines
    bool customerSlipPrinted = false;
    QString lastNumber;    // the hidden last-number box
    QString nextNumber;    // proposed for the next slip
    // The automatic options for the next slip, from the settings.
    bool addService = false;
    bool addDiscount = false;
    bool addDelivery = false;
    // The raw-material warning: rows for the warning window ("chkrawmj2") and the menu items
    // whose materials run low ("chkrawmj3").
    std::vector<RawMaterialRow> lowRawMaterials;
    std::vector<int> unavailableFoods;
};

// A save refused by a rule: the window shows the message, and moves the focus as told.
class SaveRefusal : public Refusal {
public:
    enum class Focus { None, CustomerCode, CashBox };
    explicit SaveRefusal(const QString& message, Focus focus = Focus::None) : Refusal(message), focus_(focus) {}
    Focus focus() const { return focus_; }

private:
    Focus focus_;
};

// A save that failed after it began to write: the message is the one to show, and the program
// must take its orderly exit. Nothing of it is stored, except when a two-database commit stopped
// after both halves were prepared: then the message says that the slip is recorded, or that it
// may be, giving its number, and the recovery at the next start settles it the same way.
class SaveFailed : public ProgramError {
public:
    using ProgramError::ProgramError;
};

class SlipSave {
public:
    // conn: the main store; connBuySell: the companion database or nullptr; programIni holds the
    // numbering and the delete password; terminal and printer may be nullptr (no terminal: the
    // terminal button fails as a terminal that cannot be reached; no printer: nothing printed).
    SlipSave(Store& conn, Store* connBuySell, const Session& session, Interaction& ui, IniFile& programIni,
             SaveSettings settings, QString workstationId, CardTerminal* terminal = nullptr,
             SlipPrinter* printer = nullptr);
    ~SlipSave();

    enum class Outcome { Saved, Cancelled, Ignored };
    // The save of the three buttons. Saved: `result` holds what the window shows next.
    // Cancelled: the cashier said No to the settle question. Ignored: a save is already running.
    // A refusal is thrown as SaveRefusal (nothing stored, the slip's lines and total untouched);
    // a failure after writing began as SaveFailed.
    Outcome save(SlipOnScreen& slip, SaveButton button, SaveResult& result);

    // The raw-material warning query of today; errors are told through the interaction.
    void rawMaterialWarning(SaveResult& result);

    SlipLedger& ledger() { return *ledger_; }

    // Tests: runs after the checks, before the transaction opens (another workstation may act
    // there), and at each attempt inside the transaction, before the ledger writes.
    void setBeforeTransactionHook(std::function<void()> hook) { beforeTransaction_ = std::move(hook); }
    void setInTransactionHook(std::function<void(int attempt)> hook) { inTransaction_ = std::move(hook); }
    // Tests: called at each stage of a commit over two databases.
    void setCommitStageHook(std::function<void(SpanningTransaction::Stage)> hook) { commitStage_ = std::move(hook); }

    // The most attempts a save makes when it meets lock conflicts.
    static constexpr int kMaxAttempts = 5;

private:
    struct Prepared;
    Outcome run(SlipOnScreen& slip, SaveButton button, SaveResult& result);
    // One attempt: opens the transaction, records the slip and commits; a refusal or a
    // commit cut off halfway comes out as the cashier's message.
    void saveOnce(const SlipOnScreen& slip, Prepared& p, SaveResult& result, int attempt);
    void record(const SlipOnScreen& slip, Prepared& p, SaveResult& result);
    QString cardNote(const Prepared& p) const;
    void logCardPayment(const Prepared& p);
    void print(const SlipOnScreen& slip, const SaveResult& result);

    Store& conn_;
    Store* connBuySell_;
    const Session& session_;
    Interaction& ui_;
    IniFile& programIni_;
    SaveSettings settings_;
    QString workstationId_;
    CardTerminal* terminal_;
    SlipPrinter* printer_;
    ChargeLines charges_;
    std::unique_ptr<SlipLedger> ledger_;
    bool running_ = false;
    std::function<void()> beforeTransaction_;
    std::function<void(int)> inTransaction_;
    std::function<void(SpanningTransaction::Stage)> commitStage_;
};
