// cash_boxes.h — CashBoxes: the cash boxes (create, rename, delete), deposits and withdrawals,
// opening and closing a box, and the report of cash movements with its net total.
#pragma once

#include "core/money.h"

#include <QString>
#include <optional>
#include <vector>

class AmountDialog;
class CashSessions;
class Interaction;
class SlipLedger;
class TDM;
class WhereClause;
struct Session;

// Which movements the report lists: a range of dates (both ends included) or every date, and
// one box or all of them.
struct MovementConditions {
    std::optional<QString> from; // with `to`: a range; neither: every date
    std::optional<QString> to;
    std::optional<int> box;      // nothing: every box
};

enum class CashDirection { Deposit, Withdrawal };

// The box list and the movement report work through here. The box list is the data module's
// QSandoogh and the report its QSanTrans; every change reopens the lists that show it.
//
// Rights: the box commands need the cash-box right, renaming and deleting the delete-and-change
// right too; the report needs the cash-report right.
class CashBoxes {
public:
    // ledger moves the balances; sessions opens and closes boxes. All outlive this service.
    CashBoxes(TDM& dm, const Session& session, SlipLedger& ledger, CashSessions& sessions);

    // Reads the box list again.
    void refresh();

    // A new box with balance 0; its code. Refusal for an empty name or one longer than its column.
    int createBox(const QString& Sname);
    // Refusal unless the user may change and delete stored data (asked before the name is).
    void checkMayChange() const;
    void renameBox(int SID, const QString& Sname);
    // Refusal when the box has any cash movement or opening; nothing is deleted then.
    void deleteBox(int SID);

    // Puts money into the box or takes it out, recording the movement, in one transaction.
    // Refusal for an amount not above zero; nothing is recorded then.
    void moveCash(int SID, CashDirection direction, Money amount, const QString& Sharh);

    // Whether box opening and closing is in use at this security level.
    static bool openingInUse(int securityLevel);
    // "اين صندوق در حال حاضر " + the box's state + " مي باشد".
    QString statusLine(int SID) const;
    // Opens the box; an open one is closed first when the user agrees (asked through ui). False
    // when the user declined.
    bool openBox(int SID, Interaction& ui);
    // Closes the box and takes out its balance as it stands inside the transaction (a box in debt
    // is brought back to 0 as well).
    void closeBox(int SID, Interaction& ui);

    // The report: lists the movements meeting the conditions in QSanTrans, by date and time, and
    // gives their net total (nothing when there are none). The conditions are kept for refresh.
    std::optional<Money> listMovements(const MovementConditions& conditions);
    // Lists again with the conditions last given; nothing listed yet lists nothing.
    std::optional<Money> refreshMovements();
    // The net total of the movements meeting the conditions, whatever the list shows.
    std::optional<Money> movementTotal(const MovementConditions& conditions) const;
    // Changes a movement through the amount dialog; true when it changed.
    bool changeMovement(int STID, int CID, AmountDialog& dialog);
    // Deletes a movement (and reverses it in its box) in one transaction.
    void deleteMovement(int STID);

private:
    // The box list shows a change when it is open.
    void followChange();
    void requireBoxRight() const;
    void requireReportRight() const;
    static void checkName(const QString& Sname);
    // The condition of the report's statements (" where ..." or empty) and its values.
    static WhereClause conditionOf(const MovementConditions& conditions);
    QString today() const;
    QString now() const;

    TDM& dm_;
    const Session& session_;
    SlipLedger& ledger_;
    CashSessions& sessions_;
    std::optional<MovementConditions> lastConditions_;
};
