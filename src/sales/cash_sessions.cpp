/*
 * Keeps each box's open state as the running sum of its ROpenClose rows, +1 for an opening and -1
 * for a closing, and changes it only by inserting such rows. open and closeCash need the caller's
 * transaction and lock the box's RSandoogh row through lockBox before checking the state again.
 * closeBox and openBox run inside a Transaction of their own; openBox asks its question before
 * that transaction starts. closeAndWithdraw pairs a closing with a SlipLedger movement of the
 * balance read under the lock. checkSlipBox applies the opened-today rule to slip saving, and
 * openCloseList reads the history for display.
 */
#include "sales/cash_sessions.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/session.h"
#include "core/tools.h"
#include "sales/slip_ledger.h"
#include "store/sql_dialect.h"
#include "store/store.h"
#include "store/transaction.h"

#include <QSqlQuery>

namespace {

const QString kAlreadyOpen = QStringLiteral("صندوق انتخاب شده باز مي باشد\r\nابتدا صندوق را ببنديد");
const QString kAlreadyClosed = QStringLiteral("صندوق انتخاب شده  درحال حاضر بسته مي باشد\r\nامکان بستن مجدد آن وجود ندارد");
const QString kWordClosed = QStringLiteral("بسته");
const QString kWordOpen = QStringLiteral("باز");
const QString kAskAutoClose = QStringLiteral("صندوق انتخاب شده باز مي باشد\r\nابتدا بايستي صندوق را ببنديد\r\nآيا مي خواهيد به طور اتوماتيک صندوق بسته شود؟");
const QString kOpened = QStringLiteral("صندوق مورد نظر باز شد");
const QString kClosed = QStringLiteral("صندوق مورد نظر بسته شد");
const QString kClosingSharh = QStringLiteral("بستن صندوق");
const QString kNoBox = QStringLiteral("هيچ صندوقي را انتخاب نکرده ايد");
const QString kChooseBox = QStringLiteral("صندوق مورد نظر را انتخاب كنيد");
const QString kNotOpenedToday = QStringLiteral("صندوق انتخاب شده باز نشده است");
const QString kStatusPrefix = QStringLiteral("اين صندوق در حال حاضر ");
const QString kStatusSuffix = QStringLiteral(" مي باشد");
const QString kListOpened = QStringLiteral("باز شد");
const QString kListClosed = QStringLiteral("بسته شد");

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

CashSessions::CashSessions(Store& store, const Session& session) : store_(store), session_(session) {}

// Both today and now come from the session's tools; without tools any write or date check throws
// ProgramError instead of storing an empty date.
QString CashSessions::today() const {
    if (!session_.tools)
        throw ProgramError(s("the session has no working date"));
    return session_.tools->Contoir();
}

QString CashSessions::now() const {
    if (!session_.tools)
        throw ProgramError(s("the session has no clock"));
    return session_.tools->Time24hour();
}

// Example: two openings and one closing sum to 1, which means open; one opening and one closing
// sum to 0, which means closed.
bool CashSessions::isClose(int cashID) const {
    // No rows gives NULL, which reads as 0: a box never opened is closed.
    return store_.scalar(s("SELECT SUM(cashStatus) FROM ROpenClose WHERE cashID = :c"), {{s(":c"), cashID}}).toLongLong() == 0;
}

bool CashSessions::isOpen(int cashID) const { return !isClose(cashID); }

bool CashSessions::isOpenedToday(int cashID) const {
    if (isClose(cashID))
        return false;
    // akey DESC takes the newest row of today, so opening, closing and reopening on one day ends
    // on an opening (1) and counts. A box still open from an earlier day has no row today: last is
    // invalid and the answer is false.
    const QVariant last = store_.scalar(
        s("SELECT cashStatus FROM ROpenClose WHERE theDate = :d AND cashID = :c ORDER BY akey DESC LIMIT 1"),
        {{s(":d"), today()}, {s(":c"), cashID}});
    return last.isValid() && last.toInt() == 1;
}

QString CashSessions::cashStatus(int cashID) const { return isClose(cashID) ? kWordClosed : kWordOpen; }

QString CashSessions::statusLine(int cashID) const { return kStatusPrefix + cashStatus(cashID) + kStatusSuffix; }

void CashSessions::requireTransaction() const {
    if (!store_.inTransaction())
        throw StoreError(s("a cash box is opened or closed only inside the caller's transaction"));
}

std::optional<Money> CashSessions::lockBox(int cashID) const {
    // forUpdate comes from the SQL dialect, so the same query locks the row on every store in use.
    // A missing box gives no row and so no value.
    QSqlQuery q = store_.exec(s("SELECT SMoojodi FROM RSandoogh WHERE SID = :s") + store_.dialect().forUpdate(),
                              {{s(":s"), cashID}});
    if (!q.next())
        return std::nullopt;
    return Money::fromStored(q.value(0).toLongLong());
}

void CashSessions::record(int cashID, int status) {
    // status is 1 for an opening and -1 for a closing; isClose sums this column.
    store_.exec(s("INSERT INTO ROpenClose (theDate, theTime, cashID, cashStatus) VALUES (:d, :t, :c, :st)"),
                {{s(":d"), today()}, {s(":t"), now()}, {s(":c"), cashID}, {s(":st"), status}});
}

void CashSessions::open(int cashID) {
    requireTransaction();
    // With the box row locked, the state read now stays true until the commit.
    if (!lockBox(cashID))
        throw Refusal(kNoBox);
    // This check runs after the lock, so another workstation cannot open the box between the check
    // and the insert.
    if (isOpen(cashID))
        throw Refusal(kAlreadyOpen);
    record(cashID, 1);
}

void CashSessions::closeCash(int cashID) {
    requireTransaction();
    if (!lockBox(cashID))
        throw Refusal(kNoBox);
    if (isClose(cashID))
        throw Refusal(kAlreadyClosed);
    // A closing inserts -1, bringing the sum from 1 back to 0.
    record(cashID, -1);
}

Money CashSessions::closeAndWithdraw(int cashID, SlipLedger& ledger) {
    // The balance is read under the box's lock, not taken from a list shown earlier: slips
    // saved on other workstations meanwhile are taken out too.
    const std::optional<Money> balance = lockBox(cashID);
    if (!balance)
        throw Refusal(kNoBox);
    // closeCash makes the transaction check and records the closing. Its own lockBox call repeats
    // the lock this transaction already holds.
    closeCash(cashID);
    // The whole balance moves out as its negative: a balance of 500 becomes a movement of -500,
    // and a debt of -200 a movement of +200. The returned amount is the balance itself.
    ledger.UpdateSandoogh(cashID, -*balance, kClosingSharh, 0, 0, today(), now(), true);
    return *balance;
}

Money CashSessions::closeBox(int cashID, SlipLedger& ledger, Interaction& ui) {
    // The right is checked before the transaction, so a user without it never locks the box.
    requireRight(session_, Right::san);
    Transaction tx(store_);
    const Money taken = closeAndWithdraw(cashID, ledger);
    tx.commit();
    // The user is told only after the commit succeeded; a thrown failure skips the message.
    ui.inform(QString(), kClosed, MessageKind::Information);
    return taken;
}

bool CashSessions::openBox(int cashID, SlipLedger& ledger, Interaction& ui) {
    requireRight(session_, Right::san);
    // The question is asked before the transaction, never while the box is locked.
    const bool closeFirst = isOpen(cashID);
    // Answering no returns before any transaction, so nothing is locked or written.
    if (closeFirst && !ui.ask(QString(), kAskAutoClose, MessageKind::Information))
        return false;
    bool closed = false;
    Transaction tx(store_);
    if (!lockBox(cashID))
        throw Refusal(kNoBox);
    // Another workstation may have closed the box since the question; then it only opens.
    if (closeFirst && isOpen(cashID)) {
        closeAndWithdraw(cashID, ledger);
        closed = true;
    }
    open(cashID);
    tx.commit();
    // The closing message is shown only when this call actually closed the box.
    if (closed)
        ui.inform(QString(), kClosed, MessageKind::Information);
    ui.inform(QString(), kOpened, MessageKind::Information);
    return true;
}

// Levels 3 and above turn the rule on; lower levels skip every box check.
bool CashSessions::dailyRuleOn(int securityLevel) { return securityLevel > 2; }

void CashSessions::checkSlipBox(int securityLevel, int cashID) const {
    if (!dailyRuleOn(securityLevel))
        return;
    if (cashID <= 0)
        throw Refusal(kChooseBox);
    // Only inside a transaction is the box row locked, and a missing box is refused there. Outside
    // one, a missing box has no rows, reads as closed and is refused as not opened today.
    if (store_.inTransaction() && !lockBox(cashID))
        throw Refusal(kChooseBox);
    if (!isOpenedToday(cashID))
        throw Refusal(kNotOpenedToday);
}

std::vector<OpenCloseRow> CashSessions::openCloseList(const std::optional<QString>& from,
                                                      const std::optional<QString>& to) const {
    // The inner join with RSandoogh leaves out rows whose box no longer exists.
    QString sql = s("SELECT a.SID, a.Sname, b.theDate, b.theTime, b.cashStatus FROM RSandoogh a, ROpenClose b "
                    "WHERE a.SID = b.cashID");
    std::vector<Binding> values;
    // Each bound limit appends its own condition and binding, so either end can be given alone.
    if (from) {
        sql += s(" AND b.theDate >= :from");
        values.push_back({s(":from"), *from});
    }
    if (to) {
        sql += s(" AND b.theDate <= :to");
        values.push_back({s(":to"), *to});
    }
    // akey last: an opening and a closing within one second keep the order they happened in.
    sql += s(" ORDER BY b.cashID, b.theDate, b.theTime, b.akey");
    QSqlQuery q = store_.exec(sql, values);
    std::vector<OpenCloseRow> rows;
    while (q.next()) {
        // 1 shows as opened and -1 as closed; any other stored value shows an empty action.
        const int status = q.value(4).toInt();
        rows.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        status == 1 ? kListOpened : status == -1 ? kListClosed : QString()});
    }
    return rows;
}
