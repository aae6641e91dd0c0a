#include "accounts/customers.h"

#include "core/errors.h"
#include "core/tools.h"
#include "store/dataset_model.h"
#include "store/sql_dialect.h"
#include "store/store.h"
#include "store/text_widths.h"

#include <QSqlQuery>

namespace {

const QString kNoName = QStringLiteral("نام مشترك وارد نشده است");
const QString kRowGone = QStringLiteral("رديف مورد نظر يافت نشد");

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

Customers::Customers(Store& store) : store_(store) {}

void Customers::setChooserList(DatasetModel& list) const {
    list.setStore(&store_);
    list.setSql(s("select CID, userCode, Cname, Cphone, CAddr from RCust order by ")
                + store_.dialect().persianOrder(s("Cname")));
}

QString Customers::noNameText() { return kNoName; }

CustomerRecord Customers::checked(const CustomerRecord& typed) const {
    CustomerRecord c = typed;
    c.Cname = typed.Cname.trimmed();
    c.CAddr = typed.CAddr.trimmed();
    // Phone numbers and codes are searched and dialled as Latin digits.
    c.Cphone = TTools::convertNumsToEng(typed.Cphone).trimmed();
    c.userCode = TTools::convertNumsToEng(typed.userCode).trimmed();
    if (c.Cname.isEmpty())
        throw Refusal(kNoName);
    TextWidths::check(store_, s("RCust"), {{s("Cname"), QStringLiteral("نام مشترک"), c.Cname},
                                           {s("Cphone"), QStringLiteral("تلفن/موبايل"), c.Cphone},
                                           {s("CAddr"), QStringLiteral("آدرس"), c.CAddr},
                                           {s("userCode"), QStringLiteral("کد کاربر"), c.userCode}});
    return c;
}

int Customers::newCust(const CustomerRecord& typed) {
    const CustomerRecord c = checked(typed);
    QSqlQuery q = store_.exec(s("INSERT INTO RCust (Cname, Cphone, CAddr, userCode) VALUES (:n, :p, :a, :u) RETURNING CID"),
                              {{s(":n"), c.Cname}, {s(":p"), c.Cphone}, {s(":a"), c.CAddr}, {s(":u"), c.userCode}});
    if (!q.next())
        throw StoreError(s("no customer code returned"));
    return q.value(0).toInt();
}

void Customers::changeCust(const CustomerRecord& typed) {
    const CustomerRecord c = checked(typed);
    if (!c.CID)
        throw ProgramError(s("changeCust needs a customer code"));
    QSqlQuery q = store_.exec(s("UPDATE RCust SET Cname = :n, Cphone = :p, CAddr = :a, userCode = :u WHERE CID = :c"),
                              {{s(":n"), c.Cname}, {s(":p"), c.Cphone}, {s(":a"), c.CAddr}, {s(":u"), c.userCode},
                               {s(":c"), *c.CID}});
    if (q.numRowsAffected() < 1)
        throw Refusal(kRowGone);
}
