// The slip ledger: recording and deleting slips, the change log, cash movements and expense rows
// outside slips, loading a slip back, and raw materials of the companion database.
#include "core/protected_passwords.h"
#include "core/session.h"
#include "ledger_world.h"
#include "sales/slip_entry.h"
#include "sales/slip_ledger.h"
#include "store/text_widths.h"
#include "store/transaction.h"
#include "support/refusals.h"

#include <QTest>

namespace {

// Pieces of the log texts the ledger writes, joined by the tests below in the order they appear in
// a log row. The spaces inside each piece are part of the expected text.
const QString kRemoved = QStringLiteral("حذف ");
const QString kCount = QStringLiteral(" عدد ");
const QString kOfSlip = QStringLiteral(" فیش ");
const QString kRaised = QStringLiteral("افزايش ");
const QString kLowered = QStringLiteral("کاهش ");
const QString kAmount = QStringLiteral(" مبلغ:");
const QString kBy = QStringLiteral(" به ميزان ");
const QString kSlipWord = QStringLiteral("فیش ");
// The log kinds passed to DelFish and stored in the nov column of RLogs.
const QString kDeleteNov = QStringLiteral("حذف");
const QString kChangeNov = QStringLiteral("تغيير");
// Refusal and question texts, compared exactly with Refusal::message() or with the prompts the
// scripted interaction recorded.
const QString kWrongPassword = QStringLiteral("کلمه عبور اشتباه مي باشد");
const QString kNoSuchSlip = QStringLiteral("امکان حذف فیش مورد نظر وجود ندارد");
const QString kCashOfSlip = QStringLiteral("براي تغيير دادن مبلغ نقدي مورد نظر \r\nاز طريق فیش مربوطه عمل کنيد");
const QString kDeleteCashOfSlip = QStringLiteral("براي حذف کردن مبلغ نقدي مورد نظر \r\nاز طريق فیش مربوطه عمل کنيد");
const QString kZeroAmount = QStringLiteral("مبلغ وارد شده صفر يا منفي مي باشد");
const QString kDeleteChargeOfSlip = QStringLiteral("براي حذف کردن هزينه مورد نظر \r\nاز طريق فیش مربوطه عمل کنيد");
const QString kChargeOfSlip = QStringLiteral("براي تغيير دادن هزينه مورد نظر \r\nاز طريق فیش مربوطه عمل کنيد");
const QString kZeroAmountGoOn = QStringLiteral("مبلغ وارد شده صفر يا منفي مي باشد\r\nآيا ادامه مي دهيد؟");

// Shorthands for the charge names, used both as words in planned lines and inside expected log
// texts.
QString service() { return ChargeItem::service(); }
QString delivery() { return ChargeItem::delivery(); }
QString discount() { return ChargeItem::discount(); }

// A test's menu in words: "kebab" / "pizza" / "soda" item lines, charge lines by their names.
struct PlannedLine {
    QString what;
    // Used only for item lines; linesOf builds a charge line from its name and amount alone.
    double quantity;
    qint64 amount; // price of an item line, amount of a charge line
};
using PlannedLines = QList<PlannedLine>;

// Turns a plan into working lines, in the same order, using the world's ids and names. Any word
// other than the three items becomes a charge line, and its planned quantity is dropped because
// chargeLine receives only the name and amount.
std::vector<WorkingLine> linesOf(LedgerWorld& w, const PlannedLines& planned) {
    std::vector<WorkingLine> out;
    for (const PlannedLine& l : planned) {
        if (l.what == QLatin1String("kebab"))
            out.push_back(itemLine(w.kebab, QStringLiteral("کباب"), l.quantity, l.amount));
        else if (l.what == QLatin1String("pizza"))
            out.push_back(itemLine(w.pizza, QStringLiteral("پیتزا"), l.quantity, l.amount));
        else if (l.what == QLatin1String("soda"))
            out.push_back(itemLine(w.soda, QStringLiteral("نوشابه"), l.quantity, l.amount));
        else
            out.push_back(chargeLine(l.what, l.amount));
    }
    return out;
}

// Records one slip in its own committed transaction and returns its FID. The header total is
// slipTotal of the lines and its time and date are fixed, which is what DelFish later hands back
// in the change test. The default number "7" is the one the expected change logs end with.
int recordSlip(LedgerWorld& w, SlipLedger& ledger, const std::vector<WorkingLine>& lines, bool settled,
               const QString& number = QStringLiteral("7"), int customer = 0, int table = 0) {
    Transaction tx(w.store);
    NewSlip slip = slipHeader(w, number, SlipEntry::slipTotal(lines), QStringLiteral("21:10:05"), QStringLiteral("1402/05/09"));
    slip.CustID = customer;
    slip.Delivery = QStringLiteral("رضا");
    // Tas carries the settled flag. Only a settled slip raises the box by its total, as the
    // recording test checks.
    slip.Tas = settled;
    slip.tblId = table;
    const int fid = ledger.NewFish(slip, lines);
    tx.commit();
    return fid;
}

} // namespace

Q_DECLARE_METATYPE(PlannedLines)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<bool>)

class TstSlipLedger : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordingASlipMovesCashStockAndCharges_data();
    void recordingASlipMovesCashStockAndCharges();
    void aChangeLogsOnlyTheDifferences_data();
    void aChangeLogsOnlyTheDifferences();
    void deletingASlipUndoesEverythingAndLogsEachLine();
    void deletionIsAuthorisedBeforeTheTransaction_data();
    void deletionIsAuthorisedBeforeTheTransaction();
    void deletionOutsideTheRulesIsRefused();
    void aSlipThatIsNotThereIsRefusedBeforeAnythingChanges_data();
    void aSlipThatIsNotThereIsRefusedBeforeAnythingChanges();
    void boxBalancesMoveBySignedAmounts_data();
    void boxBalancesMoveBySignedAmounts();
    void textsWithApostrophesAreStoredAsTyped();
    void aStoredSlipLoadsBackAsWorkingLines();
    void cashMovementsOutsideSlipsAreChangedAndDeleted_data();
    void cashMovementsOutsideSlipsAreChangedAndDeleted();
    void rowsOfSlipsAreChangedOnlyThroughTheirSlip();
    void expenseRowsOutsideSlipsAreChangedAndDeleted_data();
    void expenseRowsOutsideSlipsAreChangedAndDeleted();
    void aTypedDescriptionLongerThanItsColumnIsRefused_data();
    void aTypedDescriptionLongerThanItsColumnIsRefused();
    void rawMaterialsMoveOnlyWithTheSwitch_data();
    void rawMaterialsMoveOnlyWithTheSwitch();
    void twoSlipsOfADayShareOneConsumptionRow();
    void aRawMaterialMissingFromStockIsRefusedByName();
};

