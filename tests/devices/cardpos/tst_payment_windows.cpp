// The payment windows of both terminal kinds driven through the simulators: the outcome of each
// kind of answer and what the cashier is told, the amount sent, cancelling, and a window that
// cannot be closed while its request is pending.
#include "core/errors.h"
#include "core/ui/panel_button.h"
#include "devices/cardpos/ui/payment_window.h"
#include "simulator_rig.h"
#include "support/modal_windows.h"
#include "support/named_child.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// Expected starts of messages. The rows append the terminal's response and code to these, and the
// check uses startsWith, so any text after them is not compared.
const QString kCheckConnection =
    u"لطفا اتصال دستگاه پوز و کامپيوتر به شبکه و ساير تنظيمات دستگاه را بررسي نماييد\r\n"_s;
const QString kFailedWithCode = u"خطايي در روند کار پيش آمد\r\nکد خطا "_s;
const QString kCheckNetwork = u"اتصال کامپيوتر و دستگاه پوز به شبکه و اينترنت را بررسي نماييد"_s;
const QString kCancelledByUser = u"لغو خريد توسط کاربر"_s;

// Predicate for whenModal. qobject_cast gives null for any widget that is not a TFrmPCPosReq, so
// message boxes are passed over.
bool isPaymentWindow(QWidget* w) { return qobject_cast<TFrmPCPosReq*>(w) != nullptr; }

// Pays through the window of the rig's kind and gives its result.
int pay(SimulatorRig& rig, Interaction& ui, const QString& amount = u"15,000"_s, const QString& saleId = u"77"_s) {
    // The rig's settings choose the window's kind. By default the amount is 15,000 in the
    // settings' unit and the sale is 77. In these tests showPayment gives 1 for a paid sale and 2
    // for every other outcome.
    const auto window = TFrmPCPosReq::createPOSForm(nullptr, amount, saleId, rig.prefs, ui);
    return window->showPayment();
}

} // namespace

class TstPaymentWindows : public QObject {
    Q_OBJECT
private slots:
    void answersDecideThePayment_data();
    void answersDecideThePayment();
    void amountGoesInRialsWithTheWindowShowingTheUnit_data();
    void amountGoesInRialsWithTheWindowShowingTheUnit();
    void windowStaysUntilTheCancelledRequestEnds_data();
    void windowStaysUntilTheCancelledRequestEnds();
    void badSettingsCloseTheWindowNotPaid_data();
    void badSettingsCloseTheWindowNotPaid();
    void noKindOrNoPluginIsRefusedBeforeTheWindow();
};

// Each row holds the simulator's script line, the window's result and the start of the expected
// message. Asan messages quote the parsed response and code: the answer "05" comes back as
// ErrorCode = 5, which is not 0, so the sale is declined. A line that is not a $POSBUY record is
// quoted whole with no code. Sadad shows the code as it was sent ("05").
void TstPaymentWindows::answersDecideThePayment_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message"); // the start of the one message shown; empty: none
    const int asan = int(PosKind::Asan);
    const int sadad = int(PosKind::Sadad);
    QTest::newRow("asan approved") << asan << u"approve"_s << 1 << QString();
    QTest::newRow("asan declined") << asan << u"decline 51"_s << 2 << kCheckConnection + u"Response = $POSBUY;ErrorCode = 51;"_s;
    QTest::newRow("asan time-out") << asan << u"timeout"_s << 2 << kCheckConnection + u"Response = $POSBUY;ErrorCode = 777;"_s;
    QTest::newRow("asan 05 is not 0") << asan << u"malformed $POSBUY,05,15000,R,S,D,M,T,6037991234567890,1"_s << 2
                                      << kCheckConnection + u"Response = $POSBUY;ErrorCode = 5;"_s;
    QTest::newRow("asan malformed line") << asan << u"malformed OK"_s << 2 << kCheckConnection + u"Response = OK;"_s;
    QTest::newRow("asan answer after return") << asan << u"late"_s << 2 << QString();
    QTest::newRow("asan already executing") << asan << u"busy"_s << 2 << QString();
    QTest::newRow("sadad approved") << sadad << u"approve"_s << 1 << QString();
    QTest::newRow("sadad declined") << sadad << u"decline 51"_s << 2 << kFailedWithCode + u"51"_s;
    QTest::newRow("sadad 05 is not 0") << sadad << u"malformed 05"_s << 2 << kFailedWithCode + u"05"_s;
    QTest::newRow("sadad time-out at once") << sadad << u"timeout"_s << 2 << kCheckNetwork;
    QTest::newRow("sadad cancelled on the terminal") << sadad << u"decline 2 delay=300"_s << 2 << kCancelledByUser;
    // The first report of a sale holds; the approval that follows it is not taken.
    QTest::newRow("sadad reported twice") << sadad << u"late"_s << 2 << kFailedWithCode + u"51"_s;
}

