// Cash boxes: creating, renaming and deleting boxes with their refusals, deposits and
// withdrawals, closing and opening with the balance taken out, rollback of a failed change, and
// the movement report's conditions and net totals.
#include "cash_box_world.h"
#include "core/errors.h"
#include "store/text_widths.h"
#include "support/refusals.h"
#include "support/rights.h"

#include <QTest>

namespace {

const QString kNoName = QStringLiteral("نام صندوق وارد نشده است");
const QString kInUse = QStringLiteral("اطلاعاتي از اين صندوق در برنامه موجود مي باشد\r\nامکان حذف آن وجود ندارد");
const QString kNotPositive = QStringLiteral("مبلغ وارد شده صفر يا منفي مي باشد");
// Passed to moveCash as the description and expected back unchanged in the movement row.
const QString kDepositSharh = QStringLiteral("اضافه به صندق");
// closeBox takes no description, so this is the text it writes on its own closing movement.
const QString kClosingSharh = QStringLiteral("بستن صندوق");

// Builds a QString from an ASCII literal.
QString str(const char* latin) { return QString::fromLatin1(latin); }

// The expected row in the fixture's movements() format: cid and fid 0, the fixed day, the fixed
// clock and the fixture user, so the service dates its movements from the session.
QString movement(const QString& bed, const QString& bes, const QString& sharh) {
    return QStringList{bed, bes, str("0"), str("0"), CashBoxWorld::kToday, CashBoxWorld::kNow, CashBoxWorld::kUser, sharh}
        .join(u' ');
}

} // namespace

class TstCashBoxes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boxNamesAreCheckedAndStored_data();
    void boxNamesAreCheckedAndStored();
    void depositAndWithdrawalMoveTheBalance_data();
    void depositAndWithdrawalMoveTheBalance();
    void closingTakesOutTheWholeBalance_data();
    void closingTakesOutTheWholeBalance();
    void openingAnOpenBoxClosesItFirst_data();
    void openingAnOpenBoxClosesItFirst();
    void deletingIsRefusedWhileTheBoxIsUsed_data();
    void deletingIsRefusedWhileTheBoxIsUsed();
    void failedMoneyChangeLeavesNothing_data();
    void failedMoneyChangeLeavesNothing();
    void commandsNeedTheirRights_data();
    void commandsNeedTheirRights();
    void reportListsTheChosenMovementsWithTheirNet_data();
    void reportListsTheChosenMovementsWithTheirNet();
    void reportTotalIgnoresTheGridFilter();
    void deletingAMovementReversesItInItsBox();
};

// Creating needs no delete right (the new-box row runs without it), but renaming does.
void TstCashBoxes::boxNamesAreCheckedAndStored_data() {
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("deleteRight");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("new box") << false << QStringLiteral("صندوق بار") << false << QString();
    // The apostrophe must come back stored as typed, so the name is bound as a value.
    QTest::newRow("apostrophe kept as typed") << false << str("Ali's box") << false << QString();
    // A name of spaces only is refused as empty.
    QTest::newRow("empty name") << false << str("   ") << true << kNoName;
    // 26 characters, one over the column width of 25.
    QTest::newRow("name longer than its column") << false << QString(26, QChar(0x0628)) << true
                                                 << TextWidths::tooLongText(QStringLiteral("نام صندوق"), 25);
    QTest::newRow("rename") << true << QStringLiteral("صندوق اصلي") << true << QString();
    QTest::newRow("rename too long") << true << QString(26, QChar(0x0628)) << true
                                     << TextWidths::tooLongText(QStringLiteral("نام صندوق"), 25);
    // Renaming without the delete right is refused.
    QTest::newRow("rename without the delete right") << true << QStringLiteral("نام تازه") << false << noDeleteRightText();
}

