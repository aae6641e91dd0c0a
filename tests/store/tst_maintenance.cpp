// The whole-store commands of the main window: rebuilding the base rows, releasing the tables,
// deleting all data in one transaction, reconnecting, the size check, the stock-control switch and
// the schema-upgrade command.
#include "core/errors.h"
#include "core/ini_file.h"
#include "core/pref_mng.h"
#include "core/secret_hash.h"
#include "core/session.h"
#include "store/connection_sequence.h"
#include "store/data_module.h"
#include "store/maintenance.h"
#include "store/schema.h"
#include "support/refusals.h"
#include "support/rights.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The code the program ships with, in force until the administrator sets another.
const QString kCode = QStringLiteral("4719265047");
// The refusal text that delete-all must give when the typed code does not match the code in force.
// The access-code rows expect it.
const QString kWrongCode = QStringLiteral("كلمه عبور اشتباه است");
// The last message shown after a successful delete-all must end with this text.
const QString kAskAgainLater = QStringLiteral("مجددا وارد نرم افزار شويد");

// The ini file in the fixture's home. The tests open it again through a new IniFile to read back
// what a command left on disk.
QString iniPath(const TestStore& t) { return QDir(t.home()).filePath(QStringLiteral("tablora.ini")); }

// The ini file before a delete-all: the access code set and a program version written.
IniFile iniBeforeDeleteAll(const TestStore& t) {
    IniFile ini(iniPath(t));
    storeDeleteAllCode(ini, kCode);
    // This version is read again afterwards. It must still be 104900 after a stopped or failed
    // delete-all, and 0 after a successful one.
    TPrefMng::saveVersion(ini, 104900);
    return ini;
}

// Installs the main tables first, then fills in their base rows, since those rows go into the
// tables just created.
void install(Store& s) {
    Schema::installMain(s);
    Schema::insertBaseRows(s);
}

