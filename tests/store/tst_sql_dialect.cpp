// What each store does differently, asked the same way on both: identities after explicit keys,
// locks, table lookups, emptying tables and prepared transactions.
#include "store/sql_dialect.h"
#include "store/transaction.h"
#include "support/test_store.h"

#include <QTest>

namespace {

// Every text passed through this helper in this file is plain ASCII, so the Latin-1 conversion
// keeps it unchanged.
QString s(const char* latin) { return QString::fromLatin1(latin); }

// A table whose key the store numbers by itself.
void makeNumberedTable(Store& store, const QString& name) {
    // The embedded store is SQLite, which takes AUTOINCREMENT, and the server store takes SERIAL;
    // on either one, an insert that names no id gets its key from the store's own counter.
    const QString key = store.kind() == StoreKind::Embedded ? s("INTEGER PRIMARY KEY AUTOINCREMENT")
                                                            : s("SERIAL PRIMARY KEY");
    // The table name and the key clause are pasted into the statement, not bound, so callers must
    // pass a plain identifier.
    store.exec(QStringLiteral("CREATE TABLE %1 (id %2, name VARCHAR(20))").arg(name, key));
}

// Inserts one row without an id and reads MAX(id) back as its key. That is the new key only
// because each test inserts one row at a time and the counter never gives a key below the highest.
int insertNumbered(Store& store, const QString& table) {
    store.exec(QStringLiteral("INSERT INTO %1 (name) VALUES (:n)").arg(table), {{s(":n"), s("numbered")}});
    return store.scalar(QStringLiteral("SELECT MAX(id) FROM %1").arg(table)).toInt();
}

} // namespace

// QTest runs each slot once for every row added by its _data twin, and the slot reads that row
// through QFETCH.
class TstSqlDialect : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void identityContinuesAboveExplicitKeys_data();
    void identityContinuesAboveExplicitKeys();
    void tablesAndViewsAreFoundInAnyCase_data();
    void tablesAndViewsAreFoundInAnyCase();
    void tableNamesListTablesButNotViews();
    void emptiedTablesNumberFromOneAgain();
    void transactionLockKeepsASecondWorkstationOut();
    void preparedTransactionsAreListedUntilSettled();
};

// Each row lists the keys inserted by hand and the key the next numbered insert must get. With {5,
// 3} the highest key decides, not the last one inserted, so the next key is 6.
void TstSqlDialect::identityContinuesAboveExplicitKeys_data() {
    QTest::addColumn<QList<int>>("explicitKeys");
    QTest::addColumn<int>("nextKey");
    QTest::newRow("one key") << QList<int>{1} << 2;
    QTest::newRow("keys out of order") << QList<int>{5, 3} << 6;
    QTest::newRow("a high key") << QList<int>{40} << 41;
}

void TstSqlDialect::identityContinuesAboveExplicitKeys() {
    QFETCH(QList<int>, explicitKeys);
    QFETCH(int, nextKey);
    TEST_STORE(t);
    Store& store = t.store();
    // On PostgreSQL an insert with an explicit id leaves the SERIAL sequence untouched, so without
    // advanceIdentity the next numbered insert would be given 1 again. The dialect must move the
    // counter past the highest id present.
    makeNumberedTable(store, s("Numbered"));
    for (int key : explicitKeys)
        store.exec(s("INSERT INTO Numbered (id, name) VALUES (:i, :n)"), {{s(":i"), key}, {s(":n"), s("explicit")}});
    store.dialect().advanceIdentity(store, s("Numbered"), s("id"));
    QCOMPARE(insertNumbered(store, s("Numbered")), nextKey);
}

void TstSqlDialect::tablesAndViewsAreFoundInAnyCase_data() {
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");
    // "keptview" must find the view created as KeptView, and "Kep" must not match Kept, so the
    // lookup compares whole names without regard to case.
    QTest::newRow("table as created") << "Kept" << true;
    QTest::newRow("table in other case") << "KEPT" << true;
    QTest::newRow("view") << "keptview" << true;
    QTest::newRow("missing") << "Gone" << false;
    QTest::newRow("prefix of a table") << "Kep" << false;
}

void TstSqlDialect::tablesAndViewsAreFoundInAnyCase() {
    QFETCH(QString, asked);
    QFETCH(bool, found);
    TEST_STORE(t);
    Store& store = t.store();
    // PostgreSQL folds unquoted names to lower case while SQLite keeps them as written, so only a
    // case-blind lookup passes every row on both stores.
    store.exec(s("CREATE TABLE Kept (id INTEGER)"));
    store.exec(s("CREATE VIEW KeptView AS SELECT id FROM Kept"));
    QCOMPARE(store.dialect().hasTable(store, asked), found);
}

