// One transaction over the main and the companion database: both halves commit together, a crash
// at any point leaves halves that recovery settles the same way on both sides, recovery leaves
// saves in flight alone, a half left behind by a crashed workstation is settled by the next save
// that meets it, and a commit cut off after the prepares tells the cashier what recovery will do.
#include "core/ini_file.h"
#include "ledger_world.h"
#include "sales/slip_numbering.h"
#include "sales/slip_save.h"
#include "sales/spanning_transaction.h"
#include "store/lock_conflict.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

namespace {

using Stage = SpanningTransaction::Stage;

// Thrown from the stage hook so that commit() unwinds at that stage; crashAt catches only this
// type, so a StoreError raised by the commit instead escapes and fails the test.
struct SimulatedCrash {};

// Writes one row on each side inside the transaction.
void writeBoth(Store& main, Store& companion, int marker) {
    // The marker goes into sharh as text so that mainHas can find the row by the same string; on
    // the companion it is the integer cod.
    main.exec(QStringLiteral("INSERT INTO RLogs (tarikh, saat, nov, sharh, Karbar) VALUES ('1402/05/10', '10:00:00', 'x', :m, 'k')"),
              {{":m", QString::number(marker)}});
    companion.exec(QStringLiteral("INSERT INTO anbar (cod, kala, tedad) VALUES (:c, 'x', 1)"), {{":c", marker}});
}

// True only when exactly one row carries the marker, so a doubled write fails a check that expects
// the row as surely as a missing one does.
bool mainHas(Store& main, int marker) {
    return main.scalar(QStringLiteral("SELECT COUNT(*) FROM RLogs WHERE sharh = :m"), {{":m", QString::number(marker)}}).toInt() == 1;
}

// Same rule as mainHas: one row with cod equal to the marker, no more and no fewer.
bool companionHas(Store& companion, int marker) {
    return companion.scalar(QStringLiteral("SELECT COUNT(*) FROM anbar WHERE cod = :c"), {{":c", marker}}).toInt() == 1;
}

// Runs a spanning transaction that writes both sides and stops at `crashAt` as a crashed process
// would; the connections it used are closed afterwards.
void crashAt(TestStore& t, Companion& c, const QString& workstation, Stage stage, int marker,
             const std::function<void(Store&)>& alsoInside = {}) {
    // The crash runs on connections of its own rather than the test's, so closing them afterwards
    // ends the sessions that own the prepared halves while the test's connections stay free to
    // inspect and recover them.
    auto main = secondConnection(t);
    auto companion = Store::openServer(c.address);
    {
        // Opened before the writes, so both inserts and anything alsoInside does fall inside the
        // spanning transaction.
        SpanningTransaction tx(*main, companion.get(), workstation);
        writeBoth(*main, *companion, marker);
        if (alsoInside)
            alsoInside(*main);
        // abandon() comes before the throw so that leaving this scope does not settle the halves
        // the way a dropped transaction is settled in bothHalvesCommitTogether; they stay as the
        // named stage left them.
        tx.setStageHook([&](Stage s) {
            if (s == stage) {
                tx.abandon();
                throw SimulatedCrash();
            }
        });
        // Reaching QFAIL means the hook never saw `stage`, which would leave the table rows in
        // aCrashLeavesHalvesThatRecoverySettlesAlike untested.
        try {
            tx.commit();
            QFAIL("the commit ran past the crash");
        } catch (const SimulatedCrash&) {
        }
    }
    // Resetting both pointers closes the connections, which is what a process exit would do to its
    // sessions.
    main.reset();
    companion.reset();
    // The server ends a closed connection's session a moment later; until then it still holds
    // the owner's lock, as a live process would.
    auto observer = secondConnection(t);
    // Polls for up to 10 seconds until no advisory lock of that class remains; it returns quietly
    // after the timeout, so a lock still held shows up later as a skipped half rather than here.
    QElapsedTimer timer;
    timer.start();
    while (observer->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND classid = 31409"))
                   .toInt() > 0
           && timer.elapsed() < 10000)
        QThread::msleep(10);
}

// Ends a connection's server process, as a lost network or a killed server process would.
void cutOff(TestStore& t, int backend) {
    // The kill is issued from a separate connection, since the connection being cut off is the one
    // stuck inside the commit hook.
    auto killer = secondConnection(t);
    killer->exec(QStringLiteral("SELECT pg_terminate_backend(:p)"), {{":p", backend}});
    // pg_terminate_backend only signals the process, so the loop waits up to 10 seconds until the
    // pid leaves pg_stat_activity before the save is allowed to go on.
    QElapsedTimer timer;
    timer.start();
    while (killer->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = :p"), {{":p", backend}}).toInt() > 0
           && timer.elapsed() < 10000)
        QThread::msleep(10);
}

// One line of quantity 2 at 120000 each, so the slip totals 240000, the amount both cut-off
// messages name.
SlipOnScreen twoKebabs(LedgerWorld& w) {
    SlipOnScreen slip;
    slip.lines = {itemLine(w.kebab, QStringLiteral("کباب"), 2, 120000)};
    slip.cashBox = w.box;
    return slip;
}

// rawMaterials switches on the deduction of raw stock, which the cut-off test needs so that the
// companion side changes along with the main one.
SaveSettings settingsOfToday(LedgerWorld& w, bool rawMaterials) {
    SaveSettings settings;
    settings.loginDate = w.day.tools.realContoir();
    settings.ledger.rawMaterialDeduction = rawMaterials;
    return settings;
}

} // namespace

