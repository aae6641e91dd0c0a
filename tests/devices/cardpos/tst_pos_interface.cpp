// The request library's binding driven through its simulator: what a request carries, which
// answers reach the handler, cancelling, a callback after the request returned, and binding.
#include "core/errors.h"
#include "devices/cardpos/pos_interface.h"
#include "devices/plugin_library.h"
#include "simulator_rig.h"

#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// A request library bound in the rig's folder, with a handler that keeps what it was given.
struct Requests {
    // Binds to the Asan simulator in the rig's folder. Each test calls LoadPcPosLibrary on the
    // same file before building this.
    explicit Requests(const SimulatorRig& rig) : pos(rig.folder(), SimulatorRig::kAsanSimulator) {
        pos.setIPAddress(u"127.0.0.1"_s);
        // A fixed clock makes the time field predictable: 2023-01-31 14:30:05 is sent as
        // time=20230131143005.
        pos.setClock([] { return QDateTime(QDate(2023, 1, 31), QTime(14, 30, 5)); });
        // The handler records each response line first, then throws if throwInHandler is set. That
        // leaves approved false even for an approval, as the "handler fails" row expects.
        pos.setOnPaymentResponse([this](const TPosInterface& sender, const TPosEventArgs& e) {
            // The library must pass back the same TPosInterface that sent the request.
            QVERIFY(&sender == &pos);
            lines << e.Response();
            if (!throwInHandler.isEmpty())
                throw Refusal(throwInHandler);
            approved = e.isApproved();
        });
    }
    TPosInterface pos;
    // Every response the handler got, in order. approved holds only the verdict of the last one
    // that did not throw.
    QStringList lines;
    bool approved = false;
    QString throwInHandler;
};

} // namespace

class TstPosInterface : public QObject {
    Q_OBJECT
private slots:
    void answersReachTheHandler_data();
    void answersReachTheHandler();
    void requestsCarryTheirFieldsAndCount();
    void noTargetSendsNothing();
    void cancelEndsAPendingRequest();
    void bindingNamesTheMissingPieceAndIsTriedAgain();
};

// result is what DoPayment returns, and callbacks is how often the handler ran. A time-out returns
// 6 and still calls the handler once. A busy library returns 1 with no callback. A late answer
// returns 0 with no callback. Malformed answers reach the handler unapproved.
void TstPosInterface::answersReachTheHandler_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("callbacks");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<QString>("handlerThrows");
    QTest::newRow("approved") << u"approve"_s << 0 << 1 << true << QString();
    QTest::newRow("declined") << u"decline 51"_s << 0 << 1 << false << QString();
    QTest::newRow("time-out") << u"timeout"_s << 6 << 1 << false << QString();
    QTest::newRow("malformed code") << u"malformed $POSBUY,0x,1000"_s << 0 << 1 << false << QString();
    QTest::newRow("malformed line") << u"malformed ###"_s << 0 << 1 << false << QString();
    QTest::newRow("already executing") << u"busy"_s << 1 << 0 << false << QString();
    QTest::newRow("callback after return") << u"late"_s << 0 << 0 << false << QString();
    // The handler's error stays on this side of the library; the request still returns.
    QTest::newRow("handler fails") << u"approve"_s << 0 << 1 << false << u"broken handler"_s;
}

void TstPosInterface::answersReachTheHandler() {
    QFETCH(QString, script);
    QFETCH(int, result);
    QFETCH(int, callbacks);
    QFETCH(bool, approved);
    QFETCH(QString, handlerThrows);
    SimulatorRig rig;
    rig.script({script});
    LoadPcPosLibrary(rig.folder(), SimulatorRig::kAsanSimulator);
    Requests r(rig);
    r.throwInHandler = handlerThrows;
    // The counts are read as soon as DoPayment returns, so only callbacks made during the call are
    // counted.
    QCOMPARE(r.pos.DoPayment(15000, QString(), u"42"_s, 60000), result);
    QCOMPARE(r.lines.size(), callbacks);
    QCOMPARE(r.approved, approved);
    if (script == u"late"_s) {
        // The simulator answers 50 ms after returning; the answer must find nobody.
        QTest::qWait(200);
        QCOMPARE(r.lines.size(), 0);
    }
    // Whatever the answer, no request is still running once DoPayment has returned.
    QVERIFY(!r.pos.IsExecuted());
}

