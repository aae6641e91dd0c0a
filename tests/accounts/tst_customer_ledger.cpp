// Customer balances and ledgers: every customer's balance from slips, cash movements and entries
// of no slip (missing sums as 0, both signs); one customer's ledger rows and totals over a range
// worked out by hand; receipts, payments and discounts with their refusals and a rollback on a
// failure; deletion of customers and of ledger rows with their refusals.
#include "customer_world.h"
#include "store/dataset_model.h"
#include "support/refusals.h"
#include "support/rights.h"

#include <QTest>

namespace {

// Builds a QString from a Latin-1 literal. It is used for the ASCII column names, dates, SQL text
// and numbers; every Persian text goes through QStringLiteral instead.
QString str(const char* latin) { return QString::fromLatin1(latin); }
// Builds Money from whole units, so that box balances can be compared as Money values, for example
// box - units(50000).
Money units(qint64 u) { return Money::fromUnits(u); }

const QString kReza = QStringLiteral("رضا");
// The four customer names are chosen so that each one gives a different kind of balance: owing,
// nothing, owed by the restaurant, and owing after being paid.
const QString kNoRows = QStringLiteral("نيما");
const QString kCredit = QStringLiteral("سارا");
const QString kPaid = QStringLiteral("مینا");
// The three values of the ledger's nov column, which open each line built by ledgerLines.
// kEntryKind covers both the discount of no slip and a slip's service charge.
const QString kSlipKind = QStringLiteral("فیش");
const QString kCashKind = QStringLiteral("نقدي");
const QString kEntryKind = QStringLiteral("هزينه/درآمد");

// Reza's account, worked out by hand:
//   05/01 slip of 2 kebabs at 120,000, owed            debit 240,000 (its movement of 0 too)
//   05/03 50,000 received                              credit 50,000
//   05/05 20,000 paid back                             debit 20,000
//   05/07 discount of 10,000                           credit 10,000
//   05/09 slip of a pizza at 95,000 with 5,000 service, owed: debit 95,000 and 5,000 (and its
//         movement of 0)
// Debit 360,000, credit 60,000: Reza owes 300,000.
struct RezaAccount {
    // The calls run in date order, and each leaves its own rows. Passing false as the last
    // argument of addSlip leaves the slip owed, and such a slip also brings a cash movement of 0
    // into the ledger. Mina's slip passes true and is paid at the counter.
    explicit RezaAccount(CustomerWorld& w) {
        reza = w.addCustomer(kReza);
        firstSlip = w.addSlip(reza, str("1402/05/01"), {CustomerWorld::item(w.kebab, QStringLiteral("کباب"), 2, 120000)},
                              false);
        w.moveMoney(reza, str("1402/05/03"), CashDirection::Deposit, 50000);
        w.moveMoney(reza, str("1402/05/05"), CashDirection::Withdrawal, 20000);
        w.giveDiscount(reza, str("1402/05/07"), 10000);
        secondSlip = w.addSlip(reza, str("1402/05/09"),
                               {CustomerWorld::item(w.pizza, QStringLiteral("پیتزا"), 1, 95000),
                                CustomerWorld::charge(ChargeItem::service(), 5000)},
                               false);
    }
    // Ids returned by CustomerWorld. Only reza is read by the tests below.
    int reza = 0;
    int firstSlip = 0;
    int secondSlip = 0;
};

// The ledger as "kind date debit credit" lines, in its order.
QStringList ledgerLines(DatasetModel& riz) {
    // Money::toPlainString gives bare digits with a leading minus and no grouping, so the expected
    // lines read "240000" and not "240,000".
    QStringList lines;
    for (int row = 0; row < riz.rowCount(); ++row)
        lines << riz.text(row, str("nov")) + u' ' + riz.text(row, str("tarikh")) + u' '
                     + riz.money(row, str("bed")).toPlainString() + u' ' + riz.money(row, str("bes")).toPlainString();
    return lines;
}

QString totalsText(const LedgerTotals& t) {
    // A total with no value prints "-". A ledger without rows therefore reads "- - -" rather than
    // "0 0 0", and this keeps an empty sum apart from a zero one. The order is debit, credit,
    // balance.
    const auto text = [](const std::optional<Money>& m) { return m ? m->toPlainString() : str("-"); };
    return text(t.sumbed) + u' ' + text(t.sumbes) + u' ' + text(t.mondeh);
}

// Both the kind and the date are needed to pick a row, because 05/01 holds a slip and a cash row
// and 05/09 holds three rows.
int rowOf(DatasetModel& riz, const QString& nov, const QString& tarikh) {
    return riz.findRow(RowFilter::allOf({RowFilter::equals(str("nov"), nov), RowFilter::equals(str("tarikh"), tarikh)}));
}

// Builds the LedgerRow that deleteRow takes from the row's nov, sid and fid. For a slip's rows fid
// is the slip's id, and that is checked in slipDeletionFromTheLedger.
LedgerRow ledgerRow(DatasetModel& riz, int row) {
    return {riz.value(row, str("nov")).toString(), riz.value(row, str("sid")).toInt(), riz.value(row, str("fid")).toInt()};
}

} // namespace

