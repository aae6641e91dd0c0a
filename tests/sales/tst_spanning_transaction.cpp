// One transaction over the main and the companion database: both halves commit together, a crash
// at any point leaves halves that recovery settles the same way on both sides, recovery leaves
// other workstations' saves in flight alone, and a half left behind cannot stall the tills.
#include "core/ini_file.h"
#include "ledger_world.h"
#include "sales/slip_numbering.h"
#include "sales/spanning_transaction.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

namespace {

using Stage = SpanningTransaction::Stage;

struct SimulatedCrash {};

// Writes one row on each side inside the transaction.
void writeBoth(Store& main, Store& companion, int marker) {
    main.exec(QStringLiteral("INSERT INTO RLogs (tarikh, saat, nov, sharh, Karbar) VALUES ('1402/05/10', '10:00:00', 'x', :m, 'k')"),
              {{":m", QString::number(marker)}});
    companion.exec(QStringLiteral("INSERT INTO anbar (cod, kala, tedad) VALUES (:c, 'x', 1)"), {{":c", marker}});
}

bool mainHas(Store& main, int marker) {
    return main.scalar(QStringLiteral("SELECT COUNT(*) FROM RLogs WHERE sharh = :m"), {{":m", QString::number(marker)}}).toInt() == 1;
}

bool companionHas(Store& companion, int marker) {
    return companion.scalar(QStringLiteral("SELECT COUNT(*) FROM anbar WHERE cod = :c"), {{":c", marker}}).toInt() == 1;
}

// Runs a spanning transaction that writes both sides and stops at `crashAt` as a crashed process
// would; the connections it used are closed afterwards.
void crashAt(TestStore& t, Companion& c, const QString& workstation, Stage stage, int marker,
             const std::function<void(Store&)>& alsoInside = {}) {
    auto main = secondConnection(t);
    auto companion = Store::openServer(c.address);
    {
        SpanningTransaction tx(*main, companion.get(), workstation);
        writeBoth(*main, *companion, marker);
        if (alsoInside)
            alsoInside(*main);
        tx.setStageHook([&](Stage s) {
            if (s == stage) {
                tx.abandon();
                throw SimulatedCrash();
            }
        });
        try {
            tx.commit();
            QFAIL("the commit ran past the crash");
        } catch (const SimulatedCrash&) {
        }
    }
    main.reset();
    companion.reset();
    // The server ends a closed connection's session a moment later; until then it still holds
    // the owner's lock, as a live process would.
    auto observer = secondConnection(t);
    QElapsedTimer timer;
    timer.start();
    while (observer->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND classid = 31409"))
                   .toInt() > 0
           && timer.elapsed() < 10000)
        QThread::msleep(10);
}

} // namespace

// The embedded store refuses a transaction over two databases; a test of the server's two-phase
// commit checks that refusal and ends there.
#define ENDS_ON_THE_EMBEDDED_STORE(t, w, c)                                                                    \
    if ((t).kind() == StoreKind::Embedded) {                                                                   \
        QVERIFY_THROWS_EXCEPTION(StoreError, SpanningTransaction((w).store, (c)->store.get(), QStringLiteral("wsa"))); \
        return;                                                                                                \
    }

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
    void recoveryLeavesAnotherWorkstationsRecentHalves();
    void recoveryNeverTouchesAHalfWhoseOwnerStillRuns();
    void anAbortDecidedFirstWinsOverALateCommit();
    void aHalfLeftHoldingTheCounterStallsNoTill();
    void namesAreMadeOnlyOfProgramParts();
};

void TstSpanningTransaction::anOrdinaryTransactionCommitsOrRollsBack_data() {
    QTest::addColumn<bool>("commit");
    QTest::newRow("commit") << true;
    QTest::newRow("roll back") << false;
}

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
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RLogs")), commit ? 1 : 0);
}

void TstSpanningTransaction::bothHalvesCommitTogether() {
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    if (t.kind() == StoreKind::Embedded) {
        // The embedded store cannot take part in a transaction over two databases.
        QVERIFY_THROWS_EXCEPTION(StoreError, SpanningTransaction(w.store, c->store.get(), QStringLiteral("wsa")));
        QVERIFY(!w.store.inTransaction());
        return;
    }
    {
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
    QVERIFY(SpanningTransaction::preparedHalves(w.store).empty());
    QVERIFY(SpanningTransaction::preparedHalves(*c->store).empty());
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM tablora_decisions")), 0);
}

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
        QCOMPARE(SpanningTransaction::recoverPreparedHalves(w.store, c->store.get(), QStringLiteral("wsa")).committed, 0);
        return;
    }
    crashAt(t, *c, QStringLiteral("wsa"), Stage(stage), 7);
    QCOMPARE(int(SpanningTransaction::preparedHalves(w.store).size() + SpanningTransaction::preparedHalves(*c->store).size()),
             halvesLeft);

    // The next start of the same workstation.
    const SpanningTransaction::Recovery done =
        SpanningTransaction::recoverPreparedHalves(w.store, c->store.get(), QStringLiteral("wsa"));
    QCOMPARE(done.skipped, 0);
    QCOMPARE(done.committed + done.rolledBack, halvesLeft);
    QCOMPARE(mainHas(w.store, 7), committed);
    QCOMPARE(companionHas(*c->store, 7), committed);
    QVERIFY(SpanningTransaction::preparedHalves(w.store).empty());
    QVERIFY(SpanningTransaction::preparedHalves(*c->store).empty());
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM tablora_decisions")), 0);
}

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
        tx.setStageHook([&](Stage s) {
            if (s == Stage(stage))
                throw StoreError(QStringLiteral("connection lost"));
        });
        QVERIFY_THROWS_EXCEPTION(StoreError, tx.commit());
        if (explicitRollback)
            tx.rollback();
    }
    QVERIFY(!w.store.inTransaction() && !c->store->inTransaction());
    QCOMPARE(mainHas(w.store, 12), committed);
    QCOMPARE(companionHas(*c->store, 12), committed);
    QVERIFY(SpanningTransaction::preparedHalves(w.store).empty());
    QVERIFY(SpanningTransaction::preparedHalves(*c->store).empty());
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM tablora_decisions")), 0);
}

