// Start-up finds and opens the stores: compaction recovery, server database creation, the version
// gate, the users and companion databases, and the failures that end start-up.
#include "core/errors.h"
#include "core/ini_file.h"
#include "core/pref_mng.h"
#include "store/connection_sequence.h"
#include "store/schema.h"
#include "store/server_database.h"
#include "store/sql_dialect.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives DMCreateSec, the start-up sequence, against a throwaway program folder per test and
// checks which stores it opens, what it shows through a ScriptedInteraction, and what version it
// leaves in tablora.ini. ProgramFolder writes the location files start-up reads (DataBase.txt,
// DataBase2.txt, DatabaseBS.txt) and the ini keys, and drops every server database it named when
// it is destroyed. The cases cover the version gate, recovery from an interrupted compaction,
// creating a missing server database, the companion and stock-control switch, the failures that
// end start-up, and server database name checks. The two constants are the texts expected, in this
// order, whenever start-up runs an upgrade.
const QString kUpgradeNotice = QStringLiteral("نرم افزار شما ارتقا يافته است. عمل سازگاري پايگاه داده انجام خواهد شد.");
const QString kUpgradeDone = QStringLiteral("عمليات به پايان رسيد");

QString uniqueName(const char* prefix) {
    // The prefix plus a random 64-bit number in lower-case hex, so repeated or parallel runs on
    // the shared server do not collide; for example "db_t" gives at most 4 + 16 = 20 characters,
    // all lower case, which the name check accepts.
    return QString::fromLatin1(prefix) + QString::number(QRandomGenerator::global()->generate64(), 16);
}

// A connection line for a database on the test server, as an installer would write it.
QString serverLine(const ServerAddress& server, const QString& database) {
    // Host and port go into Data Source separated by a comma, and the password is quoted; the
    // failure test uses password "Pw" to check that it never appears in an error text.
    return QStringLiteral("Provider=SQLOLEDB.1;Data Source=%1,%2;Initial Catalog=%3;User ID=%4;Password=\"%5\"")
        .arg(server.host)
        .arg(server.port)
        .arg(database, server.user, server.password);
}

// A program folder for one test; server databases it names are dropped at the end.
class ProgramFolder {
public:
    QTemporaryDir dir;
    // Every server database the folder has named, whether or not it was ever created.
    std::vector<ServerAddress> databases;

    // Runs at the end of each test, including one that failed partway, so named databases do not
    // pile up on the server.
    ~ProgramFolder() {
        for (const ServerAddress& a : databases)
            TestStore::dropServerDatabase(a);
    }
    QString path() const { return dir.path(); }
    QString file(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QString& line) {
        QFile f(file(name));
        // QVERIFY returns only from write; the test records the failure, but the caller carries
        // on.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // One line ending in CRLF, the way an installer writes the location file.
        f.write(line.toUtf8() + "\r\n");
    }
    void setIni(const QString& key, const QString& value) {
        // Keys go into the "app" section, where start-up reads CVer and usePF.
        IniFile ini(file(QStringLiteral("tablora.ini")));
        ini.writeString(QStringLiteral("app"), key, value);
    }
    // The version as the preference manager reads it; a recorded "10.48" reads back as 104800.
    int recordedVersion() const { return TPrefMng::readVersion(IniFile(file(QStringLiteral("tablora.ini")))); }
    bool versionRecorded() const {
        // Tells a missing CVer key apart from any value, which recordedVersion cannot do.
        return IniFile(file(QStringLiteral("tablora.ini"))).hasKey(QStringLiteral("app"), QStringLiteral("CVer"));
    }
    // A database name on the test server that is dropped with the folder (it may not exist yet).
    std::optional<ServerAddress> serverDatabase(const char* prefix) {
        auto server = TestStore::serverAddress();
        if (!server)
            return std::nullopt;
        // Registered before anything is created, so the destructor drops it even if the test stops
        // before creating it.
        server->database = uniqueName(prefix);
        databases.push_back(*server);
        return server;
    }
    // The main location names a store of this run's kind, installed with its base rows; without
    // its cash box when asked (the upgrade puts missing base rows back, which shows it ran).
    bool makeInstalledMain(bool withCashBox = true) {
        try {
            std::unique_ptr<Store> store;
            // A postgres run names a fresh server database by a connection line; any other run
            // names the embedded file in capitals while the file itself is created as rdb.mdb.
            if (TestStore::requestedKind() == QLatin1String("postgres")) {
                auto server = serverDatabase("rdbsql_t");
                if (!server)
                    return false;
                ServerDatabase::createIfMissing(*server);
                write(QStringLiteral("DataBase.txt"), serverLine(*server, server->database));
                store = Store::openServer(*server);
            } else {
                write(QStringLiteral("DataBase.txt"), QStringLiteral("RDB.MDB"));
                store = Store::openEmbedded(file(QStringLiteral("rdb.mdb")));
            }
            Schema::installMain(*store);
            Schema::insertBaseRows(*store);
            // With no cash box, one RSandoogh row after start-up shows that the upgrade ran and
            // zero shows that it did not.
            if (!withCashBox)
                store->exec(QStringLiteral("DELETE FROM RSandoogh"));
        } catch (const StoreError& e) {
            // Records the store error as the failure, then returns false so the caller's QVERIFY
            // also stops the test.
            QTest::qFail(qPrintable(e.message()), __FILE__, __LINE__);
            return false;
        }
        return true;
    }
};

