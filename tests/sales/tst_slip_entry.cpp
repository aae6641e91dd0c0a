// What the quantity and amount keypads confirm: item lines added or grown, charge lines added or
// replaced, the percentage with its rounding, and the slip total of a set of lines.
#include "core/tools.h"
#include "ledger_world.h"
#include "sales/slip_entry.h"

#include <QTest>

namespace {
// Expected refusal and prompt texts. Each is compared character for character with
// Refusal::message() or with the prompts the scripted interaction recorded, so any change to the
// program's wording must be copied here.
const QString kQuantityNotPositive = QStringLiteral("تعداد وارد شده مساوي يا كوچكتر از صفر مي باشد");
const QString kNotInStock = QStringLiteral("تعداد وارد شده موجود نمي باشد");
const QString kAskPrice = QStringLiteral("لطفا قيمت مورد نظر را وارد نماييد");
const QString kStoppedByUser = QStringLiteral("عمليات توسط کاربر قطع شد");
const QString kPriceNotPositive = QStringLiteral("قيمت وارد شده بايستي بزرگتر از صفر باشد");

// One amount keypad confirm and the total it must leave.
struct AmountStep {
    // The charge line's name from ChargeItem, the amount typed on the keypad, and the slip total
    // expected right after this confirm, each passed through units() before comparing.
    QString charge;
    qint64 amount;
    qint64 total;
};
using AmountSteps = QList<AmountStep>;
} // namespace

// QTest data columns and QFETCH need a Qt metatype for every column type, so the step list and the
// optionals are declared here.
Q_DECLARE_METATYPE(AmountSteps)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<qint64>)

class TstSlipEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quantityConfirmAddsOrGrowsALine_data();
    void quantityConfirmAddsOrGrowsALine();
    void amountConfirmAddsOrReplacesAChargeLine_data();
    void amountConfirmAddsOrReplacesAChargeLine();
    void percentageRoundsHalvesToEven_data();
    void percentageRoundsHalvesToEven();
    void slipTotalSubtractsOnlyTheDiscount_data();
    void slipTotalSubtractsOnlyTheDiscount();
};

