// TTools: the working date and its 04:00 rule, date checks and shifts, number text, the program folder.
#include "core/clock.h"
#include "core/errors.h"
#include "core/tools.h"
#include "support/scripted_interaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTest>

namespace {

// Expected refusal text for input that is not shaped like a date. tstTarikh expects it for partly
// typed, blank, lettered and wrong-length text and for year 0000, and sbT expects it from every
// refusal.
const QString kBadDate = QStringLiteral("تاريخ وارد شده درست نمي باشد");
// Expected refusal text when the month field is outside 01..12, as in the month 00 and month 13
// rows.
const QString kBadMonth = QStringLiteral("ماه وارد شده درست نمي باشد");
// Expected refusal text when the day does not exist in its month, such as day 00, day 32, mehr 31
// or esfand 30 of a common year.
const QString kBadDay = QStringLiteral("روز وارد شده درست نمي باشد");

// Builds the question tstTarikh expects when a typed year is too far from the working year. year
// fills %1 and workingYear fills %2, so yearQuestion(1390, 1403) puts both numbers into the text
// in that order.
QString yearQuestion(int year, int workingYear) {
    return QStringLiteral("اختلاف سال وارد شده(%1)با سال كنوني(%2)بسيار زياد است\r\nآيا ادامه دهيم؟").arg(year).arg(workingYear);
}

// NotYetKnown lets a row skip setAccessStore entirely. The values are cast to int because the data
// column is declared int.
enum StoreKind { NotYetKnown, ServerStore, AccessStore };

} // namespace

// Qt data-driven tests: each slot X_data fills a table, and X runs once per row, reading columns
// with QFETCH and comparing against a column by name with QTEST.
class TstTools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workingDate_data();
    void workingDate();
    void sbT_data();
    void sbT();
    void sbTRefusesWhatIsNotADate_data();
    void sbTRefusesWhatIsNotADate();
    void tstTarikh_data();
    void tstTarikh();
    void typedToStored_data();
    void typedToStored();
    void display_data();
    void display();
    void displayOfNumbers_data();
    void displayOfNumbers();
    void strictNumbers_data();
    void strictNumbers();
    void numbersIgnoreTheLocale();
    void numberTests_data();
    void numberTests();
    void mypos_data();
    void mypos();
    void programFolder_data();
    void programFolder();
    void homeWithoutFolderStopsStartUp();
};

