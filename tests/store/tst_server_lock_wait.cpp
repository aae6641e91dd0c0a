// What only the server store does: a wait for a row lock limited inside the transaction. (SQLite
// waits for as long as the connection's busy wait, set when it opens, so this runs on the server alone.)
#include "store/lock_conflict.h"
#include "store/sql_dialect.h"
#include "store/transaction.h"
#include "support/test_store.h"

#include <QTest>

namespace {

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

class TstServerLockWait : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void limitedLockWaitEndsInALockTimeout();
};

void TstServerLockWait::limitedLockWaitEndsInALockTimeout() {
    TEST_STORE(t);
    QCOMPARE(t.kind(), StoreKind::Server);
    Store& store = t.store();
    store.exec(s("CREATE TABLE Held (id INTEGER PRIMARY KEY, n INTEGER)"));
    store.exec(s("INSERT INTO Held (id, n) VALUES (1, 0)"));
    auto other = secondConnection(t);
    Transaction holder(*other);
    other->exec(s("UPDATE Held SET n = 1 WHERE id = 1"));
    Transaction tx(store);
    store.dialect().limitLockWait(store, 50);
    try {
        store.exec(s("UPDATE Held SET n = 2 WHERE id = 1"));
        QFAIL("the row held by the other connection was changed");
    } catch (const StoreError& e) {
        QVERIFY2(isLockTimeout(e) && isLockConflict(e), qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(TstServerLockWait)
#include "tst_server_lock_wait.moc"