// An embedded store holding one marker value, so a test can tell which file start-up actually
// opened.
void makeMarkedFile(const QString& path, const QString& mark) {
    auto store = Store::openEmbedded(path);
    store->exec(QStringLiteral("CREATE TABLE marker (v TEXT)"));
    store->exec(QStringLiteral("INSERT INTO marker (v) VALUES (:v)"), {{QStringLiteral(":v"), mark}});
}

// The table name is pasted into the statement, so this is used only with fixed literals.
int rowCount(Store& store, const char* table) {
    return store.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

} // namespace

class TstConnectionSequence : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void versionGateUpgradesOlderStoresOnly_data();
    void versionGateUpgradesOlderStoresOnly();
    void mainStoreThatCannotOpenIsReportedAndNoVersionRecorded_data();
    void mainStoreThatCannotOpenIsReportedAndNoVersionRecorded();
    void interruptedCompactionIsRecovered_data();
    void interruptedCompactionIsRecovered();
    void serverDatabaseIsCreatedAndInstalledOnFirstStart();
    void companionAndStockControlFollowTheFileAndTheSwitch_data();
    void companionAndStockControlFollowTheFileAndTheSwitch();
    void upgradeAtStartUpBringsTheCompanionUpToDate();
    void failuresThatEndStartUp_data();
    void failuresThatEndStartUp();
    void serverDatabaseNamesAreChecked_data();
    void serverDatabaseNamesAreChecked();
};

// Versions are compared as numbers: "10.4899" is below the current "10.49" and is upgraded, "11"
// is above it and is not, and a missing CVer counts as older.
void TstConnectionSequence::versionGateUpgradesOlderStoresOnly_data() {
    QTest::addColumn<QString>("recorded"); // null: never recorded
    QTest::addColumn<bool>("upgraded");
    QTest::newRow("older version") << "10.48" << true;
    QTest::newRow("just below") << "10.4899" << true;
    QTest::newRow("never recorded") << QString() << true;
    QTest::newRow("current version") << "10.49" << false;
    QTest::newRow("newer version") << "11" << false;
}

void TstConnectionSequence::versionGateUpgradesOlderStoresOnly() {
    QFETCH(QString, recorded);
    QFETCH(bool, upgraded);
    ProgramFolder folder;
    QVERIFY(folder.makeInstalledMain(false));
    if (!recorded.isNull())
        folder.setIni(QStringLiteral("CVer"), recorded);
    // Captured so that the cases without an upgrade can check the ini was left unchanged.
    const int before = folder.recordedVersion();

    ScriptedInteraction ui;
    OpenStores stores = DMCreateSec(folder.path(), ui);
    QVERIFY(stores.conn);
    const QStringList expectedShown = upgraded ? QStringList{kUpgradeNotice, kUpgradeDone} : QStringList();
    QCOMPARE(ui.shown, expectedShown);
    QCOMPARE(rowCount(*stores.conn, "RSandoogh"), upgraded ? 1 : 0);
    // An upgrade records the current version; otherwise whatever was read before stays.
    QCOMPARE(folder.recordedVersion(), upgraded ? Schema::kCurrentVersion : before);
}