class TstCustomerLedger : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void balancesOfEveryCustomerFromOneList();
    void ledgerRowsAndTotalsOverTheDates_data();
    void ledgerRowsAndTotalsOverTheDates();
    void ledgerWithNoRowsHasEmptyTotals();
    void receiptAndPaymentMoveTheBoxAndTheBalance_data();
    void receiptAndPaymentMoveTheBoxAndTheBalance();
    void amountNotAboveZeroRecordsNothing_data();
    void amountNotAboveZeroRecordsNothing();
    void discountNotAboveZeroOnlyWhenConfirmed_data();
    void discountNotAboveZeroOnlyWhenConfirmed();
    void failedEntryLeavesNothing_data();
    void failedEntryLeavesNothing();
    void customerWithLedgerRowsIsNotDeleted_data();
    void customerWithLedgerRowsIsNotDeleted();
    void rowOfNoSlipIsDeletedAndReversed();
    void slipDeletionFromTheLedger_data();
    void slipDeletionFromTheLedger();
};

void TstCustomerLedger::balancesOfEveryCustomerFromOneList() {
    TEST_STORE(t);
    CustomerWorld w(t);
    const RezaAccount account(w);
    // Nima gets no rows at all, so the list must still show him with a balance of 0.
    w.addCustomer(kNoRows);
    // The restaurant owes Sara what it received from her; Mina was paid at the counter for her
    // slip (nothing owed) and then lent 7,000.
    const int sara = w.addCustomer(kCredit);
    w.moveMoney(sara, str("1402/05/02"), CashDirection::Deposit, 25000);
    const int mina = w.addCustomer(kPaid);
    w.addSlip(mina, str("1402/05/02"), {CustomerWorld::item(w.pizza, QStringLiteral("پیتزا"), 1, 95000)}, true);
    w.moveMoney(mina, str("1402/05/04"), CashDirection::Withdrawal, 7000);

    // The list query is set first and then opened, and its rows are read from the same model. The
    // names come back in a different order from the order they were added in (Reza, Nima, Sara,
    // Mina), so the order is compared as well.
    w.customers.setBalanceList(w.dm.QCust2());
    w.dm.QCust2().open();
    DatasetModel& list = w.dm.QCust2();
    QMap<QString, QString> balances;
    QStringList names;
    for (int row = 0; row < list.rowCount(); ++row) {
        names << list.text(row, str("Cname"));
        balances[list.text(row, str("Cname"))] = list.money(row, str("mondeh")).toPlainString();
    }
    QCOMPARE(names, (QStringList{kReza, kCredit, kPaid, kNoRows}));
    // The balance is debit minus credit. Sara: 0 - 25,000 = -25,000. Mina: her counter-paid slip
    // nets to 0, and the 7,000 paid out to her is a debit, which gives 7,000.
    QCOMPARE(balances.value(kReza), str("300000"));
    QCOMPARE(balances.value(kNoRows), str("0"));
    QCOMPARE(balances.value(kCredit), str("-25000"));
    QCOMPARE(balances.value(kPaid), str("7000"));
    // The ledger's own balance agrees with the list.
    QCOMPARE(totalsText(w.ledgerOf.viewCustomer(account.reza, std::nullopt)), str("360000 60000 300000"));
}

