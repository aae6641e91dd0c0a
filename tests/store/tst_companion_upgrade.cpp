// What only the server store has: the upgrade brings the companion accounting database's tables
// and function along when that database is open.
#include "store/schema.h"
#include "store/schema_upgrade.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"

#include <QTest>

namespace {

// Checks that upgrading the server test store, with a companion server database passed in, creates
// the companion's tables and its FTotalRawTransed function without prompting. A fresh companion
// database first gets its own anbar table holding one row, then the upgrade runs twice. A movement
// row inserted into rtrans must then come back from FTotalRawTransed for its item within the date
// range, and the anbar row made before the upgrade must still be there. The companion database is
// dropped only after its connection's scope has closed.
QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

class TstCompanionUpgrade : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openCompanionGetsItsTablesAndFunction();
};

void TstCompanionUpgrade::openCompanionGetsItsTablesAndFunction() {
    TEST_STORE(t);
    QCOMPARE(t.kind(), StoreKind::Server);
    const std::optional<ServerAddress> address = TestStore::createServerDatabase();
    QVERIFY(address);
    {
        auto companion = Store::openServer(*address);
        companion->exec(s("CREATE TABLE anbar (cod integer PRIMARY KEY, kala varchar(100), gooroh varchar(50), "
                          "vahed1 varchar(20), saghf double precision DEFAULT 0, ghymat bigint DEFAULT 0, "
                          "tedad double precision DEFAULT 0)"));
        companion->exec(s("INSERT INTO anbar (cod, kala, gooroh) VALUES (7, 'flour', 'dry')"));
        ScriptedInteraction ui;
        upgradeSchema(t.store(), 103800, {ui, QString(), companion.get()});
        // The second run over the same stores must neither throw nor show anything, so the upgrade
        // has to leave tables and the function that already exist as they are.
        upgradeSchema(t.store(), 103800, {ui, QString(), companion.get()});
        QCOMPARE(ui.shown, QStringList());
        companion->exec(s("INSERT INTO rtrans (kid, tarikh, tedad) VALUES (7, '1403/01/02', 2.5)"));
        QSqlQuery q = companion->exec(s("SELECT kid, totalRawTransed FROM FTotalRawTransed('1403/01/01', '1403/01/31')"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 7);
        QCOMPARE(q.value(1).toDouble(), 2.5);
        // The row inserted before the upgrade survives, which shows the upgrade kept the existing
        // anbar table rather than recreating it.
        QCOMPARE(companion->scalar(s("SELECT kala FROM anbar WHERE cod = 7")).toString(), s("flour"));
    }
    // Outside the block, so the companion connection has been destroyed before its database is
    // dropped.
    TestStore::dropServerDatabase(*address);
}

QTEST_GUILESS_MAIN(TstCompanionUpgrade)
#include "tst_companion_upgrade.moc"
