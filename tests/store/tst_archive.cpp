// Archiving up to a date: the cut-off date of each store, the monthly summary slips and opening
// rows a hand-worked fixture leaves, balances that stay what they were, a failure anywhere that
// leaves the store as it was, the deletion log's chain after its first lines went, and an archive
// viewed through a connection that refuses every write.
#include "app/admin/archive_command.h"
#include "core/errors.h"
#include "core/session.h"
#include "sales/ledger_check.h"
#include "store/archive.h"
#include "store/archive_viewing.h"
#include "store/backup.h"
#include "store/location.h"
#include "store/log_chain.h"
#include "store/schema.h"
#include "store/transaction.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// UTF-8 conversion, because many literals in these tests are Persian text.
QString str(const char* text) { return QString::fromUtf8(text); }

// The cut-off date the archiving tests share; makeFixture's dates fall on both sides of it, and
// one falls on it.
const QString kCutOff = str("1402/06/31");

// Stands in for the store's backup: records each call; an embedded store is really copied.
class RecordingBackUp final : public TBackUp {
public:
    // Keeps a reference to the store, so the store must outlive this object.
    explicit RecordingBackUp(Store& store) : store_(store) {}
    QStringList calls;
    // When set, saveTo records the call and then throws, so the attempted save still shows in
    // calls.
    bool failSave = false;

    void saveTo(const QString& fileName) override {
        calls << str("save ") + fileName;
        if (failSave)
            throw FileError(str("disk full"));
        if (store_.kind() == StoreKind::Embedded) {
            // VACUUM INTO writes a full copy of the embedded database to the file;
            // viewedArchiveRefusesWrites later opens that copy as an archive.
            store_.exec(str("VACUUM INTO :f"), {{str(":f"), fileName}});
            return;
        }
        // A server store gets only placeholder bytes here, enough for the file to exist
        // afterwards.
        QFile f(fileName);
        // QVERIFY in a void function returns from saveTo when the open fails, so nothing is
        // written in that case.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("server copy");
    }
    void loadFrom(const QString&) override { throw FileError(str("not used here")); }
    QString getExt() const override { return store_.kind() == StoreKind::Embedded ? str(".rbk") : str(".brs"); }
    void shrinkDB() override { calls << str("shrink"); }

private:
    Store& store_;
};

// Runs an INSERT … RETURNING through scalar and yields the new row's key.
qint64 insertKey(Store& store, const QString& sql, Bindings bindings) {
    return store.scalar(sql, bindings).toLongLong();
}

struct Fixture {
    qint64 arash = 0, bahram = 0, parviz = 0; // customers
    qint64 box1 = 0, box2 = 0, box3 = 0;      // box 3 never moves
};

