// Finding the slip to recover by its number, and a table's slip to add food to or to close out.
#include "core/errors.h"
#include "sales/slip_lookup.h"
#include "store/dataset_rules.h"
#include "support/refusals.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"
#include "workstations.h"

#include <QTest>

namespace {

// Each refusal text is compared whole against what refusalOf returns, so its line breaks and
// spaces must match the lookup's text exactly.
const QString kManyWithNumber = QStringLiteral("بيش از يک فیش با شماره وارد شده يافت شد\r\nبراي بازيابي فیش از طريق <گزارش از فیش ها> اقدام کنيد");
// kNoneBefore and kNoneAfter surround the working day's date, so the not-found refusal is built as
// kNoneBefore + kToday + kNoneAfter.
const QString kNoneBefore = QStringLiteral("در تاريخ ");
const QString kNoneAfter = QStringLiteral(" فیش مورد نظر يافت نشد");
const QString kNoTableSlip = QStringLiteral("هنوز براي اين ميز فیشي ثبت نکرده ايد\r\nدر صورتي که فیش هاي روز هاي گذشته را مي خواهيد از طريق «گزارش از فیش ها» اقدام کنيد");
const QString kAddFoodToFreeTable = QStringLiteral("اين ميز بسته مي باشد\r\nابتدا با استفاده از دکمه\r\n \"ثبت و چاپ\" \r\nبراي ميز يک سفارش جديد باز نماييد.");
const QString kReprintFreeTable = QStringLiteral("اين ميز بسته مي باشد\r\nآيا ميخواهيد آخرين فیش آنرا مجددا براي مشتري چاپ نماييد؟");
const QString kToday = QStringLiteral("1402/05/10");
const QString kYesterday = QStringLiteral("1402/05/09");

// Wraps ASCII literals for SQL and plain numbers; the Persian texts use QStringLiteral instead,
// because Latin-1 cannot hold them.
QString str(const char* latin) { return QString::fromLatin1(latin); }

// Inserts one RFaktors row with zero customer and total and an empty Karbar, and returns the new
// FID from the RETURNING clause.
int addSlip(Store& s, const QString& tarikh, const QString& saat, const QString& fnum, int tblId) {
    QSqlQuery q = s.exec(str("INSERT INTO RFaktors (Tarikh, Saat, FNum, CID, Ghymatkoly, Karbar, tblId) "
                             "VALUES (:d, :t, :n, 0, 0, '', :tb) RETURNING FID"),
                         {{str(":d"), tarikh}, {str(":t"), saat}, {str(":n"), fnum}, {str(":tb"), tblId}});
    // next() must run before value(0), or the query is not positioned on the returned row.
    q.next();
    return q.value(0).toInt();
}

// Saves the table through DatasetRules, then writes "open" or "close" into tblDesc, which drives
// the occupied and free cases below.
int addTable(Store& s, const QString& name, bool occupied) {
    const int tid = DatasetRules::saveTable(s, DatasetRules::TableRecord{std::nullopt, name}).TID;
    s.exec(str("UPDATE RTables SET tblDesc = :d WHERE TID = :t"),
           {{str(":d"), occupied ? str("open") : str("close")}, {str(":t"), tid}});
    return tid;
}

} // namespace

class TstSlipLookup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void slipIsRecoveredByTodaysNumber_data();
    void slipIsRecoveredByTodaysNumber();
    void tableSlipIsFoundForAddingFoodAndClosingOut_data();
    void tableSlipIsFoundForAddingFoodAndClosingOut();
};

void TstSlipLookup::slipIsRecoveredByTodaysNumber_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("found"); // position in the stored slips below; -1 for none
    QTest::addColumn<QString>("refusal");
    // Stored: 0 "17" today, 1 "17" yesterday, 2 "8" today, 3 "8" today, 4 "5'1" today.
    QTest::newRow("one slip today") << str("17") << 0 << QString();
    QTest::newRow("Persian digits") << QStringLiteral("۱۷") << 0 << QString();
    // Two of today's slips share "8", so the number is ambiguous and the lookup refuses instead of
    // picking one.
    QTest::newRow("two slips today") << str("8") << -1 << kManyWithNumber;
    // "23" exists only on yesterday's slip, so a lookup confined to the working day refuses with
    // today's date in the text.
    QTest::newRow("only on another day") << str("23") << -1 << kNoneBefore + kToday + kNoneAfter;
    // The apostrophe has to be matched as part of the stored number, finding slip 4.
    QTest::newRow("apostrophe in the number") << str("5'1") << 4 << QString();
    // Text shaped like an SQL condition must match no slip and give the ordinary not-found
    // refusal.
    QTest::newRow("a number that reads as a condition") << str("' OR '1'='1") << -1 << kNoneBefore + kToday + kNoneAfter;
    // An empty answer neither refuses nor finds, so fid ends as -1.
    QTest::newRow("empty answer") << QString() << -1 << QString();
}