void TstCashBoxes::boxNamesAreCheckedAndStored() {
    QFETCH(bool, rename);
    QFETCH(QString, name);
    QFETCH(bool, deleteRight);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    CashBoxWorld w(t);
    // Only the delete right is taken away; every other right stays.
    if (!deleteRight)
        w.day.session.rights = rightsWithout({Right::hazf});
    const qint64 before = w.count(str("SELECT COUNT(*) FROM RSandoogh"));
    const QString oldName = w.store.scalar(str("SELECT Sname FROM RSandoogh WHERE SID = :s"), {{str(":s"), w.box}}).toString();
    // SID starts at the base box, so after a refused create the lookup below reads an existing
    // row.
    int SID = w.box;
    QCOMPARE(refusalOf([&] {
                 if (rename)
                     w.boxes.renameBox(w.box, name);
                 else
                     SID = w.boxes.createBox(name);
             }),
             refusal);
    const QString stored = w.store.scalar(str("SELECT Sname FROM RSandoogh WHERE SID = :s"), {{str(":s"), SID}}).toString();
    if (!refusal.isEmpty()) {
        QCOMPARE(w.count(str("SELECT COUNT(*) FROM RSandoogh")), before);
        // A refused rename leaves the base box's old name.
        QCOMPARE(w.store.scalar(str("SELECT Sname FROM RSandoogh WHERE SID = :s"), {{str(":s"), w.box}}).toString(), oldName);
        return;
    }
    QCOMPARE(stored, name);
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RSandoogh")), before + (rename ? 0 : 1));
    // A new box starts at zero; a renamed box keeps whatever balance it had.
    QVERIFY(w.balance(SID).isZero() || rename);
    // The shared box list follows at once.
    QVERIFY(w.dm.QSandoogh().findRow(RowFilter::equals(str("Sname"), name)) >= 0);
}

// A withdrawal may take the box below zero (0 - 30000 = -30000); zero and negative amounts are
// refused with no movement.
void TstCashBoxes::depositAndWithdrawalMoveTheBalance_data() {
    QTest::addColumn<bool>("deposit");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("balanceAfter");
    QTest::addColumn<QStringList>("movements");
    QTest::addColumn<QString>("refusal");
    const QString out = QStringLiteral("کسر از صندوق");
    QTest::newRow("deposit 100,000") << true << 100000LL << 100000LL
                                     << QStringList{movement(str("100000"), str("0"), kDepositSharh)} << QString();
    QTest::newRow("withdraw 30,000") << false << 30000LL << -30000LL
                                     << QStringList{movement(str("0"), str("30000"), out)} << QString();
    QTest::newRow("deposit 0") << true << 0LL << 0LL << QStringList() << kNotPositive;
    QTest::newRow("deposit a negative amount") << true << -5000LL << 0LL << QStringList() << kNotPositive;
    QTest::newRow("withdraw 0") << false << 0LL << 0LL << QStringList() << kNotPositive;
}

void TstCashBoxes::depositAndWithdrawalMoveTheBalance() {
    QFETCH(bool, deposit);
    QFETCH(qint64, amount);
    QFETCH(qint64, balanceAfter);
    QFETCH(QStringList, movements);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    CashBoxWorld w(t);
    QCOMPARE(refusalOf([&] {
                 // The direction decides the movement's column: a deposit fills bed, a withdrawal
                 // fills bes.
                 w.boxes.moveCash(w.box2, deposit ? CashDirection::Deposit : CashDirection::Withdrawal,
                                  Money::fromUnits(amount), deposit ? kDepositSharh : QStringLiteral("کسر از صندوق"));
             }),
             refusal);
    QCOMPARE(w.balance(w.box2), Money::fromUnits(balanceAfter));
    QCOMPARE(w.movements(w.box2), movements);
    // The base box is never touched by a move on box2.
    QVERIFY(w.balance(w.box).isZero());
    // The shared list shows the new balance.
    const int row = w.dm.QSandoogh().findRow(RowFilter::equals(str("SID"), w.box2));
    // The shared box list shows the new balance without being reopened.
    QCOMPARE(w.dm.QSandoogh().money(row, str("SMoojodi")), Money::fromUnits(balanceAfter));
}

// Closing writes one movement that brings the balance to zero: a positive balance goes out through
// bes, a debt comes in through bed, and an empty box still gets a 0/0 movement.
void TstCashBoxes::closingTakesOutTheWholeBalance_data() {
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<QString>("bed");
    QTest::addColumn<QString>("bes");
    QTest::newRow("positive balance") << 250000LL << str("0") << str("250000");
    QTest::newRow("box in debt") << -40000LL << str("40000") << str("0");
    QTest::newRow("empty box") << 0LL << str("0") << str("0");
}

void TstCashBoxes::closingTakesOutTheWholeBalance() {
    QFETCH(qint64, balance);
    QFETCH(QString, bed);
    QFETCH(QString, bes);
    TEST_STORE(t);
    CashBoxWorld w(t);
    // A box must be open before it can be closed.
    QVERIFY(w.boxes.openBox(w.box2, w.ui));
    // Slips saved meanwhile (here written behind the list's back) are taken out too.
    w.setBalance(w.box2, balance);
    // The closing reads the balance at closing time, so the 250000 set directly is taken out too.
    w.boxes.closeBox(w.box2, w.ui);
    QVERIFY(w.balance(w.box2).isZero());
    QCOMPARE(w.movements(w.box2), QStringList{movement(bed, bes, kClosingSharh)});
    // One opening row (1) followed by one closing row (-1).
    QCOMPARE(w.sessionRows(w.box2), (QList<int>{1, -1}));
    QCOMPARE(w.boxes.statusLine(w.box2), QStringLiteral("اين صندوق در حال حاضر بسته مي باشد"));
}