void TstConnectionSequence::mainStoreThatCannotOpenIsReportedAndNoVersionRecorded_data() {
    QTest::addColumn<QString>("recorded");
    QTest::newRow("nothing recorded") << QString();
    QTest::newRow("older version recorded") << "10.48";
}

void TstConnectionSequence::mainStoreThatCannotOpenIsReportedAndNoVersionRecorded() {
    QFETCH(QString, recorded);
    ProgramFolder folder;
    // Names an embedded file that does not exist; start-up must report it by name without creating
    // it.
    folder.write(QStringLiteral("DataBase.txt"), QStringLiteral("Shop.DB"));
    if (!recorded.isNull())
        folder.setIni(QStringLiteral("CVer"), recorded);

    ScriptedInteraction ui;
    OpenStores stores = DMCreateSec(folder.path(), ui);
    QVERIFY(!stores.conn);
    QCOMPARE(ui.shown.size(), 1);
    QVERIFY2(ui.shown.first().contains(QLatin1String("Shop.DB")), qPrintable(ui.shown.first()));
    QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("Shop.DB"))));
    // A failed main store writes no CVer key, and an older recorded version stays at 104800 rather
    // than being raised.
    QCOMPARE(folder.versionRecorded(), !recorded.isNull());
    if (!recorded.isNull())
        QCOMPARE(folder.recordedVersion(), 104800);
    // Start-up goes on: the users database is there with its table.
    QVERIFY(stores.userConn);
    QVERIFY(stores.userConn->dialect().hasTable(*stores.userConn, QStringLiteral("TUNames")));
    QCOMPARE(stores.userConn->file(), QFileInfo(folder.file(QStringLiteral("dbusers.mdb"))).absoluteFilePath());
}

void TstConnectionSequence::interruptedCompactionIsRecovered_data() {
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("old");
    QTest::addColumn<QString>("opened"); // mark of the store that opens; empty: none opens
    // Only the old copy: it is put back as rdb.mdb and opened. Both files: the current one opens
    // and oldcmp.mdb is kept. Neither: nothing opens and no rdb.mdb is created.
    QTest::newRow("only the old copy") << false << true << "old";
    QTest::newRow("both files") << true << true << "current";
    QTest::newRow("neither file") << false << false << "";
}

void TstConnectionSequence::interruptedCompactionIsRecovered() {
    QFETCH(bool, current);
    QFETCH(bool, old);
    QFETCH(QString, opened);
    ProgramFolder folder;
    folder.write(QStringLiteral("DataBase.txt"), QStringLiteral("rdb.mdb"));
    // The current version, so no upgrade runs over marker files that have no schema.
    folder.setIni(QStringLiteral("CVer"), QStringLiteral("10.49"));
    if (current)
        makeMarkedFile(folder.file(QStringLiteral("rdb.mdb")), QStringLiteral("current"));
    if (old)
        makeMarkedFile(folder.file(QStringLiteral("oldcmp.mdb")), QStringLiteral("old"));

    ScriptedInteraction ui;
    OpenStores stores = DMCreateSec(folder.path(), ui);
    if (opened.isEmpty()) {
        QVERIFY(!stores.conn);
        QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("rdb.mdb"))));
        return;
    }
    QVERIFY(stores.conn);
    QVERIFY(ui.shown.isEmpty());
    QCOMPARE(stores.databaseFile, QFileInfo(folder.file(QStringLiteral("rdb.mdb"))).absoluteFilePath());
    QCOMPARE(stores.conn->scalar(QStringLiteral("SELECT v FROM marker")).toString(), opened);
    // oldcmp.mdb is left only when both files were present; an old copy on its own is moved into
    // place.
    QCOMPARE(QFileInfo::exists(folder.file(QStringLiteral("oldcmp.mdb"))), current && old);
}