// Each row gives a frozen clock instant, a store kind and an optional working date. It also gives
// the text expected from Contoir, realContoir and Time24hour.
void TstTools::workingDate_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("store");
    QTest::addColumn<QString>("virtualDate");
    QTest::addColumn<QString>("contoir");
    QTest::addColumn<QString>("real");
    QTest::addColumn<QString>("time");
    const auto at = [](int y, int m, int d, int h, int mi, int s) { return QDateTime(QDate(y, m, d), QTime(h, mi, s)); };
    // Nowruz falls on 2024-03-20 but on 2023-03-21, so the Gregorian date of 01/01 shifts from
    // year to year.
    QTest::newRow("nowruz 1403") << at(2024, 3, 20, 10, 0, 0) << int(ServerStore) << QString()
                                 << "1403/01/01" << "1403/01/01" << "10:00:00";
    QTest::newRow("last day of 1402") << at(2024, 3, 19, 10, 0, 0) << int(AccessStore) << QString()
                                      << "1402/12/29" << "1402/12/29" << "10:00:00";
    QTest::newRow("nowruz 1402") << at(2023, 3, 21, 15, 4, 5) << int(ServerStore) << QString()
                                 << "1402/01/01" << "1402/01/01" << "15:04:05";
    QTest::newRow("last day of 1401") << at(2023, 3, 20, 23, 59, 59) << int(ServerStore) << QString()
                                      << "1401/12/29" << "1401/12/29" << "23:59:59";
    // These server rows pin the 04:00 rule. Any time up to and including 04:00:00 still belongs to
    // the previous day, so 2024-03-21 becomes 1403/01/02 only from 04:00:01. Midnight and 03:59:59
    // stay on 1403/01/01.
    QTest::newRow("server 03:59:59 is the day before") << at(2024, 3, 21, 3, 59, 59) << int(ServerStore) << QString()
                                                       << "1403/01/01" << "1403/01/01" << "03:59:59";
    QTest::newRow("server 04:00:00 still the day before") << at(2024, 3, 21, 4, 0, 0) << int(ServerStore) << QString()
                                                          << "1403/01/01" << "1403/01/01" << "04:00:00";
    QTest::newRow("server 04:00:01 is the day") << at(2024, 3, 21, 4, 0, 1) << int(ServerStore) << QString()
                                                << "1403/01/02" << "1403/01/02" << "04:00:01";
    QTest::newRow("server midnight") << at(2024, 3, 21, 0, 0, 0) << int(ServerStore) << QString()
                                     << "1403/01/01" << "1403/01/01" << "00:00:00";
    // When setAccessStore is never called, 03:59:59 gives the same result as the server row.
    QTest::newRow("store kind not yet known counts as server") << at(2024, 3, 21, 3, 59, 59) << int(NotYetKnown)
                                                               << QString() << "1403/01/01" << "1403/01/01" << "03:59:59";
    // With the Access store, Contoir does not roll back at 03:59:59 and gives 1403/01/02.
    // realContoir still applies the roll-back and gives 1403/01/01. At 04:00:01 both agree.
    QTest::newRow("access 03:59:59 is the day") << at(2024, 3, 21, 3, 59, 59) << int(AccessStore) << QString()
                                                << "1403/01/02" << "1403/01/01" << "03:59:59";
    QTest::newRow("access 04:00:01") << at(2024, 3, 21, 4, 0, 1) << int(AccessStore) << QString()
                                     << "1403/01/02" << "1403/01/02" << "04:00:01";
    // 02:00 on 2025-03-21 is before 04:00 on the first day of 1404. It therefore falls back to
    // esfand 30, which exists only because 1403 is a leap year.
    QTest::newRow("night after nowruz 1404 goes back to esfand 30 of leap 1403")
        << at(2025, 3, 21, 2, 0, 0) << int(ServerStore) << QString() << "1403/12/30" << "1403/12/30" << "02:00:00";
    // A non-empty working date replaces Contoir, while realContoir and Time24hour still follow the
    // clock.
    QTest::newRow("working date wins over the clock") << at(2024, 3, 21, 3, 0, 0) << int(ServerStore)
                                                      << "1400/05/05" << "1400/05/05" << "1403/01/01" << "03:00:00";
}

void TstTools::workingDate() {
    QFETCH(QDateTime, now);
    QFETCH(int, store);
    QFETCH(QString, virtualDate);
    // A frozen clock makes each row independent of when the test runs.
    FixedClock clock(now);
    TTools tools(clock, QStringLiteral("/tmp"));
    // The store is set only for known kinds, so NotYetKnown rows exercise the default.
    if (store != NotYetKnown)
        tools.setAccessStore(store == AccessStore);
    // This is called even with an empty string; empty rows mean the clock alone decides.
    tools.setVirtualdate(virtualDate);
    QTEST(tools.Contoir(), "contoir");
    QTEST(tools.realContoir(), "real");
    QTEST(tools.Time24hour(), "time");
}

// Rows give a yyyy/mm/dd date, a day count to subtract with sb_t, and the expected date.
void TstTools::sbT_data() {
    QTest::addColumn<QString>("tarikh");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("expected");
    // Stepping back across a new year lands on esfand 29 after common years 1402 and 1407. It
    // lands on esfand 30 after leap years 1399 and 1408.
    QTest::newRow("into esfand of common 1402") << "1403/01/01" << 1 << "1402/12/29";
    QTest::newRow("into esfand of leap 1399") << "1400/01/01" << 1 << "1399/12/30";
    QTest::newRow("into esfand of leap 1408") << "1409/01/01" << 1 << "1408/12/30";
    QTest::newRow("into esfand of common 1407") << "1408/01/01" << 1 << "1407/12/29";
    QTest::newRow("into a 31-day month") << "1402/07/01" << 1 << "1402/06/31";
    // From 1403/03/10, 9 days back reach 03/01 and a 10th reaches 02/31. The remaining 30 days of
    // that 31-day month reach 02/01.
    QTest::newRow("across two months") << "1403/03/10" << 40 << "1403/02/01";
    // 366 days are needed to go back one full year because 1403 is a leap year.
    QTest::newRow("a whole leap year") << "1404/01/01" << 366 << "1403/01/01";
    QTest::newRow("nothing") << "1403/05/05" << 0 << "1403/05/05";
    // A negative count moves forward: one day after 1403/12/30 is 1404/01/01.
    QTest::newRow("negative goes forward") << "1403/12/30" << -1 << "1404/01/01";
}

