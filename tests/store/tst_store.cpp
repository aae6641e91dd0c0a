// Statements, transactions and collation behave the same on both stores.
#include "store/sql_dialect.h"
#include "store/transaction.h"
#include "support/test_store.h"

#include <QTest>

class TstStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boundTextIsStoredAsTyped();
    void transactionRollsBackUnlessCommitted();
    void failedStatementReportsTheDatabaseText();
    void tryExecKeepsTheTransactionUsable();
    void persianNamesSortInAlphabeticalOrder();
    void scriptSplitterRespectsQuotesCommentsAndBodies();
};

// The id column is an INTEGER PRIMARY KEY, so each insert in these tests names its own id.
static void makeTable(Store& s) {
    s.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(50))"));
}

void TstStore::boundTextIsStoredAsTyped() {
    TEST_STORE(t);
    makeTable(t.store());
    // The name mixes a single quote, a double quote, a semicolon and a comment marker. Bound as :n
    // it must come back unchanged, and the SELECT below would fail if the text had dropped table
    // t.
    const QString name = QStringLiteral("O'Brien\"; DROP TABLE t; --");
    t.store().exec(QStringLiteral("INSERT INTO t (id, name) VALUES (1, :n)"), {{QStringLiteral(":n"), name}});
    QCOMPARE(t.store().scalar(QStringLiteral("SELECT name FROM t WHERE id = 1")).toString(), name);
}

void TstStore::transactionRollsBackUnlessCommitted() {
    TEST_STORE(t);
    makeTable(t.store());
    {
        // The transaction leaves scope without a commit, so the insert is undone and the count
        // stays 0.
        Transaction tx(t.store());
        t.store().exec(QStringLiteral("INSERT INTO t (id, name) VALUES (1, 'lost')"));
    }
    QCOMPARE(t.store().scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
    {
        Transaction tx(t.store());
        t.store().exec(QStringLiteral("INSERT INTO t (id, name) VALUES (2, 'kept')"));
        tx.commit();
    }
    QCOMPARE(t.store().scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 1);
    // Committing also closes the transaction on the store.
    QVERIFY(!t.store().inTransaction());
}

void TstStore::failedStatementReportsTheDatabaseText() {
    TEST_STORE(t);
    try {
        // exec throws StoreError on failure, and the message must carry the database's own text,
        // which names the missing table.
        t.store().exec(QStringLiteral("SELECT * FROM no_such_table"));
        QFAIL("a statement on a missing table succeeded");
    } catch (const StoreError& e) {
        QVERIFY2(e.message().contains(QLatin1String("no_such_table")), qPrintable(e.message()));
    }
}

void TstStore::tryExecKeepsTheTransactionUsable() {
    TEST_STORE(t);
    makeTable(t.store());
    Transaction tx(t.store());
    // Table t already exists, so this statement fails. tryExec reports that by returning false
    // rather than throwing.
    QVERIFY(!t.store().tryExec(QStringLiteral("CREATE TABLE t (id INTEGER)")));
    // On PostgreSQL a failed statement otherwise leaves the transaction unusable until rollback,
    // so this insert and the commit pass only if tryExec kept the failure contained.
    t.store().exec(QStringLiteral("INSERT INTO t (id, name) VALUES (1, 'after')"));
    tx.commit();
    QCOMPARE(t.store().scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 1);
}

void TstStore::persianNamesSortInAlphabeticalOrder() {
    TEST_STORE(t);
    makeTable(t.store());
    // Code-point order would put گ (U+06AF) and پ (U+067E) after ي; a Persian reader expects this.
    const QStringList expected = {QStringLiteral("الف"), QStringLiteral("ب"), QStringLiteral("پ"),
                                  QStringLiteral("ت"), QStringLiteral("چ"), QStringLiteral("ژ"),
                                  QStringLiteral("ک"), QStringLiteral("گ"), QStringLiteral("ی")};
    int id = 0;
    // Inserting in reverse gives the last expected name id 1 and the first one id 9, so neither id
    // order nor insertion order can produce the expected list.
    for (auto it = expected.crbegin(); it != expected.crend(); ++it)
        t.store().exec(QStringLiteral("INSERT INTO t (id, name) VALUES (:i, :n)"),
                       {{QStringLiteral(":i"), ++id}, {QStringLiteral(":n"), *it}});
    // persianOrder returns the sort expression for the named column, which is pasted after ORDER
    // BY.
    QSqlQuery q = t.store().exec(QStringLiteral("SELECT name FROM t ORDER BY ") +
                                 t.store().dialect().persianOrder(QStringLiteral("name")));
    QStringList got;
    while (q.next())
        got << q.value(0).toString();
    QCOMPARE(got, expected);
}

void TstStore::scriptSplitterRespectsQuotesCommentsAndBodies() {
    const QString script = QStringLiteral(
        "-- a comment; with a semicolon\n"
        "CREATE TABLE a (x TEXT DEFAULT ';');\n"
        "CREATE FUNCTION f() RETURNS int AS $$ SELECT 1; $$ LANGUAGE sql;\n"
        "\n;\n"
        "INSERT INTO a VALUES ('it''s')");
    // The script holds a comment with a semicolon, a semicolon inside quotes, a $$ body with a
    // semicolon, an empty statement and a last statement with no closing semicolon. Only three
    // statements may come out.
    const QStringList parts = splitSqlScript(script);
    QCOMPARE(parts.size(), 3);
    // The closing semicolon is not kept with its statement.
    QVERIFY(parts[0].endsWith(QLatin1String("DEFAULT ';')")));
    QVERIFY(parts[1].contains(QLatin1String("SELECT 1; $$")));
    // The last part matches exactly, so parts come back trimmed and the doubled quote stays as
    // written.
    QCOMPARE(parts[2], QStringLiteral("INSERT INTO a VALUES ('it''s')"));
}

QTEST_GUILESS_MAIN(TstStore)
#include "tst_store.moc"