void TstConnectionSequence::serverDatabaseIsCreatedAndInstalledOnFirstStart() {
    ProgramFolder folder;
    auto server = folder.serverDatabase("rdbsql_t");
    QVERIFY(server);
    // The connection line names the database in capitals, while the check below and the final
    // createIfMissing use the lower-case name.
    folder.write(QStringLiteral("DataBase.txt"), serverLine(*server, server->database.toUpper()));
    // The version is current, so what gets installed comes from the creation, not the upgrade.
    folder.setIni(QStringLiteral("CVer"), QStringLiteral("10.49"));
    QVERIFY(!ServerDatabase::exists(*server));

    // The first start creates and installs the database and the second finds it installed; both
    // must open silently with one cash-box row.
    for (int start = 0; start < 2; ++start) {
        ScriptedInteraction ui;
        OpenStores stores = DMCreateSec(folder.path(), ui);
        QVERIFY(stores.conn);
        QCOMPARE(stores.kind, StoreKind::Server);
        QVERIFY(ui.shown.isEmpty());
        QVERIFY(Schema::isMainInstalled(*stores.conn));
        QCOMPARE(rowCount(*stores.conn, "RSandoogh"), 1);
        // A server store has no database file.
        QVERIFY(stores.databaseFile.isEmpty());
    }
    // false here means the database already exists under its lower-case name.
    QVERIFY(!ServerDatabase::createIfMissing(*server));
}

void TstConnectionSequence::companionAndStockControlFollowTheFileAndTheSwitch_data() {
    QTest::addColumn<bool>("companionFile");
    QTest::addColumn<QString>("usePF"); // null: not set
    QTest::addColumn<bool>("autoStock");
    // Stock control is automatic only when DatabaseBS.txt names a companion and usePF is "1"; an
    // unset or "0" switch leaves it off.
    QTest::newRow("no companion, switch on") << false << "1" << false;
    QTest::newRow("companion, switch unset") << true << QString() << false;
    QTest::newRow("companion, switch off") << true << "0" << false;
    QTest::newRow("companion, switch on") << true << "1" << true;
}

void TstConnectionSequence::companionAndStockControlFollowTheFileAndTheSwitch() {
    QFETCH(bool, companionFile);
    QFETCH(QString, usePF);
    QFETCH(bool, autoStock);
    ProgramFolder folder;
    QVERIFY(folder.makeInstalledMain());
    folder.setIni(QStringLiteral("CVer"), QStringLiteral("10.49"));
    if (!usePF.isNull())
        folder.setIni(QStringLiteral("usePF"), usePF);
    if (companionFile) {
        auto companion = folder.serverDatabase("db_t");
        QVERIFY(companion);
        QVERIFY(ServerDatabase::createIfMissing(*companion));
        folder.write(QStringLiteral("DatabaseBS.txt"), serverLine(*companion, companion->database));
    }

    ScriptedInteraction ui;
    OpenStores stores = DMCreateSec(folder.path(), ui);
    QCOMPARE(stores.companion, companionFile);
    QCOMPARE(stores.autoStockControl, autoStock);
    // The companion connection exists exactly when DatabaseBS.txt was written.
    QCOMPARE(bool(stores.connBuySell), companionFile);
    if (companionFile)
        QCOMPARE(stores.connBuySell->kind(), StoreKind::Server);
}

void TstConnectionSequence::upgradeAtStartUpBringsTheCompanionUpToDate() {
    ProgramFolder folder;
    QVERIFY(folder.makeInstalledMain());
    // An older version, so start-up runs the upgrade with the companion open.
    folder.setIni(QStringLiteral("CVer"), QStringLiteral("10.48"));
    auto companion = folder.serverDatabase("db_t");
    QVERIFY(companion);
    QVERIFY(ServerDatabase::createIfMissing(*companion)); // empty: none of its tables yet
    folder.write(QStringLiteral("DatabaseBS.txt"), serverLine(*companion, companion->database));

    ScriptedInteraction ui;
    OpenStores stores = DMCreateSec(folder.path(), ui);
    QVERIFY(stores.connBuySell);
    // The companion database goes with the server store; the embedded store's upgrade leaves it alone.
    const bool upgraded = stores.kind == StoreKind::Server;
    QCOMPARE(stores.connBuySell->dialect().hasTable(*stores.connBuySell, QStringLiteral("anbar")), upgraded);
    QCOMPARE(stores.connBuySell->dialect().hasTable(*stores.connBuySell, QStringLiteral("rtrans")), upgraded);
}