void TstTools::sbT() {
    QFETCH(QString, tarikh);
    QFETCH(int, days);
    QTEST(TTools::sb_t(tarikh, days), "expected");
}

// sb_t must refuse these inputs rather than shift them, including esfand 30 of a common year.
void TstTools::sbTRefusesWhatIsNotADate_data() {
    QTest::addColumn<QString>("tarikh");
    QTest::newRow("esfand 30 of common 1402") << "1402/12/30";
    QTest::newRow("partly typed") << "1402/0_/__";
    QTest::newRow("empty") << "";
}

void TstTools::sbTRefusesWhatIsNotADate() {
    QFETCH(QString, tarikh);
    // The refusal must carry exactly kBadDate, and QFAIL fires if nothing is thrown.
    try {
        TTools::sb_t(tarikh, 1);
        QFAIL("no refusal");
    } catch (const Refusal& r) {
        QCOMPARE(r.message(), kBadDate);
    }
}

// Rows give the typed text and a year tolerance (0 turns the year check off). They also give the
// scripted yes/no answers, whether the date is accepted, and every message shown, in order.
void TstTools::tstTarikh_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("yearCheck");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("shown");
    const QList<bool> none;
    // The working date is 1403/05/05.
    QTest::newRow("esfand 30 of leap 1399") << "1399/12/30" << 0 << none << true << QStringList();
    QTest::newRow("esfand 30 of common 1400") << "1400/12/30" << 0 << none << false << QStringList{kBadDay};
    QTest::newRow("esfand 30 of leap 1408") << "1408/12/30" << 0 << none << true << QStringList();
    QTest::newRow("esfand 30 of common 1407") << "1407/12/30" << 0 << none << false << QStringList{kBadDay};
    // Months 07 onward end at day 30 and months 01..06 at day 31, as mehr 31 fails and shahrivar
    // 31 passes.
    QTest::newRow("mehr 31") << "1402/07/31" << 0 << none << false << QStringList{kBadDay};
    QTest::newRow("shahrivar 31") << "1402/06/31" << 0 << none << true << QStringList();
    QTest::newRow("farvardin 32") << "1402/01/32" << 0 << none << false << QStringList{kBadDay};
    QTest::newRow("day 0") << "1402/01/00" << 0 << none << false << QStringList{kBadDay};
    QTest::newRow("month 13") << "1402/13/01" << 0 << none << false << QStringList{kBadMonth};
    QTest::newRow("month 0") << "1402/00/10" << 0 << none << false << QStringList{kBadMonth};
    // Empty text is refused without any message, whereas an untouched underscore mask is refused
    // with the date message.
    QTest::newRow("empty, silently") << "" << 0 << none << false << QStringList();
    QTest::newRow("partly typed") << "1402/0_/__" << 0 << none << false << QStringList{kBadDate};
    QTest::newRow("nothing typed in the mask") << "____/__/__" << 0 << none << false << QStringList{kBadDate};
    QTest::newRow("blanks") << "1402/ 1/01" << 0 << none << false << QStringList{kBadDate};
    QTest::newRow("letters") << "14o2/01/01" << 0 << none << false << QStringList{kBadDate};
    QTest::newRow("too short") << "1402/1/1" << 0 << none << false << QStringList{kBadDate};
    QTest::newRow("too long") << "1402/01/011" << 0 << none << false << QStringList{kBadDate};
    // Year 0000 gets the malformed-date message, not a year question.
    QTest::newRow("year 0") << "0000/01/01" << 0 << none << false << QStringList{kBadDate};
    // With tolerance 5, 1390 is 13 years from 1403, so the question is shown and the scripted
    // answer decides. true accepts 1390, and false refuses 1410.
    QTest::newRow("far year, continue") << "1390/01/01" << 5 << QList<bool>{true} << true
                                        << QStringList{yearQuestion(1390, 1403)};
    QTest::newRow("far year, stop") << "1410/01/01" << 5 << QList<bool>{false} << false
                                    << QStringList{yearQuestion(1410, 1403)};
    // 1398 is exactly 5 years away and passes without a question, so the tolerance is inclusive.
    QTest::newRow("year at the tolerance") << "1398/01/01" << 5 << none << true << QStringList();
    // With tolerance 0 the year check is off, so even 1300 passes silently.
    QTest::newRow("no year test") << "1300/01/01" << 0 << none << true << QStringList();
    // The year question comes before the day check. Even after answering continue, esfand 30 of
    // common 1390 is refused, and both texts appear in that order.
    QTest::newRow("year asked before esfand 30") << "1390/12/30" << 5 << QList<bool>{true} << false
                                                 << QStringList{yearQuestion(1390, 1403), kBadDay};
}