void TstCustomerLedger::ledgerRowsAndTotalsOverTheDates_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("totals");
    // With no range every row appears. Each owed slip is followed by its zero cash movement, and
    // the 05/09 service charge is a separate entry row after them. Debit is 240,000 + 20,000 +
    // 95,000 + 5,000 = 360,000.
    QTest::newRow("every date") << QString() << QString()
                                << QStringList{kSlipKind + str(" 1402/05/01 240000 0"), kCashKind + str(" 1402/05/01 0 0"),
                                               kCashKind + str(" 1402/05/03 0 50000"), kCashKind + str(" 1402/05/05 20000 0"),
                                               kEntryKind + str(" 1402/05/07 0 10000"), kSlipKind + str(" 1402/05/09 95000 0"),
                                               kCashKind + str(" 1402/05/09 0 0"), kEntryKind + str(" 1402/05/09 5000 0")}
                                << str("360000 60000 300000");
    // Both ends of the range are included. The balance covers only the rows in the range and
    // carries nothing from earlier: 20,000 - 60,000 = -40,000.
    QTest::newRow("receipt to discount") << str("1402/05/03") << str("1402/05/07")
                                         << QStringList{kCashKind + str(" 1402/05/03 0 50000"),
                                                        kCashKind + str(" 1402/05/05 20000 0"),
                                                        kEntryKind + str(" 1402/05/07 0 10000")}
                                         << str("20000 60000 -40000");
    // A range of a single day still includes that day: 95,000 + 5,000 = 100,000.
    QTest::newRow("the last day alone") << str("1402/05/09") << str("1402/05/09")
                                        << QStringList{kSlipKind + str(" 1402/05/09 95000 0"),
                                                       kCashKind + str(" 1402/05/09 0 0"),
                                                       kEntryKind + str(" 1402/05/09 5000 0")}
                                        << str("100000 0 100000");
}

void TstCustomerLedger::ledgerRowsAndTotalsOverTheDates() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, lines);
    QFETCH(QString, totals);
    TEST_STORE(t);
    CustomerWorld w(t);
    const RezaAccount account(w);
    // Another customer's rows stay out of Reza's ledger.
    const int other = w.addCustomer(kCredit);
    // The amount is made large and falls inside every range tested, so a missing filter on the
    // customer would change both the lines and the totals.
    w.moveMoney(other, str("1402/05/05"), CashDirection::Deposit, 999000);

    // An empty "from" column means no range, and then "to" is ignored.
    const std::optional<LedgerDates> dates = from.isEmpty() ? std::nullopt : std::optional(LedgerDates{from, to});
    const LedgerTotals got = w.ledgerOf.viewCustomer(account.reza, dates);
    // viewCustomer fills QCustRiz as well as returning the totals, so the model is read after the
    // call.
    QCOMPARE(ledgerLines(w.dm.QCustRiz()), lines);
    QCOMPARE(totalsText(got), totals);
    // A slip line tells the quantity, the item and the slip's number.
    if (from.isEmpty())
        QCOMPARE(w.dm.QCustRiz().text(0, str("sharh")), QStringLiteral("2 عدد کباب-فیش 1"));
}

void TstCustomerLedger::ledgerWithNoRowsHasEmptyTotals() {
    TEST_STORE(t);
    CustomerWorld w(t);
    const int nobody = w.addCustomer(kNoRows);
    // A customer without rows gets totals that have no value, and the ledger model is left empty.
    QCOMPARE(totalsText(w.ledgerOf.viewCustomer(nobody, std::nullopt)), str("- - -"));
    QCOMPARE(w.dm.QCustRiz().rowCount(), 0);
}

void TstCustomerLedger::receiptAndPaymentMoveTheBoxAndTheBalance_data() {
    QTest::addColumn<bool>("receive");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<qint64>("box");
    // Starting from the owed slip of 240,000: receiving gives 240,000 - 50,000 = 190,000, and
    // paying gives 240,000 + 20,000 = 260,000. The box moves by +50,000 or -20,000 to match.
    QTest::newRow("receive 50,000") << true << 50000LL << kCashKind + str(" 1402/05/10 0 50000") << str("190000") << 50000LL;
    QTest::newRow("pay 20,000") << false << 20000LL << kCashKind + str(" 1402/05/10 20000 0") << str("260000") << -20000LL;
}