// Each row gives planned lines, the settled flag and the stock switch, then the row counts
// expected in RFakItm and RHazinehDaramad and how much the kebab stock must drop.
void TstSlipLedger::recordingASlipMovesCashStockAndCharges_data() {
    QTest::addColumn<PlannedLines>("lines");
    QTest::addColumn<bool>("settled");
    QTest::addColumn<bool>("checkStock");
    QTest::addColumn<int>("itemRows");
    QTest::addColumn<int>("chargeRows");
    QTest::addColumn<double>("kebabSold");
    QTest::newRow("items, settled") << PlannedLines{{"kebab", 2, 120000}, {"soda", 3, 15000}} << true << true << 2 << 0 << 2.0;
    QTest::newRow("items, unsettled") << PlannedLines{{"kebab", 2, 120000}} << false << true << 1 << 0 << 2.0;
    // With stock counting off, the kebab stock does not move at all.
    QTest::newRow("stock counting off") << PlannedLines{{"kebab", 2, 120000}} << true << false << 1 << 0 << 0.0;
    QTest::newRow("fractional quantity") << PlannedLines{{"kebab", 1.5, 120000}} << true << true << 1 << 0 << 1.5;
    // Two lines of the same item give two item rows and a stock drop of 1 + 2 = 3.
    QTest::newRow("one item on two lines") << PlannedLines{{"kebab", 1, 120000}, {"kebab", 2, 110000}} << true << true << 2 << 0 << 3.0;
    QTest::newRow("only charge lines") << PlannedLines{{service(), 1, 5000}, {delivery(), 1, 3000}} << true << true << 0 << 2 << 0.0;
    // The total is 120000 + 12000 − 20000 = 112000. The kebab gets an item row, and the service
    // and discount get one charge row each.
    QTest::newRow("discount subtracts")
        << PlannedLines{{"kebab", 1, 120000}, {service(), 1, 12000}, {discount(), 1, 20000}} << true << true << 1 << 2 << 1.0;
}

void TstSlipLedger::recordingASlipMovesCashStockAndCharges() {
    QFETCH(PlannedLines, lines);
    QFETCH(bool, settled);
    QFETCH(bool, checkStock);
    QFETCH(int, itemRows);
    QFETCH(int, chargeRows);
    QFETCH(double, kebabSold);
    TEST_STORE(t);
    LedgerWorld w(t);
    // The last argument holds the stock switch and the raw material switch. The companion store is
    // null here and raw materials are off.
    SlipLedger ledger(w.store, nullptr, w.day.session, w.ui, w.ini, {checkStock, false});
    const std::vector<WorkingLine> working = linesOf(w, lines);
    const Money total = SlipEntry::slipTotal(working);
    const Money before = w.balance(w.box);
    const double stockBefore = w.stock(w.kebab);

    const int fid = recordSlip(w, ledger, working, settled);

    // Item lines go to RFakItm and charge lines to RHazinehDaramad, both keyed by the slip's FID.
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RFakItm WHERE FID = :f"), {{":f", fid}}), itemRows);
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RHazinehDaramad WHERE fid = :f"), {{":f", fid}}), chargeRows);
    QVERIFY(w.slipIsConsistent(fid, settled));
    // A settled slip raises the box by its total; an unsettled one leaves the box as it was.
    QCOMPARE(w.balance(w.box), settled ? before + total : before);
    QCOMPARE(w.stock(w.kebab), stockBefore - kebabSold);
    // Service, delivery and tax are stored negative and the discount positive.
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RHazinehDaramad WHERE fid = :f AND "
                                    "((HDName = :d1 AND mablagh <= 0) OR (HDName <> :d2 AND mablagh >= 0))"),
                     {{":f", fid}, {":d1", discount()}, {":d2", discount()}}),
             0);
    // The slip's cash row records the session user in karbar.
    QCOMPARE(w.store.scalar(QStringLiteral("SELECT karbar FROM RSanTrans WHERE fid = :f"), {{":f", fid}}).toString(),
             w.day.session.userName);
}

// Each row records a slip from "before", replaces it with "after" through DelFish followed by
// NewFish, and expects exactly the listed log texts.
void TstSlipLedger::aChangeLogsOnlyTheDifferences_data() {
    QTest::addColumn<PlannedLines>("before");
    QTest::addColumn<PlannedLines>("after");
    QTest::addColumn<QStringList>("logged");
    // The tail of an item log: count word, item name, slip word and the number 7 that recordSlip
    // uses by default. The changed quantity goes in front of it.
    const QString kebab = kCount + QStringLiteral("کباب") + kOfSlip + QStringLiteral("7");
    const QString soda = kCount + QStringLiteral("نوشابه") + kOfSlip + QStringLiteral("7");
    const QString srv = service() + QLatin1Char(' ') + kSlipWord + QStringLiteral("7");
    const QString dsc = discount() + QLatin1Char(' ') + kSlipWord + QStringLiteral("7");
    // Going from 3 to 2 logs a lowering of 1, from 2 to 3 a raise of 1, and from 1.5 to 1 a
    // lowering written as 0.5.
    QTest::newRow("quantity lowered") << PlannedLines{{"kebab", 3, 120000}} << PlannedLines{{"kebab", 2, 120000}}
                                      << QStringList{kLowered + "1" + kebab};
    QTest::newRow("quantity raised") << PlannedLines{{"kebab", 2, 120000}} << PlannedLines{{"kebab", 3, 120000}}
                                     << QStringList{kRaised + "1" + kebab};
    QTest::newRow("fraction lowered") << PlannedLines{{"kebab", 1.5, 120000}} << PlannedLines{{"kebab", 1, 120000}}
                                      << QStringList{kLowered + "0.5" + kebab};
    // A line that appears only in the new version is not logged.
    QTest::newRow("new item line") << PlannedLines{{"kebab", 2, 120000}}
                                   << PlannedLines{{"kebab", 2, 120000}, {"soda", 1, 15000}} << QStringList{};
    // The removed soda line is logged with its full old quantity of 4.
    QTest::newRow("item line removed") << PlannedLines{{"kebab", 2, 120000}, {"soda", 4, 15000}}
                                       << PlannedLines{{"kebab", 2, 120000}} << QStringList{kRemoved + "4" + soda};
    // Charge changes log the difference: service from 5000 to 3000 is lowered by 2000, and
    // discount from 1000 to 1500 is raised by 500. A removed charge is logged with its whole old
    // amount of 5000.
    QTest::newRow("charge lowered") << PlannedLines{{"kebab", 1, 120000}, {service(), 1, 5000}}
                                    << PlannedLines{{"kebab", 1, 120000}, {service(), 1, 3000}}
                                    << QStringList{kLowered + srv + kBy + "2000"};
    QTest::newRow("discount raised") << PlannedLines{{"kebab", 1, 120000}, {discount(), 1, 1000}}
                                     << PlannedLines{{"kebab", 1, 120000}, {discount(), 1, 1500}}
                                     << QStringList{kRaised + dsc + kBy + "500"};
    QTest::newRow("charge removed") << PlannedLines{{"kebab", 1, 120000}, {service(), 1, 5000}}
                                    << PlannedLines{{"kebab", 1, 120000}} << QStringList{kRemoved + srv + kAmount + "5000"};
    QTest::newRow("nothing changed") << PlannedLines{{"kebab", 1, 120000}, {discount(), 1, 1000}}
                                     << PlannedLines{{"kebab", 1, 120000}, {discount(), 1, 1000}} << QStringList{};
}

