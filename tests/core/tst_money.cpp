// Money keeps exact ten-thousandths, rounds halves to even and formats the same in every locale.
#include "core/money.h"

#include <QLocale>
#include <QTest>

// Money holds an integer count of ten-thousandths: fromUnits(1) is 10000 stored, as the 3333
// result for a third shows.
class TstMoney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parses_data();
    void parses();
    void formats_data();
    void formats();
    void percentRoundsHalfToEven_data();
    void percentRoundsHalfToEven();
    void timesRoundsToTenThousandths();
    void formatIgnoresTheLocale();
};

void TstMoney::parses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("stored");
    // 12,500 in Persian digits is 12500 units, 125000000 stored; separators are skipped.
    QTest::newRow("persian digits and separators") << QStringLiteral("۱۲,۵۰۰") << true << 125000000LL;
    QTest::newRow("empty is zero") << QString() << true << 0LL;
    QTest::newRow("lone minus is zero") << QStringLiteral("-") << true << 0LL;
    QTest::newRow("negative decimal") << QStringLiteral("-1234.5") << true << -12345000LL;
    // 0.00005 is half a stored step and rounds to the even 0; 0.00015 is one and a half and rounds
    // to 2.
    QTest::newRow("fifth decimal half to even down") << QStringLiteral("0.00005") << true << 0LL;
    QTest::newRow("fifth decimal half to even up") << QStringLiteral("0.00015") << true << 2LL;
    // 3,000,000,000 units is 30,000,000,000,000 stored, past 32 bits; the twenty-digit row is
    // refused as too large.
    QTest::newRow("past 32 bits") << QStringLiteral("3,000,000,000") << true << 30000000000000LL;
    QTest::newRow("letters") << QStringLiteral("12a") << false << 0LL;
    QTest::newRow("two dots") << QStringLiteral("1.2.3") << false << 0LL;
    QTest::newRow("too large") << QStringLiteral("99999999999999999999") << false << 0LL;
}

void TstMoney::parses() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, stored);
    const auto m = Money::parse(text);
    QCOMPARE(m.has_value(), ok);
    if (ok)
        QCOMPARE(m->stored(), stored);
}

// Output shows at most three decimals, drops trailing zeros and groups thousands with commas.
void TstMoney::formats_data() {
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<QString>("text");
    QTest::newRow("million") << 10000000000LL << QStringLiteral("1,000,000");
    QTest::newRow("negative with decimal") << -12345000LL << QStringLiteral("-1,234.5");
    QTest::newRow("three digits") << 9990000LL << QStringLiteral("999");
    QTest::newRow("half") << 5000LL << QStringLiteral("0.5");
    QTest::newRow("zero") << 0LL << QStringLiteral("0");
    // 12345 stored is 1.2345; the dropped 5 is a half and the 4 before it is even, so 1.234.
    QTest::newRow("fourth decimal rounds to even") << 12345LL << QStringLiteral("1.234");
}

void TstMoney::formats() {
    QFETCH(qint64, stored);
    QFETCH(QString, text);
    QCOMPARE(Money::fromStored(stored).toString(), text);
}

// percent rounds to whole units: 25 units at 10 percent is 2.5 and becomes 2, 35 becomes 4, -25
// becomes -2.
void TstMoney::percentRoundsHalfToEven_data() {
    QTest::addColumn<qint64>("units");
    QTest::addColumn<double>("percent");
    QTest::addColumn<qint64>("expectedUnits");
    QTest::newRow("exact") << 200000LL << 9.0 << 18000LL;
    QTest::newRow("half down to even") << 25LL << 10.0 << 2LL;   // 2.5 -> 2
    QTest::newRow("half up to even") << 35LL << 10.0 << 4LL;     // 3.5 -> 4
    QTest::newRow("negative half") << -25LL << 10.0 << -2LL;
    QTest::newRow("fractional percent") << 1000LL << 2.5 << 25LL;
}

void TstMoney::percentRoundsHalfToEven() {
    QFETCH(qint64, units);
    QFETCH(double, percent);
    QFETCH(qint64, expectedUnits);
    QCOMPARE(Money::fromUnits(units).percent(percent), Money::fromUnits(expectedUnits));
}

void TstMoney::timesRoundsToTenThousandths() {
    // 12000 × 2.5 is 30000 units; 3 stored × 0.5 is 1.5, rounded to the even 2; a third of a unit
    // is 3333.33 stored, kept as 3333.
    QCOMPARE(Money::fromUnits(12000).times(2.5), Money::fromUnits(30000));
    QCOMPARE(Money::fromStored(3).times(0.5).stored(), 2LL);
    QCOMPARE(Money::fromUnits(1).times(1.0 / 3.0).stored(), 3333LL);
}

void TstMoney::formatIgnoresTheLocale() {
    const QLocale saved;
    // German formatting would group with points and use a decimal comma; the default is restored
    // before QCOMPARE, which returns at once on failure, so the locale never stays changed.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = Money::fromStored(12345678912345LL).toString();
    QLocale::setDefault(saved);
    // 12345678912345 stored is 1234567891.2345; the half rounds to even, giving 1,234,567,891.234.
    QCOMPARE(text, QStringLiteral("1,234,567,891.234"));
}

QTEST_GUILESS_MAIN(TstMoney)
#include "tst_money.moc"