void TstTools::tstTarikh() {
    QFETCH(QString, text);
    QFETCH(int, yearCheck);
    QFETCH(QList<bool>, answers);
    // The clock sits in 2000, yet the questions cite 1403, so the year comparison uses the working
    // date rather than the clock.
    FixedClock clock(QDateTime(QDate(2000, 1, 1), QTime(12, 0)));
    TTools tools(clock, QStringLiteral("/tmp"));
    tools.setVirtualdate(QStringLiteral("1403/05/05"));
    ScriptedInteraction ui;
    // Answers are consumed in order by each question, and ui.shown records every text presented.
    ui.answers.assign(answers.begin(), answers.end());
    QTEST(tools.TstTarikh(text, yearCheck, ui), "accepted");
    QTEST(ui.shown, "shown");
}

void TstTools::typedToStored_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Persian digits become ASCII and thousands separators are dropped, so ۱۲,۵۰۰ is stored as
    // 12500.
    QTest::newRow("persian digits and separators") << "۱۲,۵۰۰" << "12500";
    // A lone sign or empty text is stored as 0.
    QTest::newRow("lone minus") << "-" << "0";
    QTest::newRow("lone plus") << "+" << "0";
    QTest::newRow("empty") << "" << "0";
    // The minus sign and decimal point survive; only the grouping commas go.
    QTest::newRow("decimal kept") << "-1,234.5" << "-1234.5";
    QTest::newRow("mixed digits") << "1۲3" << "123";
}

void TstTools::typedToStored() {
    QFETCH(QString, typed);
    QTEST(TTools::ch_m_n(typed), "stored");
}

void TstTools::display_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // Groups of three integer digits are separated by commas: 999 gets none and 1000 gets one.
    QTest::newRow("millions") << "1234567" << "1,234,567";
    QTest::newRow("negative decimal") << "-1234.5" << "-1,234.5";
    QTest::newRow("three digits") << "999" << "999";
    QTest::newRow("four digits") << "1000" << "1,000";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("lone minus") << "-" << "0";
    // Exponent text is expanded and shown with three decimals, so 1.5E3 becomes 1,500.000, while
    // plain decimals keep their own digits.
    QTest::newRow("exponent to three decimals") << "1.5E3" << "1,500.000";
    // Input that is already grouped is not grouped a second time.
    QTest::newRow("separators not doubled") << "1,234" << "1,234";
}

void TstTools::display() {
    QFETCH(QString, stored);
    QTEST(TTools::ch_n_m(stored), "shown");
}