// Each row is one confirm of the quantity keypad for the kebab, with a soda line already on the
// slip. An empty refusal means the quantity must be taken, and the last two columns then give the
// kebab line that must result; in refused rows they are never read.
void TstSlipEntry::quantityConfirmAddsOrGrowsALine_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("checkStock");
    QTest::addColumn<double>("stock");
    QTest::addColumn<std::optional<qint64>>("onSlip");     // price of a kebab line already there (quantity 2)
    QTest::addColumn<std::optional<qint64>>("gridPrice");  // quantity changed from the lines grid
    QTest::addColumn<bool>("askPrice");
    QTest::addColumn<std::optional<QString>>("priceAnswer");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<double>("quantity");                   // the kebab line afterwards
    QTest::addColumn<qint64>("price");
    using P = std::optional<qint64>;
    using T = std::optional<QString>;
    const QString ok;
    // The menu price is 120000, so a new line takes it when there is no grid price and no asked
    // price: typed "2" gives quantity 2 at 120000.
    QTest::newRow("new line at the menu price") << "2" << true << 50.0 << P() << P() << false << T() << ok << 2.0 << 120000LL;
    QTest::newRow("persian digits") << QStringLiteral("۳") << true << 50.0 << P() << P() << false << T() << ok << 3.0 << 120000LL;
    QTest::newRow("fraction") << "0.5" << true << 50.0 << P() << P() << false << T() << ok << 0.5 << 120000LL;
    // Zero, an empty text and a negative number share the not-positive refusal, while "2x" is
    // refused with TTools::badNumberText().
    QTest::newRow("zero") << "0" << true << 50.0 << P() << P() << false << T() << kQuantityNotPositive << 0.0 << 0LL;
    QTest::newRow("empty") << "" << true << 50.0 << P() << P() << false << T() << kQuantityNotPositive << 0.0 << 0LL;
    QTest::newRow("negative") << "-1" << true << 50.0 << P() << P() << false << T() << kQuantityNotPositive << 0.0 << 0LL;
    QTest::newRow("not a number") << "2x" << true << 50.0 << P() << P() << false << T() << TTools::badNumberText() << 0.0 << 0LL;
    QTest::newRow("more than in stock") << "4" << true << 3.0 << P() << P() << false << T() << kNotInStock << 0.0 << 0LL;
    // The stock is 3 and 2 kebabs are already on the slip, yet typing 3 is taken and the line
    // grows to 5. The typed quantity alone is set against the stock, not its sum with what the
    // slip holds.
    QTest::newRow("the whole stock though some is on the slip")
        << "3" << true << 3.0 << P(100000) << P() << false << T() << ok << 5.0 << 100000LL;
    // With checkStock false, the same 4 against a stock of 3 goes through.
    QTest::newRow("stock not counted") << "4" << false << 3.0 << P() << P() << false << T() << ok << 4.0 << 120000LL;
    // 2 on the slip plus 2 typed gives 4, still at the line's 100000 rather than the menu's
    // 120000.
    QTest::newRow("grown line keeps its first price") << "2" << true << 50.0 << P(100000) << P() << false << T() << ok << 4.0 << 100000LL;
    QTest::newRow("grid change keeps the old price") << "1" << true << 50.0 << P() << P(90000) << false << T() << ok << 1.0 << 90000LL;
    // The answer is written in Persian digits with a thousands separator and is read as 85000.
    QTest::newRow("price asked") << "1" << true << 50.0 << P() << P() << true << T(QStringLiteral("۸۵,۰۰۰")) << ok << 1.0 << 85000LL;
    // A cancelled prompt and an empty answer both end with kStoppedByUser, while a zero or
    // non-numeric answer gets kPriceNotPositive.
    QTest::newRow("price asked, cancelled") << "1" << true << 50.0 << P() << P() << true << T() << kStoppedByUser << 0.0 << 0LL;
    QTest::newRow("price asked, empty") << "1" << true << 50.0 << P() << P() << true << T(QString()) << kStoppedByUser << 0.0 << 0LL;
    QTest::newRow("price asked, zero") << "1" << true << 50.0 << P() << P() << true << T(QStringLiteral("0")) << kPriceNotPositive << 0.0 << 0LL;
    QTest::newRow("price asked, not a number") << "1" << true << 50.0 << P() << P() << true << T(QStringLiteral("ab")) << kPriceNotPositive << 0.0 << 0LL;
    // The item is already on the slip, so no price is asked: the queued answer stays unused and
    // the line grows from 2 to 3 at its own price.
    QTest::newRow("price not asked for a line already there")
        << "1" << true << 50.0 << P(100000) << P() << true << T() << ok << 3.0 << 100000LL;
}