void TstCustomerLedger::receiptAndPaymentMoveTheBoxAndTheBalance() {
    QFETCH(bool, receive);
    QFETCH(qint64, amount);
    QFETCH(QString, line);
    QFETCH(QString, balance);
    QFETCH(qint64, box);
    TEST_STORE(t);
    CustomerWorld w(t);
    const int reza = w.addCustomer(kReza);
    w.addSlip(reza, str("1402/05/01"), {CustomerWorld::item(w.kebab, QStringLiteral("کباب"), 2, 120000)}, false);
    // The box balance is taken after the slip, so the check below sees only the movement's own
    // effect.
    const Money before = w.balance(w.box);

    w.moveMoney(reza, str("1402/05/10"), receive ? CashDirection::Deposit : CashDirection::Withdrawal, amount);
    const LedgerTotals totals = w.ledgerOf.refresh();
    QCOMPARE(ledgerLines(w.dm.QCustRiz()).last(), line);
    QCOMPARE(totals.mondeh->toPlainString(), balance);
    QCOMPARE(w.balance(w.box), before + units(box));
    // Exactly one movement of no slip (fid 0) is written for Reza, and it carries the session's
    // user.
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RSanTrans WHERE cid = :c AND fid = 0 AND karbar = :k"),
                     {{str(":c"), reza}, {str(":k"), CashBoxWorld::kUser}}),
             1);
}

void TstCustomerLedger::amountNotAboveZeroRecordsNothing_data() {
    QTest::addColumn<bool>("receive");
    QTest::addColumn<qint64>("amount");
    // Zero and negative amounts are refused for both directions. A negative payment is not listed,
    // so only the checks on receiving cover it.
    QTest::newRow("receive 0") << true << 0LL;
    QTest::newRow("receive -5") << true << -5LL;
    QTest::newRow("pay 0") << false << 0LL;
}

void TstCustomerLedger::amountNotAboveZeroRecordsNothing() {
    QFETCH(bool, receive);
    QFETCH(qint64, amount);
    TEST_STORE(t);
    CustomerWorld w(t);
    const int reza = w.addCustomer(kReza);
    // ledgerOf.moveMoney takes no customer id, so the ledger is first opened on Reza with
    // viewCustomer.
    w.ledgerOf.viewCustomer(reza, std::nullopt);
    // refusalOf returns the refusal text that the call raised, or an empty string when there was
    // none.
    const QString refusal = refusalOf([&] {
        w.ledgerOf.moveMoney(receive ? CashDirection::Deposit : CashDirection::Withdrawal,
                             AmountAnswer{w.box, str("x"), units(amount)});
    });
    QCOMPARE(refusal, QStringLiteral("مبلغ وارد شده صفر يا منفي مي باشد"));
    // After the refusal no movement row exists, and the box keeps the default balance it was
    // created with.
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RSanTrans")), 0);
    QCOMPARE(w.balance(w.box), Money());
}

void TstCustomerLedger::discountNotAboveZeroOnlyWhenConfirmed_data() {
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QStringList>("asked");
    const QStringList question{QStringLiteral("مبلغ وارد شده صفر يا منفي مي باشد\r\nآيا ادامه مي دهيد؟")};
    // Unlike a cash movement, a discount that is not above zero is not refused outright. It goes
    // ahead only after the question is answered yes, and a positive amount asks nothing.
    QTest::newRow("positive, nothing asked") << 10000LL << false << true << QStringList();
    QTest::newRow("zero, declined") << 0LL << false << false << question;
    QTest::newRow("zero, confirmed") << 0LL << true << true << question;
    QTest::newRow("negative, confirmed") << -3000LL << true << true << question;
}

void TstCustomerLedger::discountNotAboveZeroOnlyWhenConfirmed() {
    QFETCH(qint64, amount);
    QFETCH(bool, confirm);
    QFETCH(bool, recorded);
    QFETCH(QStringList, asked);
    TEST_STORE(t);
    CustomerWorld w(t);
    const int reza = w.addCustomer(kReza);
    w.ledgerOf.viewCustomer(reza, std::nullopt);
    // ui.answers supplies the reply to the next question, and ui.shown records each question that
    // was asked.
    w.ui.answers = {confirm};
    QCOMPARE(w.ledgerOf.giveDiscount(AmountAnswer{0, str("d"), units(amount)}, w.ui), recorded);
    QCOMPARE(w.ui.shown, asked);
    // A recorded discount is one row of no slip with the fixed discount name, today's date and the
    // amount exactly as given, including 0 or -3,000.
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RHazinehDaramad WHERE cid = :c AND fid = 0 AND HDName = :n "
                         "AND mablagh = :m AND tarikh = :t"),
                     {{str(":c"), reza}, {str(":n"), QStringLiteral("تخفیف")}, {str(":m"), units(amount)},
                      {str(":t"), CashBoxWorld::kToday}}),
             recorded ? 1 : 0);
}

void TstCustomerLedger::failedEntryLeavesNothing_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("receive") << str("receive");
    QTest::newRow("pay") << str("pay");
    QTest::newRow("discount") << str("discount");
}

