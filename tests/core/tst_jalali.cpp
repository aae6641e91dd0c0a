// The Jalali conversion follows the real calendar: Nowruz dates, leap years, every day of a wide span.
#include "core/jalali.h"

#include <QTest>

namespace {

// The month-table conversion that is known to be exact from 21 March 1993 to 19 March 2029
// only: an independent reference for that span.
QString monthTableJalali(const QDate& g) {
    static const int threshold[3][12] = {{21, 20, 20, 20, 21, 21, 22, 22, 22, 22, 21, 21},
                                         {20, 19, 21, 21, 22, 22, 23, 23, 23, 23, 22, 22},
                                         {21, 20, 21, 21, 22, 22, 23, 23, 23, 23, 22, 22}};
    // Columns: months 1, 2, 3, 4, 5-6, 7-9, 10, 11-12.
    static const int shift[3][8][2] = {
        {{10, 30}, {11, 30}, {10, 29}, {12, 31}, {11, 31}, {10, 31}, {9, 30}, {10, 30}},
        {{11, 30}, {12, 30}, {10, 30}, {11, 31}, {10, 31}, {9, 31}, {8, 30}, {9, 30}},
        {{10, 30}, {11, 30}, {9, 29}, {11, 31}, {10, 31}, {9, 31}, {8, 30}, {9, 30}}};
    // Maps each Gregorian month to its shift column, so months that share a column share one shift
    // pair.
    static const int column[12] = {0, 1, 2, 3, 4, 4, 5, 5, 5, 6, 7, 7};
    const int y = g.year(), m = g.month(), d = g.day();
    const int f = y % 4;
    const int row = f == 0 ? 0 : f == 1 ? 1 : 2;
    const int lastDayOfOldYear = f == 0 ? 19 : 20;
    // Up to day lastDayOfOldYear of March the Jalali year is y − 622, after it y − 621.
    const int jy = (m <= 2 || (m == 3 && d <= lastDayOfOldYear)) ? y - 622 : y - 621;
    // From the threshold day on the date lies in Jalali month m + 10, before it in m + 9, both
    // wrapped into 1..12.
    int jm = d >= threshold[row][m - 1] ? m + 10 : m + 9;
    if (jm > 12)
        jm -= 12;
    const int a = shift[row][column[m - 1]][0], l = shift[row][column[m - 1]][1];
    // The day is shifted by a and wraps by l; e.g. 2024-03-20 has f 0, so row 0, day 20 past 19
    // gives 1403, threshold 20 gives month 13 → 1, column 2 gives a 10 and l 29, and 30 past 29
    // gives day 1: 1403/01/01.
    const int jd = d + a <= l ? d + a : d + a - l;
    return QStringLiteral("%1/%2/%3").arg(jy).arg(jm, 2, 10, QLatin1Char('0')).arg(jd, 2, 10, QLatin1Char('0'));
}

} // namespace

class TstJalali : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void agreesWithMonthTablesWhereTheyHold();
    void nowruz_data();
    void nowruz();
    void leapYears_data();
    void leapYears();
    void everyDayRoundTripsAndFollowsTheMonthLengths();
    void dateText_data();
    void dateText();
    void notADateGivesNoDate();
};

void TstJalali::agreesWithMonthTablesWhereTheyHold() {
    const QDate last(2029, 3, 19);
    // days counts the passes; matching it against the span length confirms each day from
    // 1993-03-21 to 2029-03-19 inclusive was checked once.
    int days = 0;
    for (QDate g(1993, 3, 21); g <= last; g = g.addDays(1), ++days)
        QCOMPARE(jalaliText(toJalali(g)), monthTableJalali(g));
    QCOMPARE(days, int(QDate(1993, 3, 21).daysTo(last)) + 1);
}

void TstJalali::nowruz_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("gregorian");
    QTest::newRow("1399") << 1399 << QDate(2020, 3, 20);
    QTest::newRow("1402") << 1402 << QDate(2023, 3, 21);
    QTest::newRow("1403") << 1403 << QDate(2024, 3, 20);
    QTest::newRow("1404") << 1404 << QDate(2025, 3, 21);
    // 2029-03-20 lies one day past the reference span, so this row covers a date the table
    // comparison does not.
    QTest::newRow("1408, where the month tables are a day late") << 1408 << QDate(2029, 3, 20);
}

void TstJalali::nowruz() {
    QFETCH(int, year);
    QFETCH(QDate, gregorian);
    QCOMPARE(toGregorian(year, 1, 1), gregorian);
    QCOMPARE(jalaliText(toJalali(gregorian)), jalaliText({year, 1, 1}));
    // The day before Nowruz is the last of month 12 of the previous year, so its day number is
    // that month's length.
    const JalaliDate eve = toJalali(gregorian.addDays(-1));
    QCOMPARE(eve.year, year - 1);
    QCOMPARE(eve.month, 12);
    QCOMPARE(eve.day, isLeapJalaliYear(year - 1) ? 30 : 29);
}