void TstTools::displayOfNumbers_data() {
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("shown");
    QTest::newRow("million") << 1000000.0 << "1,000,000";
    QTest::newRow("half") << 0.5 << "0.5";
    QTest::newRow("negative decimal") << -1234.5 << "-1,234.5";
    // 3e9 is beyond the 32-bit range, so grouping must not pass through a 32-bit integer.
    QTest::newRow("past 32 bits") << 3000000000.0 << "3,000,000,000";
    // 0.1 + 0.2 is slightly above 0.3 in binary doubles, and the display must still show 0.3.
    QTest::newRow("no binary artefact") << 0.1 + 0.2 << "0.3";
    // Negative zero is shown without a sign.
    QTest::newRow("negative zero") << -0.0 << "0";
    // Very large doubles stay in fixed notation with three decimals, matching the exponent-string
    // case.
    QTest::newRow("huge in fixed notation") << 1e20 << "100,000,000,000,000,000,000.000";
}

void TstTools::displayOfNumbers() {
    QFETCH(double, number);
    QTEST(TTools::ch_n_m(number), "shown");
}

// For each text, mystrint and MyStrFloat either return a value or throw a Refusal carrying
// badNumberText. isInteger and isFloat say which outcome the row expects.
void TstTools::strictNumbers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("isInteger");
    QTest::addColumn<qint64>("integer");
    QTest::addColumn<bool>("isFloat");
    QTest::addColumn<double>("number");
    // Both parsers accept grouping commas; the integer parser handles up to the largest 64-bit
    // value.
    QTest::newRow("past 32 bits") << "3,000,000,000" << true << 3000000000LL << true << 3e9;
    QTest::newRow("largest 64-bit") << "9223372036854775807" << true << 9223372036854775807LL << true << 9.223372036854775807e18;
    QTest::newRow("persian negative") << "-۱۲" << true << -12LL << true << -12.0;
    // Empty text and a lone plus both parse as 0, matching ch_m_n.
    QTest::newRow("empty") << "" << true << 0LL << true << 0.0;
    QTest::newRow("lone plus") << "+" << true << 0LL << true << 0.0;
    // A decimal is refused by mystrint but read by MyStrFloat. Twenty nines overflow qint64 yet
    // read as the double 1e20.
    QTest::newRow("persian decimal") << "۱۲,۵۰۰.۵" << false << 0LL << true << 12500.5;
    QTest::newRow("too large for 64 bits") << "99999999999999999999" << false << 0LL << true << 1e20;
    // Two dots, letters, nan and a value that overflows double are refused by both parsers.
    QTest::newRow("two dots") << "1.2.3" << false << 0LL << false << 0.0;
    QTest::newRow("letters") << "12a" << false << 0LL << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0LL << false << 0.0;
    QTest::newRow("beyond double") << "1e400" << false << 0LL << false << 0.0;
}

void TstTools::strictNumbers() {
    QFETCH(QString, typed);
    QFETCH(bool, isInteger);
    QFETCH(qint64, integer);
    QFETCH(bool, isFloat);
    QFETCH(double, number);
    // Each parser is tried separately. A return must match a row expecting acceptance, and an
    // unexpected refusal prints its message.
    try {
        QCOMPARE(TTools::mystrint(typed), integer);
        QVERIFY(isInteger);
    } catch (const Refusal& r) {
        QVERIFY2(!isInteger, qPrintable(r.message()));
        QCOMPARE(r.message(), TTools::badNumberText());
    }
    try {
        QCOMPARE(TTools::MyStrFloat(typed), number);
        QVERIFY(isFloat);
    } catch (const Refusal& r) {
        QVERIFY2(!isFloat, qPrintable(r.message()));
        QCOMPARE(r.message(), TTools::badNumberText());
    }
}

// The default locale is switched to Persian and German, where German swaps comma and dot. This
// shows that the number routines keep comma grouping and a dot decimal regardless of locale.
void TstTools::numbersIgnoreTheLocale() {
    const QLocale before;
    for (const QLocale& l : {QLocale(QLocale::Persian, QLocale::Iran), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(l);
        QCOMPARE(TTools::ch_n_m(1234567.25), QStringLiteral("1,234,567.25"));
        QCOMPARE(TTools::ch_n_m(QStringLiteral("1.5E3")), QStringLiteral("1,500.000"));
        QCOMPARE(TTools::MyStrFloat(QStringLiteral("1,234.5")), 1234.5);
        QVERIFY(TTools::isFloatNumber(QStringLiteral("0.25")));
    }
    // Restoring the locale keeps later tests on the original default.
    QLocale::setDefault(before);
}

// Expected results: isnum accepts plain digits, ASCII or Persian, with no sign or dot.
// isFloatNumber also accepts a sign and a dot. Neither accepts commas or empty text.
void TstTools::numberTests_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isnum");
    QTest::addColumn<bool>("isFloat");
    QTest::newRow("persian digits") << "۱۲۳" << true << true;
    QTest::newRow("leading zeros") << "007" << true << true;
    QTest::newRow("decimal") << "12.5" << false << true;
    QTest::newRow("persian decimal") << "۱۲.۵" << false << true;
    QTest::newRow("negative") << "-3" << false << true;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("separator") << "1,000" << false << false;
    QTest::newRow("letters") << "abc" << false << false;
}