void TstCustomerLedger::failedEntryLeavesNothing() {
    QFETCH(QString, entry);
    TEST_STORE(t);
    CustomerWorld w(t);
    const int reza = w.addCustomer(kReza);
    // The box is given a known balance, so a rollback can be seen as that balance coming back.
    w.setBalance(w.box, 70000);
    w.ledgerOf.viewCustomer(reza, std::nullopt);
    // The row cannot be written: the box's balance, already moved in the transaction, goes back.
    w.store.exec(str("ALTER TABLE RSanTrans RENAME TO RSanTransGone"));
    w.store.exec(str("ALTER TABLE RHazinehDaramad RENAME TO RHazinehGone"));
    const AmountAnswer answer{w.box, str("x"), units(1000)};
    bool failed = false;
    // Each of the three entries must fail with StoreError. Any other exception leaves the test
    // with failed still false.
    try {
        if (entry == str("discount"))
            w.ledgerOf.giveDiscount(answer, w.ui);
        else
            w.ledgerOf.moveMoney(entry == str("receive") ? CashDirection::Deposit : CashDirection::Withdrawal, answer);
    } catch (const StoreError&) {
        failed = true;
    }
    QVERIFY(failed);
    // After the failure no transaction is left open. Together with the 70,000 that came back, this
    // shows the whole entry was rolled back.
    QVERIFY(!w.store.inTransaction());
    QCOMPARE(w.balance(w.box), units(70000));
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RSanTransGone")), 0);
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RHazinehGone")), 0);
}

void TstCustomerLedger::customerWithLedgerRowsIsNotDeleted_data() {
    QTest::addColumn<QString>("rows");
    QTest::addColumn<bool>("deleteRight");
    QTest::addColumn<QString>("refusal");
    const QString inLedger = QStringLiteral("اطلاعاتي در حساب شخص موجود مي باشد امکان حذف شخص وجود ندارد");
    QTest::newRow("a slip") << str("slip") << true << inLedger;
    QTest::newRow("a cash movement") << str("movement") << true << inLedger;
    QTest::newRow("a discount") << str("discount") << true << inLedger;
    // With no rows and the delete right there is no refusal, and the customer is really deleted.
    QTest::newRow("nothing") << str("none") << true << QString();
    QTest::newRow("nothing, no delete right") << str("none") << false << noDeleteRightText();
}

void TstCustomerLedger::customerWithLedgerRowsIsNotDeleted() {
    QFETCH(QString, rows);
    QFETCH(bool, deleteRight);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    CustomerWorld w(t);
    const int reza = w.addCustomer(kReza);
    if (rows == str("slip"))
        w.addSlip(reza, str("1402/05/01"), {CustomerWorld::item(w.kebab, QStringLiteral("کباب"), 1, 120000)}, true);
    else if (rows == str("movement"))
        w.moveMoney(reza, str("1402/05/01"), CashDirection::Deposit, 1000);
    else if (rows == str("discount"))
        w.giveDiscount(reza, str("1402/05/01"), 1000);
    // Taking away only Right::hazf makes the no-rights refusal the one expected, even though the
    // customer has no rows.
    if (!deleteRight)
        w.day.session.rights = rightsWithout({Right::hazf});
    // The check alone and the deletion itself must give the same refusal text.
    QCOMPARE(refusalOf([&] { w.customers.checkDeletable(reza); }), refusal);
    QCOMPARE(refusalOf([&] { w.customers.deleteCust(reza); }), refusal);
    QVERIFY(!w.store.inTransaction());
    // The customer's row is gone only when nothing was refused.
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RCust WHERE CID = :c"), {{str(":c"), reza}}), refusal.isEmpty() ? 0 : 1);
}