void TstPosInterface::requestsCarryTheirFieldsAndCount() {
    SimulatorRig rig;
    // The script lines are used one per request, in order.
    rig.script({u"decline 51"_s, u"approve"_s});
    LoadPcPosLibrary(rig.folder(), SimulatorRig::kAsanSimulator);
    Requests r(rig);
    // MessageID starts at 0 and rises by one per request. It goes out as message=.
    QCOMPARE(r.pos.MessageID(), 0);
    r.pos.DoPayment(15000, u"shares"_s, u"42"_s, 60000);
    r.pos.DoPayment(25000, QString(), u"43"_s, 60000);
    QCOMPARE(r.pos.MessageID(), 2);
    // An empty shares string goes out as "shares=" with nothing after it. Both lines carry the
    // fixed clock's time.
    QCOMPARE(rig.requests(),
             (QStringList{u"pay message=1 amount=15000 shares=shares invoice=42 time=20230131143005 address=127.0.0.1 "
                          "port=17000 timeout=60000 reserved=0"_s,
                          u"pay message=2 amount=25000 shares= invoice=43 time=20230131143005 address=127.0.0.1 "
                          "port=17000 timeout=60000 reserved=0"_s}));
    QCOMPARE(r.lines.size(), 2);
    QVERIFY(r.lines.at(0).startsWith(u"$POSBUY,51,15000,"_s));
    QVERIFY(r.lines.at(1).startsWith(u"$POSBUY,0,25000,"_s));
    // Reflects only the second answer, the approval.
    QVERIFY(r.approved);
}

void TstPosInterface::noTargetSendsNothing() {
    SimulatorRig rig;
    LoadPcPosLibrary(rig.folder(), SimulatorRig::kAsanSimulator);
    Requests r(rig);
    r.pos.setIPAddress(QString());
    try {
        // Without an address the refusal comes before the request is numbered or sent.
        r.pos.DoPayment(1000, QString(), QString(), 60000);
        QFAIL("sent without an address");
    } catch (const Refusal& e) {
        QCOMPARE(e.message(), u"IPAddress not initialized"_s);
    }
    r.pos.setIPAddress(u"127.0.0.1"_s);
    // Port 0 counts as not set. DoBillPayment is checked the same way.
    r.pos.setPortNo(0);
    try {
        r.pos.DoBillPayment(u"1"_s, u"2"_s, 60000);
        QFAIL("sent without a port");
    } catch (const Refusal& e) {
        QCOMPARE(e.message(), u"Port number not initialized"_s);
    }
    // Neither refused call raised the count or reached the simulator.
    QCOMPARE(r.pos.MessageID(), 0);
    QCOMPARE(rig.requests(), QStringList());
}

void TstPosInterface::cancelEndsAPendingRequest() {
    SimulatorRig rig;
    rig.script({u"cancel"_s});
    LoadPcPosLibrary(rig.folder(), SimulatorRig::kAsanSimulator);
    Requests r(rig);
    int result = -1;
    // DoPayment blocks while the cancel script holds the request, so it runs on a worker thread
    // and the main thread cancels.
    std::unique_ptr<QThread> worker(QThread::create([&] { result = r.pos.DoPayment(1000, QString(), QString(), 60000); }));
    worker->start();
    // Polls until the request is under way, so CancelExecution acts on a pending request.
    QTRY_VERIFY(r.pos.IsExecuted());
    r.pos.CancelExecution();
    QVERIFY(worker->wait(10000));
    // A cancelled request returns 7, which GetResponseErrorMessage names. The handler never runs.
    QCOMPARE(result, 7);
    QCOMPARE(TPosInterface::GetResponseErrorMessage(result), u"ERR_PAY_CANCELED"_s);
    QCOMPARE(r.lines, QStringList());
}

void TstPosInterface::bindingNamesTheMissingPieceAndIsTriedAgain() {
    SimulatorRig rig;
    // This library lacks the Pos_PercentElapsedTime export.
    QVERIFY(QFile::copy(QDir(QStringLiteral(TEST_PLUGIN_FOLDER)).filePath(u"test_pcpos_without_percent.so"_s),
                        rig.dir.filePath(u"partial.so"_s)));
    try {
        LoadPcPosLibrary(rig.folder(), u"partial.so"_s);
        QFAIL("bound without all five exports");
    } catch (const PluginLoadError& e) {
        // The load error names the missing export after the method-load text.
        QCOMPARE(e.message(), u"خطا در بارگزاري متد\r\nPos_PercentElapsedTime"_s);
    }
    try {
        LoadPcPosLibrary(rig.folder(), u"later.so"_s);
        QFAIL("bound a file that is not there");
    } catch (const PluginLoadError& e) {
        QCOMPARE(e.message(), u"فايل يافت نشد يا امکان بارگزاري وجود ندارد"_s);
    }
    // The file put in place afterwards is bound by the next attempt.
    QVERIFY(QFile::copy(rig.dir.filePath(SimulatorRig::kAsanSimulator), rig.dir.filePath(u"later.so"_s)));
    // The earlier failure for this name does not stop a later attempt: once the file exists,
    // binding succeeds.
    LoadPcPosLibrary(rig.folder(), u"later.so"_s);
    TPosInterface pos(rig.folder(), u"later.so"_s);
    // With no request made, the elapsed percentage is 0.
    QCOMPARE(pos.PercentElapsedTime(), 0);
}

// These tests open no widgets, so no QApplication is needed.
QTEST_GUILESS_MAIN(TstPosInterface)
#include "tst_pos_interface.moc"