void TstSpanningTransaction::recoveryLeavesAnotherWorkstationsRecentHalves() {
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    if (t.kind() == StoreKind::Embedded) {
        QCOMPARE(SpanningTransaction::recoverPreparedHalves(w.store, c->store.get(), QStringLiteral("wsa")).skipped, 0);
        QVERIFY(SpanningTransaction::preparedHalves(w.store).empty());
        return;
    }
    crashAt(t, *c, QStringLiteral("wsb"), Stage::AfterDecision, 8);
    SpanningTransaction::Recovery done = SpanningTransaction::recoverPreparedHalves(w.store, c->store.get(), QStringLiteral("wsa"));
    QCOMPARE(done.skipped, 2);
    QCOMPARE(int(SpanningTransaction::preparedHalves(w.store).size()), 1);
    QCOMPARE(int(SpanningTransaction::preparedHalves(*c->store).size()), 1);
    // Once old enough they are settled by anyone, the way their decision says.
    done = SpanningTransaction::recoverPreparedHalves(w.store, c->store.get(), QStringLiteral("wsa"), 0);
    QCOMPARE(done.committed, 2);
    QVERIFY(mainHas(w.store, 8) && companionHas(*c->store, 8));
}

void TstSpanningTransaction::recoveryNeverTouchesAHalfWhoseOwnerStillRuns() {
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    ENDS_ON_THE_EMBEDDED_STORE(t, w, c);
    auto otherMain = secondConnection(t);
    auto otherCompanion = Store::openServer(c->address);
    SpanningTransaction::Recovery seen;
    {
        SpanningTransaction tx(w.store, c->store.get(), QStringLiteral("wsa"));
        writeBoth(w.store, *c->store, 9);
        tx.setStageHook([&](Stage s) {
            if (s == Stage::AfterPrepares) // another start of the same workstation, at the worst moment
                seen = SpanningTransaction::recoverPreparedHalves(*otherMain, otherCompanion.get(), QStringLiteral("wsa"), 0);
        });
        tx.commit();
    }
    QCOMPARE(seen.skipped, 2);
    QCOMPARE(seen.committed + seen.rolledBack, 0);
    QVERIFY(mainHas(w.store, 9) && companionHas(*c->store, 9));
}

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
        QVERIFY_THROWS_EXCEPTION(StoreError, tx.commit());
    }
    QVERIFY(!mainHas(w.store, 10));
    QVERIFY(!companionHas(*c->store, 10));
    QVERIFY(SpanningTransaction::preparedHalves(w.store).empty());
    QVERIFY(SpanningTransaction::preparedHalves(*c->store).empty());
}

void TstSpanningTransaction::aHalfLeftHoldingTheCounterStallsNoTill() {
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    ENDS_ON_THE_EMBEDDED_STORE(t, w, c);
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
    QVERIFY(waited.elapsed() < SpanningTransaction::kLockTimeoutMs + 5000);
    // The crashed workstation's next start rolls its half back and the till goes on.
    const SpanningTransaction::Recovery done =
        SpanningTransaction::recoverPreparedHalves(w.store, c->store.get(), QStringLiteral("wsb"));
    QCOMPARE(done.rolledBack, 2);
    SpanningTransaction tx(w.store, nullptr, QStringLiteral("wsa"));
    QCOMPARE(SlipNumbering(w.store, w.ini).takeSharedNumber(), QStringLiteral("1"));
    tx.commit();
}

void TstSpanningTransaction::namesAreMadeOnlyOfProgramParts() {
    TEST_STORE(t);
    COMPANION(c);
    LedgerWorld w(t);
    const QString id = workstationId(w.ini);
    QVERIFY2(QRegularExpression(QStringLiteral("^[a-z0-9]{4,16}$")).match(id).hasMatch(), qPrintable(id));
    QCOMPARE(workstationId(w.ini), id); // kept
    w.ini.writeString(QStringLiteral("app"), QStringLiteral("WorkstationId"), QStringLiteral("x'; DROP TABLE RLogs; --"));
    const QString remade = workstationId(w.ini);
    QVERIFY(QRegularExpression(QStringLiteral("^[a-z0-9]{4,16}$")).match(remade).hasMatch());

    if (t.kind() == StoreKind::Embedded) {
        QVERIFY_THROWS_EXCEPTION(StoreError, SpanningTransaction(w.store, c->store.get(), id));
        Transaction tx(w.store);
        QVERIFY_THROWS_EXCEPTION(StoreError, tx.prepare(QStringLiteral("anything")));
        return;
    }
    QVERIFY_THROWS_EXCEPTION(StoreError, SpanningTransaction(w.store, c->store.get(), QStringLiteral("a'b")));
    QVERIFY(!w.store.inTransaction());
    {
        SpanningTransaction tx(w.store, c->store.get(), id);
        QVERIFY2(QRegularExpression(QStringLiteral("^tablora_%1_[0-9]+_[0-9a-f]{32}$").arg(id)).match(tx.name()).hasMatch(),
                 qPrintable(tx.name()));
    }
    Transaction tx(w.store);
    QVERIFY_THROWS_EXCEPTION(StoreError, tx.prepare(QStringLiteral("x'; COMMIT; --")));
}

QTEST_GUILESS_MAIN(TstSpanningTransaction)
#include "tst_spanning_transaction.moc"