void TstSlipLedger::aChangeLogsOnlyTheDifferences() {
    QFETCH(PlannedLines, before);
    QFETCH(PlannedLines, after);
    QFETCH(QStringList, logged);
    TEST_STORE(t);
    LedgerWorld w(t);
    SlipLedger ledger(w.store, nullptr, w.day.session, w.ui, w.ini, {true, false});
    const int old = recordSlip(w, ledger, linesOf(w, before), true);
    const double stockBefore = w.stock(w.kebab);
    const Money balanceBefore = w.balance(w.box);
    const std::vector<WorkingLine> now = linesOf(w, after);

    // Authorisation is obtained before the transaction opens; authoriseDelete inside an open
    // transaction throws StoreError, as deletionOutsideTheRulesIsRefused shows.
    const DeleteAuthorisation granted = ledger.authoriseDelete(DeleteExemption::None);
    Transaction tx(w.store);
    // Passing the new lines with kChangeNov makes DelFish log only the differences against them.
    // The number, time and date it returns are reused, so the new slip keeps them.
    const DeletedSlip gone = ledger.DelFish(granted, old, kChangeNov, false, &now);
    const NewSlip slip = slipHeader(w, gone.FNum, SlipEntry::slipTotal(now), gone.saat, gone.tarikh);
    const int fid = ledger.NewFish(slip, now);
    tx.commit();

    QCOMPARE(w.logs(), logged);
    // Every log row of a change carries kChangeNov as its kind.
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RLogs WHERE nov <> :n"), {{":n", kChangeNov}}), 0);
    QCOMPARE(gone.tarikh, QStringLiteral("1402/05/09"));
    QCOMPARE(gone.saat, QStringLiteral("21:10:05"));
    // Nothing of the old version is left, and the balance and stock show only the new one.
    for (const char* table : {"RFakItm", "RHazinehDaramad", "RSanTrans", "RFaktors"})
        QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fid = :f").arg(QLatin1String(table)), {{":f", old}}), 0);
    QVERIFY(w.slipIsConsistent(fid, true));
    const std::vector<WorkingLine> was = linesOf(w, before);
    // The box moves by the difference of the two totals. For example, lowering kebab from 3 to 2
    // goes from 360000 to 240000 and takes 120000 out.
    QCOMPARE(w.balance(w.box), balanceBefore - SlipEntry::slipTotal(was) + SlipEntry::slipTotal(now));
    double kebabBefore = 0, kebabAfter = 0;
    for (const WorkingLine& l : was)
        kebabBefore += l.kid == w.kebab ? l.tedad : 0;
    for (const WorkingLine& l : now)
        kebabAfter += l.kid == w.kebab ? l.tedad : 0;
    // The kebab stock gets back what the old slip took and loses what the new one takes, each
    // summed over all kebab lines.
    QCOMPARE(w.stock(w.kebab), stockBefore + kebabBefore - kebabAfter);
}

void TstSlipLedger::deletingASlipUndoesEverythingAndLogsEachLine() {
    TEST_STORE(t);
    LedgerWorld w(t);
    SlipLedger ledger(w.store, nullptr, w.day.session, w.ui, w.ini, {true, false});
    const Money balance = w.balance(w.box);
    const double kebab = w.stock(w.kebab), soda = w.stock(w.soda);
    // Slip 12 for a customer: kebab 2, soda 1, service 9000, discount 4000.
    const int fid = recordSlip(w, ledger,
                               linesOf(w, {{"kebab", 2, 120000}, {"soda", 1, 15000}, {service(), 1, 9000},
                                           {discount(), 1, 4000}}),
                               true, QStringLiteral("12"), w.customer);

    const DeleteAuthorisation granted = ledger.authoriseDelete(DeleteExemption::None);
    Transaction tx(w.store);
    // With kDeleteNov and no new lines, every line is logged as removed with its full quantity or
    // amount.
    ledger.DelFish(granted, fid, kDeleteNov, true);
    tx.commit();

    // The box balance and both stocks return to their values from before the slip.
    QCOMPARE(w.balance(w.box), balance);
    QCOMPARE(w.stock(w.kebab), kebab);
    QCOMPARE(w.stock(w.soda), soda);
    for (const char* table : {"RFakItm", "RHazinehDaramad", "RSanTrans", "RFaktors"})
        QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fid = :f").arg(QLatin1String(table)), {{":f", fid}}), 0);
    const QString of12 = kOfSlip + QStringLiteral("12");
    // One log row per line, in slip order. Items read quantity, count word, name and slip; charges
    // read name, slip word and number, then the amount.
    QCOMPARE(w.logs(), (QStringList{kRemoved + "2" + kCount + QStringLiteral("کباب") + of12,
                                    kRemoved + "1" + kCount + QStringLiteral("نوشابه") + of12,
                                    kRemoved + service() + " " + kSlipWord + "12" + kAmount + "9000",
                                    kRemoved + discount() + " " + kSlipWord + "12" + kAmount + "4000"}));
    // All four rows carry kDeleteNov, the session user and the working date.
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RLogs WHERE nov = :n AND Karbar = :k AND tarikh = :d"),
                     {{":n", kDeleteNov}, {":k", w.day.session.userName}, {":d", workingDate()}}),
             4);
}