// Slips of two archived months and one kept, paid, on account and with a payment; a charge of no
// slip; log lines, cash sessions. Every box holds what its movements add up to.
Fixture makeFixture(Store& store) {
    Schema::installMain(store);
    Schema::insertBaseRows(store);
    Fixture f;
    // box1 is the lowest-keyed box that insertBaseRows leaves; the fixture adds box2 and box3
    // beside it.
    f.box1 = store.scalar(str("SELECT MIN(SID) FROM RSandoogh")).toLongLong();
    const QString box = str("INSERT INTO RSandoogh (Sname, SMoojodi) VALUES (:n, 0) RETURNING SID");
    f.box2 = insertKey(store, box, {{str(":n"), str("صندوق دوم")}});
    f.box3 = insertKey(store, box, {{str(":n"), str("صندوق سوم")}});
    const QString cust = str("INSERT INTO RCust (Cname) VALUES (:n) RETURNING CID");
    f.bahram = insertKey(store, cust, {{str(":n"), str("بهرام")}});
    f.arash = insertKey(store, cust, {{str(":n"), str("آرش")}});
    f.parviz = insertKey(store, cust, {{str(":n"), str("پرويز")}});
    const qint64 food = insertKey(store, str("INSERT INTO RSefaresh (Esm, ghymat) VALUES (:n, 500) RETURNING KID"),
                                  {{str(":n"), str("چلوکباب")}});

    // Each slip has one item line at 500 per unit, so its total is 500 × count (count 3 gives
    // 1500), and one cash movement for the amount paid, where 0 stands for on account; a cid of 0
    // is a slip with no customer.
    const auto slip = [&](const char* date, qint64 cid, double count, qint64 paid, qint64 sid) {
        const qint64 total = qint64(500 * count);
        const qint64 fid = insertKey(
            store, str("INSERT INTO RFaktors (Tarikh, Saat, FNum, CID, Delivery, Ghymatkoly, Karbar) "
                       "VALUES (:t, '12:00:00', '1', :c, '', :g, 'علی') RETURNING FID"),
            {{str(":t"), str(date)}, {str(":c"), cid}, {str(":g"), total}});
        store.exec(str("INSERT INTO RFakItm (FID, KID, ghymat, tedad) VALUES (:f, :k, 500, :n)"),
                   {{str(":f"), fid}, {str(":k"), food}, {str(":n"), count}});
        store.exec(str("INSERT INTO RSanTrans (cid, fid, sid, tarikh, saat, sharh, mablagh, karbar) "
                       "VALUES (:c, :f, :s, :t, '12:00:00', 'فیش', :m, 'علی')"),
                   {{str(":c"), cid}, {str(":f"), fid}, {str(":s"), sid}, {str(":t"), str(date)}, {str(":m"), paid}});
    };
    // Two slips fall in month 05, one in month 06 on the cut-off day, and one after it, so
    // archiving to 1402/06/31 leaves two monthly summary slips and keeps one slip.
    slip("1402/05/10", f.arash, 2, 0, f.box1);   // 1000 on account
    slip("1402/05/20", 0, 1, 500, f.box1);       // 500 paid
    slip("1402/06/31", f.bahram, 3, 0, f.box1);  // 1500 on account, on the cut-off day
    slip("1402/07/01", f.arash, 4, 2000, f.box2); // kept
    const QString payment = str("INSERT INTO RSanTrans (cid, fid, sid, tarikh, saat, sharh, mablagh, karbar) "
                                "VALUES (:c, 0, :s, :t, '13:00:00', 'دریافت', :m, 'علی')");
    // Payments have fid 0; Arash's falls before the cut-off and Bahram's after it.
    store.exec(payment, {{str(":c"), f.arash}, {str(":s"), f.box1}, {str(":t"), str("1402/06/01")}, {str(":m"), 400}});
    store.exec(payment, {{str(":c"), f.bahram}, {str(":s"), f.box2}, {str(":t"), str("1402/07/05")}, {str(":m"), 100}});
    // A charge of no slip (fid 0) of 200 for Bahram, before the cut-off, so his balance carried
    // forward is 1500 − 200 = 1300.
    store.exec(str("INSERT INTO RHazinehDaramad (cid, fid, HDName, tarikh, saat, sharh, mablagh, karbar) "
                   "VALUES (:c, 0, 'خرید', '1402/06/15', '10:00:00', '', 200, 'علی')"),
               {{str(":c"), f.bahram}});
    // Each box is set to the sum of its movements: box1 = 0 + 500 + 0 + 400 = 900, box2 = 2000 +
    // 100 = 2100, box3 = 0, for 3000 in all.
    store.exec(str("UPDATE RSandoogh SET SMoojodi = COALESCE((SELECT SUM(mablagh) FROM RSanTrans t "
                   "WHERE t.sid = RSandoogh.SID), 0)"));
    // Each log line is appended and committed in its own transaction; two of the dates fall before
    // the cut-off and one after it.
    for (const char* date : {"1402/05/01", "1402/06/30", "1402/07/02"}) {
        Transaction tx(store);
        LogChain::append(store, {str(date), str("09:00:00"), str("حذف"), str("فیش '1'"), str("علی")});
        tx.commit();
    }
    // Two cash sessions on box1, one before and one after the cut-off.
    for (const char* date : {"1402/06/10", "1402/07/03"})
        store.exec(str("INSERT INTO ROpenClose (theDate, theTime, cashID, cashStatus, res1, res2, res3, res4) "
                       "VALUES (:d, '08:00:00', :b, 1, 0, 0, '', 0)"),
                   {{str(":d"), str(date)}, {str(":b"), f.box1}});
    return f;
}

// Every customer's balance over all dates: slips, less money received, less charges of no slip.
QMap<qint64, qint64> customerBalances(Store& store) {
    QMap<qint64, qint64> out;
    // Transaction amounts are subtracted, so opening rows stored as negative amounts add back.
    // Before archiving, Arash is 3000 − 2400 = 600, Bahram 1500 − 100 − 200 = 1200 and Parviz 0;
    // summary slips have CID 0 and belong to no customer.
    QSqlQuery q = store.exec(
        str("SELECT c.CID, COALESCE((SELECT SUM(-t.mablagh) FROM RSanTrans t WHERE t.cid = c.CID), 0) + "
            "COALESCE((SELECT SUM(f.Ghymatkoly) FROM RFaktors f WHERE f.CID = c.CID), 0) + "
            "COALESCE((SELECT SUM(-h.mablagh) FROM RHazinehDaramad h WHERE h.cid = c.CID AND h.fid = 0), 0) FROM RCust c"));
    while (q.next())
        out[q.value(0).toLongLong()] = q.value(1).toLongLong();
    return out;
}

// Each result row as its cells joined by "|", with NULL written out, so a table compares as a list
// of strings.
QStringList rows(Store& store, const QString& sql) {
    QStringList out;
    QSqlQuery q = store.exec(sql);
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.isNull(i) ? str("NULL") : q.value(i).toString());
        out << cells.join(str("|"));
    }
    return out;
}