// The embedded store refuses a transaction over two databases; a test of the server's two-phase
// commit checks that refusal and ends there.
#define ENDS_ON_THE_EMBEDDED_STORE(t, w, c)                                                                    \
    if ((t).kind() == StoreKind::Embedded) {                                                                   \
        QVERIFY_THROWS_EXCEPTION(StoreError, SpanningTransaction((w).store, (c)->store.get(), QStringLiteral("wsa"))); \
        return;                                                                                                \
    }

// Each slot opens its own store and, where it uses one, a companion; the _data slots feed rows to
// the slot of the same name, and tests of two-phase commit on the embedded store only check the
// refusal.
class TstSpanningTransaction : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anOrdinaryTransactionCommitsOrRollsBack_data();
    void anOrdinaryTransactionCommitsOrRollsBack();
    void bothHalvesCommitTogether();
    void aCrashLeavesHalvesThatRecoverySettlesAlike_data();
    void aCrashLeavesHalvesThatRecoverySettlesAlike();
    void aFailureInTheCommitSettlesBothSidesAlike_data();
    void aFailureInTheCommitSettlesBothSidesAlike();
    void recoverySettlesAnotherWorkstationsHalvesOnceTheirOwnerIsGone();
    void recoveryNeverTouchesAHalfWhoseOwnerStillRuns_data();
    void recoveryNeverTouchesAHalfWhoseOwnerStillRuns();
    void anAbortDecidedFirstWinsOverALateCommit();
    void aHalfLeftHoldingTheCounterStallsNoTill();
    void aSaveSettlesACrashedWorkstationsHalfAndGoesOn_data();
    void aSaveSettlesACrashedWorkstationsHalfAndGoesOn();
    void aCommitCutOffAfterThePreparesTellsWhatRecoveryWillDo_data();
    void aCommitCutOffAfterThePreparesTellsWhatRecoveryWillDo();
    void namesAreMadeOnlyOfProgramParts();
};

// Two rows run the same body, once ending in commit() and once in rollback().
void TstSpanningTransaction::anOrdinaryTransactionCommitsOrRollsBack_data() {
    QTest::addColumn<bool>("commit");
    QTest::newRow("commit") << true;
    QTest::newRow("roll back") << false;
}