// Each row sets a delete password (or none), the answer to its prompt, the hazf right, archive
// viewing and an exemption, and expects either a refusal text or a grant.
void TstSlipLedger::deletionIsAuthorisedBeforeTheTransaction_data() {
    QTest::addColumn<QString>("password");       // empty: none set
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<bool>("deleteRight");
    QTest::addColumn<bool>("archive");
    QTest::addColumn<int>("exemption");
    QTest::addColumn<QString>("refusal");        // empty: granted
    using A = std::optional<QString>;
    const int none = int(DeleteExemption::None), table = int(DeleteExemption::TableSlipChange);
    // With a password set, a cancelled, empty or wrong answer is refused with kWrongPassword.
    QTest::newRow("password cancelled") << "1234" << A() << true << false << none << kWrongPassword;
    QTest::newRow("password empty") << "1234" << A(QString()) << true << false << none << kWrongPassword;
    QTest::newRow("password wrong") << "1234" << A("4321") << true << false << none << kWrongPassword;
    // The right password grants without the hazf right, and its Persian-digit form counts as the
    // same password.
    QTest::newRow("password right, no right needed") << "1234" << A("1234") << false << false << none << QString();
    QTest::newRow("password in persian digits") << "1234" << A(QStringLiteral("۱۲۳۴")) << false << false << none << QString();
    // Without a password, the hazf right decides.
    QTest::newRow("no password, right") << "" << A() << true << false << none << QString();
    QTest::newRow("no password, no right") << "" << A() << false << false << none << noDeleteRightText();
    // The exemption for changing a table slip lets the deletion through without the right.
    QTest::newRow("no right, change of a table slip") << "" << A() << false << false << table << QString();
    // Archive viewing refuses despite both the right and the exemption, and nothing is shown.
    QTest::newRow("archive viewing") << "" << A() << true << true << table << noDeleteRightText();
}

void TstSlipLedger::deletionIsAuthorisedBeforeTheTransaction() {
    QFETCH(QString, password);
    QFETCH(std::optional<QString>, answer);
    QFETCH(bool, deleteRight);
    QFETCH(bool, archive);
    QFETCH(int, exemption);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    LedgerWorld w(t);
    // The password is written into the ini only when the row has one; an empty column means none
    // is stored.
    if (!password.isEmpty())
        storeProtectedPassword(w.ini, ProtectedPassword::Delete, password);
    w.day.session.rights.set(Right::hazf, deleteRight);
    w.day.session.archiveViewing = archive;
    // The row's answer is queued for the password prompt. A nullopt stands for cancel.
    w.ui.texts.push_back(answer);
    SlipLedger ledger(w.store, nullptr, w.day.session, w.ui, w.ini, {true, false});
    const int fid = recordSlip(w, ledger, linesOf(w, {{"kebab", 1, 120000}}), true);

    try {
        const DeleteAuthorisation granted = ledger.authoriseDelete(DeleteExemption(exemption));
        QVERIFY2(refusal.isEmpty(), "the deletion was authorised");
        Transaction tx(w.store);
        ledger.DelFish(granted, fid, kDeleteNov, true);
        tx.commit();
        // Once the grant is used, the world's only slip is gone.
        QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RFaktors")), 0);
    } catch (const Refusal& r) {
        QCOMPARE(r.message(), refusal);
        // A refusal leaves the slip in RFaktors.
        QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RFaktors")), 1);
    }
    // The password, when there is one, is the only thing asked.
    QCOMPARE(w.ui.shown.size(), password.isEmpty() || archive ? 0 : 1);
}

void TstSlipLedger::deletionOutsideTheRulesIsRefused() {
    TEST_STORE(t);
    LedgerWorld w(t);
    SlipLedger ledger(w.store, nullptr, w.day.session, w.ui, w.ini, {true, false});
    const int fid = recordSlip(w, ledger, linesOf(w, {{"kebab", 1, 120000}}), true);
    // No password box while the transaction holds its locks.
    {
        Transaction tx(w.store);
        QVERIFY_THROWS_EXCEPTION(StoreError, ledger.authoriseDelete(DeleteExemption::None));
    }
    // No deletion without the authorisation step, and none outside a transaction.
    {
        Transaction tx(w.store);
        QVERIFY_THROWS_EXCEPTION(ProgramError, ledger.DelFish(DeleteAuthorisation(), fid, kDeleteNov, true));
    }
    const DeleteAuthorisation granted = ledger.authoriseDelete(DeleteExemption::None);
    // Outside any transaction, DelFish throws StoreError even with a valid grant.
    QVERIFY_THROWS_EXCEPTION(StoreError, ledger.DelFish(granted, fid, kDeleteNov, true));
    // After the refused authorisation, the deletion without a grant and the deletion outside a
    // transaction, the slip row is still there.
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RFaktors WHERE FID = :f"), {{":f", fid}}), 1);
}

// The rows cover a code of 0, a negative code, and a real slip deleted meanwhile through a second
// connection.
void TstSlipLedger::aSlipThatIsNotThereIsRefusedBeforeAnythingChanges_data() {
    QTest::addColumn<QString>("which");
    QTest::newRow("code 0") << "zero";
    QTest::newRow("negative code") << "negative";
    QTest::newRow("deleted by another workstation") << "other";
}

void TstSlipLedger::aSlipThatIsNotThereIsRefusedBeforeAnythingChanges() {
    QFETCH(QString, which);
    TEST_STORE(t);
    LedgerWorld w(t);
    SlipLedger ledger(w.store, nullptr, w.day.session, w.ui, w.ini, {true, false});
    const Money balance = w.balance(w.box);
    const double stock = w.stock(w.kebab);
    const int fid = recordSlip(w, ledger, linesOf(w, {{"kebab", 2, 120000}}), true);
    // The grant is taken before any transaction and before the other workstation acts, so the
    // later refusal can come only from the slip being missing.
    const DeleteAuthorisation granted = ledger.authoriseDelete(DeleteExemption::None);
    int target = which == QLatin1String("zero") ? 0 : which == QLatin1String("negative") ? -3 : fid;
    if (which == QLatin1String("other")) {
        // A second connection, with its own scripted interaction and ledger on the same session
        // and ini, plays another workstation. Its deletion is committed before this ledger tries.
        auto other = secondConnection(t);
        ScriptedInteraction ui;
        SlipLedger theirs(*other, nullptr, w.day.session, ui, w.ini, {true, false});
        const DeleteAuthorisation mine = theirs.authoriseDelete(DeleteExemption::None);
        Transaction tx(*other);
        theirs.DelFish(mine, fid, kDeleteNov, true);
        tx.commit();
    }
    // The footprint is taken after the other workstation's deletion, so it must be equal after the
    // refused call.
    const QList<qint64> footprint = w.footprint();
    const double stockNow = w.stock(w.kebab);
    try {
        Transaction tx(w.store);
        ledger.DelFish(granted, target, kChangeNov, false);
        QFAIL("a missing slip was deleted");
    } catch (const Refusal& r) {
        QCOMPARE(r.message(), kNoSuchSlip);
    }
    QCOMPARE(w.footprint(), footprint);
    QCOMPARE(w.stock(w.kebab), stockNow);
    if (which == QLatin1String("other")) {
        // Reversed once, by the workstation that deleted it.
        QCOMPARE(w.balance(w.box), balance);
        QCOMPARE(w.stock(w.kebab), stock);
    }
}