void TstSlipLookup::slipIsRecoveredByTodaysNumber() {
    QFETCH(QString, number);
    QFETCH(int, found);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday);
    // The order here fixes the positions that the found column indexes.
    const QList<int> fids = {addSlip(t.store(), kToday, str("10:00:00"), str("17"), 0),
                             addSlip(t.store(), kYesterday, str("10:00:00"), str("17"), 0),
                             addSlip(t.store(), kToday, str("11:00:00"), str("8"), 0),
                             addSlip(t.store(), kToday, str("12:00:00"), str("8"), 0),
                             addSlip(t.store(), kToday, str("13:00:00"), str("5'1"), 0)};
    // Left out of fids because no row expects to find it.
    addSlip(t.store(), kYesterday, str("09:00:00"), str("23"), 0);
    SlipLookup lookup(t.store(), day.session);

    // A plain int, not an optional, crosses the refusal: g++ 12 at -O2 loses the empty state of
    // an optional that a throwing call in a lambda would have assigned.
    int fid = 0; // 0: refused, -1: nothing found
    QCOMPARE(refusalOf([&] { fid = lookup.recoverSlip(number).value_or(-1); }), refusal);
    // For "two slips today", found is -1 and the refusal is set, so 0 is expected because the
    // assignment never ran. For "empty answer", the refusal is empty, so -1 is expected.
    QCOMPARE(fid, found >= 0 ? fids[found] : refusal.isEmpty() ? -1 : 0);
}

void TstSlipLookup::tableSlipIsFoundForAddingFoodAndClosingOut_data() {
    QTest::addColumn<bool>("occupied");
    QTest::addColumn<bool>("hasSlipToday");
    QTest::addColumn<bool>("reprint"); // the answer to the reprint question
    QTest::addColumn<QString>("addFood");   // refusal of adding food; empty: the latest slip
    QTest::addColumn<QString>("closeOut");  // refusal of closing out; empty: the latest slip or nothing
    QTest::addColumn<bool>("closeOutFinds");
    QTest::addColumn<QStringList>("asked");
    QTest::newRow("occupied table") << true << true << false << QString() << QString() << true << QStringList{};
    // The table's slip from yesterday and the other table's slip from today must not count, so
    // both calls refuse.
    QTest::newRow("occupied, nothing today")
        << true << false << false << kNoTableSlip << kNoTableSlip << false << QStringList{};
    // On a free table, adding food is refused, but closing out asks the reprint question once and
    // returns the latest slip only when the answer is yes.
    QTest::newRow("free table, reprint") << false << true << true << kAddFoodToFreeTable << QString() << true
                                         << QStringList{kReprintFreeTable};
    QTest::newRow("free table, no reprint") << false << true << false << kAddFoodToFreeTable << QString() << false
                                            << QStringList{kReprintFreeTable};
}

void TstSlipLookup::tableSlipIsFoundForAddingFoodAndClosingOut() {
    QFETCH(bool, occupied);
    QFETCH(bool, hasSlipToday);
    QFETCH(bool, reprint);
    QFETCH(QString, addFood);
    QFETCH(QString, closeOut);
    QFETCH(bool, closeOutFinds);
    QFETCH(QStringList, asked);
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday);
    const int tid = addTable(t.store(), str("4"), occupied);
    const int other = addTable(t.store(), str("5"), true);
    // These are distractors: the same table on another day, and another table on the same day.
    addSlip(t.store(), kYesterday, str("23:00:00"), str("1"), tid);
    addSlip(t.store(), kToday, str("23:00:00"), str("2"), other);
    int latest = 0;
    if (hasSlipToday) {
        addSlip(t.store(), kToday, str("19:00:00"), str("3"), tid);
        // Both slips share one time, and the expected one is the one inserted second, so this
        // fixes which of two same-time slips counts as latest.
        latest = addSlip(t.store(), kToday, str("19:00:00"), str("4"), tid);
    }
    SlipLookup lookup(t.store(), day.session);
    ScriptedInteraction ui;
    // One scripted answer, used by the reprint question when it is asked.
    ui.answers = {reprint};

    int forFood = 0;
    QCOMPARE(refusalOf([&] { forFood = lookup.slipForAddingFood(tid); }), addFood);
    // The returned slip is checked only when adding food was not refused.
    if (addFood.isEmpty())
        QCOMPARE(forFood, latest);
    int forClosing = 0; // 0: refused, -1: nothing
    QCOMPARE(refusalOf([&] { forClosing = lookup.slipForClosingOut(tid, ui).value_or(-1); }), closeOut);
    // For "free table, no reprint", nothing is found and nothing is refused, so -1 is expected.
    QCOMPARE(forClosing, closeOutFinds ? latest : closeOut.isEmpty() ? -1 : 0);
    // The occupied rows expect no question at all, so closing out an occupied table must not ask.
    QCOMPARE(ui.shown, asked);
}

QTEST_GUILESS_MAIN(TstSlipLookup)
#include "tst_slip_lookup.moc"