// With a null companion the transaction does not span and acts as a plain one on the main store:
// it opens at construction and is closed by either ending.
void TstSpanningTransaction::anOrdinaryTransactionCommitsOrRollsBack() {
    QFETCH(bool, commit);
    TEST_STORE(t);
    LedgerWorld w(t);
    {
        SpanningTransaction tx(w.store, nullptr, QStringLiteral("wsa"));
        QVERIFY(!tx.spans());
        QVERIFY(w.store.inTransaction());
        w.store.exec(QStringLiteral("INSERT INTO RLogs (sharh) VALUES ('one')"));
        if (commit)
            tx.commit();
        else
            tx.rollback();
    }
    QVERIFY(!w.store.inTransaction());
    // One row after commit and none after rollback, and in both cases no transaction is left open.
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RLogs")), commit ? 1 : 0);
}

void TstSpanningTransaction::bothHalvesCommitTogether() {
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    // A refused construction must not leave the main store inside a transaction it opened before
    // refusing.
    if (t.kind() == StoreKind::Embedded) {
        // The embedded store cannot take part in a transaction over two databases.
        QVERIFY_THROWS_EXCEPTION(StoreError, SpanningTransaction(w.store, c->store.get(), QStringLiteral("wsa")));
        QVERIFY(!w.store.inTransaction());
        return;
    }
    {
        // Three transactions in turn: committed, explicitly rolled back, and dropped at the end of
        // scope; only marker 1 may survive, on both sides.
        SpanningTransaction tx(w.store, c->store.get(), QStringLiteral("wsa"));
        QVERIFY(tx.spans());
        writeBoth(w.store, *c->store, 1);
        tx.commit();
    }
    {
        SpanningTransaction tx(w.store, c->store.get(), QStringLiteral("wsa"));
        writeBoth(w.store, *c->store, 2);
        tx.rollback();
    }
    {
        // Dropped without a commit: both sides roll back.
        SpanningTransaction tx(w.store, c->store.get(), QStringLiteral("wsa"));
        writeBoth(w.store, *c->store, 3);
    }
    QVERIFY(mainHas(w.store, 1) && companionHas(*c->store, 1));
    QVERIFY(!mainHas(w.store, 2) && !companionHas(*c->store, 2));
    QVERIFY(!mainHas(w.store, 3) && !companionHas(*c->store, 3));
    // No prepared half is left on either side and the decision table is empty, so a completed
    // commit leaves no decision row behind.
    QVERIFY(SpanningTransaction::preparedHalves(w.store).empty());
    QVERIFY(SpanningTransaction::preparedHalves(*c->store).empty());
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM tablora_decisions")), 0);
}

// halvesLeft counts what a crash at each stage leaves: 0 before any prepare, 1 between them, 2
// once both are prepared or decided, and 1 between the commits since one half is already
// committed; committed turns true once the decision is written.
void TstSpanningTransaction::aCrashLeavesHalvesThatRecoverySettlesAlike_data() {
    QTest::addColumn<int>("stage");
    QTest::addColumn<bool>("committed");
    QTest::addColumn<int>("halvesLeft");
    QTest::newRow("before the prepares") << int(Stage::BeforePrepare) << false << 0;
    QTest::newRow("between the two prepares") << int(Stage::BetweenPrepares) << false << 1;
    QTest::newRow("both prepared, not decided") << int(Stage::AfterPrepares) << false << 2;
    QTest::newRow("decided, not committed") << int(Stage::AfterDecision) << true << 2;
    QTest::newRow("between the two commits") << int(Stage::BetweenCommits) << true << 1;
}