// Columns: the box balance before, the signed change, and the balance after.
void TstSlipLedger::boxBalancesMoveBySignedAmounts_data() {
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("delta");
    QTest::addColumn<qint64>("end");
    QTest::newRow("deposit") << 0LL << 100000LL << 100000LL;
    QTest::newRow("withdrawal") << 50000LL << -20000LL << 30000LL;
    // A withdrawal may take the box below zero: 5000 − 8000 = −3000.
    QTest::newRow("withdrawal below zero") << 5000LL << -8000LL << -3000LL;
    // With a start of −3000 and a delta of 3000, the amount passed is −units(−3000) = units(3000),
    // giving 0.
    QTest::newRow("closing a box in debt takes out a negative amount") << -3000LL << 3000LL << 0LL;
    QTest::newRow("fraction of a unit") << 0LL << -1LL << -1LL;
}

void TstSlipLedger::boxBalancesMoveBySignedAmounts() {
    QFETCH(qint64, start);
    QFETCH(qint64, delta);
    QFETCH(qint64, end);
    TEST_STORE(t);
    LedgerWorld w(t);
    SlipLedger ledger(w.store, nullptr, w.day.session, w.ui, w.ini, {true, false});
    // The UPDATE has no WHERE, so every box starts at the row's start balance, and box2 is checked
    // against that value.
    w.store.exec(QStringLiteral("UPDATE RSandoogh SET SMoojodi = :m"), {{":m", units(start)}});
    {
        Transaction tx(w.store);
        // "Out" with the amount negated, as closing a box does: minus a negative balance.
        ledger.UpdateSandoogh(w.box, -units(-delta), QStringLiteral("بستن صندوق"), 0, 0, workingDate(),
                              QStringLiteral("10:00:00"), true);
        tx.commit();
    }
    QCOMPARE(w.balance(w.box), units(end));
    QCOMPARE(w.balance(w.box2), units(start)); // only the named box moves
    // The cash row stores the signed delta exactly as Money::stored() gives it.
    QCOMPARE(w.count(QStringLiteral("SELECT mablagh FROM RSanTrans WHERE sid = :s"), {{":s", w.box}}), units(delta).stored());
    // A single cash row exists, so the call added exactly one.
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RSanTrans")), 1);
}

void TstSlipLedger::textsWithApostrophesAreStoredAsTyped() {
    TEST_STORE(t);
    LedgerWorld w(t);
    // A user name containing an apostrophe, checked back later in the cash row's karbar.
    w.day.session.userName = QStringLiteral("O'Hara");
    SlipLedger ledger(w.store, nullptr, w.day.session, w.ui, w.ini, {true, false});
    Transaction tx(w.store);
    // A slip number containing an apostrophe; this slipHeader call passes no date.
    NewSlip slip = slipHeader(w, QStringLiteral("A'1"), units(5000), QStringLiteral("10:00:00"));
    // A delivery text with quotes and SQL-like text must come back character for character.
    slip.Delivery = QStringLiteral("Ali's bike'; DROP TABLE RFaktors; --");
    const int fid = ledger.NewFish(slip, {chargeLine(service(), 5000)});
    tx.commit();
    QCOMPARE(w.store.scalar(QStringLiteral("SELECT Delivery FROM RFaktors WHERE FID = :f"), {{":f", fid}}).toString(), slip.Delivery);
    QCOMPARE(w.store.scalar(QStringLiteral("SELECT FNum FROM RFaktors WHERE FID = :f"), {{":f", fid}}).toString(), slip.FNum);
    // The charge row's description is the slip word plus the slip number, apostrophe included.
    QCOMPARE(w.store.scalar(QStringLiteral("SELECT sharh FROM RHazinehDaramad WHERE fid = :f"), {{":f", fid}}).toString(),
             kSlipWord + slip.FNum);
    QCOMPARE(w.store.scalar(QStringLiteral("SELECT karbar FROM RSanTrans WHERE fid = :f"), {{":f", fid}}).toString(),
             QStringLiteral("O'Hara"));
}