void TstJalali::leapYears_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("leap");
    QTest::newRow("1399") << 1399 << true;
    QTest::newRow("1400") << 1400 << false;
    QTest::newRow("1402") << 1402 << false;
    QTest::newRow("1403") << 1403 << true;
    // 1407 leaves the same remainder by 4 as the leap years 1399 and 1403, so a rule by year mod 4
    // alone would call it leap; the expected false rules that out.
    QTest::newRow("1407, leap by year mod 4 only") << 1407 << false;
    QTest::newRow("1408") << 1408 << true;
    QTest::newRow("1436") << 1436 << true;
    QTest::newRow("1437") << 1437 << false;
    QTest::newRow("1469") << 1469 << true;
    QTest::newRow("1470") << 1470 << false;
}

void TstJalali::leapYears() {
    QFETCH(int, year);
    QFETCH(bool, leap);
    QCOMPARE(isLeapJalaliYear(year), leap);
    // Three views of leapness must agree: the predicate, a 30-day month 12, and 366 days between
    // this Nowruz and the next.
    QCOMPARE(jalaliMonthLength(year, 12), leap ? 30 : 29);
    QCOMPARE(toGregorian(year, 1, 1).daysTo(toGregorian(year + 1, 1, 1)), leap ? 366 : 365);
}

void TstJalali::everyDayRoundTripsAndFollowsTheMonthLengths() {
    // Seeded with the day before the loop so the first day already has a predecessor to follow.
    JalaliDate previous = toJalali(QDate(1899, 12, 31));
    QVERIFY(previous.isValid());
    // Covers 1900-01-01 through 2100-12-31; every day must convert back and be exactly one Jalali
    // day after the last.
    for (QDate g(1900, 1, 1); g.year() <= 2100; g = g.addDays(1)) {
        const JalaliDate j = toJalali(g);
        QCOMPARE(toGregorian(j), g);
        JalaliDate expected = previous;
        // Adds one day by the month lengths under test; e.g. after 1402/12/29, 1402 being common,
        // day 30 passes 29 and the expected date rolls to 1403/01/01.
        if (++expected.day > jalaliMonthLength(expected.year, expected.month)) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
        // The message names the Gregorian day and both Jalali texts, so one wrong day among about
        // seventy-three thousand can be found.
        if (j != expected)
            QFAIL(qPrintable(g.toString(Qt::ISODate) + QStringLiteral(" gave ") + jalaliText(j)
                             + QStringLiteral(" after ") + jalaliText(previous)));
        previous = j;
    }
}

// Valid text is exactly four year digits, two month and two day digits joined by slashes, with the
// day inside that month's length and a year above zero.
void TstJalali::dateText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("first day") << QStringLiteral("1403/01/01") << true;
    QTest::newRow("31 in month 6") << QStringLiteral("1402/06/31") << true;
    QTest::newRow("31 in month 7") << QStringLiteral("1402/07/31") << false;
    QTest::newRow("esfand 30 in leap 1408") << QStringLiteral("1408/12/30") << true;
    QTest::newRow("esfand 30 in common 1407") << QStringLiteral("1407/12/30") << false;
    QTest::newRow("three-digit year padded") << QStringLiteral("0999/05/09") << true;
    QTest::newRow("month 13") << QStringLiteral("1402/13/01") << false;
    QTest::newRow("day 0") << QStringLiteral("1402/01/00") << false;
    QTest::newRow("unpadded month") << QStringLiteral("1402/1/01") << false;
    QTest::newRow("partly typed") << QStringLiteral("1402/0_/__") << false;
    QTest::newRow("other separator") << QStringLiteral("1402-01-01") << false;
    QTest::newRow("year 0") << QStringLiteral("0000/01/01") << false;
}

void TstJalali::dateText() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const auto j = parseJalaliText(text);
    QCOMPARE(j.has_value(), valid);
    // A valid text must format back to itself and also survive a trip through the Gregorian date.
    if (valid) {
        QCOMPARE(jalaliText(*j), text);
        QCOMPARE(jalaliText(toJalali(toGregorian(*j))), text);
    }
}

void TstJalali::notADateGivesNoDate() {
    // Gregorian years 600 and 4000 and the null QDate are not converted and give an invalid
    // JalaliDate.
    QVERIFY(!toJalali(QDate(600, 1, 1)).isValid());
    QVERIFY(!toJalali(QDate(4000, 1, 1)).isValid());
    QVERIFY(!toJalali(QDate()).isValid());
    // A year past kLastJalaliYear and days that do not exist in their month give a null QDate.
    QVERIFY(!toGregorian(kLastJalaliYear + 1, 1, 1).isValid());
    QVERIFY(!toGregorian(1402, 7, 31).isValid());
    QVERIFY(!toGregorian(1407, 12, 30).isValid());
    QVERIFY(!toGregorian(1402, 13, 1).isValid());
    QVERIFY(!toGregorian(1402, 1, 0).isValid());
    // Both ends of the range convert both ways; 12/29 serves as the last day because every year
    // has it, leap or not.
    QCOMPARE(toJalali(toGregorian(kLastJalaliYear, 12, 29)), (JalaliDate{kLastJalaliYear, 12, 29}));
    QCOMPARE(toJalali(toGregorian(kFirstJalaliYear, 1, 1)), (JalaliDate{kFirstJalaliYear, 1, 1}));
}

QTEST_GUILESS_MAIN(TstJalali)
#include "tst_jalali.moc"