void TstSlipEntry::quantityConfirmAddsOrGrowsALine() {
    QFETCH(QString, typed);
    QFETCH(bool, checkStock);
    QFETCH(double, stock);
    QFETCH(std::optional<qint64>, onSlip);
    QFETCH(std::optional<qint64>, gridPrice);
    QFETCH(bool, askPrice);
    QFETCH(std::optional<QString>, priceAnswer);
    QFETCH(QString, refusal);
    QFETCH(double, quantity);
    QFETCH(qint64, price);
    TEST_STORE(t);
    LedgerWorld w(t);
    // The kebab's stock is written straight into the moojodi column before SlipEntry is built, so
    // this row value is what the stock check sees.
    w.store.exec(QStringLiteral("UPDATE RSefaresh SET moojodi = :m WHERE KID = :k"), {{":m", stock}, {":k", w.kebab}});
    // The row's answer to the price prompt is queued even when no prompt is expected. A nullopt
    // stands for a cancelled prompt.
    w.ui.texts.push_back(priceAnswer);
    SlipEntry entry(w.store, w.ui, checkStock, askPrice);
    WorkingLines lines(QStringLiteral("clfakitm"));
    // The soda line goes first, so the kebab line, new or grown, ends up at the back of the list,
    // which the checks after the confirm rely on.
    lines.append(itemLine(w.soda, QStringLiteral("نوشابه"), 1, 15000));
    if (onSlip)
        lines.append(itemLine(w.kebab, QStringLiteral("کباب"), 2, *onSlip));
    // A copy of the lines before the confirm, so that a refusal can be shown to leave both the
    // line count and the total as they were.
    const std::vector<WorkingLine> before = lines.allLines();
    const MenuItemRef kebab{w.kebab, QStringLiteral("کباب"), units(120000)};

    try {
        // An absent gridPrice means the quantity came from the menu. A present one carries the
        // price the grid line already had.
        entry.confirmQuantity(lines, kebab, typed, gridPrice ? std::optional<Money>(units(*gridPrice)) : std::nullopt);
        // Reaching this line means no Refusal was thrown, which is right only for rows with an
        // empty refusal.
        QVERIFY2(refusal.isEmpty(), "the quantity was taken");
    } catch (const Refusal& r) {
        QCOMPARE(r.message(), refusal);
        QCOMPARE(lines.allLines().size(), before.size());
        QCOMPARE(SlipEntry::slipTotal(lines.allLines()), SlipEntry::slipTotal(before));
        return;
    }
    // Exactly two lines, soda and kebab: a kebab already on the slip is grown, not added a second
    // time.
    QCOMPARE(int(lines.allLines().size()), 2);
    const WorkingLine& kebabLine = lines.allLines().back();
    QCOMPARE(kebabLine.kid, w.kebab);
    QCOMPARE(kebabLine.tedad, quantity);
    QCOMPARE(kebabLine.ghymat, units(price));
    // The total always follows the lines.
    QCOMPARE(SlipEntry::slipTotal(lines.allLines()), units(15000) + units(price).times(quantity));
    // The price prompt is expected only when asking is on and the kebab was not yet on the slip.
    // In every other row nothing may be shown.
    QCOMPARE(w.ui.shown, askPrice && !onSlip ? QStringList{kAskPrice} : QStringList{});
}

// Each row is a sequence of amount confirms on one slip holding a single 20000 kebab line, with
// the total expected after each step.
void TstSlipEntry::amountConfirmAddsOrReplacesAChargeLine_data() {
    QTest::addColumn<AmountSteps>("steps");
    const QString d = ChargeItem::discount(), s = ChargeItem::service(), v = ChargeItem::delivery(), x = ChargeItem::tax();
    // Discount 5000 gives 20000 - 5000 = 15000. The next amount of 4000 replaces it, giving 16000
    // rather than 20000 - 9000 = 11000.
    QTest::newRow("discount, then a new amount for it") << AmountSteps{{d, 5000, 15000}, {d, 4000, 16000}};
    // Service 2000 gives 22000, then 3000 replaces it to give 23000 rather than 25000.
    QTest::newRow("service, then a new amount for it") << AmountSteps{{s, 2000, 22000}, {s, 3000, 23000}};
    // Delivery 1000 gives 21000, service 2000 gives 23000, discount 3000 gives 20000 and tax 1800
    // gives 21800. Delivery then set to 0 takes 1000 off to reach 20800, but its line stays, so
    // five lines remain.
    QTest::newRow("each charge its own line")
        << AmountSteps{{v, 1000, 21000}, {s, 2000, 23000}, {d, 3000, 20000}, {x, 1800, 21800}, {v, 0, 20800}};
}

void TstSlipEntry::amountConfirmAddsOrReplacesAChargeLine() {
    QFETCH(AmountSteps, steps);
    WorkingLines lines(QStringLiteral("clfakitm"));
    lines.append(itemLine(7, QStringLiteral("کباب"), 1, 20000));
    // The distinct charges confirmed so far. Because a repeated charge replaces its line, the slip
    // must hold the kebab line plus one line per distinct charge.
    QSet<QString> charges;
    for (const AmountStep& step : steps) {
        SlipEntry::confirmAmount(lines, step.charge, units(step.amount));
        charges.insert(step.charge);
        QCOMPARE(SlipEntry::slipTotal(lines.allLines()), units(step.total));
        QCOMPARE(int(lines.allLines().size()), 1 + charges.size());
        // The line carrying the charge's name must be a charge line: kid -1, quantity 1, and the
        // amount last typed for that charge.
        const WorkingLine& last = *std::find_if(lines.allLines().begin(), lines.allLines().end(),
                                                [&](const WorkingLine& l) { return l.esm == step.charge; });
        QCOMPARE(last.kid, -1);
        QCOMPARE(last.tedad, 1.0);
        QCOMPARE(last.ghymat, units(step.amount));
    }
}