void TstSlipLedger::aStoredSlipLoadsBackAsWorkingLines() {
    TEST_STORE(t);
    LedgerWorld w(t);
    SlipLedger ledger(w.store, nullptr, w.day.session, w.ui, w.ini, {true, false});
    const std::vector<WorkingLine> lines =
        linesOf(w, {{"kebab", 2, 120000}, {"soda", 1.5, 15000}, {service(), 1, 9000}, {discount(), 1, 4000}});
    // An unsettled slip A5 for the customer on table2, including a fractional soda quantity.
    const int fid = recordSlip(w, ledger, lines, false, QStringLiteral("A5"), w.customer, w.table2);

    WorkingLines cl(QStringLiteral("clfakitm")), old(QStringLiteral("oldCLFakItm"));
    // A stray pizza line stands for what the screen held before. viewfish must replace it, so cl
    // ends up holding exactly the slip's lines.
    cl.append(itemLine(w.pizza, QStringLiteral("پیتزا"), 9, 1)); // whatever was on screen goes
    // viewfish fills both cl and old with the stored lines in recorded order and returns the
    // header fields.
    const LoadedSlip slip = ledger.viewfish(fid, cl, old);
    QCOMPARE(slip.FNum, QStringLiteral("A5"));
    QCOMPARE(slip.CID, w.customer);
    QCOMPARE(slip.Delivery, QStringLiteral("رضا"));
    QCOMPARE(slip.tblId, w.table2);
    QCOMPARE(slip.tblName, QStringLiteral("02"));
    // 240000 + 1.5×15000 + 9000 − 4000 = 267500.
    QCOMPARE(slip.total, SlipEntry::slipTotal(lines));
    QCOMPARE(int(cl.allLines().size()), int(lines.size()));
    QCOMPARE(int(old.allLines().size()), int(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
        QCOMPARE(cl.allLines()[i].kid, lines[i].kid);
        QCOMPARE(cl.allLines()[i].esm, lines[i].esm);
        QCOMPARE(cl.allLines()[i].tedad, lines[i].tedad);
        QCOMPARE(cl.allLines()[i].ghymat, lines[i].ghymat); // the discount's price positive again
        QCOMPARE(old.allLines()[i].ghymat, lines[i].ghymat);
    }
    // A code 100 past the recorded slip holds no slip in this world, and loadSlip refuses it.
    QVERIFY_THROWS_EXCEPTION(Refusal, ledger.loadSlip(fid + 100));
}

// Columns: the signed stored movement, the dialog's answer, whether the row must change, the label
// the dialog must receive, and the log text with %1 for the box.
void TstSlipLedger::cashMovementsOutsideSlipsAreChangedAndDeleted_data() {
    QTest::addColumn<qint64>("stored");        // the movement as stored
    QTest::addColumn<std::optional<qint64>>("entered"); // the dialog's answer; nothing: cancel
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("log");          // empty: nothing logged
    using E = std::optional<qint64>;
    const QString receiptLabel = QStringLiteral("مبلغ دريافتي مورد نظر را وارد كنيد");
    const QString paymentLabel = QStringLiteral("مبلغ پرداختي مورد نظر را وارد كنيد");
    // The log holds the old amount without its sign and the old description, not the new ones.
    QTest::newRow("receipt raised") << 50000LL << E(70000) << true << receiptLabel
                                    << QStringLiteral("کد صندوق:%1مبلغ:دريافت50000شرح:اجاره");
    // A stored −20000 is a payment: it gets the payment label, and the new 25000 is stored
    // negative again.
    QTest::newRow("payment changed") << -20000LL << E(25000) << true << paymentLabel
                                     << QStringLiteral("کد صندوق:%1مبلغ:پرداخت20000شرح:اجاره");
    QTest::newRow("cancelled") << 50000LL << E() << false << receiptLabel << QString();
    // An answer of 0 is refused with kZeroAmount and leaves the row as it was; cancelling shows
    // nothing.
    QTest::newRow("zero amount") << 50000LL << E(0) << false << receiptLabel << QString();
}

namespace {
// A test double for the amount dialog. It keeps the last request, counts calls and returns the
// scripted answer, where nullopt means the user cancelled.
class ScriptedAmountDialog final : public AmountDialog {
public:
    std::optional<AmountAnswer> answer;
    AmountRequest asked;
    int calls = 0;
    std::optional<AmountAnswer> askAmount(const AmountRequest& request) override {
        ++calls;
        asked = request;
        return answer;
    }
};
} // namespace

void TstSlipLedger::cashMovementsOutsideSlipsAreChangedAndDeleted() {
    QFETCH(qint64, stored);
    QFETCH(std::optional<qint64>, entered);
    QFETCH(bool, changed);
    QFETCH(QString, label);
    QFETCH(QString, log);
    TEST_STORE(t);
    LedgerWorld w(t);
    SlipLedger ledger(w.store, nullptr, w.day.session, w.ui, w.ini, {true, false});
    int stid = 0;
    {
        Transaction tx(w.store);
        ledger.UpdateSandoogh(w.box, units(stored), QStringLiteral("اجاره"), w.customer, 0, QStringLiteral("1402/05/01"),
                              QStringLiteral("09:00:00"), true);
        tx.commit();
        // The movement just added has the highest STID.
        stid = w.count(QStringLiteral("SELECT MAX(STID) FROM RSanTrans"));
    }
    ScriptedAmountDialog dialog;
    if (entered)
        dialog.answer = AmountAnswer{w.box2, QStringLiteral("اجاره تیر"), units(*entered)};
    // viewnaghd reports whether the row was changed.
    QCOMPARE(ledger.viewnaghd(stid, w.customer, dialog), changed);
    QCOMPARE(dialog.asked.label, label);
    // The dialog must open with the box shown, preset to the movement's box, and with the stored
    // amount made positive.
    QVERIFY(dialog.asked.showCashBox);
    QCOMPARE(dialog.asked.cashBox, w.box);
    QCOMPARE(dialog.asked.amount, units(stored < 0 ? -stored : stored));
    if (!changed) {
        // Left unchanged, the box still holds only the stored movement on top of its zero start.
        QCOMPARE(w.balance(w.box), units(stored));
        QCOMPARE(w.ui.shown, entered ? QStringList{kZeroAmount} : QStringList{});
        return;
    }
    // The stored sign is kept, so a payment changed to 25000 is written as −25000.
    const Money signedAmount = stored < 0 ? -units(*entered) : units(*entered);
    // The amount leaves the old box entirely, bringing it back to zero, and lands in box2.
    QCOMPARE(w.balance(w.box), Money());
    QCOMPARE(w.balance(w.box2), signedAmount);
    QCOMPARE(w.logs(), QStringList{log.arg(w.box)});
    // There is still exactly one cash row, now in box2 with the old date, time and customer and
    // the new description.
    QSqlQuery q = w.store.exec(QStringLiteral("SELECT sid, mablagh, tarikh, saat, sharh, cid FROM RSanTrans"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), w.box2);
    QCOMPARE(q.value(1).toLongLong(), signedAmount.stored());
    QCOMPARE(q.value(2).toString(), QStringLiteral("1402/05/01")); // keeps the old date and time
    QCOMPARE(q.value(3).toString(), QStringLiteral("09:00:00"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("اجاره تیر"));
    QCOMPARE(q.value(5).toInt(), w.customer);
    QVERIFY(!q.next());
}

// The rows try a description exactly 100 long and one 101 long, each on a cash movement and on an
// expense row.
void TstSlipLedger::aTypedDescriptionLongerThanItsColumnIsRefused_data() {
    QTest::addColumn<bool>("cash"); // a cash movement; otherwise an expense row
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("refusal"); // empty: changed
    const QString tooLong = TextWidths::tooLongText(QStringLiteral("شرح"), 100);
    QTest::newRow("cash movement, description at its width") << true << 100 << QString();
    QTest::newRow("cash movement, description one over") << true << 101 << tooLong;
    QTest::newRow("expense, description at its width") << false << 100 << QString();
    QTest::newRow("expense, description one over") << false << 101 << tooLong;
}

void TstSlipLedger::aTypedDescriptionLongerThanItsColumnIsRefused() {
    QFETCH(bool, cash);
    QFETCH(int, length);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    LedgerWorld w(t);
    SlipLedger ledger(w.store, nullptr, w.day.session, w.ui, w.ini, {true, false});
    {
        Transaction tx(w.store);
        if (cash)
            ledger.UpdateSandoogh(w.box, units(50000), QStringLiteral("اجاره"), w.customer, 0, QStringLiteral("1402/05/01"),
                                  QStringLiteral("09:00:00"), true);
        else
            ledger.insertHazDar(w.customer, 0, discount(), QStringLiteral("1402/05/02"), QStringLiteral("11:00:00"),
                                QStringLiteral("خوش حسابی"), units(6000), w.day.session.userName);
        tx.commit();
    }
    const QString table = cash ? QStringLiteral("RSanTrans") : QStringLiteral("RHazinehDaramad");
    // The row just inserted has the highest key, STID or HDID depending on the table.
    const int key = w.count(QStringLiteral("SELECT MAX(%1) FROM %2").arg(cash ? QStringLiteral("STID") : QStringLiteral("HDID"), table));
    // A text made of `length` copies of one character.
    const QString typed(length, QChar(0x0634));
    ScriptedAmountDialog dialog;
    dialog.answer = AmountAnswer{w.box, typed, units(7000)};
    const QList<qint64> footprint = w.footprint();
    bool changed = false;
    // refusalOf runs the call and returns the refusal's message, empty when nothing is thrown.
    // changed is set only if the call returns.
    const QString message = refusalOf([&] {
        changed = cash ? ledger.viewnaghd(key, w.customer, dialog) : ledger.viewHazineh(key, w.customer, dialog);
    });
    QCOMPARE(message, refusal);
    QCOMPARE(changed, refusal.isEmpty());
    if (refusal.isEmpty()) {
        QCOMPARE(w.store.scalar(QStringLiteral("SELECT sharh FROM %1").arg(table)).toString(), typed);
    } else {
        // When refused, no table changes and the old description stays.
        QCOMPARE(w.footprint(), footprint);
        QCOMPARE(w.store.scalar(QStringLiteral("SELECT sharh FROM %1").arg(table)).toString(),
                 cash ? QStringLiteral("اجاره") : QStringLiteral("خوش حسابی"));
    }
}

void TstSlipLedger::rowsOfSlipsAreChangedOnlyThroughTheirSlip() {
    TEST_STORE(t);
    LedgerWorld w(t);
    SlipLedger ledger(w.store, nullptr, w.day.session, w.ui, w.ini, {true, false});
    // A settled slip with a kebab line and a service line gives one cash row and one charge row,
    // both tied to its FID.
    const int fid = recordSlip(w, ledger, linesOf(w, {{"kebab", 1, 120000}, {service(), 1, 5000}}), true);
    const int stid = w.count(QStringLiteral("SELECT STID FROM RSanTrans WHERE fid = :f"), {{":f", fid}});
    const int hdid = w.count(QStringLiteral("SELECT HDID FROM RHazinehDaramad WHERE fid = :f"), {{":f", fid}});
    ScriptedAmountDialog dialog;
    dialog.answer = AmountAnswer{w.box, QString(), units(1)};
    const QList<qint64> footprint = w.footprint();
    struct Case { std::function<void()> run; QString text; };
    // Every attempt to change or delete either row on its own must be refused with its own text.
    // The deletions run inside a transaction.
    const std::vector<Case> cases{
        {[&] { ledger.viewnaghd(stid, 0, dialog); }, kCashOfSlip},
        {[&] { Transaction tx(w.store); ledger.delnaghd(stid, kDeleteNov); }, kDeleteCashOfSlip},
        {[&] { ledger.viewHazineh(hdid, 0, dialog); }, kChargeOfSlip},
        {[&] { Transaction tx(w.store); ledger.delhazineh(hdid, kDeleteNov); }, kDeleteChargeOfSlip},
    };
    for (const Case& c : cases) {
        try {
            c.run();
            QFAIL("a row of a slip was changed on its own");
        } catch (const Refusal& r) {
            QCOMPARE(r.message(), c.text);
        }
    }
    // The dialog is never opened: each refusal comes before any question.
    QCOMPARE(dialog.calls, 0);
    QCOMPARE(w.footprint(), footprint);
    // Without the delete right nothing outside slips is deleted either.
    w.day.session.rights.set(Right::hazf, false);
    Transaction tx(w.store);
    QVERIFY_THROWS_EXCEPTION(Refusal, ledger.delnaghd(stid, kDeleteNov));
}

// Columns: the amount typed, the answer to the zero question if one is asked, and whether the row
// must change.
void TstSlipLedger::expenseRowsOutsideSlipsAreChangedAndDeleted_data() {
    QTest::addColumn<qint64>("entered");
    QTest::addColumn<std::optional<bool>>("goOn"); // the answer to the zero question; nothing: not asked
    QTest::addColumn<bool>("changed");
    QTest::newRow("new amount") << 8000LL << std::optional<bool>() << true;
    QTest::newRow("zero, go on") << 0LL << std::optional<bool>(true) << true;
    QTest::newRow("zero, stop") << 0LL << std::optional<bool>(false) << false;
}

void TstSlipLedger::expenseRowsOutsideSlipsAreChangedAndDeleted() {
    QFETCH(qint64, entered);
    QFETCH(std::optional<bool>, goOn);
    QFETCH(bool, changed);
    TEST_STORE(t);
    LedgerWorld w(t);
    SlipLedger ledger(w.store, nullptr, w.day.session, w.ui, w.ini, {true, false});
    {
        Transaction tx(w.store);
        // An expense row outside any slip, stored as −6000 under the discount name.
        ledger.insertHazDar(w.customer, 0, discount(), QStringLiteral("1402/05/02"), QStringLiteral("11:00:00"),
                            QStringLiteral("خوش حسابی"), units(-6000), w.day.session.userName);
        tx.commit();
    }
    const int hdid = w.count(QStringLiteral("SELECT MAX(HDID) FROM RHazinehDaramad"));
    ScriptedAmountDialog dialog;
    // The answer carries box 0, since for expenses the dialog is opened without a box.
    dialog.answer = AmountAnswer{0, QStringLiteral("تخفیف ویژه"), units(entered)};
    // Only the zero rows queue a yes or no, because only a zero amount asks.
    if (goOn)
        w.ui.answers.push_back(*goOn);
    QCOMPARE(ledger.viewHazineh(hdid, w.customer, dialog), changed);
    QCOMPARE(dialog.asked.label, QStringLiteral("مبلغ  مورد نظر را وارد كنيد"));
    QVERIFY(!dialog.asked.showCashBox);
    // A zero amount asks kZeroAmountGoOn. Yes stores 0; no keeps −6000.
    QCOMPARE(w.ui.shown, goOn ? QStringList{kZeroAmountGoOn} : QStringList{});
    QSqlQuery q = w.store.exec(QStringLiteral("SELECT HDName, mablagh, tarikh, saat, sharh, cid FROM RHazinehDaramad"));
    QVERIFY(q.next());
    if (!changed) {
        QCOMPARE(q.value(1).toLongLong(), units(-6000).stored());
        QVERIFY(w.logs().isEmpty());
        return;
    }
    QCOMPARE(q.value(0).toString(), discount());
    // The typed amount is stored as given: 8000 replaces −6000, with no sign taken over from the
    // old row.
    QCOMPARE(q.value(1).toLongLong(), units(entered).stored());
    QCOMPARE(q.value(2).toString(), QStringLiteral("1402/05/02"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("11:00:00"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("تخفیف ویژه"));
    QCOMPARE(q.value(5).toInt(), w.customer);
    QVERIFY(!q.next());
    // The log holds the old name, the old amount 6000 without its sign, and the old description.
    QCOMPARE(w.logs(), QStringList{QStringLiteral("نام هزينه/درآمد:") + discount() + QStringLiteral(" مبلغ:6000شرح:خوش حسابی")});
}

void TstSlipLedger::rawMaterialsMoveOnlyWithTheSwitch_data() {
    QTest::addColumn<bool>("switchOn");
    QTest::newRow("switch on") << true;
    QTest::newRow("switch off") << false;
}

void TstSlipLedger::rawMaterialsMoveOnlyWithTheSwitch() {
    QFETCH(bool, switchOn);
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    // Companion stock: 501 holds 10 at price 900000, and 502 holds 40 at price 20000.
    c->addRaw(501, QStringLiteral("گوشت"), 10.0, 900000);
    c->addRaw(502, QStringLiteral("نان"), 40.0, 20000);
    // The recipe: one kebab uses 0.25 of 501 and 1 of 502.
    w.store.exec(QStringLiteral("INSERT INTO RProduce (foodID, rawID, amount) VALUES (:f1, 501, 0.25), (:f2, 502, 1)"),
                 {{":f1", w.kebab}, {":f2", w.kebab}});
    // The companion store is handed to the ledger. The second switch turns raw materials on or
    // off, and rawMaterialsMove reports it.
    SlipLedger ledger(w.store, c->store.get(), w.day.session, w.ui, w.ini, {true, switchOn});
    QCOMPARE(ledger.rawMaterialsMove(), switchOn);
    int fid = 0;
    {
        // The slip is recorded with transactions open on both stores, and the companion one is
        // committed first.
        Transaction tx(w.store), txc(*c->store);
        fid = ledger.NewFish(slipHeader(w, QStringLiteral("1"), units(240000)), linesOf(w, {{"kebab", 2, 120000}}));
        txc.commit();
        tx.commit();
    }
    // Two kebabs take 2 × 0.25 = 0.5 of 501 and 2 × 1 = 2 of 502 when the switch is on; when it is
    // off, nothing moves.
    QCOMPARE(c->rawStock(501), switchOn ? 9.5 : 10.0);
    QCOMPARE(c->rawStock(502), switchOn ? 38.0 : 40.0);
    QCOMPARE(c->count(QStringLiteral("SELECT COUNT(*) FROM rtrans")), switchOn ? 2 : 0);
    if (switchOn) {
        // The consumption row for 501 is a day row: time '__:__:__', the working date, quantity
        // 0.5, and the material's price of 900000.
        QCOMPARE(c->store->scalar(QStringLiteral("SELECT tedad FROM rtrans WHERE kid = 501 AND saat = '__:__:__' AND tarikh = :t"),
                                  {{":t", workingDate()}}).toDouble(),
                 0.5);
        QCOMPARE(c->count(QStringLiteral("SELECT ghymat FROM rtrans WHERE kid = 501")), units(900000).stored());
    }
    // Deleting the slip brings the materials back and cancels the day's consumption.
    const DeleteAuthorisation granted = ledger.authoriseDelete(DeleteExemption::None);
    {
        Transaction tx(w.store), txc(*c->store);
        ledger.DelFish(granted, fid, kDeleteNov, true);
        txc.commit();
        tx.commit();
    }
    QCOMPARE(c->rawStock(501), 10.0);
    QCOMPARE(c->rawStock(502), 40.0);
    // Rows may remain after the deletion, but none with a nonzero quantity.
    QCOMPARE(c->count(QStringLiteral("SELECT COUNT(*) FROM rtrans WHERE tedad <> 0")), 0);
}

void TstSlipLedger::twoSlipsOfADayShareOneConsumptionRow() {
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    c->addRaw(501, QStringLiteral("گوشت"), 10.0, 900000);
    // One kebab needs 0.25 of 501 and one pizza needs 0.1.
    w.store.exec(QStringLiteral("INSERT INTO RProduce (foodID, rawID, amount) VALUES (:k, 501, 0.25), (:p, 501, 0.1)"),
                 {{":k", w.kebab}, {":p", w.pizza}});
    SlipLedger ledger(w.store, c->store.get(), w.day.session, w.ui, w.ini, {true, true});
    // Slip one has 2 kebabs, using 0.5. Slip two has 3 pizzas, using 0.3, and 1 kebab, using 0.25.
    const QList<PlannedLines> slips{{{"kebab", 2, 120000}}, {{"pizza", 3, 95000}, {"kebab", 1, 120000}}};
    for (const PlannedLines& plan : slips) {
        Transaction tx(w.store), txc(*c->store);
        ledger.NewFish(slipHeader(w, QStringLiteral("1"), units(1)), linesOf(w, plan));
        txc.commit();
        tx.commit();
    }
    // All of it lands on a single row for 501: 0.5 + 0.3 + 0.25 = 1.05.
    QCOMPARE(c->count(QStringLiteral("SELECT COUNT(*) FROM rtrans WHERE kid = 501")), 1);
    QCOMPARE(c->store->scalar(QStringLiteral("SELECT tedad FROM rtrans WHERE kid = 501")).toDouble(), 0.5 + 0.3 + 0.25);
    // A tolerance is used because the sum of these doubles need not be exact.
    QVERIFY(qAbs(c->rawStock(501) - (10.0 - 1.05)) < 1e-9);
}

void TstSlipLedger::aRawMaterialMissingFromStockIsRefusedByName() {
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    c->addRaw(501, QStringLiteral("گوشت"), 10.0, 900000);
    // The kebab needs both 501 and 777, and 777 is not in the companion stock.
    w.store.exec(QStringLiteral("INSERT INTO RProduce (foodID, rawID, amount) VALUES (:k1, 501, 0.25), (:k2, 777, 1)"),
                 {{":k1", w.kebab}, {":k2", w.kebab}});
    SlipLedger ledger(w.store, c->store.get(), w.day.session, w.ui, w.ini, {true, true});
    try {
        Transaction tx(w.store), txc(*c->store);
        ledger.NewFish(slipHeader(w, QStringLiteral("1"), units(120000)), linesOf(w, {{"kebab", 1, 120000}}));
        QFAIL("a slip with a missing raw material was recorded");
    } catch (const Refusal& r) {
        // The refusal must name both the missing material's code and the food.
        QVERIFY2(r.message().contains(QStringLiteral("777")) && r.message().contains(QStringLiteral("کباب")),
                 qPrintable(r.message()));
    }
    // Nothing moves: 501 keeps its 10 even though it comes first in the recipe, and no slip row
    // exists.
    QCOMPARE(c->rawStock(501), 10.0);
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RFaktors")), 0);
}

QTEST_GUILESS_MAIN(TstSlipLedger)
#include "tst_slip_ledger.moc"