void TstSpanningTransaction::aCrashLeavesHalvesThatRecoverySettlesAlike() {
    QFETCH(int, stage);
    QFETCH(bool, committed);
    QFETCH(int, halvesLeft);
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    if (t.kind() == StoreKind::Embedded) {
        QVERIFY_THROWS_EXCEPTION(StoreError, SpanningTransaction(w.store, c->store.get(), QStringLiteral("wsa")));
        // On the embedded store recovery finds nothing to settle and commits no half.
        QCOMPARE(SpanningTransaction::recoverPreparedHalves(w.store, c->store.get(), QStringLiteral("wsa")).committed, 0);
        return;
    }
    // Workstation wsa crashes with marker 7, and the same workstation then recovers, as at its
    // next start.
    crashAt(t, *c, QStringLiteral("wsa"), Stage(stage), 7);
    QCOMPARE(int(SpanningTransaction::preparedHalves(w.store).size() + SpanningTransaction::preparedHalves(*c->store).size()),
             halvesLeft);

    // The next start of the same workstation.
    const SpanningTransaction::Recovery done =
        SpanningTransaction::recoverPreparedHalves(w.store, c->store.get(), QStringLiteral("wsa"));
    // Nothing is skipped because crashAt has closed the owner's connections and waited for its
    // locks to go.
    QCOMPARE(done.skipped, 0);
    // Every half the crash left is settled, committed or rolled back, and both sides end holding
    // the marker only when the decision was written.
    QCOMPARE(done.committed + done.rolledBack, halvesLeft);
    QCOMPARE(mainHas(w.store, 7), committed);
    QCOMPARE(companionHas(*c->store, 7), committed);
    QVERIFY(SpanningTransaction::preparedHalves(w.store).empty());
    QVERIFY(SpanningTransaction::preparedHalves(*c->store).empty());
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM tablora_decisions")), 0);
}

// Each stage runs twice: once with the failed transaction simply dropped and once rolled back
// explicitly; the expected outcome depends only on whether the decision was written.
void TstSpanningTransaction::aFailureInTheCommitSettlesBothSidesAlike_data() {
    QTest::addColumn<int>("stage");
    QTest::addColumn<bool>("explicitRollback");
    QTest::addColumn<bool>("committed");
    for (bool explicitRollback : {false, true}) {
        const QByteArray how = explicitRollback ? " then rolled back" : " then dropped";
        QTest::newRow("before the prepares" + how) << int(Stage::BeforePrepare) << explicitRollback << false;
        QTest::newRow("between the prepares" + how) << int(Stage::BetweenPrepares) << explicitRollback << false;
        QTest::newRow("both prepared" + how) << int(Stage::AfterPrepares) << explicitRollback << false;
        QTest::newRow("after the decision" + how) << int(Stage::AfterDecision) << explicitRollback << true;
        QTest::newRow("between the commits" + how) << int(Stage::BetweenCommits) << explicitRollback << true;
    }
}

void TstSpanningTransaction::aFailureInTheCommitSettlesBothSidesAlike() {
    QFETCH(int, stage);
    QFETCH(bool, explicitRollback);
    QFETCH(bool, committed);
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    ENDS_ON_THE_EMBEDDED_STORE(t, w, c);
    {
        SpanningTransaction tx(w.store, c->store.get(), QStringLiteral("wsa"));
        writeBoth(w.store, *c->store, 12);
        // Unlike crashAt, the hook throws without abandon(), so the transaction itself must settle
        // the failure; past the decision that means committing both halves rather than rolling
        // back.
        tx.setStageHook([&](Stage s) {
            if (s == Stage(stage))
                throw StoreError(QStringLiteral("connection lost"));
        });
        // The StoreError from the hook propagates out of commit(); the rollback that follows must
        // be accepted after a failed commit.
        QVERIFY_THROWS_EXCEPTION(StoreError, tx.commit());
        if (explicitRollback)
            tx.rollback();
    }
    // Whatever the stage, neither connection is left inside a transaction once the scope ends.
    QVERIFY(!w.store.inTransaction() && !c->store->inTransaction());
    QCOMPARE(mainHas(w.store, 12), committed);
    QCOMPARE(companionHas(*c->store, 12), committed);
    QVERIFY(SpanningTransaction::preparedHalves(w.store).empty());
    QVERIFY(SpanningTransaction::preparedHalves(*c->store).empty());
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM tablora_decisions")), 0);
}

