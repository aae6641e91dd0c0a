// The deletion log's chain: lines written through the one writer follow each other, and the walk
// names the first line that an edit, a removal, a swap or an emptied link broke; lines written
// before the chain existed are its start; two workstations writing at once still make one chain.
#include "../sales/workstations.h"
#include "store/log_chain.h"
#include "store/schema_upgrade.h"
#include "store/transaction.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"

#include <QTest>

namespace {

QString str(const char* text) { return QString::fromUtf8(text); }

void appendLine(Store& store, const QString& sharh) {
    Transaction tx(store);
    LogChain::append(store, {str("1402/05/10"), str("12:30:15"), str("حذف"), sharh, str("کاربر")});
    tx.commit();
}

// A line as the program wrote it before the chain existed.
void appendUnchained(Store& store, const QString& sharh) {
    store.exec(str("INSERT INTO RLogs (tarikh, saat, nov, sharh, Karbar) VALUES (:t, :h, :n, :d, :k)"),
               {{str(":t"), str("1401/01/01")}, {str(":h"), str("08:00:00")}, {str(":n"), str("حذف")},
                {str(":d"), sharh}, {str(":k"), str("قدیمی")}});
}

qint64 keyOfLine(Store& store, int position) {
    return store.scalar(str("SELECT Akey FROM RLogs ORDER BY Akey LIMIT 1 OFFSET :p"), {{str(":p"), position}})
        .toLongLong();
}

} // namespace

class TstLogChain : public QObject {
    Q_OBJECT
private slots:
    void firstBrokenLinkIsFound_data();
    void firstBrokenLinkIsFound();
    void twoWorkstationsMakeOneChain();
    void upgradedOldStoreStartsTheChainAfterItsLines();
};

void TstLogChain::firstBrokenLinkIsFound_data() {
    QTest::addColumn<int>("oldLines");   // lines written before the chain existed, first
    QTest::addColumn<QString>("damage"); // statements (";" between) with :a and :b the keys of lines 2 and 3 (0-based)
    QTest::addColumn<int>("broken");     // position (0-based) of the line named; -1: the chain is whole
    QTest::newRow("clean log") << 0 << QString() << -1;
    QTest::newRow("old unchained start") << 2 << QString() << -1;
    QTest::newRow("edited description") << 0 << str("UPDATE RLogs SET sharh = 'دستکاری' WHERE Akey = :a") << 2;
    QTest::newRow("edited user") << 0 << str("UPDATE RLogs SET Karbar = NULL WHERE Akey = :b") << 3;
    QTest::newRow("edited first line") << 0 << str("UPDATE RLogs SET saat = '23:59:59' WHERE Akey = (SELECT MIN(Akey) FROM RLogs)") << 0;
    QTest::newRow("deleted line") << 0 << str("DELETE FROM RLogs WHERE Akey = :a") << 2; // its successor moves up
    QTest::newRow("two lines swapped")
        << 0
        << str("UPDATE RLogs SET Akey = -1 WHERE Akey = :a; UPDATE RLogs SET Akey = :a WHERE Akey = :b; "
               "UPDATE RLogs SET Akey = :b WHERE Akey = -1")
        << 2;
    QTest::newRow("link emptied after the chain began") << 1 << str("UPDATE RLogs SET chain = NULL WHERE Akey = :b") << 3;
    QTest::newRow("edited line after an old start") << 2 << str("UPDATE RLogs SET nov = 'x' WHERE Akey = :b") << 3;
}

void TstLogChain::firstBrokenLinkIsFound() {
    QFETCH(int, oldLines);
    QFETCH(QString, damage);
    QFETCH(int, broken);
    TEST_STORE(t);
    Store& store = t.store();
    installMainStore(store);
    for (int i = 0; i < oldLines; ++i)
        appendUnchained(store, str("قدیمی %1").arg(i));
    for (int i = oldLines; i < 5; ++i)
        appendLine(store, str("حذف فيش %1 با آپاستروف '").arg(i));
    QCOMPARE(LogChain::firstBrokenLink(store), std::nullopt);

    std::optional<qint64> expected;
    if (broken >= 0) {
        // The position is read after the damage: a deleted line leaves its successor in its place.
        const qint64 a = keyOfLine(store, 2);
        const qint64 b = keyOfLine(store, 3);
        for (const QString& statement : damage.split(u';'))
            store.exec(statement.trimmed(), {{str(":a"), a}, {str(":b"), b}});
        expected = keyOfLine(store, broken);
    }
    QCOMPARE(LogChain::firstBrokenLink(store), expected);
}

void TstLogChain::twoWorkstationsMakeOneChain() {
    TEST_STORE(t);
    Store& store = t.store();
    installMainStore(store);
    appendLine(store, str("اول"));
    Transaction held(store);
    LogChain::append(store, {str("1402/05/10"), str("12:30:15"), str("حذف"), str("دوم"), str("کاربر")});
    raceAgainstHeldTransaction(t, held, true, [](Store& theirs) { appendLine(theirs, str("سوم")); });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(store.scalar(str("SELECT COUNT(*) FROM RLogs")).toInt(), 3);
    QCOMPARE(LogChain::firstBrokenLink(store), std::nullopt);
}

void TstLogChain::upgradedOldStoreStartsTheChainAfterItsLines() {
    TEST_STORE(t);
    Store& store = t.store();
    installMainStore(store);
    // A store made before the log was chained.
    store.exec(str("ALTER TABLE RLogs DROP COLUMN chain"));
    appendUnchained(store, str("قدیمی"));
    ScriptedInteraction ui;
    upgradeSchema(store, 0, {ui});
    upgradeSchema(store, 0, {ui}); // again: nothing changes
    QCOMPARE(ui.shown, QStringList());
    appendLine(store, str("جدید"));
    QCOMPARE(store.scalar(str("SELECT COUNT(*) FROM RLogs WHERE chain IS NULL")).toInt(), 1);
    QCOMPARE(LogChain::firstBrokenLink(store), std::nullopt);
    store.exec(str("UPDATE RLogs SET sharh = 'x' WHERE chain IS NOT NULL"));
    QCOMPARE(LogChain::firstBrokenLink(store), std::optional<qint64>(keyOfLine(store, 1)));
}

QTEST_GUILESS_MAIN(TstLogChain)
#include "tst_log_chain.moc"