void TstSqlDialect::tableNamesListTablesButNotViews() {
    TEST_STORE(t);
    Store& store = t.store();
    store.exec(s("CREATE TABLE First (id INTEGER)"));
    store.exec(s("CREATE TABLE Second (id INTEGER)"));
    store.exec(s("CREATE VIEW Third AS SELECT id FROM First"));
    QSet<QString> names = store.dialect().tableNames(store);
    names.remove(s("sqlite_sequence")); // SQLite's own bookkeeping, when a table numbers itself
    // Names come back lower-cased on both stores, and the view Third is left out.
    QCOMPARE(names, (QSet<QString>{s("first"), s("second")}));
}

void TstSqlDialect::emptiedTablesNumberFromOneAgain() {
    TEST_STORE(t);
    Store& store = t.store();
    makeNumberedTable(store, s("Ones"));
    makeNumberedTable(store, s("Twos"));
    // Each table gets three numbered rows, so both counters stand at 3 before emptying.
    for (int i = 0; i < 3; ++i) {
        insertNumbered(store, s("Ones"));
        insertNumbered(store, s("Twos"));
    }
    {
        Transaction tx(store);
        // The emptying runs inside an open transaction and is committed before the checks.
        store.dialect().emptyTables(store, {s("Ones"), s("Twos")});
        tx.commit();
    }
    QCOMPARE(store.scalar(s("SELECT COUNT(*) FROM Ones")).toInt(), 0);
    QCOMPARE(store.scalar(s("SELECT COUNT(*) FROM Twos")).toInt(), 0);
    // A first insert numbered 1 shows that emptyTables also reset each table's counter. Deleting
    // the rows alone would leave the counter at 3 and give 4.
    QCOMPARE(insertNumbered(store, s("Ones")), 1);
    QCOMPARE(insertNumbered(store, s("Twos")), 1);
}

void TstSqlDialect::transactionLockKeepsASecondWorkstationOut() {
    TEST_STORE(t);
    Store& store = t.store();
    store.exec(s("CREATE TABLE Work (id INTEGER)"));
    // A second connection to the same store stands for another workstation.
    auto other = secondConnection(t);
    // Whether the other workstation could start the same work now, without waiting.
    const auto otherMayStart = [&] {
        if (t.kind() == StoreKind::Embedded) {
            // With no busy timeout, BEGIN IMMEDIATE fails at once while another connection holds
            // SQLite's write lock, instead of waiting for it.
            other->exec(s("PRAGMA busy_timeout = 0"));
            if (!other->tryExec(s("BEGIN IMMEDIATE")))
                return false;
            // Releases the write lock just taken, so the test's own connection is not blocked by
            // it.
            other->exec(s("ROLLBACK"));
            return true;
        }
        // This transaction is never committed, so leaving the lambda ends it and frees any
        // advisory lock it did get. The key must match the one locked below.
        Transaction tx(*other);
        return other->scalar(s("SELECT pg_try_advisory_xact_lock(:k)"), {{s(":k"), qint64(4711)}}).toBool();
    };
    {
        Transaction tx(store);
        // Key 4711 stays locked until this transaction commits or rolls back, which the check
        // after the block relies on.
        store.dialect().lockUntilTransactionEnds(store, 4711);
        QVERIFY(!otherMayStart());
        tx.commit();
    }
    QVERIFY(otherMayStart());
}

void TstSqlDialect::preparedTransactionsAreListedUntilSettled() {
    TEST_STORE(t);
    Store& store = t.store();
    // No prepared transactions exist at the start on either store.
    QCOMPARE(store.dialect().preparedTransactions(store), QStringList());
    if (t.kind() == StoreKind::Embedded)
        return; // SQLite prepares nothing: the list above is all it has
    store.exec(s("CREATE TABLE Halves (id INTEGER)"));
    {
        // After prepare, the work outlives this scope and stays listed until it is settled by
        // name.
        Transaction tx(store);
        store.exec(s("INSERT INTO Halves (id) VALUES (1)"));
        tx.prepare(s("dialect_half_b"));
    }
    {
        Transaction tx(store);
        store.exec(s("INSERT INTO Halves (id) VALUES (2)"));
        tx.prepare(s("dialect_half_a"));
    }
    // "_b" was prepared before "_a", yet the list is expected in name order.
    QCOMPARE(store.dialect().preparedTransactions(store), (QStringList{s("dialect_half_a"), s("dialect_half_b")}));
    // Rolling back "_a" drops row 2 and committing "_b" keeps row 1, hence the count of 1 at the
    // end.
    store.exec(s("ROLLBACK PREPARED 'dialect_half_a'"));
    store.exec(s("COMMIT PREPARED 'dialect_half_b'"));
    QCOMPARE(store.dialect().preparedTransactions(store), QStringList());
    QCOMPARE(store.scalar(s("SELECT COUNT(*) FROM Halves")).toInt(), 1);
}

// Generates a main that runs the test slots under a non-GUI application object.
QTEST_GUILESS_MAIN(TstSqlDialect)
#include "tst_sql_dialect.moc"