// Opening an open box asks first; yes closes it (taking the 5000 out) and opens it again, no
// leaves everything as it was.
void TstCashBoxes::openingAnOpenBoxClosesItFirst_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QList<int>>("sessions");
    QTest::addColumn<qint64>("balanceAfter");
    QTest::newRow("yes: closed, then opened") << true << QList<int>{1, -1, 1} << 0LL;
    QTest::newRow("no: nothing changes") << false << QList<int>{1} << 5000LL;
}

void TstCashBoxes::openingAnOpenBoxClosesItFirst() {
    QFETCH(bool, answer);
    QFETCH(QList<int>, sessions);
    QFETCH(qint64, balanceAfter);
    TEST_STORE(t);
    CashBoxWorld w(t);
    QVERIFY(w.boxes.openBox(w.box2, w.ui));
    w.setBalance(w.box2, 5000);
    // The scripted answer to the close-first question.
    w.ui.answers = {answer};
    // openBox returns the answer, so a declined reopening reports false.
    QCOMPARE(w.boxes.openBox(w.box2, w.ui), answer);
    QCOMPARE(w.sessionRows(w.box2), sessions);
    QCOMPARE(w.balance(w.box2), Money::fromUnits(balanceAfter));
    // The single movement with a yes answer is the closing's; a no writes none.
    QCOMPARE(w.movements(w.box2).size(), answer ? 1 : 0);
    // The box is reported open either way: newly reopened, or still open from the first opening.
    QVERIFY(w.boxes.statusLine(w.box2).contains(QStringLiteral("باز")));
}

// A movement or an opening row counts as use and blocks deletion; a missing delete right is
// refused first.
void TstCashBoxes::deletingIsRefusedWhileTheBoxIsUsed_data() {
    QTest::addColumn<QString>("use");
    QTest::addColumn<bool>("deleteRight");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("unused box") << QString() << true << QString();
    QTest::newRow("a movement") << str("movement") << true << kInUse;
    QTest::newRow("an opening") << str("opening") << true << kInUse;
    QTest::newRow("no delete right") << QString() << false << noDeleteRightText();
}

void TstCashBoxes::deletingIsRefusedWhileTheBoxIsUsed() {
    QFETCH(QString, use);
    QFETCH(bool, deleteRight);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    CashBoxWorld w(t);
    // Even a zero-amount movement counts as use.
    if (use == str("movement"))
        w.addMovement(w.box2, str("1402/05/01"), str("10:00:00"), 0);
    if (use == str("opening"))
        QVERIFY(w.boxes.openBox(w.box2, w.ui));
    if (!deleteRight)
        w.day.session.rights = rightsWithout({Right::hazf});
    QCOMPARE(refusalOf([&] { w.boxes.deleteBox(w.box2); }), refusal);
    // A refusal leaves the box row; a deletion removes it.
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RSandoogh WHERE SID = :s"), {{str(":s"), w.box2}}), refusal.isEmpty() ? 0 : 1);
    // The shared list follows: the row is gone after a deletion and kept after a refusal.
    QCOMPARE(w.dm.QSandoogh().findRow(RowFilter::equals(str("SID"), w.box2)) >= 0, !refusal.isEmpty());
}

// Each change below fails while writing its movement and must leave nothing behind.
void TstCashBoxes::failedMoneyChangeLeavesNothing_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("deposit") << str("deposit");
    QTest::newRow("withdrawal") << str("withdrawal");
    QTest::newRow("closing") << str("closing");
}

// The box is opened first so the closing case has an open box to close.
void TstCashBoxes::failedMoneyChangeLeavesNothing() {
    QFETCH(QString, change);
    TEST_STORE(t);
    CashBoxWorld w(t);
    QVERIFY(w.boxes.openBox(w.box2, w.ui));
    // 70000 is the balance every case must still show after the failure.
    w.setBalance(w.box2, 70000);
    // The movement cannot be written: the balance, already moved in the transaction, goes back.
    w.store.exec(str("ALTER TABLE RSanTrans RENAME TO RSanTransGone"));
    bool failed = false;
    try {
        if (change == str("closing"))
            w.boxes.closeBox(w.box2, w.ui);
        else
            w.boxes.moveCash(w.box2, change == str("deposit") ? CashDirection::Deposit : CashDirection::Withdrawal,
                             Money::fromUnits(1000), str("x"));
    } catch (const StoreError&) {
        // Only StoreError is caught; any other exception ends the test.
        failed = true;
    }
    QVERIFY(failed);
    // No transaction may stay open after the failure.
    QVERIFY(!w.store.inTransaction());
    QCOMPARE(w.balance(w.box2), Money::fromUnits(70000));
    // The closing's session row is undone along with the balance.
    QCOMPARE(w.sessionRows(w.box2), QList<int>{1});
    // The renamed table still holds no rows, so no movement was written.
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RSanTransGone")), 0);
}

