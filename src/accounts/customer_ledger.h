// customer_ledger.h — CustomerLedger: one customer's ledger over a range of dates with its totals,
// receiving and paying money, discounts, and changing and deleting the ledger's rows.
#pragma once

#include "accounts/cash_boxes.h"
#include "core/money.h"
#include "sales/slip_removal.h"

#include <QString>
#include <functional>
#include <optional>

class AmountDialog;
class Interaction;
class SlipLedger;
class TDM;
class TableService;
struct AmountAnswer;
struct Session;

// A range of dates, both ends included; nothing: every date.
struct LedgerDates {
    QString from;
    QString to;
};

// The ledger's totals; all empty when the ledger has no rows.
struct LedgerTotals {
    std::optional<Money> sumbed; // debit
    std::optional<Money> sumbes; // credit
    std::optional<Money> mondeh; // debit less credit
};

// One row of the ledger as its commands need it.
struct LedgerRow {
    QString nov; // the kind: slip line, cash movement or expense/income
    int sid = 0; // the movement's or the entry's code
    int fid = 0; // the slip; 0 when the row belongs to no slip
};

// The ledger is the data module's QCustRiz, its totals Qsh. Every command works on the customer
// last given to viewCustomer, with the dates last chosen. The customer right governs them all;
// deleting a slip needs the delete right (or the delete password) besides.
class CustomerLedger {
public:
    // workstationId names this workstation's half of a transaction that spans the companion
    // database. All the references outlive the service.
    CustomerLedger(TDM& dm, const Session& session, SlipLedger& ledger, TableService& tables, QString workstationId);

    // Lists the customer's rows within the dates (every date when none), by date, time and kind,
    // unfiltered, and gives their totals.
    LedgerTotals viewCustomer(int CID, const std::optional<LedgerDates>& dates);
    // Lists the last customer again with the same dates.
    LedgerTotals refresh();
    // The totals of the last customer and dates, whatever the list shows.
    LedgerTotals totals() const;
    int customer() const { return CID_; }

    // Money received from the customer into a box (Deposit) or paid to the customer from one
    // (Withdrawal), recorded as a cash movement of the customer in one transaction. Refusal for
    // an amount not above zero or a description longer than its column; nothing is recorded then.
    void moveMoney(CashDirection direction, const AmountAnswer& answer);
    // A discount given to the customer, recorded as an expense/income entry of no slip. An
    // amount not above zero is recorded only when the user agrees (asked through ui); false
    // when the user declined.
    bool giveDiscount(const AmountAnswer& answer, Interaction& ui);

    // Changes a row that belongs to no slip through the amount dialog; true when it changed.
    bool changeRow(const LedgerRow& row, AmountDialog& dialog);
    // Deletes a row after the user agrees (asked through ui): a row of no slip by itself, a row
    // of a slip with its whole slip. Refusal when the slip's table is still open; nothing is
    // deleted then. False when the user declined.
    bool deleteRow(const LedgerRow& row, Interaction& ui);

    // The row kind of a cash movement.
    static QString cashKind();

private:
    void requireCustomerRight() const;
    void requireCustomer() const;
    QString today() const;
    QString now() const;

    TDM& dm_;
    const Session& session_;
    SlipLedger& ledger_;
    SlipRemoval removal_;
    int CID_ = 0;
    std::optional<LedgerDates> dates_;
};