void TstPaymentWindows::answersDecideThePayment() {
    QFETCH(int, kind);
    QFETCH(QString, script);
    QFETCH(int, result);
    QFETCH(QString, message);
    SimulatorRig rig{PosKind(kind)};
    rig.script({script});
    ScriptedInteraction ui;
    QCOMPARE(pay(rig, ui), result);
    // The wait keeps the "late" rows' after-return answers inside the test, so a message they
    // raise would be counted below.
    QTest::qWait(150); // room for an answer that comes late
    QCOMPARE(ui.shown.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY2(ui.shown.first().startsWith(message), qPrintable(ui.shown.first()));
    // Every row leaves exactly one request in the record file, whatever the answer.
    QCOMPARE(rig.requests().size(), 1);
}

// The lines the simulator records. The Asan time field follows the clock, so it is a %1
// placeholder filled from the line actually sent.
void TstPaymentWindows::amountGoesInRialsWithTheWindowShowingTheUnit_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("request");
    QTest::newRow("asan") << int(PosKind::Asan)
                          << u"pay message=1 amount=125000 shares= invoice=77 time=%1 address=127.0.0.1 port=17000 "
                             "timeout=60000 reserved=0"_s;
    QTest::newRow("sadad") << int(PosKind::Sadad)
                           << u"sale address=127.0.0.1 port=8888 amount=125000 sale=77 retry=5000,4000,5000 "
                              "response=180000,5000,5000"_s;
}

void TstPaymentWindows::amountGoesInRialsWithTheWindowShowingTheUnit() {
    QFETCH(int, kind);
    QFETCH(QString, request);
    // The address as typed by hand into the file: it goes out in its plain form.
    SimulatorRig rig{PosKind(kind), 10, u"127.000.0.01"_s};
    // The delay keeps the window open long enough for the callback below to read its fields before
    // the approval closes it.
    rig.script({u"approve delay=200"_s});
    ScriptedInteraction ui;
    QString shownAmount, shownUnit, status;
    // Runs while the payment window is modal. QTRY_VERIFY polls because the amount box may still
    // be empty when the window first appears.
    whenModal(isPaymentWindow, [&](QWidget* w) {
        QTRY_VERIFY(!child<QLineEdit>(*w, "edtAmount")->text().isEmpty());
        shownAmount = child<QLineEdit>(*w, "edtAmount")->text();
        shownUnit = child<QLabel>(*w, "lblUnit")->text();
        status = child<QLabel>(*w, "lblStatus")->text();
    });
    // Persian digits at unit 10: 12,500 tomans are shown with Latin digits, and 12,500 × 10 =
    // 125,000 rials are sent, matching amount=125000 in both rows.
    QCOMPARE(pay(rig, ui, u"۱۲,۵۰۰"_s), 1);
    QCOMPARE(shownAmount, u"12,500"_s);
    QCOMPARE(shownUnit, u"تومان"_s);
    QCOMPARE(status, u"لطفا کارت را بکشيد و رمز را وارد نماييد"_s);
    QCOMPARE(rig.requests().size(), 1);
    const QString sent = rig.requests().first();
    // For Asan, the value after "time=" up to the next blank is cut from the sent line and put
    // into %1, so only the other fields are really checked. The Sadad line has no placeholder and
    // is compared whole.
    QCOMPARE(sent, request.contains(u"%1"_s) ? request.arg(sent.section(u"time="_s, 1).section(u' ', 0, 0)) : request);
}