// Workstation wsb crashes after its decision is written and wsa recovers; wsa settles another
// workstation's halves because their owner's connections are gone.
void TstSpanningTransaction::recoverySettlesAnotherWorkstationsHalvesOnceTheirOwnerIsGone() {
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    if (t.kind() == StoreKind::Embedded) {
        QCOMPARE(SpanningTransaction::recoverPreparedHalves(w.store, c->store.get(), QStringLiteral("wsa")).skipped, 0);
        QVERIFY(SpanningTransaction::preparedHalves(w.store).empty());
        return;
    }
    // Just crashed: no age is waited for, the owner's connection is gone.
    crashAt(t, *c, QStringLiteral("wsb"), Stage::AfterDecision, 8);
    const SpanningTransaction::Recovery done =
        SpanningTransaction::recoverPreparedHalves(w.store, c->store.get(), QStringLiteral("wsa"));
    QCOMPARE(done.skipped, 0);
    // Both halves are committed, following the decision wsb wrote before crashing.
    QCOMPARE(done.committed, 2);
    QVERIFY(mainHas(w.store, 8) && companionHas(*c->store, 8));
    QVERIFY(SpanningTransaction::preparedHalves(w.store).empty());
    QVERIFY(SpanningTransaction::preparedHalves(*c->store).empty());
}

// The half's owner is wsa in both rows; the recoverer is either the same workstation name or
// another one.
void TstSpanningTransaction::recoveryNeverTouchesAHalfWhoseOwnerStillRuns_data() {
    QTest::addColumn<QString>("recoverer");
    QTest::newRow("another start of the same workstation") << QStringLiteral("wsa");
    QTest::newRow("another workstation") << QStringLiteral("wsb");
}

void TstSpanningTransaction::recoveryNeverTouchesAHalfWhoseOwnerStillRuns() {
    QFETCH(QString, recoverer);
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    ENDS_ON_THE_EMBEDDED_STORE(t, w, c);
    // Recovery runs on its own connections while the owning transaction is still open on w.store,
    // as a second process would.
    auto otherMain = secondConnection(t);
    auto otherCompanion = Store::openServer(c->address);
    SpanningTransaction::Recovery seen;
    {
        SpanningTransaction tx(w.store, c->store.get(), QStringLiteral("wsa"));
        writeBoth(w.store, *c->store, 9);
        tx.setStageHook([&](Stage s) {
            if (s == Stage::AfterPrepares) // at the worst moment
                seen = SpanningTransaction::recoverPreparedHalves(*otherMain, otherCompanion.get(), recoverer, 0);
        });
        tx.commit();
    }
    // Both live halves are reported skipped and none settled, and the owner's commit then
    // completes normally.
    QCOMPARE(seen.skipped, 2);
    QCOMPARE(seen.committed + seen.rolledBack, 0);
    QVERIFY(mainHas(w.store, 9) && companionHas(*c->store, 9));
}

// A decision row for this transaction's name is written from another connection before the owner
// writes its own.
void TstSpanningTransaction::anAbortDecidedFirstWinsOverALateCommit() {
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    ENDS_ON_THE_EMBEDDED_STORE(t, w, c);
    auto other = secondConnection(t);
    {
        SpanningTransaction tx(w.store, c->store.get(), QStringLiteral("wsa"));
        writeBoth(w.store, *c->store, 10);
        tx.setStageHook([&](Stage s) {
            if (s == Stage::AfterPrepares) // a recoverer that took this save for a dead one decides first
                other->exec(QStringLiteral("INSERT INTO tablora_decisions (gid, outcome, workstation) VALUES (:g, 'A', 'wsb')"),
                            {{":g", tx.name()}});
        });
        // The owner's commit fails, and both sides end without marker 10 and with no prepared half
        // left, so the decision written first prevails.
        QVERIFY_THROWS_EXCEPTION(StoreError, tx.commit());
    }
    QVERIFY(!mainHas(w.store, 10));
    QVERIFY(!companionHas(*c->store, 10));
    QVERIFY(SpanningTransaction::preparedHalves(w.store).empty());
    QVERIFY(SpanningTransaction::preparedHalves(*c->store).empty());
}

