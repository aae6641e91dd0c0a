/*
 * Keeps the RCust table of customers. checked trims and normalises a typed record, then enforces a
 * non-empty name and the column widths before newCust or changeCust writes it. Changing and
 * deleting need the session's delete-and-change right. Deletion is refused while any slip, cash
 * movement or expense/income row names the customer, and deleteCust repeats that check inside its
 * transaction after locking the customer row. Two helpers point a DatasetModel at the chooser list
 * or at the balance list, both sorted with the dialect's Persian order of names.
 */
#include "accounts/customers.h"

#include "core/errors.h"
#include "core/session.h"
#include "core/tools.h"
#include "store/dataset_model.h"
#include "store/sql_dialect.h"
#include "store/store.h"
#include "store/text_widths.h"
#include "store/transaction.h"

#include <QSqlQuery>

namespace {

const QString kNoName = QStringLiteral("نام مشترك وارد نشده است");
const QString kRowGone = QStringLiteral("رديف مورد نظر يافت نشد");
const QString kHasRows = QStringLiteral("اطلاعاتي در حساب شخص موجود مي باشد امکان حذف شخص وجود ندارد");

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

Customers::Customers(Store& store, const Session& session) : store_(store), session_(session) {}

// Static because it needs only the store passed in. The list just holds the SQL until it is
// opened.
void Customers::setChooserList(Store& store, DatasetModel& list) {
    list.setStore(&store);
    list.setSql(s("select CID, userCode, Cname, Cphone, CAddr from RCust order by ")
                + store.dialect().persianOrder(s("Cname")));
}

void Customers::setBalanceList(DatasetModel& list) const {
    // Each table is summed once per customer by a grouped sub-query, read from its customer index
    // alone and past the walk-in slips (customer 0); a customer missing from one of them has
    // nothing there.
    list.setStore(&store_);
    // mondeh is the slip totals minus the cash rows' mablagh minus the mablagh of no-slip
    // expense/income rows. For example, slips of 300000 and 200000, a cash row of 150000 and a
    // no-slip row of 20000 give 500000 - 150000 - 20000 = 330000, cast to BIGINT.
    list.setSql(s("select a.*, CAST(COALESCE(s1.v, 0) + COALESCE(s2.v, 0) + COALESCE(s3.v, 0) AS BIGINT) as mondeh "
                  "from rcust a "
                  "left join (select cid, SUM(-mablagh) as v from RSanTrans where cid > 0 group by cid) s1 "
                  "on s1.cid = a.CID "
                  "left join (select CID, SUM(Ghymatkoly) as v from RFaktors where CID > 0 group by CID) s2 "
                  "on s2.CID = a.CID "
                  "left join (select cid, SUM(-mablagh) as v from RHazinehDaramad where fid = 0 group by cid) s3 "
                  "on s3.cid = a.CID order by ")
                + store_.dialect().persianOrder(s("a.Cname")));
}

QString Customers::noNameText() { return kNoName; }

QString Customers::hasRowsText() { return kHasRows; }

void Customers::checkMayChange() const {
    // The right comes from the session, and the refusal carries the shared no-delete-right text.
    if (!session_.mayDeleteOrChange())
        throw Refusal(noDeleteRightText());
}

void Customers::refuseWhenInLedger(int CID) const {
    // Each query stops at its first matching row, and a valid scalar means the customer is named
    // in that table. The || chain stops at the first table that matches.
    const bool hasRows =
        store_.scalar(s("SELECT 1 FROM RFaktors WHERE CID = :c LIMIT 1"), {{s(":c"), CID}}).isValid()
        || store_.scalar(s("SELECT 1 FROM RHazinehDaramad WHERE cid = :c LIMIT 1"), {{s(":c"), CID}}).isValid()
        || store_.scalar(s("SELECT 1 FROM RSanTrans WHERE cid = :c LIMIT 1"), {{s(":c"), CID}}).isValid();
    if (hasRows)
        throw Refusal(kHasRows);
}

void Customers::checkDeletable(int CID) const {
    checkMayChange();
    refuseWhenInLedger(CID);
}

void Customers::deleteCust(int CID) {
    checkMayChange();
    Transaction tx(store_);
    // With the customer's row locked no slip or movement can name it before the delete.
    store_.exec(s("SELECT CID FROM RCust WHERE CID = :c") + store_.dialect().forUpdate(), {{s(":c"), CID}});
    // The ledger check is repeated under the lock because rows may have been added since
    // checkDeletable ran, before the user was asked.
    refuseWhenInLedger(CID);
    QSqlQuery q = store_.exec(s("DELETE FROM RCust WHERE CID = :c"), {{s(":c"), CID}});
    // When no row is deleted, the customer is no longer there. The refusal leaves the transaction
    // uncommitted.
    if (q.numRowsAffected() < 1)
        throw Refusal(kRowGone);
    tx.commit();
}

CustomerRecord Customers::checked(const CustomerRecord& typed) const {
    // CID is copied unchanged; only the texts are normalised.
    CustomerRecord c = typed;
    c.Cname = typed.Cname.trimmed();
    c.CAddr = typed.CAddr.trimmed();
    // Phone numbers and codes are searched and dialled as Latin digits.
    c.Cphone = TTools::convertNumsToEng(typed.Cphone).trimmed();
    c.userCode = TTools::convertNumsToEng(typed.userCode).trimmed();
    // The emptiness test comes after trimming, so a name made only of spaces is refused.
    if (c.Cname.isEmpty())
        throw Refusal(kNoName);
    // Widths are checked on the normalised values, so trimming can bring a text back within its
    // column width.
    TextWidths::check(store_, s("RCust"), {{s("Cname"), QStringLiteral("نام مشترک"), c.Cname},
                                           {s("Cphone"), QStringLiteral("تلفن/موبايل"), c.Cphone},
                                           {s("CAddr"), QStringLiteral("آدرس"), c.CAddr},
                                           {s("userCode"), QStringLiteral("کد کاربر"), c.userCode}});
    return c;
}

int Customers::newCust(const CustomerRecord& typed) {
    const CustomerRecord c = checked(typed);
    // RETURNING hands back the generated CID in the same statement. A missing result row is
    // treated as a store error.
    QSqlQuery q = store_.exec(s("INSERT INTO RCust (Cname, Cphone, CAddr, userCode) VALUES (:n, :p, :a, :u) RETURNING CID"),
                              {{s(":n"), c.Cname}, {s(":p"), c.Cphone}, {s(":a"), c.CAddr}, {s(":u"), c.userCode}});
    if (!q.next())
        throw StoreError(s("no customer code returned"));
    return q.value(0).toInt();
}

void Customers::changeCust(const CustomerRecord& typed) {
    checkMayChange();
    const CustomerRecord c = checked(typed);
    // A record without a CID is a new customer, which an update cannot address.
    if (!c.CID)
        throw ProgramError(s("changeCust needs a customer code"));
    QSqlQuery q = store_.exec(s("UPDATE RCust SET Cname = :n, Cphone = :p, CAddr = :a, userCode = :u WHERE CID = :c"),
                              {{s(":n"), c.Cname}, {s(":p"), c.Cphone}, {s(":a"), c.CAddr}, {s(":u"), c.userCode},
                               {s(":c"), *c.CID}});
    // No affected row means the customer is no longer there, and the refusal reports it.
    if (q.numRowsAffected() < 1)
        throw Refusal(kRowGone);
}