// Each fault sets up one condition that must end start-up with FatalStartupError.
enum class Fault { NoMainLocation, UnreachableServer, UsersInMainFile, CompanionMissing };
Q_DECLARE_METATYPE(Fault)

void TstConnectionSequence::failuresThatEndStartUp_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("connectText"); // the manual-connection text, else the unexpected-error text
    QTest::newRow("no main location file") << Fault::NoMainLocation << false;
    QTest::newRow("server not reachable") << Fault::UnreachableServer << true;
    QTest::newRow("users inside the main file") << Fault::UsersInMainFile << false;
    QTest::newRow("companion database missing") << Fault::CompanionMissing << false;
}

void TstConnectionSequence::failuresThatEndStartUp() {
    QFETCH(Fault, fault);
    QFETCH(bool, connectText);
    ProgramFolder folder;
    folder.setIni(QStringLiteral("CVer"), QStringLiteral("10.49"));
    if (fault == Fault::CompanionMissing)
        QVERIFY(folder.makeInstalledMain());
    if (fault == Fault::UnreachableServer) {
        // Port 1 with the default host, so the connection fails; the password "Pw" is then
        // searched for in the error text.
        ServerAddress nowhere;
        nowhere.port = 1;
        nowhere.user = QStringLiteral("u");
        nowhere.password = QStringLiteral("Pw");
        folder.write(QStringLiteral("DataBase.txt"), serverLine(nowhere, QStringLiteral("rdbsql")));
    }
    if (fault == Fault::UsersInMainFile) {
        folder.write(QStringLiteral("DataBase.txt"), QStringLiteral("rdb.mdb"));
        // The returned store is discarded at once; this only leaves an embedded rdb.mdb on disk
        // for both location files to name.
        Store::openEmbedded(folder.file(QStringLiteral("rdb.mdb")));
        folder.write(QStringLiteral("DataBase2.txt"), QStringLiteral("rdb.mdb"));
    }
    if (fault == Fault::CompanionMissing) {
        // Only named, never created, so DatabaseBS.txt points at a database that is not there.
        auto companion = folder.serverDatabase("db_t");
        QVERIFY(companion);
        folder.write(QStringLiteral("DatabaseBS.txt"), serverLine(*companion, companion->database));
    }

    // Each text is built with an empty detail to get its fixed prefix; the thrown message must
    // start with it and be longer, so some detail was appended.
    const QString prefix = connectText ? ServerDatabase::connectFailedText(QString()) : unexpectedErrorText(QString());
    ScriptedInteraction ui;
    try {
        DMCreateSec(folder.path(), ui);
        QFAIL("start-up went on");
    } catch (const FatalStartupError& e) {
        QVERIFY2(e.message().startsWith(prefix) && e.message().size() > prefix.size(), qPrintable(e.message()));
        QVERIFY(!e.message().contains(QLatin1String("Pw")));
    }
}

void TstConnectionSequence::serverDatabaseNamesAreChecked_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("main") << "rdbsql" << true;
    // Lower-case letters, digits and underscore are allowed; capitals, quotes, an empty name and
    // 64 characters are refused.
    QTest::newRow("letters digits underscore") << "bk_rdbsql2" << true;
    QTest::newRow("capital") << "RDBSQL" << false;
    QTest::newRow("quote") << "x\"; DROP DATABASE postgres; --" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("too long") << QString(64, QLatin1Char('a')) << false;
}

void TstConnectionSequence::serverDatabaseNamesAreChecked() {
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(ServerDatabase::isValidName(name), valid);
    if (!valid) {
        ServerAddress address;
        // Refusal must come from the name check, before any connection is tried.
        address.port = 1; // never reached: the name is refused first
        address.database = name;
        QVERIFY_THROWS_EXCEPTION(Refusal, ServerDatabase::createIfMissing(address));
    }
}

QTEST_GUILESS_MAIN(TstConnectionSequence)
#include "tst_connection_sequence.moc"
