/*
 * Checks the session's rights before creating, renaming or deleting a box, moving cash and every
 * report step, then hands the work on: box rows go through the data module, balance moves and
 * movement edits through the slip ledger, and opening and closing through the cash sessions.
 * deleteBox, moveCash and deleteMovement each run inside one Transaction committed at its end, so
 * a Refusal thrown before the commit stores nothing. After most changes followChange reopens the
 * box list when it is open. The movement report builds one where-clause from the conditions, uses
 * it for both the listed rows and the total, and keeps the conditions so refreshMovements can run
 * the report again.
 */
#include "accounts/cash_boxes.h"

#include "core/errors.h"
#include "core/session.h"
#include "core/tools.h"
#include "reports/report_conditions.h"
#include "sales/cash_sessions.h"
#include "sales/slip_ledger.h"
#include "store/data_module.h"
#include "store/sql_dialect.h"
#include "store/store.h"
#include "store/text_widths.h"
#include "store/transaction.h"

#include <QSqlQuery>

namespace {

const QString kNoName = QStringLiteral("نام صندوق وارد نشده است");
const QString kInUse = QStringLiteral("اطلاعاتي از اين صندوق در برنامه موجود مي باشد\r\nامکان حذف آن وجود ندارد");
const QString kNotPositive = QStringLiteral("مبلغ وارد شده صفر يا منفي مي باشد");
const QString kDescriptionCaption = QStringLiteral("شرح");
const QString kDeleteKind = QStringLiteral("حذف");

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

CashBoxes::CashBoxes(TDM& dm, const Session& session, SlipLedger& ledger, CashSessions& sessions)
    : dm_(dm), session_(session), ledger_(ledger), sessions_(sessions) {}

void CashBoxes::requireBoxRight() const { requireRight(session_, Right::san); }

void CashBoxes::requireReportRight() const { requireRight(session_, Right::repsan); }

QString CashBoxes::today() const {
    if (!session_.tools)
        throw ProgramError(unexpectedErrorText(s("the session has no working date")));
    return session_.tools->Contoir();
}

QString CashBoxes::now() const {
    if (!session_.tools)
        throw ProgramError(unexpectedErrorText(s("the session has no clock")));
    return session_.tools->Time24hour();
}

// Reopens whether or not the list is open, unlike followChange.
void CashBoxes::refresh() { dm_.QSandoogh().reopen(); }

void CashBoxes::followChange() {
    if (dm_.QSandoogh().isOpen())
        dm_.QSandoogh().reopen();
}

// ---- the boxes ----

void CashBoxes::checkName(const QString& Sname) {
    // Whitespace-only names are refused; callers store the trimmed name, so " Box " is saved as
    // "Box".
    if (Sname.trimmed().isEmpty())
        throw Refusal(kNoName);
}

int CashBoxes::createBox(const QString& Sname) {
    requireBoxRight();
    checkName(Sname);
    return dm_.saveCashBox(std::nullopt, Sname.trimmed());
}

void CashBoxes::checkMayChange() const {
    requireBoxRight();
    if (!session_.mayDeleteOrChange())
        throw Refusal(noDeleteRightText());
}

void CashBoxes::renameBox(int SID, const QString& Sname) {
    // Rights come before the name, so a user without them is refused even for an empty name.
    checkMayChange();
    checkName(Sname);
    dm_.saveCashBox(SID, Sname.trimmed());
}

void CashBoxes::deleteBox(int SID) {
    checkMayChange();
    Store& store = dm_.Conn();
    {
        Transaction tx(store);
        // With the box row locked no slip can move money into it before the delete.
        store.exec(s("SELECT SID FROM RSandoogh WHERE SID = :s") + store.dialect().forUpdate(), {{s(":s"), SID}});
        // Openings and closings keep the box too: their rows refer to it.
        const bool used = store.scalar(s("SELECT 1 FROM RSanTrans WHERE sid = :s LIMIT 1"), {{s(":s"), SID}}).isValid()
                          || store.scalar(s("SELECT 1 FROM ROpenClose WHERE cashID = :s LIMIT 1"), {{s(":s"), SID}}).isValid();
        // A Refusal thrown here leaves the scope before commit, so nothing is deleted.
        if (used)
            throw Refusal(kInUse);
        store.exec(s("DELETE FROM RSandoogh WHERE SID = :s"), {{s(":s"), SID}});
        tx.commit();
    }
    // Outside the block, so the list is reopened only after the delete was committed.
    followChange();
}

void CashBoxes::moveCash(int SID, CashDirection direction, Money amount, const QString& Sharh) {
    requireBoxRight();
    // Direction gives the sign, so the amount itself must be above zero.
    if (amount <= Money())
        throw Refusal(kNotPositive);
    Store& store = dm_.Conn();
    // A typed description is refused when too long, never cut.
    TextWidths::check(store, s("RSanTrans"), {{s("sharh"), kDescriptionCaption, Sharh}});
    // Withdrawing 500 passes -500 to the ledger.
    const Money delta = direction == CashDirection::Deposit ? amount : -amount;
    {
        Transaction tx(store);
        ledger_.UpdateSandoogh(SID, delta, Sharh, 0, 0, today(), now(), true);
        tx.commit();
    }
    followChange();
}

// ---- opening and closing ----

bool CashBoxes::openingInUse(int securityLevel) { return CashSessions::dailyRuleOn(securityLevel); }

QString CashBoxes::statusLine(int SID) const { return sessions_.statusLine(SID); }

bool CashBoxes::openBox(int SID, Interaction& ui) {
    const bool opened = sessions_.openBox(SID, ledger_, ui);
    followChange();
    return opened;
}

void CashBoxes::closeBox(int SID, Interaction& ui) {
    sessions_.closeBox(SID, ledger_, ui);
    followChange();
}

// ---- the movement report ----

WhereClause CashBoxes::conditionOf(const MovementConditions& conditions) {
    WhereClause where;
    // A half-given range is dropped: with only from set, every date is listed.
    if (conditions.from && conditions.to)
        where.addRange(s("tarikh"), DateRange{*conditions.from, *conditions.to});
    if (conditions.box)
        where.add(s("sid = :sid"), {{s(":sid"), *conditions.box}});
    return where;
}

std::optional<Money> CashBoxes::movementTotal(const MovementConditions& conditions) const {
    requireReportRight();
    const WhereClause where = conditionOf(conditions);
    QSqlQuery q = dm_.Conn().exec(s("SELECT SUM(mablagh) FROM RSanTrans") + where.text(), where.values());
    // SUM over no rows is NULL, so a report with no movements gives nothing rather than zero.
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return Money::fromStored(q.value(0).toLongLong());
}

std::optional<Money> CashBoxes::listMovements(const MovementConditions& conditions) {
    requireReportRight();
    const WhereClause where = conditionOf(conditions);
    DatasetModel& list = dm_.QSanTrans();
    // The same clause and values as the total, so the list and the total cover the same rows.
    list.setSql(s("SELECT * FROM VSanTrans") + where.text() + s(" ORDER BY tarikh, saat"), where.values());
    list.open();
    // Kept only after the list opened, for refreshMovements.
    lastConditions_ = conditions;
    return movementTotal(conditions);
}

std::optional<Money> CashBoxes::refreshMovements() {
    if (!lastConditions_)
        return std::nullopt;
    return listMovements(*lastConditions_);
}

bool CashBoxes::changeMovement(int STID, int CID, AmountDialog& dialog) {
    requireReportRight();
    // Asked before the dialog, which would otherwise be filled in for nothing.
    if (!session_.mayDeleteOrChange())
        throw Refusal(noDeleteRightText());
    const bool changed = ledger_.viewnaghd(STID, CID, dialog);
    // The list is reopened only when the ledger reports a change.
    if (changed)
        followChange();
    return changed;
}

void CashBoxes::deleteMovement(int STID) {
    requireReportRight();
    {
        Transaction tx(dm_.Conn());
        // The ledger's delete and the reversal in its box commit together here.
        ledger_.delnaghd(STID, kDeleteKind);
        tx.commit();
    }
    followChange();
}