// Every row of every main table, keys included, as text.
QStringList snapshot(Store& s) {
    // Each row becomes "table:value|value|…", ordered by the first column. Two snapshots match
    // only when every row, keys included, is the same. A row deleted and inserted again under a
    // new key therefore shows up as a difference.
    QStringList rows;
    for (const QString& table : Schema::mainTables()) {
        // The table name comes from Schema::mainTables and is put in with arg, because SQL cannot
        // bind a table name as a parameter.
        QSqlQuery q = s.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
        while (q.next()) {
            QStringList values;
            // The loop reads the column count from each record, so the snapshot follows whatever
            // columns the schema has.
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << table + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

int count(Store& s, const QString& table) {
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

// Inserts one slip and returns its new FID through RETURNING. The tests use that key to tell
// whether key counters were reset (1 after delete-all) or kept going (4 after a failed one,
// following the three slips from fillWithData).
qint64 insertSlip(Store& s, const QString& number) {
    return s.scalar(QStringLiteral("INSERT INTO RFaktors (Tarikh, Saat, FNum, Karbar) VALUES (:d, :t, :n, :k) RETURNING FID"),
                    {{QStringLiteral(":d"), QStringLiteral("1403/05/01")}, {QStringLiteral(":t"), QStringLiteral("12:00:00")},
                     {QStringLiteral(":n"), number}, {QStringLiteral(":k"), QStringLiteral("مدیر")}})
        .toLongLong();
}

// A working day's worth of rows in most tables.
void fillWithData(Store& s) {
    // Adds one menu item in group 1 and keeps its KID, so the slip items below can refer to it.
    const QVariant item = s.scalar(QStringLiteral("INSERT INTO RSefaresh (Esm, ghymat, moojodi, tartib, idDeGroupe) "
                                                  "VALUES (:e, :g, :m, :t, :gr) RETURNING KID"),
                                   {{QStringLiteral(":e"), QStringLiteral("چلو کباب")}, {QStringLiteral(":g"), qint64(2500000)},
                                    {QStringLiteral(":m"), 10.0}, {QStringLiteral(":t"), 1}, {QStringLiteral(":gr"), 1}});
    // Three slips, 101 to 103, each with two of the item at 2500000.
    for (const char* n : {"101", "102", "103"}) {
        const qint64 fid = insertSlip(s, QString::fromLatin1(n));
        s.exec(QStringLiteral("INSERT INTO RFakItm (FID, KID, ghymat, tedad) VALUES (:f, :k, :g, :t)"),
               {{QStringLiteral(":f"), fid}, {QStringLiteral(":k"), item}, {QStringLiteral(":g"), qint64(2500000)},
                {QStringLiteral(":t"), 2.0}});
    }
    // One row each in the customer, table, log and preference tables, so a filled snapshot differs
    // from a fresh one in those tables.
    s.exec(QStringLiteral("INSERT INTO RCust (Cname, Cphone) VALUES (:n, :p)"),
           {{QStringLiteral(":n"), QStringLiteral("علی")}, {QStringLiteral(":p"), QStringLiteral("0912")}});
    s.exec(QStringLiteral("INSERT INTO RTables (tblName, tblDesc) VALUES (:n, :d)"),
           {{QStringLiteral(":n"), QStringLiteral("میز ۱")}, {QStringLiteral(":d"), QStringLiteral("open")}});
    s.exec(QStringLiteral("INSERT INTO RLogs (tarikh, sharh) VALUES (:t, :s)"),
           {{QStringLiteral(":t"), QStringLiteral("1403/05/01")}, {QStringLiteral(":s"), QStringLiteral("حذف فیش")}});
    s.exec(QStringLiteral("INSERT INTO Pref_Mng (akey, aValue) VALUES (:k, :v)"),
           {{QStringLiteral(":k"), QStringLiteral("moneytype")}, {QStringLiteral(":v"), QStringLiteral("ریال")}});
    // An update rather than an insert, because installation already leaves the counter's base row
    // in place.
    s.exec(QStringLiteral("UPDATE RFishNos SET fishno = :v"), {{QStringLiteral(":v"), QStringLiteral("A77")}});
}

// Answers that go through every question of the delete-all command with Yes.
void answerAllYes(ScriptedInteraction& ui, const QString& code) {
    // Five Yes answers and one typed code, matching the questions and the single code prompt of
    // deleteAllData. deleteAllLeavesAFreshStoreAndTheUsers checks that both lists are used up.
    ui.answers = {true, true, true, true, true};
    ui.texts = {code};
}

// Users live in a database of their own, which no command here may touch.
std::unique_ptr<Store> usersWithOneUser(const TestStore& t) {
    // Always an embedded file, dbusers.mdb, in the fixture's home, whatever kind the main store
    // is. The returned owner keeps it open while the command runs.
    auto users = Store::openEmbedded(QDir(t.home()).filePath(QStringLiteral("dbusers.mdb")));
    Schema::installUsers(*users);
    users->exec(QStringLiteral("INSERT INTO TUNames (Esm) VALUES (:e)"), {{QStringLiteral(":e"), QStringLiteral("مدیر")}});
    return users;
}

// Makes every insert into the cash-box table fail, so the rebuild after the deletion fails.
void breakCashBoxInserts(Store& s) {
    // The trigger syntax differs by store kind. The embedded store raises inside the trigger body,
    // while the server needs a plpgsql function and then a row trigger. In both cases the error
    // text contains "provoked", which failureDuringDeleteAllKeepsEveryRow looks for.
    if (s.kind() == StoreKind::Embedded) {
        s.exec(QStringLiteral("CREATE TRIGGER no_box BEFORE INSERT ON RSandoogh BEGIN SELECT RAISE(ABORT, 'provoked'); END"));
    } else {
        s.exec(QStringLiteral("CREATE FUNCTION no_box() RETURNS trigger LANGUAGE plpgsql AS "
                              "$$ BEGIN RAISE EXCEPTION 'provoked'; END $$"));
        s.exec(QStringLiteral("CREATE TRIGGER no_box BEFORE INSERT ON RSandoogh FOR EACH ROW EXECUTE FUNCTION no_box()"));
    }
}

// Where the fixture's store is, as a location file would name it.
StoreLocation locationOf(TestStore& t) {
    // Copies the fixture's kind, file and server address, so that openLocation opens a second
    // connection of its own to the same store.
    StoreLocation where;
    where.kind = t.kind();
    where.file = t.store().file();
    where.server = t.address();
    return where;
}

} // namespace

// Tests for the whole-store maintenance commands. The store-based slots each build a store with
// TEST_STORE and a new Session and ScriptedInteraction, so no state carries from one slot to the
// next.
class TstMaintenance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rebuildAddsOnlyWhatIsMissing();
    void archiveViewingRefusesWholeStoreCommands_data();
    void archiveViewingRefusesWholeStoreCommands();
    void releaseAllTablesAsksFirst_data();
    void releaseAllTablesAsksFirst();
    void deleteAllLeavesAFreshStoreAndTheUsers();
    void deleteAllStopsAtAnyNo_data();
    void deleteAllStopsAtAnyNo();
    void accessCodeDecidesDeleteAll_data();
    void accessCodeDecidesDeleteAll();
    void failureDuringDeleteAllKeepsEveryRow();
    void reconnectMovesTheListsToTheNewConnection();
    void reconnectToAnUnreachableStoreKeepsTheOldOne();
    void sizeCheckWarnsOnlyAboveTheMaximum_data();
    void sizeCheckWarnsOnlyAboveTheMaximum();
    void stockControlSwitchAsksThenFlips_data();
    void stockControlSwitchAsksThenFlips();
    void schemaUpgradeCommandCompletesTheStore();
};

void TstMaintenance::rebuildAddsOnlyWhatIsMissing() {
    TEST_STORE(t);
    install(t.store());
    const QStringList fresh = snapshot(t.store());
    Session session;
    ScriptedInteraction ui;
    Maintenance m(t.store(), session, ui);

    // On a freshly installed store a rebuild must change no row at all.
    m.rebuildBaseRows();
    QCOMPARE(snapshot(t.store()), fresh);

    // Base rows lost by hand come back; rows of the user's stay as they are.
    t.store().exec(QStringLiteral("DELETE FROM RFishNos"));
    t.store().exec(QStringLiteral("DELETE FROM RSefaresh WHERE Esm = :e"), {{QStringLiteral(":e"), QStringLiteral("سرویس")}});
    t.store().exec(QStringLiteral("UPDATE RSandoogh SET Sname = :n"), {{QStringLiteral(":n"), QStringLiteral("صندوق اصلی")}});
    // The second rebuild must add nothing more, so the service item is counted once and the
    // counter row appears once.
    m.rebuildBaseRows();
    m.rebuildBaseRows();
    QCOMPARE(t.store().scalar(QStringLiteral("SELECT fishno FROM RFishNos WHERE akey = 1")).toString(), QStringLiteral("0"));
    QCOMPARE(t.store().scalar(QStringLiteral("SELECT COUNT(*) FROM RSefaresh WHERE Esm = :e"),
                              {{QStringLiteral(":e"), QStringLiteral("سرویس")}}).toInt(), 1);
    // The renamed cash box counts as present. The rebuild leaves its new name and adds no second
    // box.
    QCOMPARE(count(t.store(), QStringLiteral("RSandoogh")), 1);
    // Counts the menu rows in the fresh snapshot by their "RSefaresh:" prefix.
    QCOMPARE(count(t.store(), QStringLiteral("RSefaresh")), fresh.filter(QStringLiteral("RSefaresh:")).size());
    QVERIFY(ui.shown.isEmpty());
}

void TstMaintenance::archiveViewingRefusesWholeStoreCommands_data() {
    QTest::addColumn<bool>("deleteAll");
    QTest::newRow("rebuild base rows") << false;
    QTest::newRow("delete all data") << true;
}

void TstMaintenance::archiveViewingRefusesWholeStoreCommands() {
    QFETCH(bool, deleteAll);
    TEST_STORE(t);
    install(t.store());
    fillWithData(t.store());
    // The counter row is removed first, so a rebuild that ran anyway would change the snapshot.
    t.store().exec(QStringLiteral("DELETE FROM RFishNos"));
    const QStringList before = snapshot(t.store());
    Session session;
    session.archiveViewing = true;
    ScriptedInteraction ui;
    // Every answer is Yes and the right code is given, so only the archive check can stop the
    // command. The empty shown list proves it stopped before any question.
    answerAllYes(ui, kCode);
    IniFile ini(iniPath(t));
    Maintenance m(t.store(), session, ui);
    try {
        if (deleteAll)
            m.deleteAllData(ini);
        else
            m.rebuildBaseRows();
        QFAIL("the command ran while an archive was viewed");
    } catch (const Refusal& r) {
        QCOMPARE(r.message(), archiveViewingRefusalText());
    }
    QVERIFY(ui.shown.isEmpty());
    QCOMPARE(snapshot(t.store()), before);
}

void TstMaintenance::releaseAllTablesAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TstMaintenance::releaseAllTablesAsksFirst() {
    QFETCH(bool, yes);
    TEST_STORE(t);
    install(t.store());
    // One table name contains an apostrophe, so a release that built its SQL from the names would
    // fail or skip that row.
    for (const QString& name : {QStringLiteral("میز ۱"), QStringLiteral("باغ'ی"), QStringLiteral("VIP")})
        t.store().exec(QStringLiteral("INSERT INTO RTables (tblName, tblDesc) VALUES (:n, :d)"),
                       {{QStringLiteral(":n"), name}, {QStringLiteral(":d"), QStringLiteral("open")}});
    Session session;
    ScriptedInteraction ui;
    ui.answers = {yes};
    Maintenance m(t.store(), session, ui);
    // The command returns the answer to its single question. Yes sets all three tables to "close";
    // No leaves all three "open".
    QCOMPARE(m.releaseAllTables(), yes);
    QCOMPARE(ui.shown.size(), 1);
    const int open = t.store().scalar(QStringLiteral("SELECT COUNT(*) FROM RTables WHERE tblDesc = :d"),
                                      {{QStringLiteral(":d"), QStringLiteral("open")}}).toInt();
    const int closed = t.store().scalar(QStringLiteral("SELECT COUNT(*) FROM RTables WHERE tblDesc = :d"),
                                        {{QStringLiteral(":d"), QStringLiteral("close")}}).toInt();
    QCOMPARE(open, yes ? 0 : 3);
    QCOMPARE(closed, yes ? 3 : 0);
}

void TstMaintenance::deleteAllLeavesAFreshStoreAndTheUsers() {
    TEST_STORE(t);
    install(t.store());
    const QStringList fresh = snapshot(t.store());
    fillWithData(t.store());
    QVERIFY(snapshot(t.store()) != fresh);
    auto users = usersWithOneUser(t);
    // The ini file holds the code in force and version 104900 before the command, so the reset to
    // 0 afterwards can be seen.
    IniFile ini = iniBeforeDeleteAll(t);

    Session session;
    ScriptedInteraction ui;
    answerAllYes(ui, kCode);
    Maintenance m(t.store(), session, ui);
    QCOMPARE(m.deleteAllData(ini), Maintenance::DeleteAllResult::Deleted);

    // After deletion, the main tables must hold exactly the freshly installed base rows.
    QCOMPARE(snapshot(t.store()), fresh);
    QCOMPARE(insertSlip(t.store(), QStringLiteral("1")), 1); // key counters started again
    QCOMPARE(count(*users, QStringLiteral("TUNames")), 1);
    QCOMPARE(TPrefMng::readVersion(IniFile(iniPath(t))), 0);
    QVERIFY(ui.answers.empty() && ui.texts.empty()); // every question was asked
    QVERIFY(ui.shown.last().endsWith(kAskAgainLater));
    // The command must leave no transaction open after it finishes.
    QVERIFY(!t.store().inTransaction());
}

void TstMaintenance::deleteAllStopsAtAnyNo_data() {
    // Answers are consumed in order. The questions come first, then the code prompt, then four
    // more questions. In code, an empty optional is a cancelled prompt and an empty string is a
    // prompt answered with nothing.
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<std::optional<QString>>("code");
    const std::optional<QString> good = kCode;
    QTest::newRow("no at the first question") << QList<bool>{false} << good;
    QTest::newRow("code cancelled") << QList<bool>{true} << std::optional<QString>();
    QTest::newRow("code empty") << QList<bool>{true} << std::optional<QString>(QString());
    QTest::newRow("no: cannot be recovered") << QList<bool>{true, false} << good;
    QTest::newRow("no: first question again") << QList<bool>{true, true, false} << good;
    QTest::newRow("no: after the warning") << QList<bool>{true, true, true, false} << good;
    QTest::newRow("no: other programs still open") << QList<bool>{true, true, true, true, false} << good;
}

void TstMaintenance::deleteAllStopsAtAnyNo() {
    QFETCH(QList<bool>, answers);
    QFETCH(std::optional<QString>, code);
    TEST_STORE(t);
    install(t.store());
    fillWithData(t.store());
    const QStringList before = snapshot(t.store());
    IniFile ini = iniBeforeDeleteAll(t);

    Session session;
    ScriptedInteraction ui;
    ui.answers.assign(answers.begin(), answers.end());
    ui.texts = {code};
    Maintenance m(t.store(), session, ui);
    // Each row stops at a different point. The rows, the ini version and the result Stopped must
    // be the same as when no command ran.
    QCOMPARE(m.deleteAllData(ini), Maintenance::DeleteAllResult::Stopped);
    QCOMPARE(snapshot(t.store()), before);
    QCOMPARE(TPrefMng::readVersion(IniFile(iniPath(t))), 104900);
}

void TstMaintenance::accessCodeDecidesDeleteAll_data() {
    // A hashed code comes from storeDeleteAllCode. An in-clear code is written straight to
    // app/delAllCode, as a hand edit would be. When neither is set, kCode is in force.
    QTest::addColumn<QString>("hashed");  // a code set through the setting
    QTest::addColumn<QString>("inClear"); // a code written into the ini file by hand
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");      // the delete-and-change right
    QTest::addColumn<QString>("refusal"); // empty: all data is deleted
    QTest::newRow("no code set: the shipped one") << "" << "" << kCode << true << QString();
    QTest::newRow("no code set, another typed") << "" << "" << "8080" << true << kWrongCode;
    QTest::newRow("set code replaces the shipped one") << "8080" << "" << kCode << true << kWrongCode;
    QTest::newRow("set code") << "8080" << "" << "8080" << true << QString();
    // Persian digits typed for 8080 must be accepted as the same code.
    QTest::newRow("set code in persian digits") << "8080" << "" << QStringLiteral("۸۰۸۰") << true << QString();
    QTest::newRow("one digit off") << "8080" << "" << "8081" << true << kWrongCode;
    QTest::newRow("code in the clear") << "" << "5150" << "5150" << true << QString();
    QTest::newRow("code in the clear, wrong") << "" << "5150" << kCode << true << kWrongCode;
    QTest::newRow("set code, no delete right") << "8080" << "" << "8080" << false << noDeleteRightText();
}

void TstMaintenance::accessCodeDecidesDeleteAll() {
    QFETCH(QString, hashed);
    QFETCH(QString, inClear);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    install(t.store());
    const QStringList fresh = snapshot(t.store());
    fillWithData(t.store());
    const QStringList before = snapshot(t.store());
    IniFile ini(iniPath(t));
    if (!hashed.isEmpty())
        storeDeleteAllCode(ini, hashed);
    if (!inClear.isEmpty())
        ini.writeString(QStringLiteral("app"), QStringLiteral("delAllCode"), inClear);

    Session session;
    if (!right)
        session.rights = rightsWithout({Right::hazf});
    ScriptedInteraction ui;
    answerAllYes(ui, typed);
    Maintenance m(t.store(), session, ui);
    // refusal is the text of the Refusal the command throws. When it is empty, the call must
    // return Deleted and the store must equal the fresh snapshot.
    QCOMPARE(refusalOf([&] { QCOMPARE(m.deleteAllData(ini), Maintenance::DeleteAllResult::Deleted); }), refusal);
    QCOMPARE(snapshot(t.store()), refusal.isEmpty() ? fresh : before);
    // Without the right or a code nothing is asked.
    if (!refusal.isEmpty() && refusal != kWrongCode)
        QCOMPARE(ui.answers.size(), size_t(5));
    // Whatever was typed, the code is kept only as a hash.
    const QString stored = IniFile(iniPath(t)).readString(QStringLiteral("app"), QStringLiteral("delAllCode"));
    // After any run the ini holds no code or only a hash. A code written in the clear is therefore
    // stored hashed once the command has read it.
    QVERIFY(stored.isEmpty() || SecretHash::isHash(stored));
    QCOMPARE(stored.isEmpty(), hashed.isEmpty() && inClear.isEmpty());
}

void TstMaintenance::failureDuringDeleteAllKeepsEveryRow() {
    TEST_STORE(t);
    install(t.store());
    fillWithData(t.store());
    // The trigger makes the rebuild after the deletion fail. That shows the deletion and the
    // rebuild are undone together.
    breakCashBoxInserts(t.store());
    const QStringList before = snapshot(t.store());
    IniFile ini = iniBeforeDeleteAll(t);

    Session session;
    ScriptedInteraction ui;
    answerAllYes(ui, kCode);
    Maintenance m(t.store(), session, ui);
    try {
        m.deleteAllData(ini);
        QFAIL("the provoked failure was not reported");
    } catch (const StoreError& e) {
        QVERIFY(e.message().contains(QStringLiteral("provoked")));
    }
    // The error must not leave the transaction open. The rows and the ini version must be as
    // before.
    QVERIFY(!t.store().inTransaction());
    QCOMPARE(snapshot(t.store()), before);
    QCOMPARE(TPrefMng::readVersion(IniFile(iniPath(t))), 104900);
    QCOMPARE(insertSlip(t.store(), QStringLiteral("104")), 4); // the store works on as before
}

void TstMaintenance::reconnectMovesTheListsToTheNewConnection() {
    TEST_STORE(t);
    install(t.store());
    auto users = usersWithOneUser(t);
    const StoreLocation where = locationOf(t);
    // A second connection to the fixture's store, owned by conn, which reconnect may replace.
    std::unique_ptr<Store> conn = openLocation(where, false);
    Store* old = conn.get();
    TDM dm(*conn, *users, nullptr);
    dm.openNeededDataSets(QStringLiteral("1403/05/01"));

    ScriptedInteraction ui;
    // reconnect must swap conn for a new object, point the data module at it, and reopen the
    // cash-box list on it with the store's row count. It shows exactly one message.
    reconnect(conn, dm, where, QStringLiteral("1403/05/02"), ui);
    QVERIFY(conn.get() != old);
    QCOMPARE(&dm.Conn(), conn.get());
    QVERIFY(dm.QSandoogh().isOpen());
    QCOMPARE(dm.QSandoogh().rowCount(), count(t.store(), QStringLiteral("RSandoogh")));
    QCOMPARE(ui.shown.size(), 1);
}

void TstMaintenance::reconnectToAnUnreachableStoreKeepsTheOldOne() {
    TEST_STORE(t);
    install(t.store());
    auto users = usersWithOneUser(t);
    const StoreLocation good = locationOf(t);
    std::unique_ptr<Store> conn = openLocation(good, false);
    Store* old = conn.get();
    TDM dm(*conn, *users, nullptr);

    StoreLocation gone = good;
    // The file lies in a directory that does not exist, and the server database name has a suffix
    // added. Whichever kind the fixture is, opening the new location fails.
    gone.file = QDir(t.home()).filePath(QStringLiteral("missing/rdb.mdb"));
    gone.server.database = good.server.database + QStringLiteral("_missing");
    ScriptedInteraction ui;
    // The StoreError must leave conn and the data module on the old connection, show nothing, and
    // leave the old connection able to answer queries.
    QVERIFY_THROWS_EXCEPTION(StoreError, reconnect(conn, dm, gone, QStringLiteral("1403/05/02"), ui));
    QCOMPARE(conn.get(), old);
    QCOMPARE(&dm.Conn(), old);
    QVERIFY(ui.shown.isEmpty());
    QVERIFY(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM RSandoogh")).isValid());
}

void TstMaintenance::sizeCheckWarnsOnlyAboveTheMaximum_data() {
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("warned");
    // With the maximum at 3 and the file measured in whole kilobytes, 3072 and 4095 bytes do not
    // warn and 4096 does. A server store is never checked, even at 40 kilobytes.
    QTest::newRow("exactly the maximum") << true << qint64(3 * 1024) << false;
    QTest::newRow("a part of a kilobyte more") << true << qint64(3 * 1024 + 1023) << false;
    QTest::newRow("one kilobyte more") << true << qint64(4 * 1024) << true;
    QTest::newRow("server store") << false << qint64(40 * 1024) << false;
}

void TstMaintenance::sizeCheckWarnsOnlyAboveTheMaximum() {
    QFETCH(bool, embedded);
    QFETCH(qint64, bytes);
    QFETCH(bool, warned);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // TPrefMng reads the maximum from configFile.ini in the home it is given, which is why the key
    // is written there first.
    IniFile(QDir(home.path()).filePath(QStringLiteral("configFile.ini")))
        .writeInt(QStringLiteral("gen"), QStringLiteral("CMaxDBSize"), 3);
    const QString file = QDir(home.path()).filePath(QStringLiteral("rdb.mdb"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // resize gives the file the exact size the row asks for without writing its contents.
    QVERIFY(f.resize(bytes));
    f.close();

    ScriptedInteraction ui;
    const TPrefMng prefs(home.path());
    QCOMPARE(doArchive(embedded ? StoreKind::Embedded : StoreKind::Server, file, prefs.getMaxDBSize(), ui), warned);
    QCOMPARE(ui.shown.size(), warned ? 1 : 0);
}

void TstMaintenance::stockControlSwitchAsksThenFlips_data() {
    QTest::addColumn<bool>("current");
    QTest::addColumn<QList<bool>>("answers");
    // result is the new flag as 0 or 1, or -1 when the switch returns no value. shown counts the
    // messages. Switching off with three Yes answers shows four messages, and switching on shows
    // three.
    QTest::addColumn<int>("result"); // -1: nothing changed
    QTest::addColumn<int>("shown");
    QTest::newRow("switch off") << true << QList<bool>{true, true, true} << 0 << 4;
    QTest::newRow("switch on") << false << QList<bool>{true, true, true} << 1 << 3;
    QTest::newRow("no at the warning") << true << QList<bool>{false} << -1 << 1;
    QTest::newRow("no to switching off") << true << QList<bool>{true, false} << -1 << 2;
    QTest::newRow("no to switching on") << false << QList<bool>{true, false} << -1 << 2;
    QTest::newRow("no at the confirmation") << false << QList<bool>{true, true, false} << -1 << 3;
}

void TstMaintenance::stockControlSwitchAsksThenFlips() {
    QFETCH(bool, current);
    QFETCH(QList<bool>, answers);
    QFETCH(int, result);
    QFETCH(int, shown);
    ScriptedInteraction ui;
    ui.answers.assign(answers.begin(), answers.end());
    const std::optional<bool> flag = switchAutoStockControl(current, ui);
    QCOMPARE(flag.has_value() ? int(*flag) : -1, result);
    QCOMPARE(ui.shown.size(), shown);
}

void TstMaintenance::schemaUpgradeCommandCompletesTheStore() {
    TEST_STORE(t);
    QVERIFY(!Schema::isMainInstalled(t.store()));
    IniFile ini(iniPath(t));
    ScriptedInteraction ui;
    // On a store with no main tables, the upgrade command must install them with one counter row
    // and show one message. It must not write a CVer key to the ini file.
    runSchemaUpgradeCommand(t.store(), nullptr, ini, ui);
    QVERIFY(Schema::isMainInstalled(t.store()));
    QCOMPARE(count(t.store(), QStringLiteral("RFishNos")), 1);
    QCOMPARE(ui.shown.size(), 1);
    QVERIFY(!IniFile(iniPath(t)).hasKey(QStringLiteral("app"), QStringLiteral("CVer")));
}

QTEST_GUILESS_MAIN(TstMaintenance)
#include "tst_maintenance.moc"
