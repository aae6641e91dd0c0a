// The slip window's terminal button (F10) charging through the payment window and a simulator:
// the slip is saved only when paid, and a save that fails after an approval leaves the amount
// and the terminal's reference in the message and the log.
#include "devices/cardpos/ui/payment_window.h"
#include "devices/cardpos/ui/payment_window_terminal.h"
#include "ledger_world.h"
#include "slip_screen.h"
#include "simulator_rig.h"
#include "support/modal_windows.h"
#include "support/named_child.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {

const QString kOk = u"تاييد"_s;
const QString kNotPaid = u"عمليات پرداخت انجام نشد"_s;

// The slip window over the fixture store, its terminal the payment window of the rig's kind.
struct CardSlipScreen : SlipScreen {
    CardSlipScreen(TestStore& t, SimulatorRig& rig)
        : SlipScreen(t), terminal(rig.prefs, paymentUi), slip(window(nullptr, nullptr, &terminal)) {}

    ScriptedInteraction paymentUi;
    PaymentWindowTerminal terminal;
    std::unique_ptr<Tfrmfish> slip;
};

// A new slip of two kebabs on screen (240,000), then F10.
void chargeTwoKebabs(CardSlipScreen& s) {
    Tfrmfish& w = *s.slip;
    QVERIFY(SlipScreen::open(w));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    auto* search = child<QLineEdit>(w, "searchBox");
    QTest::keyClicks(search, QString::number(s.world.kebab));
    QTest::keyClick(search, Qt::Key_Return);
    auto* quantity = child<QLineEdit>(w, "quantityBox");
    QTest::keyClicks(quantity, u"2"_s);
    QTest::keyClick(quantity, Qt::Key_Return);
    QCOMPARE(child<QLineEdit>(w, "totalBox")->text(), u"240,000"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
}

// Answers the next `count` message boxes with OK, keeping their texts; the payment window in
// between is left to the simulator.
void answerMessages(QStringList& shown, int count) {
    if (count == 0)
        return;
    whenModal([](QWidget* w) { return messageMemo(w) != nullptr; },
              [&shown, count](QWidget* w) {
                  shown << messageMemo(w)->toPlainText();
                  if (TPanelButton* ok = buttonTitled(w, kOk))
                      ok->click();
                  answerMessages(shown, count - 1);
              });
}

} // namespace

class TstCardSlipWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setLayoutDirection(Qt::RightToLeft); }
    void slipIsSavedOnlyWhenPaid_data();
    void slipIsSavedOnlyWhenPaid();
    void failedSaveAfterApprovalNamesTheReference();
    void terminalButtonFollowsTheSetting();
};

void TstCardSlipWindow::slipIsSavedOnlyWhenPaid_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("saved");
    QTest::newRow("asan approved") << int(PosKind::Asan) << u"approve"_s << true;
    QTest::newRow("asan declined") << int(PosKind::Asan) << u"decline 51"_s << false;
    QTest::newRow("asan malformed") << int(PosKind::Asan) << u"malformed $POSBUY,05,2400000"_s << false;
    QTest::newRow("sadad approved") << int(PosKind::Sadad) << u"approve"_s << true;
    QTest::newRow("sadad declined") << int(PosKind::Sadad) << u"decline 55"_s << false;
}

void TstCardSlipWindow::slipIsSavedOnlyWhenPaid() {
    QFETCH(int, kind);
    QFETCH(QString, script);
    QFETCH(bool, saved);
    TEST_STORE(t);
    SimulatorRig rig{PosKind(kind), 10};
    rig.script({script + u" delay=300"_s}); // long enough for the script below to see the window
    CardSlipScreen s(t, rig);
    const QList<qint64> before = s.world.footprint();
    QStringList shown;
    answerMessages(shown, saved ? 0 : 1);
    chargeTwoKebabs(s);
    // The total in tomans went to the terminal in rials, with the slip's number.
    QCOMPARE(rig.requests().size(), 1);
    QVERIFY2(rig.requests().first().contains(u"amount=2400000"_s), qPrintable(rig.requests().first()));
    if (saved) {
        QCOMPARE(s.slipCount(), 1);
        QCOMPARE(shown, QStringList());
        QCOMPARE(s.paymentUi.shown, QStringList());
    } else {
        QCOMPARE(s.world.footprint(), before);
        QCOMPARE(shown, QStringList{kNotPaid});
        QCOMPARE(s.paymentUi.shown.size(), 1); // the terminal's own refusal, in the payment window
    }
}

void TstCardSlipWindow::failedSaveAfterApprovalNamesTheReference() {
    TEST_STORE(t);
    SimulatorRig rig(PosKind::Asan, 10);
    rig.script({u"approve delay=300"_s});
    CardSlipScreen s(t, rig);
    // The slip's lines can no longer be written: the save fails after the card was charged.
    s.world.store.exec(u"ALTER TABLE RFakItm RENAME TO RFakItm_gone"_s);
    QStringList shown;
    answerMessages(shown, 2);
    chargeTwoKebabs(s);
    const QString reference = u"778800000001"_s; // the simulator's reference of the first request
    // The error, then the refusal of the save: both name the charge.
    QCOMPARE(shown.size(), 2);
    for (const QString& text : shown) {
        QVERIFY2(text.contains(reference), qPrintable(text));
        QVERIFY2(text.contains(u"240,000"_s), qPrintable(text)); // the slip's total, in its own unit
    }
    QCOMPARE(s.slipCount(), 0);
    QCOMPARE(s.world.count(u"SELECT COUNT(*) FROM RLogs WHERE sharh LIKE :r AND sharh LIKE :a"_s,
                           {{u":r"_s, u"%"_s + reference + u"%"_s}, {u":a"_s, u"%240,000%"_s}}),
             1);
}

void TstCardSlipWindow::terminalButtonFollowsTheSetting() {
    TEST_STORE(t);
    SimulatorRig rig(PosKind::Asan);
    rig.prefs.saveUsePOS(false);
    CardSlipScreen s(t, rig);
    chargeTwoKebabs(s);
    QCOMPARE(rig.requests(), QStringList());
    QCOMPARE(s.slipCount(), 0);
    QVERIFY(!buttonTitled(s.slip.get(), u"پوز (F10)"_s)); // shown only when the terminal is in use
}

QTEST_MAIN(TstCardSlipWindow)
#include "tst_card_slip_window.moc"
