// A statement run again and again (as every slip save runs its inserts and updates) gives each run
// its own outcome: rows affected, a failure, rows after a rollback or a change of the table.
#include "store/transaction.h"
#include "support/test_store.h"

#include <QTest>

namespace {

QString b(const char* latin) { return QString::fromLatin1(latin); }

const QString kUpdate = b("UPDATE t SET n = n + :d WHERE k = :k");
const QString kInsert = b("INSERT INTO t (k, n) VALUES (:k, :n)");

int affected(Store& s, int k, int d) { return s.exec(kUpdate, {{b(":d"), d}, {b(":k"), k}}).numRowsAffected(); }
int valueOf(Store& s, int k) { return s.scalar(b("SELECT n FROM t WHERE k = :k"), {{b(":k"), k}}).toInt(); }

} // namespace

class TstRepeatedStatements : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachRunReportsItsOwnRows();
    void aFailedRunLeavesTheNextOneWorking_data();
    void aFailedRunLeavesTheNextOneWorking();
};

void TstRepeatedStatements::eachRunReportsItsOwnRows() {
    TEST_STORE(t);
    Store& s = t.store();
    s.exec(b("CREATE TABLE t (k INTEGER PRIMARY KEY, n INTEGER NOT NULL)"));
    for (int k = 1; k <= 3; ++k)
        s.exec(kInsert, {{b(":k"), k}, {b(":n"), 10 * k}});
    // A handle on an earlier run is read before the next run, as callers do.
    QCOMPARE(affected(s, 2, 5), 1);
    QCOMPARE(affected(s, 9, 5), 0);
    QCOMPARE(affected(s, 2, -1), 1);
    QCOMPARE(valueOf(s, 2), 24);
    QCOMPARE(valueOf(s, 1), 10);
    QCOMPARE(s.scalar(b("SELECT COUNT(*) FROM t")).toInt(), 3);
}

void TstRepeatedStatements::aFailedRunLeavesTheNextOneWorking_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("a duplicate key inside a transaction") << b("duplicate");
    QTest::newRow("a run rolled back") << b("rollback");
    QTest::newRow("the table made anew with other columns") << b("remade");
}

void TstRepeatedStatements::aFailedRunLeavesTheNextOneWorking() {
    QFETCH(QString, what);
    TEST_STORE(t);
    Store& s = t.store();
    s.exec(b("CREATE TABLE t (k INTEGER PRIMARY KEY, n INTEGER NOT NULL)"));
    s.exec(kInsert, {{b(":k"), 1}, {b(":n"), 1}});
    QCOMPARE(affected(s, 1, 1), 1);
    if (what == b("duplicate")) {
        Transaction tx(s);
        QVERIFY_THROWS_EXCEPTION(StoreError, s.exec(kInsert, {{b(":k"), 1}, {b(":n"), 7}}));
        tx.rollback();
    } else if (what == b("rollback")) {
        Transaction tx(s);
        QCOMPARE(affected(s, 1, 100), 1);
        s.exec(kInsert, {{b(":k"), 5}, {b(":n"), 5}});
        tx.rollback();
    } else {
        s.exec(b("DROP TABLE t"));
        s.exec(b("CREATE TABLE t (x INTEGER, k INTEGER PRIMARY KEY, n INTEGER NOT NULL)"));
        s.exec(kInsert, {{b(":k"), 1}, {b(":n"), 2}});
    }
    // The same statements run on as if nothing had happened before.
    QCOMPARE(affected(s, 1, 3), 1);
    s.exec(kInsert, {{b(":k"), 2}, {b(":n"), 4}});
    QCOMPARE(valueOf(s, 1), 5);
    QCOMPARE(valueOf(s, 2), 4);
    QCOMPARE(s.scalar(b("SELECT COUNT(*) FROM t")).toInt(), 2);
}

QTEST_GUILESS_MAIN(TstRepeatedStatements)
#include "tst_repeated_statements.moc"