// A crashed workstation's prepared half holds the shared slip counter; another till must fail
// within a bound rather than wait indefinitely, and must take number 1 once recovery rolls that
// half back.
void TstSpanningTransaction::aHalfLeftHoldingTheCounterStallsNoTill() {
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    ENDS_ON_THE_EMBEDDED_STORE(t, w, c);
    // A separate ini file for the crashed workstation, so its numbering does not go through w.ini.
    IniFile ini(QDir(t.home()).filePath(QStringLiteral("other.ini")));
    crashAt(t, *c, QStringLiteral("wsb"), Stage::AfterPrepares, 11, [&](Store& main) {
        SlipNumbering(main, ini).takeSharedNumber();
    });
    // A till taking a number waits a bounded time, then fails with a lock timeout.
    QElapsedTimer waited;
    waited.start();
    try {
        SpanningTransaction tx(w.store, nullptr, QStringLiteral("wsa"));
        SlipNumbering(w.store, w.ini).takeSharedNumber();
        QFAIL("the counter was taken while a prepared half held it");
    } catch (const StoreError& e) {
        QVERIFY2(isLockTimeout(e) && isLockConflict(e), qPrintable(e.message()));
    }
    // The wait is bounded by kLockTimeoutMs plus a 5000 ms margin.
    QVERIFY(waited.elapsed() < SpanningTransaction::kLockTimeoutMs + 5000);
    // The crashed workstation's next start rolls its half back and the till goes on.
    const SpanningTransaction::Recovery done =
        SpanningTransaction::recoverPreparedHalves(w.store, c->store.get(), QStringLiteral("wsb"));
    // Both halves of wsb are rolled back, having been prepared but never decided.
    QCOMPARE(done.rolledBack, 2);
    SpanningTransaction tx(w.store, nullptr, QStringLiteral("wsa"));
    // The crashed take of the counter was rolled back, so the first number handed out is still 1.
    QCOMPARE(SlipNumbering(w.store, w.ini).takeSharedNumber(), QStringLiteral("1"));
    tx.commit();
}

// Prepared but undecided, the crashed save is rolled back and its number 1 goes to the new slip;
// once decided, it keeps number 1 and the new slip gets 2.
void TstSpanningTransaction::aSaveSettlesACrashedWorkstationsHalfAndGoesOn_data() {
    QTest::addColumn<int>("stage");
    QTest::addColumn<bool>("committed");
    QTest::addColumn<QString>("number");
    // The crashed save took number 1: rolled back, the number is free again.
    QTest::newRow("prepared, not decided") << int(Stage::AfterPrepares) << false << QStringLiteral("1");
    QTest::newRow("decided to commit") << int(Stage::AfterDecision) << true << QStringLiteral("2");
}