void TstPaymentWindows::windowStaysUntilTheCancelledRequestEnds_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("asan") << int(PosKind::Asan);
    QTest::newRow("sadad") << int(PosKind::Sadad);
}

void TstPaymentWindows::windowStaysUntilTheCancelledRequestEnds() {
    QFETCH(int, kind);
    SimulatorRig rig{PosKind(kind)};
    // The cancel script keeps the request pending until it is cancelled.
    rig.script({u"cancel"_s});
    ScriptedInteraction ui;
    bool stayedUp = false;
    whenModal(isPaymentWindow, [&](QWidget* w) {
        // Waits until the simulator has recorded the request, so the close below happens while it
        // is pending.
        QTRY_VERIFY(!rig.requests().isEmpty());
        // Closing the window does not end a pending request.
        w->close();
        // Lets the close event be handled before visibility is read.
        QCoreApplication::processEvents();
        stayedUp = w->isVisible();
        // The cancel button ends the request, after which pay returns 2.
        child<TPanelButton>(*w, "btnCan")->click();
    });
    QCOMPARE(pay(rig, ui), 2);
    QVERIFY(stayedUp);
}

void TstPaymentWindows::badSettingsCloseTheWindowNotPaid_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    const QString badUnit = u"واحد پولي صحيح نمي باشد"_s;
    const QString badAddress = u"آدرس آي پي صحيح نمي باشد"_s;
    const QString tooLarge = u"مبلغ بيش از حد مجاز دستگاه پوز مي باشد"_s;
    QTest::newRow("asan, unit edited by hand") << int(PosKind::Asan) << 100 << u"127.0.0.1"_s << u"1000"_s << badUnit;
    QTest::newRow("sadad, unit edited by hand") << int(PosKind::Sadad) << 0 << u"127.0.0.1"_s << u"1000"_s << badUnit;
    QTest::newRow("asan, bad address") << int(PosKind::Asan) << 1 << u"127.0.0"_s << u"1000"_s << badAddress;
    QTest::newRow("sadad, bad address") << int(PosKind::Sadad) << 1 << u"127.0.0.300"_s << u"1000"_s << badAddress;
    QTest::newRow("asan, beyond a request") << int(PosKind::Asan) << 10000 << u"127.0.0.1"_s << u"300,000"_s << tooLarge;
}

void TstPaymentWindows::badSettingsCloseTheWindowNotPaid() {
    QFETCH(int, kind);
    QFETCH(int, unit);
    QFETCH(QString, address);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    SimulatorRig rig{PosKind(kind), unit, address};
    ScriptedInteraction ui;
    // The rig writes these values straight into the file, so the check happens here at payment.
    // The window ends with 2 and exactly one message.
    QCOMPARE(pay(rig, ui, amount), 2);
    QCOMPARE(ui.shown, QStringList{message});
    QCOMPARE(rig.requests(), QStringList()); // nothing went to the terminal
}

void TstPaymentWindows::noKindOrNoPluginIsRefusedBeforeTheWindow() {
    SimulatorRig rig(PosKind::None);
    ScriptedInteraction ui;
    try {
        // PosKind::None makes createPOSForm throw a Refusal before any window opens.
        pay(rig, ui);
        QFAIL("a window without a kind");
    } catch (const Refusal& r) {
        QCOMPARE(r.message(), u"لطفا نوع پوز بانکي را در تنظيمات تعيين نماييد"_s);
    }
    // The provider key is written directly and the plug-in name gets a path that leads out of the
    // rig's folder. Binding refuses it with the file-not-found text.
    IniFile(rig.prefs.path()).writeString(u"gen"_s, u"CProviderName"_s, u"2"_s);
    IniFile(rig.prefs.path()).writeString(u"gen"_s, u"CAsanPlugin"_s, u"../pcpos_simulator.so"_s);
    try {
        pay(rig, ui);
        QFAIL("a plug-in outside the program folder");
    } catch (const Refusal& r) {
        QCOMPARE(r.message(), u"فايل يافت نشد يا امکان بارگزاري وجود ندارد"_s);
    }
    // Both refusals are thrown, so nothing was shown through the interaction.
    QCOMPARE(ui.shown, QStringList());
}

QTEST_MAIN(TstPaymentWindows)
#include "tst_payment_windows.moc"