void TstCustomerLedger::rowOfNoSlipIsDeletedAndReversed() {
    TEST_STORE(t);
    CustomerWorld w(t);
    const RezaAccount account(w);
    w.ledgerOf.viewCustomer(account.reza, std::nullopt);
    DatasetModel& riz = w.dm.QCustRiz();
    const Money box = w.balance(w.box);

    // Declined: nothing goes.
    w.ui.answers = {false};
    QVERIFY(!w.ledgerOf.deleteRow(ledgerRow(riz, rowOf(riz, kCashKind, str("1402/05/03"))), w.ui));
    QCOMPARE(w.ledgerOf.refresh().mondeh->toPlainString(), str("300000"));

    // The receipt goes and its 50,000 leave the box again; then the discount goes.
    w.ui.answers = {true};
    // Deleting the receipt removes its 50,000 credit: 300,000 + 50,000 = 350,000. The 50,000 it
    // brought into the box leaves the box again.
    QVERIFY(w.ledgerOf.deleteRow(ledgerRow(riz, rowOf(riz, kCashKind, str("1402/05/03"))), w.ui));
    QCOMPARE(w.balance(w.box), box - units(50000));
    QCOMPARE(w.ledgerOf.refresh().mondeh->toPlainString(), str("350000"));
    w.ui.answers = {true};
    // Deleting the discount removes its 10,000 credit: 350,000 + 10,000 = 360,000.
    QVERIFY(w.ledgerOf.deleteRow(ledgerRow(riz, rowOf(riz, kEntryKind, str("1402/05/07"))), w.ui));
    QCOMPARE(w.ledgerOf.refresh().mondeh->toPlainString(), str("360000"));
    // Deleting rows of no slip leaves both of Reza's slips in place.
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RFaktors")), 2);
}

void TstCustomerLedger::slipDeletionFromTheLedger_data() {
    QTest::addColumn<bool>("tableOpen");
    QTest::addColumn<bool>("deleteRight");
    QTest::addColumn<QString>("refusal");
    const QString openTable =
        QStringLiteral("ميز 01\r\n بسته نشده است. با استفاده از دکمه\r\n\"چاپ و بستن فیش مشتري\"\r\nميز را ببنديد.");
    QTest::newRow("table closed, with the delete right") << false << true << QString();
    // The refusal text names table 01, the table the slip is placed on.
    QTest::newRow("table still open") << true << true << openTable;
    QTest::newRow("no delete right") << false << false << noDeleteRightText();
}

void TstCustomerLedger::slipDeletionFromTheLedger() {
    QFETCH(bool, tableOpen);
    QFETCH(bool, deleteRight);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    CustomerWorld w(t);
    const int reza = w.addCustomer(kReza);
    // The slip is paid at the counter and placed on w.table. Its total is 120,000 + 5,000 =
    // 125,000, which is what deleting it takes back out of the box.
    const int fid = w.addSlip(reza, str("1402/05/01"),
                              {CustomerWorld::item(w.kebab, QStringLiteral("کباب"), 1, 120000),
                               CustomerWorld::charge(ChargeItem::service(), 5000)},
                              true, w.table);
    // tblDesc set to "open" is what marks the table as still open for the refusal case.
    w.store.exec(str("UPDATE RTables SET tblDesc = :d WHERE TID = :t"),
                 {{str(":d"), tableOpen ? str("open") : str("close")}, {str(":t"), w.table}});
    if (!deleteRight)
        w.day.session.rights = rightsWithout({Right::hazf});
    const Money box = w.balance(w.box);
    w.ledgerOf.viewCustomer(reza, std::nullopt);
    DatasetModel& riz = w.dm.QCustRiz();
    // Any row of the slip takes the whole slip: here its service entry.
    const LedgerRow row = ledgerRow(riz, rowOf(riz, kEntryKind, str("1402/05/01")));
    QCOMPARE(row.fid, fid);

    // Two yes answers: one to the question about the row, one to the question about deleting the
    // whole slip.
    w.ui.answers = {true, true};
    // The QVERIFY inside the lambda is never reached when the deletion is refused.
    QCOMPARE(refusalOf([&] { QVERIFY(w.ledgerOf.deleteRow(row, w.ui)); }), refusal);
    // Both questions are shown in every case, so the refusals come only after both are answered.
    QCOMPARE(w.ui.shown, (QStringList{QStringLiteral("آيا رديف انتخاب شده حذف شود؟"),
                                      QStringLiteral("فیش انتخاب شده به طور کامل حذف خواهد شد\r\nآيا ادامه مي دهيد؟")}));
    QVERIFY(!w.store.inTransaction());
    const bool deleted = refusal.isEmpty();
    // The slip and its service entry are removed together, or both are kept.
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RFaktors WHERE FID = :f"), {{str(":f"), fid}}), deleted ? 0 : 1);
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RHazinehDaramad WHERE fid = :f"), {{str(":f"), fid}}), deleted ? 0 : 1);
    QCOMPARE(w.balance(w.box), deleted ? box - units(125000) : box);
}

QTEST_GUILESS_MAIN(TstCustomerLedger)
#include "tst_customer_ledger.moc"