// Columns: a slip total, a percentage, and the amount it must give, or nothing when the result
// must leave the amount box empty.
void TstSlipEntry::percentageRoundsHalvesToEven_data() {
    QTest::addColumn<qint64>("total");
    QTest::addColumn<double>("percent");
    QTest::addColumn<std::optional<qint64>>("amount");
    using A = std::optional<qint64>;
    QTest::newRow("below a half") << 12345LL << 10.0 << A(1234);   // 1234.5 -> even 1234
    QTest::newRow("above a half") << 12355LL << 10.0 << A(1236);   // 1235.5 -> even 1236
    // 200000 at 9% is exactly 18000 and 100000 at 2.5% is exactly 2500, so no rounding is
    // involved.
    QTest::newRow("plain") << 200000LL << 9.0 << A(18000);
    QTest::newRow("fraction of a percent") << 100000LL << 2.5 << A(2500);
    QTest::newRow("small") << 5LL << 10.0 << A(0);                 // 0.5 -> even 0
    // 500000000000000 at 100% still comes back as an amount, while 900000000000000 at 1000% and at
    // 110% give none.
    QTest::newRow("fifteen digits") << 500000000000000LL << 100.0 << A(500000000000000LL);
    QTest::newRow("sixteen digits empty the box") << 900000000000000LL << 1000.0 << A();
    QTest::newRow("too large to hold empties the box") << 900000000000000LL << 110.0 << A();
}

void TstSlipEntry::percentageRoundsHalvesToEven() {
    QFETCH(qint64, total);
    QFETCH(double, percent);
    QFETCH(std::optional<qint64>, amount);
    // percentAmount returns an optional Money. When the row expects nothing, only the absence of a
    // value is checked.
    const std::optional<Money> got = SlipEntry::percentAmount(units(total), percent);
    QCOMPARE(got.has_value(), amount.has_value());
    if (amount)
        QCOMPARE(*got, units(*amount));
}

// Both rows expect 2×120000 + 3×1500 + 9000 + 3000 − 4000 + 700 = 253200. Item lines count price
// times quantity, service, delivery and tax add their amounts, and only the discount is taken off.
void TstSlipEntry::slipTotalSubtractsOnlyTheDiscount_data() {
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<bool>("chargeQuantityTwo");
    QTest::newRow("charges counted once") << (2 * 120000LL + 1500 * 3 + 9000 + 3000 - 4000 + 700) << false;
    // A charge line's quantity is never used: the amount is the line.
    QTest::newRow("charge quantity ignored") << (2 * 120000LL + 1500 * 3 + 9000 + 3000 - 4000 + 700) << true;
}

void TstSlipEntry::slipTotalSubtractsOnlyTheDiscount() {
    QFETCH(qint64, expected);
    QFETCH(bool, chargeQuantityTwo);
    std::vector<WorkingLine> lines{itemLine(7, QStringLiteral("کباب"), 2, 120000), itemLine(8, QStringLiteral("نان"), 3, 1500),
                                   chargeLine(ChargeItem::service(), 9000), chargeLine(ChargeItem::delivery(), 3000),
                                   chargeLine(ChargeItem::discount(), 4000), chargeLine(ChargeItem::tax(), 700)};
    // Charge lines are told apart by kid -1. Giving each of them a quantity of 2 must leave the
    // total at 253200.
    if (chargeQuantityTwo)
        for (WorkingLine& l : lines)
            if (l.kid == -1)
                l.tedad = 2;
    QCOMPARE(SlipEntry::slipTotal(lines), units(expected));
}

QTEST_GUILESS_MAIN(TstSlipEntry)
#include "tst_slip_entry.moc"