void TstSpanningTransaction::aSaveSettlesACrashedWorkstationsHalfAndGoesOn() {
    QFETCH(int, stage);
    QFETCH(bool, committed);
    QFETCH(QString, number);
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    ENDS_ON_THE_EMBEDDED_STORE(t, w, c);
    IniFile ini(QDir(t.home()).filePath(QStringLiteral("other.ini")));
    // A copy of the box id read from w before the crash runs on another connection.
    const int box = w.box;
    // A workstation dies with its halves prepared, holding the counter and the box.
    crashAt(t, *c, QStringLiteral("wsb"), Stage(stage), 21, [&](Store& main) {
        SlipNumbering(main, ini).takeSharedNumber();
        // An update that changes nothing but still locks the cash box row, so the new save meets
        // that lock as well as the counter's.
        main.exec(QStringLiteral("UPDATE RSandoogh SET SMoojodi = SMoojodi WHERE SID = :s"), {{":s", box}});
    });
    // Only one prepared half is on the main store at this point; the other is on the companion.
    QCOMPARE(int(SpanningTransaction::preparedHalves(w.store).size()), 1);

    // Another till saves: its first attempt meets the locks, the halves are settled at once by
    // their decision, and the second attempt records the slip.
    SlipSave save(w.store, c->store.get(), w.day.session, w.ui, w.ini, settingsOfToday(w, false), QStringLiteral("wsa"));
    int attempts = 0;
    // The hook records the number of the latest attempt, so after the save it holds how many
    // attempts were made.
    save.setInTransactionHook([&](int attempt) { attempts = attempt; });
    SlipOnScreen slip = twoKebabs(w);
    SaveResult r;
    QCOMPARE(save.save(slip, SaveButton::Save, r), SlipSave::Outcome::Saved);
    // Two attempts: the first meets the locks and the halves are settled by their decision, then
    // the second records the slip.
    QCOMPARE(attempts, 2);
    QCOMPARE(r.number, number);
    QVERIFY(w.slipIsConsistent(r.FID, true));
    QCOMPARE(mainHas(w.store, 21), committed);
    QCOMPARE(companionHas(*c->store, 21), committed);
    QVERIFY(SpanningTransaction::preparedHalves(w.store).empty());
    QVERIFY(SpanningTransaction::preparedHalves(*c->store).empty());
}

void TstSpanningTransaction::aCommitCutOffAfterThePreparesTellsWhatRecoveryWillDo_data() {
    QTest::addColumn<int>("stage");
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QString>("message");
    // The expected messages embed the slip total, 2 × 120000 = 240000, in the form units() gives
    // it.
    const QString total = units(240000).toString();
    // The two rows differ only in whether the decision was written before the connection was cut,
    // which decides both the message text and whether the slip will exist after recovery.
    QTest::newRow("before the decision is written")
        << int(Stage::AfterPrepares) << false
        << QStringLiteral("ثبت فیش شماره 1 به مبلغ %1 کامل نشد و معلوم نيست ثبت شده است يا نه.\r\n"
                          "اين فیش را دوباره وارد نکنيد: پس از اجراي دوباره برنامه، فیش شماره 1 را جستجو کنيد و تنها اگر با همين مبلغ يافت نشد آن را دوباره ثبت کنيد.")
               .arg(total);
    QTest::newRow("after the decision is written")
        << int(Stage::AfterDecision) << true
        << QStringLiteral("فیش شماره 1 به مبلغ %1 ثبت شد ولي پايان کار آن به اجراي دوباره برنامه ماند.\r\n"
                          "اين فیش را دوباره وارد نکنيد: پس از اجراي دوباره برنامه، فیش شماره 1 را ببينيد.")
               .arg(total);
}

