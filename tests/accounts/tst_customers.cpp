// Customers: a new customer is stored as typed with Latin digits in phone and code; bad input is
// refused with its message and leaves the table untouched.
#include "accounts/customers.h"
#include "core/errors.h"
#include "core/session.h"
#include "store/dataset_model.h"
#include "store/schema.h"
#include "store/text_widths.h"
#include "support/test_store.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Converts with Latin-1, so it is given only plain ASCII literals; every Persian text in these
// tests is written with QStringLiteral instead.
QString str(const char* latin) { return QString::fromLatin1(latin); }

const Session kEveryRight;

// Counts every row of RCust; the refusal test uses it to show that a refused customer left no row
// behind.
int customerCount(Store& s) { return s.scalar(str("SELECT COUNT(*) FROM RCust")).toInt(); }

// Reads back name, phone, address and code in that order for one CID, giving an empty list when no
// row has that CID, so a comparison with the expected four texts fails instead of reading a
// missing row.
QStringList storedRow(Store& s, int cid) {
    QSqlQuery q = s.exec(str("SELECT Cname, Cphone, CAddr, userCode FROM RCust WHERE CID = :c"), {{str(":c"), cid}});
    if (!q.next())
        return {};
    // A NULL column reads back as a null QString, which compares equal to QString(), so an empty
    // code matches whether it was stored as NULL or as empty text.
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

} // namespace

class TstCustomers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newCustomerIsStoredAsTyped_data();
    void newCustomerIsStoredAsTyped();
    void badCustomerIsRefusedAndNothingStored_data();
    void badCustomerIsRefusedAndNothingStored();
    void changeRewritesTheRowAndRefusesAMissingOne();
    void chooserListHoldsEveryCustomerInPersianOrder_data();
    void chooserListHoldsEveryCustomerInPersianOrder();
};

void TstCustomers::newCustomerIsStoredAsTyped_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("userCode");
    QTest::addColumn<QStringList>("stored");
    // Persian digits become Latin digits in phone and code only: "۰۹۱۲۳۴۵۶۷۸۹" is stored as
    // "09123456789" and "ک۴۲" as "ک42", the letter kept, while the address "خیابان ۱۲" keeps its
    // Persian digits.
    QTest::newRow("persian digits in phone and code")
        << QStringLiteral("علی رضایی") << QStringLiteral("۰۹۱۲۳۴۵۶۷۸۹") << QStringLiteral("خیابان ۱۲")
        << QStringLiteral("ک۴۲")
        << QStringList{QStringLiteral("علی رضایی"), str("09123456789"), QStringLiteral("خیابان ۱۲"), QStringLiteral("ک42")};
    // Quote and apostrophe characters come back exactly as typed, and an empty code stays empty.
    QTest::newRow("apostrophe and quote kept")
        << str("O'Brien \"x\"") << str("021-55") << str("a'b") << QString()
        << QStringList{str("O'Brien \"x\""), str("021-55"), str("a'b"), QString()};
    // Both ends of all four fields are trimmed, for example "  Sara  " becomes "Sara" and " 12 "
    // becomes "12".
    QTest::newRow("ends trimmed") << str("  Sara  ") << str(" 12 ") << str(" x ") << str(" c1 ")
                                  << QStringList{str("Sara"), str("12"), str("x"), str("c1")};
    // Each field filled to exactly its limit (50, 50, 255 and 20) is accepted; the refusal rows
    // below use one character more.
    QTest::newRow("longest texts") << QString(50, QLatin1Char('n')) << QString(50, QLatin1Char('5'))
                                   << QString(255, QLatin1Char('a')) << QString(20, QLatin1Char('u'))
                                   << QStringList{QString(50, QLatin1Char('n')), QString(50, QLatin1Char('5')),
                                                  QString(255, QLatin1Char('a')), QString(20, QLatin1Char('u'))};
}

void TstCustomers::newCustomerIsStoredAsTyped() {
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, address);
    QFETCH(QString, userCode);
    QFETCH(QStringList, stored);
    TEST_STORE(t);
    Schema::installMain(t.store());
    Customers customers(t.store(), kEveryRight);
    // A first customer is stored so the second one's code can be compared against it.
    const int first = customers.newCust(CustomerRecord{std::nullopt, str("first"), QString(), QString(), QString()});
    const int cid = customers.newCust(CustomerRecord{std::nullopt, name, phone, address, userCode});
    // The new code is larger than the earlier one, so codes grow with each insert.
    QVERIFY(cid > first);
    QCOMPARE(storedRow(t.store(), cid), stored);
}

