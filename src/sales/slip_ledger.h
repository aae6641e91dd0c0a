// slip_ledger.h — SlipLedger: every write of a slip, a cash movement or an expense/income row, and its undoing.
#pragma once

#include "core/money.h"
#include "store/working_lines.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class IniFile;
class Interaction;
class Store;
struct Session;

// The switches the ledger obeys, read from the settings by its owner.
struct LedgerSettings {
    bool checkItemStock = true;          // "Checkmj": menu items keep a stock counter
    bool rawMaterialDeduction = false;   // "usePF" and a companion database: raw materials move
};

// Who may skip the delete right. Only the slip window, changing the slip of a table, may let a
// user without the right record the change (a waiter adding food to a table).
enum class DeleteExemption { None, TableSlipChange };

// Proof that the deletion was authorised before the transaction opened. Only
// SlipLedger::authoriseDelete makes a granted one.
class DeleteAuthorisation {
public:
    bool granted() const { return granted_; }

private:
    friend class SlipLedger;
    bool granted_ = false;
};

// A slip header to record.
struct NewSlip {
    QString FNum;
    int CustID = 0;       // 0 for a walk-in customer
    QString Delivery;
    Money ghymatkoly;     // the slip total
    int SanID = 0;        // cash box
    QString tarikh;
    QString saat;
    bool Tas = true;      // settled: the total goes into the box; otherwise it stays owed
    int tblId = 0;        // 0 for no table
};

// What DelFish removed: the old header's values, which a change keeps.
struct DeletedSlip {
    int FID = 0;
    QString tarikh;
    QString saat;
    QString FNum;
    int CID = 0;
    int tblId = 0;
};

// A stored slip brought back as working lines.
struct LoadedSlip {
    int FID = 0;
    QString FNum;
    int CID = 0;
    QString Delivery;
    int tblId = 0;
    QString tblName;       // empty when the table is gone
    QString tarikh;
    QString saat;
    std::vector<WorkingLine> lines; // item lines first, then charge lines, each in stored order
    Money total;
};

// The amount dialog of the customer ledger, as the ledger needs it: windows pass the real
// dialog, tests a scripted one.
struct AmountRequest {
    QString label;
    bool showCashBox = false;
    int cashBox = 0;
    QString description;
    Money amount;
};
struct AmountAnswer {
    int cashBox = 0;
    QString description;
    Money amount;
};
class AmountDialog {
public:
    virtual ~AmountDialog() = default;
    // Nothing when the user cancels.
    virtual std::optional<AmountAnswer> askAmount(const AmountRequest& request) = 0;
};

// The names of the four charge items as they stand in the menu and on slips.
namespace ChargeItem {
QString discount();   // subtracted from the slip total
QString service();
QString delivery();
QString tax();        // value-added tax
} // namespace ChargeItem

// The ledger's operations never open a transaction of their own (except viewnaghd and
// viewHazineh, which are whole commands): the caller opens one on the main store (and, with raw
// materials moving, on the companion store too) and commits or rolls back. Outside a
// transaction they refuse to write (StoreError). Business refusals are Refusal; a database
// failure is StoreError; either leaves the rollback to the caller.
class SlipLedger {
public:
    // conn: the main store; connBuySell: the companion database or nullptr. programIni holds
    // the delete password. All must outlive the ledger.
    SlipLedger(Store& conn, Store* connBuySell, const Session& session, Interaction& ui, IniFile& programIni,
               LedgerSettings settings);

    const LedgerSettings& settings() const { return settings_; }
    // The settings were changed (the settings dialog); the next change follows them.
    void setSettings(const LedgerSettings& settings) { settings_ = settings; }
    // Whether raw materials move, i.e. a slip's writes span both databases.
    bool rawMaterialsMove() const;