// The archived tables, whole, in key order.
QStringList everything(Store& store) {
    QStringList out;
    for (const char* sql : {"SELECT * FROM RFaktors ORDER BY FID", "SELECT * FROM RFakItm ORDER BY IID",
                            "SELECT * FROM RSanTrans ORDER BY STID", "SELECT * FROM RSandoogh ORDER BY SID",
                            "SELECT * FROM RHazinehDaramad ORDER BY HDID", "SELECT * FROM RLogs ORDER BY Akey",
                            "SELECT * FROM ROpenClose ORDER BY akey", "SELECT akey, aValue FROM Pref_Mng ORDER BY akey"})
        out << rows(store, str(sql));
    return out;
}

// Makes one statement of the archiving fail, as a full disk or a lost connection would.
void failInsertsOf(Store& store, const QString& table) {
    // The trigger fires only for rows whose karbar is 'بايگاني', the user the archiving writes
    // under, so rows written under any other user are untouched.
    if (store.kind() == StoreKind::Embedded) {
        store.exec(str("CREATE TRIGGER injected BEFORE INSERT ON %1 WHEN NEW.karbar = 'بايگاني' "
                       "BEGIN SELECT RAISE(ABORT, 'injected failure'); END").arg(table));
        return;
    }
    // The server store needs a plpgsql trigger function, and the trigger itself is created from it
    // below.
    store.exec(str("CREATE FUNCTION injected() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                   "IF NEW.karbar = 'بايگاني' THEN RAISE EXCEPTION 'injected failure'; END IF; RETURN NEW; END $$"));
    store.exec(str("CREATE TRIGGER injected BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION injected()").arg(table));
}

} // namespace

class TstArchive : public QObject {
    Q_OBJECT
private slots:
    void cutOffDate_data();
    void cutOffDate();
    void archivingLeavesMonthlySlipsAndOpeningRows_data();
    void archivingLeavesMonthlySlipsAndOpeningRows();
    void archivingKeepsBalancesAndTheLedgerWhole();
    void failureLeavesTheStoreUnchanged_data();
    void failureLeavesTheStoreUnchanged();
    void archivingIsRefusedWhileViewing();
    void logChainStaysWholeAcrossArchiving_data();
    void logChainStaysWholeAcrossArchiving();
    void viewedArchiveRefusesWrites_data();
    void viewedArchiveRefusesWrites();
    void serverArchiveIsTheDatabaseNamedForIt();
    void serverArchiveIsRestoredBesideTheLiveDatabase();
    void questionsBeforeArchiving_data();
    void questionsBeforeArchiving();
    void adminCommandArchivesOrSaysWhyNot_data();
    void adminCommandArchivesOrSaysWhyNot();
};

// The rows expect a server cut-off at the last day of the month before the entered date
// (1402/08/01 gives 1402/07/30) and an embedded one three days back (1404/01/01 gives 1403/12/28
// across the leap Esfand). They also expect Persian digits to be read like ASCII ones, and an
// unpadded month or a 31st day in month 07 to be refused.
void TstArchive::cutOffDate_data() {
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("cutOff"); // empty: refused as no date
    QTest::newRow("server mid-month") << true << str("1402/07/15") << str("1402/06/31");
    QTest::newRow("embedded mid-month") << false << str("1402/07/15") << str("1402/07/12");
    QTest::newRow("server month start") << true << str("1402/08/01") << str("1402/07/30");
    QTest::newRow("server year start") << true << str("1402/01/01") << str("1401/12/29");
    QTest::newRow("embedded across a month start") << false << str("1402/07/02") << str("1402/06/30");
    QTest::newRow("embedded across a leap year's end") << false << str("1404/01/01") << str("1403/12/28");
    QTest::newRow("Persian digits") << true << str("۱۴۰۲/۰۷/۱۵") << str("1402/06/31");
    QTest::newRow("no such day") << false << str("1402/07/31") << QString();
    QTest::newRow("not a date") << true << str("1402/7/15") << QString();
}

void TstArchive::cutOffDate() {
    QFETCH(bool, server);
    QFETCH(QString, entered);
    QFETCH(QString, cutOff);
    const StoreKind kind = server ? StoreKind::Server : StoreKind::Embedded;
    // An empty expected cut-off means the entry must be refused with exactly this message.
    if (cutOff.isEmpty()) {
        try {
            Archiving::cutOffDate(kind, entered);
            QFAIL("a bad date was taken");
        } catch (const Refusal& r) {
            QCOMPARE(r.message(), str("تاريخ وارد شده صحيح نمي باشد"));
        }
        return;
    }
    QCOMPARE(Archiving::cutOffDate(kind, entered), cutOff);
    // The proposed archive name is the cut-off date with its slashes removed, e.g. 1402/06/31
    // gives 14020631.
    QCOMPARE(Archiving::proposedName(cutOff), QString(cutOff).remove(QLatin1Char('/')));
}

void TstArchive::archivingLeavesMonthlySlipsAndOpeningRows_data() {
    QTest::addColumn<bool>("withBalances");
    QTest::addColumn<QStringList>("movements"); // cid name|fid|tarikh|sharh|mablagh|karbar, by key
    QTest::addColumn<qint64>("box1");
    // Opening rows are written in name order: آرش takes the first key below the others (-1).
    QTest::newRow("with balances") << true
                                   << QStringList{str("بهرام|0|0000/00/00|مانده از قبل تا 1402/06/31|-1300|بايگاني"),
                                                  str("آرش|0|0000/00/00|مانده از قبل تا 1402/06/31|-600|بايگاني"),
                                                  str("آرش|kept|1402/07/01|فیش|2000|علی"),
                                                  str("بهرام|0|1402/07/05|دریافت|100|علی")}
                                   << qint64(-1900);
    // Without balances, only movements dated after the cut-off remain; none are in box1, so it
    // drops to 0.
    QTest::newRow("without balances") << false
                                      << QStringList{str("آرش|kept|1402/07/01|فیش|2000|علی"),
                                                     str("بهرام|0|1402/07/05|دریافت|100|علی")}
                                      << qint64(0);
}

void TstArchive::archivingLeavesMonthlySlipsAndOpeningRows() {
    QFETCH(bool, withBalances);
    QFETCH(QStringList, movements);
    QFETCH(qint64, box1);
    TEST_STORE(t);
    Store& store = t.store();
    const Fixture f = makeFixture(store);
    // The highest FID is the 1402/07/01 slip, the only one after the cut-off.
    const qint64 kept = store.scalar(str("SELECT MAX(FID) FROM RFaktors")).toLongLong();
    RecordingBackUp backup(store);
    Session session;
    const QString file = t.home() + str("/14020631.mdb");
    const Archiver::Outcome outcome = Archiver(store, backup, session).archiveUpTo(kCutOff, withBalances, file);

    QCOMPARE(outcome.monthlySlips, 2);
    QCOMPARE(outcome.openingRows, withBalances ? 2 : 0);
    // The store is shrunk before and after the archive file is saved.
    QCOMPARE(backup.calls, (QStringList{str("shrink"), str("save ") + file, str("shrink")}));
    QVERIFY(QFile::exists(file));
    QCOMPARE(rows(store, str("SELECT FID, Tarikh, Saat, FNum, CID, Delivery, Ghymatkoly, Karbar FROM RFaktors ORDER BY FID")),
             (QStringList{str("-2|1402/06/01|00:00:00|0|0||1500|بايگاني"), str("-1|1402/05/01|00:00:00|0|0||1500|بايگاني"),
                          str("%1|1402/07/01|12:00:00|1|%2||2000|علی").arg(kept).arg(f.arash)}));
    // Only the kept slip's item lines remain; the summary slips have none.
    QCOMPARE(rows(store, str("SELECT FID FROM RFakItm")), QStringList{QString::number(kept)});
    QStringList expected;
    // Name and "kept" placeholders in the data rows become the keys the fixture produced.
    for (QString m : movements)
        expected << m.replace(str("آرش"), QString::number(f.arash))
                        .replace(str("بهرام"), QString::number(f.bahram))
                        .replace(str("kept"), QString::number(kept));
    QCOMPARE(rows(store, str("SELECT cid, fid, tarikh, sharh, mablagh, karbar FROM RSanTrans ORDER BY STID")), expected);
    // Both opening rows are booked to box1, which is why box1 becomes −1300 − 600 = −1900 with
    // balances.
    if (withBalances)
        QCOMPARE(rows(store, str("SELECT STID, sid FROM RSanTrans WHERE STID < 0 ORDER BY STID")),
                 (QStringList{str("-2|%1").arg(f.box1), str("-1|%1").arg(f.box1)}));
    // box2's movements all fall after the cut-off, so it keeps 2100; box3 never moved and stays 0.
    QCOMPARE(rows(store, str("SELECT SID, SMoojodi FROM RSandoogh ORDER BY SID")),
             (QStringList{str("%1|%2").arg(f.box1).arg(box1), str("%1|2100").arg(f.box2), str("%1|0").arg(f.box3)}));
    // The only charge was dated before the cut-off, so none remain.
    QCOMPARE(store.scalar(str("SELECT COUNT(*) FROM RHazinehDaramad")).toInt(), 0);
    QCOMPARE(rows(store, str("SELECT tarikh FROM RLogs")), QStringList{str("1402/07/02")});
    QCOMPARE(rows(store, str("SELECT theDate FROM ROpenClose")), QStringList{str("1402/07/03")});
}

void TstArchive::archivingKeepsBalancesAndTheLedgerWhole() {
    TEST_STORE(t);
    Store& store = t.store();
    makeFixture(store);
    // The fixture itself passes the ledger check, so any violation found afterwards comes from
    // archiving.
    QCOMPARE(LedgerCheck::violations(store, nullptr), QStringList());
    const QMap<qint64, qint64> before = customerBalances(store);
    RecordingBackUp backup(store);
    Session session;
    Archiver(store, backup, session).archiveUpTo(kCutOff, true, t.home() + str("/a.mdb"));
    // Balances over all dates are unchanged, e.g. Arash 600 and Bahram 1200, because the opening
    // rows carry forward what the removed rows added up to.
    QCOMPARE(customerBalances(store), before);
    QCOMPARE(LedgerCheck::violations(store, nullptr), QStringList());
    QCOMPARE(LogChain::firstBrokenLink(store), std::nullopt);
}

void TstArchive::failureLeavesTheStoreUnchanged_data() {
    QTest::addColumn<QString>("failing"); // the table whose archiving insert fails, or "file"
    QTest::newRow("archive file cannot be written") << str("file");
    QTest::newRow("monthly summary slip") << str("RFaktors");
    QTest::newRow("opening row, the last statement") << str("RSanTrans");
}

void TstArchive::failureLeavesTheStoreUnchanged() {
    QFETCH(QString, failing);
    TEST_STORE(t);
    Store& store = t.store();
    makeFixture(store);
    RecordingBackUp backup(store);
    // A failing save is simulated in the fake backup; every other case makes the named table's
    // archiving insert abort.
    if (failing == str("file"))
        backup.failSave = true;
    else
        failInsertsOf(store, failing);
    // The snapshot is taken after the trigger exists; everything reads only data, so the trigger
    // itself does not show in it.
    const QStringList before = everything(store);
    const QString file = t.home() + str("/a.mdb");
    Session session;
    try {
        Archiver(store, backup, session).archiveUpTo(kCutOff, true, file);
        QFAIL("the failure was not reported");
    } catch (const FileError& e) {
        QCOMPARE(failing, str("file"));
        // The save failure arrives wrapped: a fixed prefix with error code 1005, then the original
        // "disk full" text at the end.
        QVERIFY(e.message().startsWith(str("خطا در ذخيره سازي\r\nکد خطا 1005\r\n")));
        QVERIFY(e.message().endsWith(str("disk full")));
    } catch (const StoreError& e) {
        QVERIFY(e.message().contains(str("injected failure")));
        // The save comes before the archiving inserts, so a failed insert still leaves the saved
        // file.
        QVERIFY(QFile::exists(file)); // the archive made before the failure stays
    }
    // Every archived table must read as before, with the transaction rolled back and none left
    // open.
    QCOMPARE(everything(store), before);
    QVERIFY(!store.inTransaction());
}

void TstArchive::archivingIsRefusedWhileViewing() {
    TEST_STORE(t);
    Store& store = t.store();
    makeFixture(store);
    const QStringList before = everything(store);
    RecordingBackUp backup(store);
    Session session;
    session.archiveViewing = true;
    // Archiving while an archive is being viewed is refused before any backup call is made and
    // before any row changes.
    QVERIFY_THROWS_EXCEPTION(Refusal, Archiver(store, backup, session).archiveUpTo(kCutOff, true, t.home() + str("/a.mdb")));
    QCOMPARE(backup.calls, QStringList());
    QCOMPARE(everything(store), before);
}

void TstArchive::logChainStaysWholeAcrossArchiving_data() {
    QTest::addColumn<QStringList>("dates");    // log lines in the order written
    QTest::addColumn<QString>("cutOff");
    QTest::addColumn<QStringList>("kept");     // their dates after archiving
    QTest::newRow("first lines go") << QStringList{str("1402/05/01"), str("1402/06/01"), str("1402/07/01")}
                                    << kCutOff << QStringList{str("1402/07/01")};
    QTest::newRow("every line goes") << QStringList{str("1402/05/01"), str("1402/06/01")} << kCutOff << QStringList();
    QTest::newRow("nothing goes") << QStringList{str("1402/07/01")} << kCutOff << QStringList{str("1402/07/01")};
    // A line dated back after a later one stays with the run after it.
    QTest::newRow("date moved back") << QStringList{str("1402/05/01"), str("1402/07/01"), str("1402/06/01")} << kCutOff
                                     << QStringList{str("1402/07/01"), str("1402/06/01")};
}

// No fixture here: the store holds only the log lines written from the data row, so only RLogs
// changes.
void TstArchive::logChainStaysWholeAcrossArchiving() {
    QFETCH(QStringList, dates);
    QFETCH(QString, cutOff);
    QFETCH(QStringList, kept);
    TEST_STORE(t);
    Store& store = t.store();
    Schema::installMain(store);
    Schema::insertBaseRows(store);
    const auto append = [&store](const QString& date) {
        Transaction tx(store);
        LogChain::append(store, {date, str("09:00:00"), str("حذف"), str("فیش"), str("علی")});
        tx.commit();
    };
    for (const QString& d : dates)
        append(d);
    RecordingBackUp backup(store);
    Session session;
    Archiver(store, backup, session).archiveUpTo(cutOff, false, t.home() + str("/a.mdb"));
    QCOMPARE(rows(store, str("SELECT tarikh FROM RLogs ORDER BY Akey")), kept);
    // Removing the leading lines must leave the kept lines still forming a valid chain.
    QCOMPARE(LogChain::firstBrokenLink(store), std::nullopt);
    // A line appended after archiving must link onto the kept chain.
    append(str("1402/08/01"));
    QCOMPARE(LogChain::firstBrokenLink(store), std::nullopt);
    // The kept start still shows an edit of the first kept line.
    store.exec(str("UPDATE RLogs SET sharh = 'دستکاری' WHERE Akey = (SELECT MIN(Akey) FROM RLogs)"));
    // The first kept line is the start of the chain, and editing it must still be detected.
    QVERIFY(LogChain::firstBrokenLink(store).has_value());
}

void TstArchive::viewedArchiveRefusesWrites_data() {
    QTest::addColumn<QString>("write");
    QTest::newRow("insert") << str("INSERT INTO RCust (Cname) VALUES ('تازه')");
    QTest::newRow("update") << str("UPDATE RSandoogh SET SMoojodi = 1");
    QTest::newRow("delete") << str("DELETE FROM RFaktors");
}

void TstArchive::viewedArchiveRefusesWrites() {
    QFETCH(QString, write);
    TEST_STORE(t);
    // The archive an embedded store makes: a copy of its file.
    const QString file = t.home() + str("/archive.mdb");
    {
        auto source = Store::openEmbedded(t.home() + str("/live.db"));
        makeFixture(*source);
        RecordingBackUp(*source).saveTo(file);
    }
    Session session;
    ScriptedInteraction ui;
    // Opening the archive marks the session as viewing, withdraws Right::hazf and delete-or-change
    // permission, and shows one notice containing "توجه".
    auto archive = ArchiveViewing::openEmbeddedArchive(file, session, ui);
    QVERIFY(session.archiveViewing);
    QVERIFY(!session.rights.has(Right::hazf));
    QVERIFY(!session.mayDeleteOrChange());
    QCOMPARE(ui.shown.size(), 1);
    QVERIFY(ui.shown.first().contains(str("توجه")));
    // The copy was taken before any archiving, so all four fixture slips are there.
    QCOMPARE(archive->scalar(str("SELECT COUNT(*) FROM RFaktors")).toInt(), 4);
    // Each write statement from the data rows must raise StoreError and change nothing.
    QVERIFY_THROWS_EXCEPTION(StoreError, archive->exec(write));
    QCOMPARE(archive->scalar(str("SELECT COUNT(*) FROM RFaktors")).toInt(), 4);
    // The box balances of the fixture: 900 + 2100 + 0.
    QCOMPARE(archive->scalar(str("SELECT SUM(SMoojodi) FROM RSandoogh")).toLongLong(), 3000);
}

void TstArchive::serverArchiveIsTheDatabaseNamedForIt() {
    TEST_STORE(t);
    if (t.kind() != StoreKind::Server)
        QSKIP("the archive database is a server store's");
    makeFixture(t.store());
    Session session;
    ScriptedInteraction ui;
    // Without a BK_DB.txt, opening the server archive is refused and the session keeps viewing off
    // and Right::hazf on.
    QVERIFY_THROWS_EXCEPTION(Refusal, ArchiveViewing::openServerArchive(t.home(), session, ui));
    QVERIFY(!session.archiveViewing);
    QVERIFY(session.rights.has(Right::hazf));
    QFile main(t.home() + str("/DataBase.txt"));
    QVERIFY(main.open(QIODevice::WriteOnly));
    main.write("rdb.db\n");
    main.close();
    const ServerAddress& a = t.address();
    QFile line(t.home() + str("/BK_DB.txt"));
    QVERIFY(line.open(QIODevice::WriteOnly));
    // The connection line here names the test's own database, so the "archive" viewed is the live
    // fixture with its four slips.
    line.write(str("Provider=SQLOLEDB.1;Data Source=%1,%2;Initial Catalog=%3;User ID=%4;Password='%5'\n")
                   .arg(a.host).arg(a.port).arg(a.database, a.user, a.password)
                   .toUtf8());
    line.close();
    auto archive = ArchiveViewing::openServerArchive(t.home(), session, ui);
    QVERIFY(session.archiveViewing);
    QVERIFY(!session.mayDeleteOrChange());
    QCOMPARE(ui.shown.size(), 1);
    QCOMPARE(archive->scalar(str("SELECT COUNT(*) FROM RFaktors")).toInt(), 4);
}

void TstArchive::serverArchiveIsRestoredBesideTheLiveDatabase() {
    TEST_STORE(t);
    if (t.kind() != StoreKind::Server)
        QSKIP("the archive database is a server store's");
    try {
        makeFixture(t.store());
        // The leading '-' checks that a file name looking like an option is still treated as a
        // file.
        const QString file = t.home() + str("/-14020631.brs"); // a name like an option is still a file
        TBackUp::getBackUpInstance(t.store())->saveTo(file);
        const ServerAddress archive = ArchiveViewing::archiveDatabaseFor(t.address());
        // Its destructor drops the archive database at scope exit, including early returns from
        // failed comparisons and unwinding from a thrown error.
        struct DropArchive {
            ServerAddress a;
            ~DropArchive() { TestStore::dropServerDatabase(a); }
        } dropLater{archive};
        QCOMPARE(archive.database, str("bk_") + t.address().database);
        // The live slips are deleted after the backup was taken, so afterwards only the restored
        // archive holds them.
        t.store().exec(str("DELETE FROM RFakItm"));
        t.store().exec(str("DELETE FROM RFaktors"));

        ArchiveViewing::restoreServerArchive(t.home(), t.address(), file);
        QFile line(t.home() + str("/BK_DB.txt"));
        // BK_DB.txt holds the archive's password, as the comparison below shows, and must not be
        // readable by group or others.
        QCOMPARE(line.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        const std::optional<ServerAddress> named = Location::archiveStore(t.home());
        QVERIFY(named);
        QCOMPARE(named->database, archive.database);
        QCOMPARE(named->password, t.address().password);

        QFile main(t.home() + str("/DataBase.txt"));
        QVERIFY(main.open(QIODevice::WriteOnly));
        main.write("rdb.db\n");
        main.close();
        Session session;
        ScriptedInteraction ui;
        // DataBase.txt is written before this open, as in serverArchiveIsTheDatabaseNamedForIt.
        auto viewed = ArchiveViewing::openServerArchive(t.home(), session, ui);
        QVERIFY(session.archiveViewing);
        QCOMPARE(viewed->scalar(str("SELECT COUNT(*) FROM RFaktors")).toInt(), 4);
        QVERIFY_THROWS_EXCEPTION(StoreError, viewed->exec(str("DELETE FROM RFaktors")));
        QVERIFY_THROWS_EXCEPTION(StoreError, viewed->exec(str("INSERT INTO RCust (Cname) VALUES ('تازه')")));
        QCOMPARE(viewed->scalar(str("SELECT COUNT(*) FROM RFaktors")).toInt(), 4);
        // The live database kept what it had.
        QCOMPARE(t.store().scalar(str("SELECT COUNT(*) FROM RFaktors")).toInt(), 0);
        // Closes the archive connection before the archive database is restored again below.
        viewed.reset();

        // The next archive replaces the copy whole; a file that is no archive leaves it as it was.
        const QString second = t.home() + str("/empty.brs");
        // This second backup is taken after the slips were deleted, so it holds 0 slips and the 3
        // customers.
        TBackUp::getBackUpInstance(t.store())->saveTo(second);
        ArchiveViewing::restoreServerArchive(t.home(), t.address(), second);
        QFile junk(t.home() + str("/junk.brs"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a dump");
        junk.close();
        // Restoring from a file that is no dump must fail and leave the previous copy as it was.
        QVERIFY_THROWS_EXCEPTION(StoreError, ArchiveViewing::restoreServerArchive(t.home(), t.address(), junk.fileName()));
        auto again = Store::openServer(archive);
        QCOMPARE(again->scalar(str("SELECT COUNT(*) FROM RFaktors")).toInt(), 0);
        QCOMPARE(again->scalar(str("SELECT COUNT(*) FROM RCust")).toInt(), 3);
    } catch (const ProgramError& e) {
        // Any ProgramError escaping the steps above fails the test with its message, and dropLater
        // still runs during unwinding.
        QFAIL(qPrintable(e.message()));
    }
}

void TstArchive::questionsBeforeArchiving_data() {
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("mayWrite");
    QTest::addColumn<int>("questions"); // asked about the file
    // A question is asked only when the file exists, and the answer then decides whether it may be
    // written.
    QTest::newRow("new file") << false << false << true << 0;
    QTest::newRow("existing file replaced") << true << true << true << 1;
    QTest::newRow("existing file kept") << true << false << false << 1;
}

void TstArchive::questionsBeforeArchiving() {
    QFETCH(bool, fileExists);
    QFETCH(bool, answer);
    QFETCH(bool, mayWrite);
    QFETCH(int, questions);
    QTemporaryDir dir;
    // For an embedded store, archiveFileName appends ".mdb" to the proposed name.
    const QString file = Archiving::archiveFileName(StoreKind::Embedded, dir.filePath(Archiving::proposedName(kCutOff)));
    QCOMPARE(file, dir.filePath(str("14020631.mdb")));
    // A server file name already ending in ".BRS" is returned unchanged.
    QCOMPARE(Archiving::archiveFileName(StoreKind::Server, str("x.BRS")), str("x.BRS"));
    if (fileExists)
        QVERIFY(QFile(file).open(QIODevice::WriteOnly));
    ScriptedInteraction ui;
    // The scripted answer list is refilled before each call that asks a question.
    ui.answers = {answer};
    QCOMPARE(Archiving::mayWrite(file, ui), mayWrite);
    QCOMPARE(ui.shown.size(), questions);
    ui.answers = {answer};
    QCOMPARE(Archiving::confirm(kCutOff, ui), answer);
    // The confirmation text must match exactly, including the two spaces before the date and the
    // \r\n line breaks.
    QCOMPARE(ui.shown.last(), str("کليه اطلاعات بايگاني خواهند شد\r\nو اطلاعات تا پايان  1402/06/31 "
                                  "فقط از طريق فايل بايگاني قابل مشاهده مي باشند\r\nآيا ادامه مي دهيد؟"));
}

void TstArchive::adminCommandArchivesOrSaysWhyNot_data() {
    QTest::addColumn<QStringList>("arguments"); // "UNTIL" and "FILE" stand for a date giving 1402/06/31 and a fresh file
    QTest::addColumn<bool>("failSave");
    QTest::addColumn<QString>("outcome"); // the line printed, or the failure's kind and text
    QTest::newRow("with balances")
        << QStringList{str("--until"), str("UNTIL"), str("--file"), str("FILE"), str("--balances")} << false
        << str("Archived up to 1402/06/31 into FILE.EXT: 2 monthly summary slips, 2 opening rows.");
    QTest::newRow("without balances") << QStringList{str("--until=UNTIL"), str("--file=FILE")} << false
                                      << str("Archived up to 1402/06/31 into FILE.EXT: 2 monthly summary slips, 0 opening rows.");
    QTest::newRow("bad date") << QStringList{str("--until"), str("1402/13/01"), str("--file"), str("FILE")} << false
                              << str("failure: تاريخ وارد شده صحيح نمي باشد");
    QTest::newRow("no file") << QStringList{str("--until"), str("UNTIL")} << false
                             << str("usage: archive needs --until DATE and --file FILE");
    QTest::newRow("existing file") << QStringList{str("--until"), str("UNTIL"), str("--file"), str("TAKEN")} << false
                                   << str("failure: TAKEN.EXT exists already: give another file name");
    // In the printed failure, the \r\n breaks of the save error appear as single spaces.
    QTest::newRow("archive file not written") << QStringList{str("--until"), str("UNTIL"), str("--file"), str("FILE")} << true
                                              << str("failure: خطا در ذخيره سازي کد خطا 1005 disk full");
}

void TstArchive::adminCommandArchivesOrSaysWhyNot() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, failSave);
    QFETCH(QString, outcome);
    TEST_STORE(t);
    Store& store = t.store();
    makeFixture(store);
    const QString ext = t.kind() == StoreKind::Embedded ? str(".mdb") : str(".brs");
    const QString file = t.home() + str("/archive");
    const QString taken = t.home() + str("/taken");
    // Creates an empty file with the store's extension, so "TAKEN" names a file that already
    // exists.
    QFile(taken + ext).open(QIODevice::WriteOnly);
    for (QString& a : arguments)
        a.replace(str("UNTIL"), t.kind() == StoreKind::Embedded ? str("1402/07/03") : str("1402/07/15"))
            .replace(str("FILE"), file)
            .replace(str("TAKEN"), taken);
    outcome.replace(str("FILE.EXT"), file + ext).replace(str("TAKEN.EXT"), taken + ext);
    const QStringList before = everything(store);

    // The command builds its backup through this factory, so each run gets a RecordingBackUp with
    // the row's failSave setting.
    ArchiveCommand command([failSave](Store& s) {
        auto b = std::make_unique<RecordingBackUp>(s);
        b->failSave = failSave;
        return b;
    });
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    AdminContext context{t.home() + str("/"), QString(), outStream, errStream};
    QString got;
    try {
        // A successful archive returns exit code 0 and prints its summary line to the out stream.
        QCOMPARE(command.archive(store, context, arguments), 0);
        outStream.flush();
        got = out.trimmed();
    } catch (const UsageError& e) {
        got = str("usage: ") + e.message();
    } catch (const AdminFailure& e) {
        got = str("failure: ") + e.message();
    }
    QCOMPARE(got, outcome);
    // A refusal or a failure leaves every archived table as it was; a success leaves the two
    // summary slips with negative keys.
    if (!outcome.startsWith(str("Archived")))
        QCOMPARE(everything(store), before);
    else
        QCOMPARE(store.scalar(str("SELECT COUNT(*) FROM RFaktors WHERE FID < 0")).toInt(), 2);
}

QTEST_GUILESS_MAIN(TstArchive)
#include "tst_archive.moc"