void TstCustomers::badCustomerIsRefusedAndNothingStored_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("userCode");
    QTest::addColumn<QString>("message");
    // Both an empty name and the spaces-only row below give the same no-name message, so the name
    // is trimmed before it is checked for emptiness.
    QTest::newRow("empty name") << QString() << str("123") << QString() << QString() << Customers::noNameText();
    QTest::newRow("spaces only") << str("   ") << QString() << QString() << QString() << Customers::noNameText();
    // The name's message is written out in full here, while the other widths are checked against
    // TextWidths::tooLongText with the field label and its limit.
    QTest::newRow("name too long") << QString(51, QLatin1Char('n')) << QString() << QString() << QString()
                                   << QStringLiteral("«نام مشترک» حداکثر 50 حرف مي تواند باشد");
    // Fifty-one characters, one over the phone limit of 50.
    QTest::newRow("phone too long") << str("x") << QString(51, QChar(0x06F5)) << QString() << QString()
                                    << TextWidths::tooLongText(QStringLiteral("تلفن/موبايل"), 50);
    QTest::newRow("address too long") << str("x") << QString() << QString(256, QLatin1Char('a')) << QString()
                                      << TextWidths::tooLongText(QStringLiteral("آدرس"), 255);
    QTest::newRow("code too long") << str("x") << QString() << QString() << QString(21, QLatin1Char('u'))
                                   << TextWidths::tooLongText(QStringLiteral("کد کاربر"), 20);
}

void TstCustomers::badCustomerIsRefusedAndNothingStored() {
    QFETCH(QString, name);
    QFETCH(QString, phone);
    QFETCH(QString, address);
    QFETCH(QString, userCode);
    QFETCH(QString, message);
    TEST_STORE(t);
    Schema::installMain(t.store());
    Customers customers(t.store(), kEveryRight);
    // Stays empty when newCust throws nothing, so the comparison below fails with the expected
    // message shown.
    QString refusal;
    try {
        customers.newCust(CustomerRecord{std::nullopt, name, phone, address, userCode});
    } catch (const Refusal& r) {
        refusal = r.message();
    }
    QCOMPARE(refusal, message);
    // Zero rows: the refusal stored nothing, not even part of the record.
    QCOMPARE(customerCount(t.store()), 0);
}

// Covers a successful change, then a refused change for a CID that has no row and a refused change
// with no name, and the row must be unchanged after both refusals.
void TstCustomers::changeRewritesTheRowAndRefusesAMissingOne() {
    TEST_STORE(t);
    Schema::installMain(t.store());
    Customers customers(t.store(), kEveryRight);
    const int cid = customers.newCust(CustomerRecord{std::nullopt, str("a"), str("1"), str("x"), QString()});
    // The Persian digits "۲۲" in the phone are stored as "22", as they are on insert.
    customers.changeCust(CustomerRecord{cid, str("b"), QStringLiteral("۲۲"), str("y"), str("k")});
    QCOMPARE(storedRow(t.store(), cid), (QStringList{str("b"), str("22"), str("y"), str("k")}));
    // cid + 100 has no row in the fresh table, so the change is refused rather than silently
    // writing nothing.
    QVERIFY_THROWS_EXCEPTION(Refusal, customers.changeCust(CustomerRecord{cid + 100, str("c"), {}, {}, {}}));
    QVERIFY_THROWS_EXCEPTION(Refusal, customers.changeCust(CustomerRecord{cid, QString(), {}, {}, {}}));
    // Still the values of the first change: neither refused call touched the row.
    QCOMPARE(storedRow(t.store(), cid), (QStringList{str("b"), str("22"), str("y"), str("k")}));
}

void TstCustomers::chooserListHoldsEveryCustomerInPersianOrder_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("listed");
    // "پ" sorts between "ب" and "ت" in Persian, after both by code point.
    QTest::newRow("persian letters") << QStringList{QStringLiteral("تقی"), QStringLiteral("پری"), QStringLiteral("بهرام")}
                                     << QStringList{QStringLiteral("بهرام"), QStringLiteral("پری"), QStringLiteral("تقی")};
    // A single customer still makes a one-row list.
    QTest::newRow("one customer") << QStringList{QStringLiteral("علی")} << QStringList{QStringLiteral("علی")};
}

void TstCustomers::chooserListHoldsEveryCustomerInPersianOrder() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, listed);
    TEST_STORE(t);
    Schema::installMain(t.store());
    Customers customers(t.store(), kEveryRight);
    // Maps each name to its CID; the names in each data row differ, so no entry is overwritten.
    QMap<QString, int> codes;
    for (const QString& name : names)
        codes[name] = customers.newCust(CustomerRecord{std::nullopt, name, str("0912"), str("addr"), str("u")});
    // The model is given its query by setChooserList and then opened, and the checks below read it
    // only after open().
    DatasetModel list(str("QSelCust"));
    Customers::setChooserList(t.store(), list);
    list.open();
    // One row per stored customer, so nobody is left out of the chooser list.
    QCOMPARE(list.rowCount(), int(listed.size()));
    for (int row = 0; row < list.rowCount(); ++row) {
        QCOMPARE(list.text(row, str("Cname")), listed.at(row));
        // The CID must travel with its name through the sort, checked by looking up the code
        // stored for that name.
        QCOMPARE(list.value(row, str("CID")).toInt(), codes.value(listed.at(row)));
        QCOMPARE(list.text(row, str("Cphone")), str("0912"));
        QCOMPARE(list.text(row, str("CAddr")), str("addr"));
        QCOMPARE(list.text(row, str("userCode")), str("u"));
    }
}

QTEST_GUILESS_MAIN(TstCustomers)
#include "tst_customers.moc"
