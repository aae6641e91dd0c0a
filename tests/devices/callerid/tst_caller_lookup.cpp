// Finding the caller among the registered customers: which patterns are tried, and what a number finds on each store.
#include "devices/callerid/caller_lookup.h"
#include "store/schema.h"
#include "support/test_store.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TstCallerLookup : public QObject {
    Q_OBJECT
private slots:
    void patterns_data();
    void patterns();
    void find_data();
    void find();
    void numberNeverReachesTheStatement();
};

void TstCallerLookup::patterns_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("patterns");
    QTest::newRow("mobile, once by its last ten digits") << u"09121234567"_s << QStringList{u"%9121234567%"_s};
    QTest::newRow("mobile with the country code") << u"+989121234567"_s << QStringList{u"%9121234567%"_s};
    QTest::newRow("landline of eleven digits, shortened down to seven")
        << u"02188776655"_s
        << QStringList{u"%02188776655%"_s, u"%2188776655%"_s, u"%188776655%"_s, u"%88776655%"_s, u"%8776655%"_s};
    QTest::newRow("nine digits: nine, eight and seven")
        << u"123456789"_s << QStringList{u"%123456789%"_s, u"%23456789%"_s, u"%3456789%"_s};
    QTest::newRow("six digits: no query") << u"123456"_s << QStringList{};
    QTest::newRow("Persian digits and separators") << u"۰۲۱-۸۸۷۷ ۶۶۵۵"_s
        << QStringList{u"%02188776655%"_s, u"%2188776655%"_s, u"%188776655%"_s, u"%88776655%"_s, u"%8776655%"_s};
    QTest::newRow("wildcards are not digits") << u"12%3_4567"_s << QStringList{u"%1234567%"_s};
    QTest::newRow("withheld") << u"P"_s << QStringList{};
}

void TstCallerLookup::patterns() {
    QFETCH(QString, number);
    QFETCH(QStringList, patterns);
    QCOMPARE(CallerCustomerLookup::patterns(number), patterns);
}

namespace {

// The customers every case of find() meets; CIDs 1 to 5 in this order.
void addCustomers(Store& store) {
    const QList<QStringList> rows = {{u"علی"_s, u"09121234567"_s, QString()},
                                     {u"بهرام"_s, u"021-88776655"_s, u"U7"_s},
                                     {u"کوروش"_s, u"02155554444"_s, QString()},
                                     {u"دارا"_s, u"55554444"_s, QString()},
                                     {u"الهام"_s, u"3344556"_s, QString()}};
    for (const QStringList& r : rows)
        store.exec(u"INSERT INTO RCust (Cname, Cphone, CAddr, userCode) VALUES (:n, :p, '', :u)"_s,
                   {{u":n"_s, r[0]}, {u":p"_s, r[1]}, {u":u"_s, r[2]}});
}

} // namespace

void TstCallerLookup::find_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("custId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("newNumber");
    const QString ali = u"علی   [کد: 1]"_s;
    const QString bahram = u"بهرام   [کد: 2 کد کاربر: U7]"_s;
    QTest::newRow("mobile") << u"09121234567"_s << 1 << ali << false;
    QTest::newRow("mobile from abroad") << u"+98 912 123 4567"_s << 1 << ali << false;
    QTest::newRow("mobile in Persian digits") << u"۰۹۱۲۱۲۳۴۵۶۷"_s << 1 << ali << false;
    // The stored phone has a dash: the whole number never matches, its last eight digits do.
    QTest::newRow("landline found after shortening, with the user code") << u"02188776655"_s << 2 << bahram << false;
    QTest::newRow("longer than stored") << u"9902188776655"_s << 2 << bahram << false;
    // The whole number matches one customer before the shortened one would match two.
    QTest::newRow("whole number first") << u"02155554444"_s << 3 << u"کوروش   [کد: 3]"_s << false;
    QTest::newRow("two customers share it") << u"55554444"_s << CallerMatch::kSeveral << u"کوروش، دارا"_s << false;
    QTest::newRow("seven digits") << u"3344556"_s << 5 << u"الهام   [کد: 5]"_s << false;
    QTest::newRow("unknown") << u"02100000000"_s << CallerMatch::kNoMatch << u"*شماره جديد*"_s << true;
    QTest::newRow("too short to search") << u"334455"_s << CallerMatch::kNoMatch << u"*شماره جديد*"_s << true;
    QTest::newRow("empty") << QString() << CallerMatch::kNoMatch << QString() << false;
}

void TstCallerLookup::find() {
    QFETCH(QString, number);
    QFETCH(int, custId);
    QFETCH(QString, text);
    QFETCH(bool, newNumber);
    TEST_STORE(t);
    Schema::installMain(t.store());
    addCustomers(t.store());
    const CallerMatch match = CallerCustomerLookup(t.store()).find(number);
    QCOMPARE(match.custId, custId);
    QCOMPARE(match.text, text);
    QCOMPARE(match.newNumber, newNumber);
}

// What the device sends is data: quotes and wildcards neither break nor widen the statement.
void TstCallerLookup::numberNeverReachesTheStatement() {
    TEST_STORE(t);
    Schema::installMain(t.store());
    addCustomers(t.store());
    const CallerCustomerLookup lookup(t.store());
    const CallerMatch quoted = lookup.find(u"0912'; DELETE FROM RCust; --1234567"_s);
    QCOMPARE(quoted.custId, 1); // its digits are Ali's number
    QCOMPARE(t.store().scalar(u"SELECT COUNT(*) FROM RCust"_s).toInt(), 5);
    // A bare wildcard would match everybody; it is no digit, so nothing is searched.
    const CallerMatch wildcard = lookup.find(u"%%%%%%%%"_s);
    QCOMPARE(wildcard.custId, CallerMatch::kNoMatch);
}

QTEST_GUILESS_MAIN(TstCallerLookup)
#include "tst_caller_lookup.moc"
