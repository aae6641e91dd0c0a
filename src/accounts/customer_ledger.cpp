/*
 * Runs one customer's ledger. viewCustomer stores the customer code and the optional dates in CID_
 * and dates_. refresh passes them to the data module, reopens QCustRiz and reads the totals from
 * Qsh. Every later command first checks the customer right and that a customer is set, so
 * viewCustomer must run before moveMoney, giveDiscount, changeRow or deleteRow. Cash movements and
 * discounts go through SlipLedger inside a Transaction that commits only after the write. Row
 * changes go through the ledger's own views, and whole-slip deletions go through the SlipRemoval
 * member.
 */
#include "accounts/customer_ledger.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/session.h"
#include "sales/slip_ledger.h"
#include "store/data_module.h"
#include "store/store.h"
#include "store/text_widths.h"
#include "store/transaction.h"

namespace {

// The row kind that marks a cash movement. changeRow and deleteRow compare LedgerRow::nov with it
// to choose between the cash path and the expense/income path.
const QString kCashKind = QStringLiteral("نقدي");
const QString kDiscountName = QStringLiteral("تخفیف");
// Passed to delnaghd and delhazineh as the kind of the removal.
const QString kDeleteKind = QStringLiteral("حذف");
const QString kNotPositive = QStringLiteral("مبلغ وارد شده صفر يا منفي مي باشد");
const QString kAskNotPositive = QStringLiteral("مبلغ وارد شده صفر يا منفي مي باشد\r\nآيا ادامه مي دهيد؟");
const QString kAskDelete = QStringLiteral("آيا رديف انتخاب شده حذف شود؟");
const QString kAskDeleteSlip = QStringLiteral("فیش انتخاب شده به طور کامل حذف خواهد شد\r\nآيا ادامه مي دهيد؟");
const QString kDescriptionCaption = QStringLiteral("شرح");
const QString kNoCustomer = QStringLiteral("the ledger has no customer");

QString s(const char* latin) { return QString::fromLatin1(latin); }

// Reads one total from the first row of the totals dataset. An empty dataset, or an invalid value
// in row 0, gives nothing rather than a zero amount, and that is how LedgerTotals stays empty.
std::optional<Money> moneyIn(const DatasetModel& totals, const char* field) {
    if (totals.rowCount() < 1 || !totals.value(0, s(field)).isValid())
        return std::nullopt;
    return totals.money(0, s(field));
}

} // namespace

CustomerLedger::CustomerLedger(TDM& dm, const Session& session, SlipLedger& ledger, TableService& tables,
                               QString workstationId)
    : dm_(dm), session_(session), ledger_(ledger), removal_(dm, ledger, tables, std::move(workstationId)) {}

QString CustomerLedger::cashKind() { return kCashKind; }

void CustomerLedger::requireCustomerRight() const { requireRight(session_, Right::mooshtarak); }

// CID_ starts at 0, so any command called before viewCustomer throws ProgramError here. A customer
// code of 0 or below is treated the same way.
void CustomerLedger::requireCustomer() const {
    if (CID_ <= 0)
        throw ProgramError(unexpectedErrorText(kNoCustomer));
}

QString CustomerLedger::today() const { return sessionToday(session_); }

QString CustomerLedger::now() const { return sessionNow(session_); }

// ---- reading ----

LedgerTotals CustomerLedger::viewCustomer(int CID, const std::optional<LedgerDates>& dates) {
    requireCustomerRight();
    // The customer and dates are stored before refreshing, so they stay set even when refresh
    // throws, for example for a CID of 0 or below.
    CID_ = CID;
    dates_ = dates;
    return refresh();
}

LedgerTotals CustomerLedger::refresh() {
    requireCustomerRight();
    requireCustomer();
    // Without dates the one-argument setCustomer is used, which lists every date.
    if (dates_)
        dm_.setCustomer(CID_, dates_->from, dates_->to);
    else
        dm_.setCustomer(CID_);
    // The list is reopened before the totals are read, so both use the same customer and dates.
    dm_.QCustRiz().open();
    return totals();
}

LedgerTotals CustomerLedger::totals() const {
    DatasetModel& sums = dm_.Qsh();
    // Qsh is reopened on every call, so the totals follow the store as it is now rather than what
    // QCustRiz last listed.
    sums.open();
    return {moneyIn(sums, "sumbed"), moneyIn(sums, "sumbes"), moneyIn(sums, "mondeh")};
}

// ---- entries ----

void CustomerLedger::moveMoney(CashDirection direction, const AmountAnswer& answer) {
    requireCustomerRight();
    requireCustomer();
    // Zero and negative amounts are refused outright here, whereas giveDiscount asks the user
    // instead.
    if (answer.amount <= Money())
        throw Refusal(kNotPositive);
    Store& store = dm_.Conn();
    // A typed description is refused when too long, never cut.
    TextWidths::check(store, s("RSanTrans"), {{s("sharh"), kDescriptionCaption, answer.description}});
    // A withdrawal is recorded as the negated amount; for example, 50000 paid out becomes -50000
    // in the box.
    const Money delta = direction == CashDirection::Deposit ? answer.amount : -answer.amount;
    // The transaction opens only after both checks have passed, so a refusal above never starts
    // one. If UpdateSandoogh throws, commit is skipped.
    Transaction tx(store);
    ledger_.UpdateSandoogh(answer.cashBox, delta, answer.description, CID_, 0, today(), now(), true);
    tx.commit();
}

bool CustomerLedger::giveDiscount(const AmountAnswer& answer, Interaction& ui) {
    requireCustomerRight();
    requireCustomer();
    // A non-positive amount goes on only when the user answers yes. Otherwise the result is false
    // and nothing is written.
    if (answer.amount <= Money() && !ui.ask(QString(), kAskNotPositive, MessageKind::Question))
        return false;
    Store& store = dm_.Conn();
    TextWidths::check(store, s("RHazinehDaramad"), {{s("sharh"), kDescriptionCaption, answer.description}});
    // The ledger writes only inside a transaction; the entry is its one statement.
    Transaction tx(store);
    ledger_.insertHazDar(CID_, 0, kDiscountName, today(), now(), answer.description, answer.amount,
                         session_.userName);
    tx.commit();
    return true;
}

// ---- changing and deleting rows ----

bool CustomerLedger::changeRow(const LedgerRow& row, AmountDialog& dialog) {
    requireCustomerRight();
    requireCustomer();
    // Rows of the cash kind open the cash-movement view and every other kind opens the
    // expense/income view. Both are keyed by the row's sid and the current customer.
    if (row.nov == kCashKind)
        return ledger_.viewnaghd(row.sid, CID_, dialog);
    return ledger_.viewHazineh(row.sid, CID_, dialog);
}

bool CustomerLedger::deleteRow(const LedgerRow& row, Interaction& ui) {
    requireCustomerRight();
    requireCustomer();
    if (!ui.ask(QString(), kAskDelete, MessageKind::Question))
        return false;
    // An fid of 0 marks a row of no slip. It is deleted by itself in one transaction, with
    // delnaghd or delhazineh chosen by its kind.
    if (row.fid == 0) {
        Transaction tx(dm_.Conn());
        if (row.nov == kCashKind)
            ledger_.delnaghd(row.sid, kDeleteKind);
        else
            ledger_.delhazineh(row.sid, kDeleteKind);
        tx.commit();
        return true;
    }
    // A slip row needs a second confirmation because the whole slip is removed, not only this row.
    // removal_ carries out the removal.
    if (!ui.ask(QString(), kAskDeleteSlip, MessageKind::Question))
        return false;
    removal_.removeSlip(row.fid);
    return true;
}