    // Moves a box's balance by a signed amount and, when asked, records the movement.
    // Refusal when the box does not exist.
    void UpdateSandoogh(int SID, Money delta, const QString& Sharh, int CustID, int FishID, const QString& tarikh,
                        const QString& saat, bool InsSanTras);
    void insertSanTrans(int cid, int fid, int sid, const QString& tarikh, const QString& saat, const QString& sharh,
                        Money mablagh, const QString& karbar);
    void insertHazDar(int CustID, int FishID, const QString& HDName, const QString& Tarikh, const QString& Saat,
                      const QString& Sharh, Money Mablagh, const QString& User);
    // The new slip code.
    int insertFaktor(const QString& tarikh, const QString& saat, const QString& fnum, int cid, const QString& delivery,
                     Money ghymatkoly, const QString& karbar, int tblId);
    void insertFakItm(int fid, int kid, Money ghymat, double tedad);
    // Moves the raw materials of `quantity` units of a menu item (negative when sold) in the
    // companion database and adds the day's consumption to its one "__:__:__" row per material.
    // Does nothing when raw materials do not move. A material missing from the stock list is
    // refused, naming it.
    void moveRawStock(int foodID, const QString& tarikh, const QString& saat, double quantity);

    // Records a slip with its lines: items (stock moved), charge lines, and exactly one cash
    // movement (the total when settled, 0 otherwise). Returns the new slip code. The cash box's
    // balance is written last. finalNumber, when given, is called just before it, once the
    // slip's own rows and the stock are written, and returns the slip's number, which replaces
    // slip.FNum on the stored rows: a number taken from the shared counter there keeps the
    // counter locked only until the commit that follows.
    int NewFish(const NewSlip& slip, const std::vector<WorkingLine>& lines,
                const std::function<QString()>& finalNumber = {});

    // Asks for the delete password, or checks the delete right, BEFORE the caller opens its
    // transaction. Refusal when refused.
    DeleteAuthorisation authoriseDelete(DeleteExemption exemption);
    // Deletes a slip: reverses its cash movement, restores stock and raw materials, removes its
    // lines, charge rows and header and logs what went. With bolDelAll false (the first half of a
    // change) the log holds only the differences from CLNewRecs. A slip that is not there (code 0,
    // or deleted by another workstation meanwhile) is refused before anything changes.
    DeletedSlip DelFish(const DeleteAuthorisation& authorisation, int FID, const QString& Nov, bool bolDelAll,
                        const std::vector<WorkingLine>* CLNewRecs = nullptr);

    // Reads a stored slip back: header, working lines (the discount's price positive) and total.
    // Refusal when the slip is not there.
    LoadedSlip loadSlip(int Fid);
    // The loading half of viewing a slip for a change: fills both working-line lists (emptied
    // first) and gives the slip.
    LoadedSlip viewfish(int Fid, WorkingLines& clfakitm, WorkingLines& oldCLFakItm);

    // Changes a cash movement that belongs to no slip, in a transaction of its own; false when
    // the user cancelled or gave no positive amount. An error is shown (caption "--  **  --")
    // and passed on.
    bool viewnaghd(int STID, int PersonID, AmountDialog& dialog);
    // Inside the caller's transaction: deletes such a movement, reversing the box and logging it.
    void delnaghd(int STID, const QString& Nov);
    // Changes an expense/income row that belongs to no slip, as viewnaghd does.
    bool viewHazineh(int HDID, int PersonID, AmountDialog& dialog);
    // Inside the caller's transaction: deletes such a row and logs it.
    void delhazineh(int HDID, const QString& Nov);

    // Writes one line of the deletion and change log ("حذف" / "تغيير" / ...).
    void writeLog(const QString& Nov, const QString& text);

    // A number as the log writes it: plain decimal, no exponent, no trailing zeros.
    static QString plainNumber(double value);

private:
    QString today() const;
    QString now() const;
    QString user() const;
    void requireTransaction() const;
    // Sets the number of a slip written without its final one, on its header and rows.
    void giveNumber(int FID, const QString& FNum);

    Store& conn_;
    Store* connBuySell_;
    const Session& session_;
    Interaction& ui_;
    IniFile& programIni_;
    LedgerSettings settings_;
};
