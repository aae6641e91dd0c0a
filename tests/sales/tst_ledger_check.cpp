// The ledger check: a store filled by saves is whole, and each kind of damage is named.
#include "ledger_world.h"
#include "sales/ledger_check.h"
#include "sales/slip_save.h"
#include "store/transaction.h"

#include <QTest>

class TstLedgerCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void damageIsNamed_data();
    void damageIsNamed();
};

// Each row pairs one damaging statement with fragments of the messages the check must return, one
// fragment per message and in the order violations gives them; "movement not the total" thus
// expects two messages from a single UPDATE.
void TstLedgerCheck::damageIsNamed_data() {
    QTest::addColumn<QString>("damage");    // statement run after the saves; empty: none
    QTest::addColumn<QStringList>("named"); // a part of each line expected, in order
    QTest::newRow("whole") << QString() << QStringList{};
    // Every statement names both :f and :b, even where one only adds a condition or a factor of 0,
    // because damageIsNamed binds the same two values for every row; :f + 1000 and :b + 1000 point
    // past the saved slip and box.
    QTest::newRow("a second movement") << "INSERT INTO RSanTrans (cid, fid, sid, mablagh) VALUES (0, :f, :b, 0)"
                                       << QStringList{"has 2 cash movements"};
    QTest::newRow("movement not the total") << "UPDATE RSanTrans SET mablagh = mablagh - 10000 WHERE fid = :f AND sid = :b"
                                            << QStringList{"into its cash box but totals", "but its movements add up to"};
    QTest::newRow("balance off") << "UPDATE RSandoogh SET SMoojodi = SMoojodi + 1 WHERE SID = :b AND :f > 0"
                                 << QStringList{"but its movements add up to"};
    QTest::newRow("total off") << "UPDATE RFaktors SET Ghymatkoly = Ghymatkoly + 10000 WHERE FID = :f AND :b > 0"
                               << QStringList{"into its cash box but totals", "but its lines and charges add up to"};
    QTest::newRow("charge of a missing slip") << "INSERT INTO RHazinehDaramad (fid, HDName, mablagh) VALUES (:f + 1000, 'x', :b)"
                                              << QStringList{"charge row"};
    QTest::newRow("movement of a missing slip") << "INSERT INTO RSanTrans (fid, sid, mablagh) VALUES (:f + 1000, :b, 0)"
                                                << QStringList{"cash movement"};
    QTest::newRow("movement in a missing box") << "INSERT INTO RSanTrans (fid, sid, mablagh) VALUES (0 * :f, :b + 1000, 0)"
                                               << QStringList{"missing cash box"};
}

// Saves three slips, proves the store whole, applies the row's damage to the last slip and its
// cash box, then matches the messages position by position; on a server store it also leaves a
// prepared transaction open and expects one more message naming it.
void TstLedgerCheck::damageIsNamed() {
    QFETCH(QString, damage);
    QFETCH(QStringList, named);
    TEST_STORE(t);
    LedgerWorld w(t);
    SlipSave save(w.store, nullptr, w.day.session, w.ui, w.ini, SaveSettings(), QStringLiteral("wsa"));
    int fid = 0;
    for (int i = 0; i < 3; ++i) {
        SlipOnScreen slip;
        slip.lines = {itemLine(w.kebab, QStringLiteral("کباب"), 1.5, 120000), chargeLine(ChargeItem::discount(), 3000),
                      chargeLine(ChargeItem::service(), 7000)};
        slip.cashBox = w.box;
        // One slip left on the customer's account: a movement of 0 is whole too.
        slip.customerCode = QString::number(i == 1 ? w.customer : 0);
        slip.settleEnabled = true;
        slip.settleCounter = 0;
        // Slip 1 is saved unsettled on w.customer and the other two are settled with customer code
        // 0, so the check reads both kinds of slip.
        slip.settle = i != 1;
        SaveResult r;
        QCOMPARE(save.save(slip, SaveButton::Save, r), SlipSave::Outcome::Saved);
        // Only the last slip's FID is kept after the loop, and the damage rows aim at it.
        fid = r.FID;
    }
    // The saves alone must leave no violation, so anything found afterward comes from the damage.
    QVERIFY(LedgerCheck::violations(w.store).isEmpty());
    if (!damage.isEmpty())
        w.store.exec(damage, {{":f", fid}, {":b", w.box}});
    const QStringList found = LedgerCheck::violations(w.store);
    // Sizes are compared first so the indexed loop below stays within found.
    QCOMPARE(found.size(), named.size());
    for (int i = 0; i < named.size(); ++i)
        QVERIFY2(found[i].contains(named[i]), qPrintable(found[i]));

    if (t.kind() == StoreKind::Server) {
        // A half left prepared is named too.
        auto other = secondConnection(t);
        Transaction tx(*other);
        other->exec(QStringLiteral("INSERT INTO RLogs (sharh) VALUES ('x')"));
        tx.prepare(QStringLiteral("left_behind"));
        const QStringList withHalf = LedgerCheck::violations(w.store);
        // Rolled back before any compare, so a failing check does not leave the prepared
        // transaction on the server.
        other->exec(QStringLiteral("ROLLBACK PREPARED 'left_behind'"));
        QCOMPARE(withHalf.size(), named.size() + 1);
        QVERIFY(withHalf.last().contains(QStringLiteral("left_behind")));
    }
}

QTEST_GUILESS_MAIN(TstLedgerCheck)
#include "tst_ledger_check.moc"
