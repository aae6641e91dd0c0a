// Which store failures are lock conflicts, and a unit of work run again on one within a bound.
#include "core/errors.h"
#include "store/lock_conflict.h"

#include <QTest>

namespace {

// Turns a Latin-1 literal into a QString, for the codes and messages that the units of work and
// hooks throw and compare.
QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

// Tests for the lock-conflict predicates and for retryOnLockConflict: which errors count as
// conflicts, how many times a unit of work runs, and when the hook between attempts is called.
class TstLockConflict : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failuresAreClassified_data();
    void failuresAreClassified();
    void conflictingWorkRunsAgainWithinTheBound_data();
    void conflictingWorkRunsAgainWithinTheBound();
    void otherFailuresAreNotRunAgain_data();
    void otherFailuresAreNotRunAgain();
    void everyAttemptIsToldItsNumber();
};

// Each row holds an error code, a message, and whether the error must count as a lock conflict and
// as a lock timeout. In every row a timeout is also a conflict. Rows with an empty code are judged
// by their message text alone. Rows with a code that is not a conflict stay false even when text
// is given.
void TstLockConflict::failuresAreClassified_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("conflict");
    QTest::addColumn<bool>("timeout");
    QTest::newRow("server deadlock") << "40P01" << "" << true << false;
    QTest::newRow("server serialization failure") << "40001" << "" << true << false;
    QTest::newRow("server lock wait timed out") << "55P03" << "" << true << true;
    QTest::newRow("embedded file busy") << "5" << "" << true << false;
    QTest::newRow("embedded table locked") << "6" << "" << true << false;
    QTest::newRow("busy text without a code") << "" << "database is locked" << true << false;
    QTest::newRow("deadlock text without a code") << "" << "ERROR: deadlock detected" << true << false;
    QTest::newRow("timeout text without a code") << "" << "canceling statement due to lock timeout" << true << true;
    QTest::newRow("unique key") << "23505" << "duplicate key value" << false << false;
    QTest::newRow("missing table") << "42P01" << "relation does not exist" << false << false;
    QTest::newRow("no code, other text") << "" << "connection lost" << false << false;
}

void TstLockConflict::failuresAreClassified() {
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(bool, conflict);
    QFETCH(bool, timeout);
    // The message comes first and the code second, which is the order StoreError's constructor
    // takes.
    const StoreError error(message, code);
    QCOMPARE(isLockConflict(error), conflict);
    QCOMPARE(isLockTimeout(error), timeout);
}

// Each row gives how many runs fail with a conflict before one succeeds, the bound on attempts,
// whether the call succeeds, and how many runs happen. For example, with 4 conflicts and 5
// attempts, runs 1 to 4 throw and run 5 returns 50. With 1000 conflicts, all 5 runs throw and the
// fifth error escapes.
void TstLockConflict::conflictingWorkRunsAgainWithinTheBound_data() {
    QTest::addColumn<int>("conflicts");
    QTest::addColumn<int>("maxAttempts");
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("attempts");
    QTest::newRow("no conflict") << 0 << 5 << true << 1;
    QTest::newRow("one conflict") << 1 << 5 << true << 2;
    QTest::newRow("conflicts up to the last attempt") << 4 << 5 << true << 5;
    QTest::newRow("conflicts without end") << 1000 << 5 << false << 5;
    QTest::newRow("a single attempt allowed") << 1 << 1 << false << 1;
}

void TstLockConflict::conflictingWorkRunsAgainWithinTheBound() {
    QFETCH(int, conflicts);
    QFETCH(int, maxAttempts);
    QFETCH(bool, done);
    QFETCH(int, attempts);
    int runs = 0;
    QList<int> between;
    try {
        const int result = retryOnLockConflict(
            maxAttempts,
            [&](int) {
                // The first `conflicts` runs throw a deadlock-coded error. After that the unit
                // returns runs * 10, so the result shows which attempt succeeded.
                if (++runs <= conflicts)
                    throw StoreError(s("deadlock"), s("40P01"));
                return runs * 10;
            },
            [&](const StoreError& e, int attempt) {
                QCOMPARE(e.code(), s("40P01"));
                between << attempt;
            });
        QVERIFY(done);
        QCOMPARE(result, attempts * 10);
    } catch (const StoreError& e) {
        QVERIFY(!done);
        QCOMPARE(e.code(), s("40P01")); // the last conflict reaches the caller as it was
    }
    // The run count must match the expected number of attempts whether the call succeeded or ran
    // out of attempts.
    QCOMPARE(runs, attempts);
    // The hook runs between attempts only: never after the last one.
    QList<int> expected;
    // With 5 attempts the hook must have seen 1, 2, 3 and 4. With a single attempt it must have
    // seen nothing.
    for (int i = 1; i < attempts; ++i)
        expected << i;
    QCOMPARE(between, expected);
}

// There are two kinds of failure that are not lock conflicts: a store error with a unique-key
// code, and a Refusal.
void TstLockConflict::otherFailuresAreNotRunAgain_data() {
    QTest::addColumn<bool>("storeFailure");
    QTest::newRow("store failure that is no conflict") << true;
    QTest::newRow("refusal") << false;
}

// Either failure must leave the call after one run, with no hook call, and reach the caller with
// its own type and content.
void TstLockConflict::otherFailuresAreNotRunAgain() {
    QFETCH(bool, storeFailure);
    int runs = 0;
    int hooks = 0;
    try {
        retryOnLockConflict(
            5,
            [&](int) {
                ++runs;
                if (storeFailure)
                    throw StoreError(s("duplicate key value"), s("23505"));
                throw Refusal(s("refused"));
            },
            [&](const StoreError&, int) { ++hooks; });
        QFAIL("a failing unit of work reported success");
    } catch (const StoreError& e) {
        QVERIFY(storeFailure);
        QCOMPARE(e.code(), s("23505"));
    } catch (const Refusal& r) {
        QVERIFY(!storeFailure);
        QCOMPARE(r.message(), s("refused"));
    }
    QCOMPARE(runs, 1);
    QCOMPARE(hooks, 0);
}

// Attempt numbers start at 1 and go up by one. Here the hook argument is left out, and the third
// attempt returns normally after two busy failures.
void TstLockConflict::everyAttemptIsToldItsNumber() {
    QList<int> seen;
    retryOnLockConflict(3, [&](int attempt) {
        seen << attempt;
        if (attempt < 3)
            throw StoreError(s("database is locked"), s("5"));
    });
    // The extra parentheses keep the comma inside the initializer list from splitting the macro's
    // arguments.
    QCOMPARE(seen, (QList<int>{1, 2, 3}));
}

QTEST_GUILESS_MAIN(TstLockConflict)
#include "tst_lock_conflict.moc"
