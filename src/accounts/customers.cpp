#include "accounts/customers.h"

#include "core/errors.h"
#include "core/tools.h"
#include "store/store.h"

#include <QSqlQuery>

namespace {

const QString kNoName = QStringLiteral("نام مشترك وارد نشده است");
const QString kTooLong = QStringLiteral("طول متن وارد شده بيش از حد مجاز است: ");
const QString kRowGone = QStringLiteral("رديف مورد نظر يافت نشد");

QString s(const char* latin) { return QString::fromLatin1(latin); }

void checkLength(const QString& text, int longest, const QString& what) {
    if (text.size() > longest)
        throw Refusal(kTooLong + what + s(" (") + QString::number(longest) + s(")"));
}

} // namespace

Customers::Customers(Store& store) : store_(store) {}

QString Customers::noNameText() { return kNoName; }

CustomerRecord Customers::checked(const CustomerRecord& typed) {
    CustomerRecord c = typed;
    c.Cname = typed.Cname.trimmed();
    c.CAddr = typed.CAddr.trimmed();
    // Phone numbers and codes are searched and dialled as Latin digits.
    c.Cphone = TTools::convertNumsToEng(typed.Cphone).trimmed();
    c.userCode = TTools::convertNumsToEng(typed.userCode).trimmed();
    if (c.Cname.isEmpty())
        throw Refusal(kNoName);
    checkLength(c.Cname, kNameLength, QStringLiteral("نام مشترک"));
    checkLength(c.Cphone, kPhoneLength, QStringLiteral("تلفن/موبايل"));
    checkLength(c.CAddr, kAddressLength, QStringLiteral("آدرس"));
    checkLength(c.userCode, kUserCodeLength, QStringLiteral("کد کاربر"));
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