void TstTools::numberTests() {
    QFETCH(QString, text);
    QTEST(TTools::isnum(text), "isnum");
    QTEST(TTools::isFloatNumber(text), "isFloat");
}

// mypos returns the 1-based position of the last occurrence, or 0 when the character is absent.
void TstTools::mypos_data() {
    QTest::addColumn<QChar>("what");
    QTest::addColumn<QString>("in");
    QTest::addColumn<int>("position");
    // In 1.2.3 the last dot sits at index 3, which is 1-based position 4.
    QTest::newRow("last of several") << QChar(u'.') << "1.2.3" << 4;
    QTest::newRow("absent") << QChar(u'x') << "abc" << 0;
    QTest::newRow("first character") << QChar(u'a') << "abc" << 1;
}

void TstTools::mypos() {
    QFETCH(QChar, what);
    QFETCH(QString, in);
    QTEST(TTools::mypos(what, in), "position");
}

void TstTools::programFolder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("folder");
    const QString exe = QStringLiteral("/opt/tablora/tablora");
    // --home takes precedence over TABLORA_HOME, and the result always ends with one slash.
    QTest::newRow("--home wins") << QStringList{exe, "--home", "/srv/a"} << "/srv/b" << "/srv/a/";
    // The --home=value form works too, and an existing trailing slash is not doubled.
    QTest::newRow("--home= form") << QStringList{exe, "--home=/srv/a/"} << "" << "/srv/a/";
    QTest::newRow("environment") << QStringList{exe} << "/srv/b" << "/srv/b/";
    // A relative --home is resolved against the current directory.
    QTest::newRow("relative made absolute") << QStringList{exe, "--home", "rel/x"} << ""
                                            << QDir::current().absoluteFilePath("rel/x") + "/";
    // Without --home or the variable, the folder of the running executable is used.
    QTest::newRow("executable's folder") << QStringList{exe} << ""
                                         << QCoreApplication::applicationDirPath() + "/";
    // The root stays / rather than //.
    QTest::newRow("root") << QStringList{exe, "--home", "/"} << "" << "/";
}

void TstTools::programFolder() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(QString, folder);
    // TABLORA_HOME is saved and restored around the call before any comparison, since a failing
    // QCOMPARE returns early and would otherwise leave it changed.
    const QByteArray saved = qgetenv("TABLORA_HOME");
    qputenv("TABLORA_HOME", environment.toUtf8());
    const QString resolved = TTools::resolveProgramFolder(arguments);
    qputenv("TABLORA_HOME", saved);
    QCOMPARE(resolved, folder);
    FixedClock clock(QDateTime::currentDateTime());
    // TTools is given the cleaned path without its trailing slash, and ApplicationPath must still
    // report the slash-terminated folder.
    QCOMPARE(TTools(clock, QDir::cleanPath(resolved)).ApplicationPath(), folder);
}

// --home as the last argument, with no value after it, must throw FatalStartupError.
void TstTools::homeWithoutFolderStopsStartUp() {
    QVERIFY_THROWS_EXCEPTION(FatalStartupError,
                             TTools::resolveProgramFolder({QStringLiteral("tablora"), QStringLiteral("--home")}));
}

// Runs under a QCoreApplication, which supplies the applicationDirPath used in the
// executable's-folder row.
QTEST_GUILESS_MAIN(TstTools)
#include "tst_tools.moc"