void TstSpanningTransaction::aCommitCutOffAfterThePreparesTellsWhatRecoveryWillDo() {
    QFETCH(int, stage);
    QFETCH(bool, recorded);
    QFETCH(QString, message);
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    ENDS_ON_THE_EMBEDDED_STORE(t, w, c);
    // Raw item 501 starts at 10.0 in stock, and each kebab uses 0.25 of it, so recording the
    // two-kebab slip brings it to 10.0 − 2 × 0.25 = 9.5.
    c->addRaw(501, QStringLiteral("گوشت"), 10.0, 900000);
    w.store.exec(QStringLiteral("INSERT INTO RProduce (foodID, rawID, amount) VALUES (:f, 501, 0.25)"), {{":f", w.kebab}});
    // The till saves on a connection of its own whose backend pid is known, so cutOff ends only
    // that session and w.store remains usable for recovery.
    auto till = secondConnection(t);
    const int backend = till->scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
    SlipSave save(*till, c->store.get(), w.day.session, w.ui, w.ini, settingsOfToday(w, true), QStringLiteral("wsa"));
    save.setCommitStageHook([&](Stage s) {
        if (s == Stage(stage))
            cutOff(t, backend);
    });
    SlipOnScreen slip = twoKebabs(w);
    try {
        SaveResult r;
        save.save(slip, SaveButton::Save, r);
        QFAIL("the save reported success");
    } catch (const SaveFailed& f) {
        QCOMPARE(f.message(), message);
    }
    // The next start settles the halves as the message said.
    SpanningTransaction::recoverPreparedHalves(w.store, c->store.get(), QStringLiteral("wsa"));
    QVERIFY(SpanningTransaction::preparedHalves(w.store).empty());
    QVERIFY(SpanningTransaction::preparedHalves(*c->store).empty());
    // Slip number 1 exists after recovery only when the decision was written, and the raw stock
    // agrees with it.
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RFaktors WHERE FNum = '1'")), recorded ? 1 : 0);
    QCOMPARE(c->rawStock(501), recorded ? 9.5 : 10.0);
    if (recorded) {
        // w.count returns the scalar as an int, here used to read the FID of slip 1.
        const int fid = w.count(QStringLiteral("SELECT FID FROM RFaktors WHERE FNum = '1'"));
        QVERIFY(w.slipIsConsistent(fid, true));
    }
}

// The workstation id read from the ini file must consist of 4 to 16 lowercase letters or digits,
// must be the same on a second read, and must be regenerated into that form when the stored value
// breaks it.
void TstSpanningTransaction::namesAreMadeOnlyOfProgramParts() {
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    const QString id = workstationId(w.ini);
    QVERIFY2(QRegularExpression(QStringLiteral("^[a-z0-9]{4,16}$")).match(id).hasMatch(), qPrintable(id));
    QCOMPARE(workstationId(w.ini), id); // kept
    // A stored value with a quote and SQL text in it; the id read back afterwards still matches
    // the pattern.
    w.ini.writeString(QStringLiteral("app"), QStringLiteral("WorkstationId"), QStringLiteral("x'; DROP TABLE RLogs; --"));
    const QString remade = workstationId(w.ini);
    QVERIFY(QRegularExpression(QStringLiteral("^[a-z0-9]{4,16}$")).match(remade).hasMatch());

    // On the embedded store both a spanning transaction and a plain prepare are refused, whatever
    // the name.
    if (t.kind() == StoreKind::Embedded) {
        QVERIFY_THROWS_EXCEPTION(StoreError, SpanningTransaction(w.store, c->store.get(), id));
        Transaction tx(w.store);
        QVERIFY_THROWS_EXCEPTION(StoreError, tx.prepare(QStringLiteral("anything")));
        return;
    }
    // A workstation name containing a quote is refused at construction, leaving no transaction
    // open on the main store.
    QVERIFY_THROWS_EXCEPTION(StoreError, SpanningTransaction(w.store, c->store.get(), QStringLiteral("a'b")));
    QVERIFY(!w.store.inTransaction());
    {
        SpanningTransaction tx(w.store, c->store.get(), id);
        // The transaction name is tablora_, the workstation id, a run of digits and 32 hex digits,
        // joined by underscores.
        QVERIFY2(QRegularExpression(QStringLiteral("^tablora_%1_[0-9]+_[0-9a-f]{32}$").arg(id)).match(tx.name()).hasMatch(),
                 qPrintable(tx.name()));
    }
    Transaction tx(w.store);
    // A plain transaction's prepare refuses a name containing a quote and SQL text.
    QVERIFY_THROWS_EXCEPTION(StoreError, tx.prepare(QStringLiteral("x'; COMMIT; --")));
}

// Runs the test object without creating a GUI application.
QTEST_GUILESS_MAIN(TstSpanningTransaction)
#include "tst_spanning_transaction.moc"