// The rights travel as int through the QTest column and are cast back to Right in the test.
void TstCashBoxes::commandsNeedTheirRights_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("missing");
    QTest::newRow("create without the cash-box right") << str("create") << int(Right::san);
    QTest::newRow("deposit without the cash-box right") << str("deposit") << int(Right::san);
    QTest::newRow("close without the cash-box right") << str("close") << int(Right::san);
    QTest::newRow("report without the cash-report right") << str("report") << int(Right::repsan);
    QTest::newRow("movement deletion without the cash-report right") << str("deleteMovement") << int(Right::repsan);
}

void TstCashBoxes::commandsNeedTheirRights() {
    QFETCH(QString, command);
    QFETCH(int, missing);
    TEST_STORE(t);
    CashBoxWorld w(t);
    // A movement gives the deletion a target and the report something to list.
    w.addMovement(w.box2, str("1402/05/01"), str("10:00:00"), 100);
    const int STID = w.store.scalar(str("SELECT MAX(STID) FROM RSanTrans")).toInt();
    // Only the one right under test is removed.
    w.day.session.rights = rightsWithout({Right(missing)});
    const QStringList before = w.movements(w.box2);
    const qint64 boxes = w.count(str("SELECT COUNT(*) FROM RSandoogh"));
    QCOMPARE(refusalOf([&] {
                 if (command == str("create"))
                     w.boxes.createBox(QStringLiteral("صندوق سوم"));
                 else if (command == str("deposit"))
                     w.boxes.moveCash(w.box2, CashDirection::Deposit, Money::fromUnits(10), QString());
                 else if (command == str("close"))
                     w.boxes.closeBox(w.box2, w.ui);
                 else if (command == str("report"))
                     w.boxes.listMovements({});
                 else
                     w.boxes.deleteMovement(STID);
             }),
             noCommandRightText());
    // No refused command may change box2's movements or the number of boxes.
    QCOMPARE(w.movements(w.box2), before);
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RSandoogh")), boxes);
}

// Movements: a +100 and c -30 on the base box, b +50 and d +7 on box2, so every date and box nets
// 100 - 30 + 50 + 7 = 127.
void TstCashBoxes::reportListsTheChosenMovementsWithTheirNet_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("box"); // 0: every box, 1: the first, 2: the second
    QTest::addColumn<QStringList>("rows"); // "date sharh"
    QTest::addColumn<QString>("total");    // empty: none
    QTest::newRow("every date, every box") << QString() << QString() << 0
                                           << QStringList{str("1402/05/01 a"), str("1402/05/10 b"), str("1402/05/10 c"),
                                                          str("1402/06/01 d")}
                                           << str("127");
    // a + b + c = 100 + 50 - 30 = 120; d falls after the range end.
    QTest::newRow("a range, every box") << str("1402/05/01") << str("1402/05/10") << 0
                                        << QStringList{str("1402/05/01 a"), str("1402/05/10 b"), str("1402/05/10 c")}
                                        << str("120");
    // Only the base box: 100 - 30 = 70.
    QTest::newRow("a range, one box") << str("1402/05/01") << str("1402/05/10") << 1
                                      << QStringList{str("1402/05/01 a"), str("1402/05/10 c")} << str("70");
    // Only box2 over every date: 50 + 7 = 57.
    QTest::newRow("every date, one box") << QString() << QString() << 2
                                         << QStringList{str("1402/05/10 b"), str("1402/06/01 d")} << str("57");
    // An empty result gives no total at all, not zero.
    QTest::newRow("nothing in the range") << str("1401/01/01") << str("1401/12/29") << 0 << QStringList() << QString();
    // Compared as the text it is, it sorts just after "1402/05/01".
    QTest::newRow("a quote in a date is only a value")
        << str("1402/05/01' OR '1'='1") << str("1402/06/01") << 0
        << QStringList{str("1402/05/10 b"), str("1402/05/10 c"), str("1402/06/01 d")} << str("27");
}

// Rows come back ordered by date and then by time: b (08:00) precedes c (18:00) on the same day
// although c was added first.
void TstCashBoxes::reportListsTheChosenMovementsWithTheirNet() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, box);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    TEST_STORE(t);
    CashBoxWorld w(t);
    // Movements are added out of date order so the listing order comes from the report, not from
    // insertion.
    w.addMovement(w.box, str("1402/05/10"), str("18:00:00"), -30, str("c"));
    w.addMovement(w.box, str("1402/05/01"), str("09:00:00"), 100, str("a"));
    w.addMovement(w.box2, str("1402/05/10"), str("08:00:00"), 50, str("b"));
    w.addMovement(w.box2, str("1402/06/01"), str("08:00:00"), 7, str("d"));
    MovementConditions conditions;
    // An empty start means no date condition; an end is set only together with a start.
    if (!from.isEmpty()) {
        conditions.from = from;
        conditions.to = to;
    }
    // 1 selects the base box, 2 selects box2; 0 sets no box condition.
    if (box)
        conditions.box = box == 1 ? w.box : w.box2;
    // nullopt when no movement matches.
    const std::optional<Money> net = w.boxes.listMovements(conditions);
    QCOMPARE(net ? net->toString() : QString(), total);
    DatasetModel& list = w.dm.QSanTrans();
    QStringList listed;
    for (int r = 0; r < list.rowCount(); ++r)
        listed << list.text(r, str("Tarikh")) + u' ' + list.text(r, str("Sharh"));
    QCOMPARE(listed, rows);
    // The report is read again with the same conditions: a movement added since, on the first
    // day of the range, is listed and counted.
    w.addMovement(conditions.box.value_or(w.box), from.isEmpty() ? str("1402/05/05") : from, str("23:00:00"), 1000,
                  str("e"));
    // refreshMovements reuses the last conditions; e.g. for "a range, one box", e of 1000 on the
    // base box dated 1402/05/01 gives three rows and 70 + 1000 = 1070, and for an empty range e is
    // dated 1401/01/01, giving one row and 0 + 1000.
    const std::optional<Money> again = w.boxes.refreshMovements();
    QCOMPARE(list.rowCount(), int(rows.size()) + 1);
    QCOMPARE(again, std::optional<Money>(net.value_or(Money()) + Money::fromUnits(1000)));
}

void TstCashBoxes::reportTotalIgnoresTheGridFilter() {
    TEST_STORE(t);
    CashBoxWorld w(t);
    w.addMovement(w.box, str("1402/05/01"), str("09:00:00"), 100, str("rent"));
    w.addMovement(w.box, str("1402/05/02"), str("09:00:00"), -40, str("wages"));
    // Listed net: 100 - 40 = 60.
    const std::optional<Money> listed = w.boxes.listMovements({});
    // The grid filter keeps only the rent row.
    w.dm.QSanTrans().setFilter(RowFilter::contains(str("Sharh"), str("rent")));
    QCOMPARE(w.dm.QSanTrans().rowCount(), 1);
    QCOMPARE(listed, std::optional<Money>(Money::fromUnits(60)));
    // The total is computed from the conditions, not from the filtered grid, so it stays 60.
    QCOMPARE(w.boxes.movementTotal({}), std::optional<Money>(Money::fromUnits(60)));
    // Reading again removes the search's filter.
    w.boxes.refreshMovements();
    QCOMPARE(w.dm.QSanTrans().rowCount(), 2);
}

// Deleting a movement needs the delete right as well as the cash-report right checked above.
void TstCashBoxes::deletingAMovementReversesItInItsBox() {
    TEST_STORE(t);
    CashBoxWorld w(t);
    // The deposit leaves box2 at 900 with one movement.
    w.boxes.moveCash(w.box2, CashDirection::Deposit, Money::fromUnits(900), kDepositSharh);
    const int STID = w.store.scalar(str("SELECT MAX(STID) FROM RSanTrans")).toInt();
    w.day.session.rights = rightsWithout({Right::hazf});
    // Without the delete right the movement and the 900 stay.
    QCOMPARE(refusalOf([&] { w.boxes.deleteMovement(STID); }), noDeleteRightText());
    QCOMPARE(w.balance(w.box2), Money::fromUnits(900));
    w.day.session.rights = RightSet::all();
    // With every right the deposit is reversed: the balance goes back to zero and its movement row
    // is gone.
    w.boxes.deleteMovement(STID);
    QVERIFY(w.balance(w.box2).isZero());
    QVERIFY(w.movements(w.box2).isEmpty());
}

// Runs without a widget application, since these tests open no windows.
QTEST_GUILESS_MAIN(TstCashBoxes)
#include "tst_cash_boxes.moc"
