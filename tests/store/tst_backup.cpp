// Backup, restore and shrinking of the main store: round trips, replacing an older backup, restores
// that fail leaving the store as it was, backups taken while another connection saves, and the
// server tools' command lines.
#include "core/errors.h"
#include "core/program_files.h"
#include "store/backup.h"
#include "store/connection_sequence.h"
#include "store/schema.h"
#include "store/server_tools.h"
#include "store/transaction.h"
#include "support/file_bytes.h"
#include "support/test_store.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTest>
#include <QThread>
#include <atomic>

namespace {

const QString kNotABackup = QStringLiteral("فايل انتخاب شده فايل پشتيبان اطلاعات اين برنامه نيست");

// The main store of one test, opened as the program opens it, with the handover a restore uses.
struct Shop {
    // Declared first, so it is destroyed last, after conn has closed its connection to the store.
    std::unique_ptr<TestStore> test;
    StoreLocation where;
    std::unique_ptr<Store> conn;
    // Counts calls to the reopen step of the handover, so a test can check that a restore reopened
    // the store exactly once.
    int reopens = 0;
    QString failReopenWith; // a reopen that fails once with this text

    // Builds the two steps a restore is given: the first closes the open connection by resetting
    // conn, the second opens where again, passing false where openShop passes true. Whether conn
    // is set afterwards tells a test if the restore left an open connection behind.
    StoreHandover handover() {
        return {[this] { conn.reset(); },
                [this] {
                    ++reopens;
                    if (!failReopenWith.isEmpty()) {
                        // std::exchange clears failReopenWith before the throw, so only the first
                        // reopen fails and a second reopen goes through.
                        const QString text = std::exchange(failReopenWith, QString());
                        throw StoreError(text);
                    }
                    conn = openLocation(where, false);
                }};
    }
    // A new TBackUp is built over the current conn on each call; tests call it again after a
    // restore, since conn may then be a new connection.
    std::unique_ptr<TBackUp> backup() { return TBackUp::getBackUpInstance(*conn, handover()); }
    // Backups and the main database file all sit in the test store's home folder.
    QString file(const QString& name) const { return QDir(test->home()).filePath(name); }
};

// Returns null when TestStore::create gives no store; the SHOP macro then returns from the test
// without failing it.
std::unique_ptr<Shop> openShop() {
    auto shop = std::make_unique<Shop>();
    shop->test = TestStore::create();
    if (!shop->test)
        return nullptr;
    shop->where.kind = shop->test->kind();
    // Both the file and the server address are filled in; which one is used is left to the store
    // kind.
    shop->where.file = shop->file(ProgramFiles::kMainDatabase);
    shop->where.server = shop->test->address();
    // The main schema and base rows are installed on the new store, so every test starts from the
    // program's own tables.
    shop->conn = openLocation(shop->where, true);
    Schema::installMain(*shop->conn);
    Schema::insertBaseRows(*shop->conn);
    return shop;
}

// var##Holder keeps the Shop alive until the end of the test function, and the test returns early
// when no store could be made.
#define SHOP(var)                                                                                  \
    auto var##Holder = openShop();                                                                 \
    if (!var##Holder)                                                                              \
        return;                                                                                    \
    Shop& var = *var##Holder

// A slip with two lines, written in one transaction as a sale is.
void saveSlip(Store& s, const QString& number) {
    // The header and both lines commit together, so a backup or another connection sees the whole
    // slip or none of it; halfSavedSlips depends on this.
    Transaction tx(s);
    const qint64 fid =
        s.scalar(QStringLiteral("INSERT INTO RFaktors (Tarikh, Saat, FNum, Karbar) VALUES (:d, :t, :n, :k) RETURNING FID"),
                 {{QStringLiteral(":d"), QStringLiteral("1403/05/01")}, {QStringLiteral(":t"), QStringLiteral("12:00:00")},
                  {QStringLiteral(":n"), number}, {QStringLiteral(":k"), QStringLiteral("مدیر")}})
            .toLongLong();
    // Each slip gets exactly two lines, KID 1 and 2, with the same price and quantity.
    for (int kid : {1, 2})
        s.exec(QStringLiteral("INSERT INTO RFakItm (FID, KID, ghymat, tedad) VALUES (:f, :k, :g, :t)"),
               {{QStringLiteral(":f"), fid}, {QStringLiteral(":k"), kid}, {QStringLiteral(":g"), qint64(2500000)},
                {QStringLiteral(":t"), 1.0}});
    tx.commit();
}

// The slips and their lines as text, keys included.
QStringList slips(Store& s) {
    QStringList rows;
    // The LEFT JOIN keeps slips whose lines were deleted, as a row with empty KID and price, so
    // deleting lines changes the list. Ordering by FID and then KID makes two lists equal only
    // when the data is equal.
    QSqlQuery q = s.exec(QStringLiteral("SELECT f.FID, f.FNum, i.KID, i.ghymat FROM RFaktors f "
                                        "LEFT JOIN RFakItm i ON i.FID = f.FID ORDER BY f.FID, i.KID"));
    while (q.next())
        rows << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                 q.value(3).toString());
    return rows;
}

// Slips whose lines are not both there: a copy that caught a sale half-saved.
int halfSavedSlips(Store& s) {
    // A slip with 0 or 1 lines is counted; one saved by saveSlip has 2 and is not.
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM RFaktors f WHERE (SELECT COUNT(*) FROM RFakItm i "
                                   "WHERE i.FID = f.FID) <> 2"))
        .toInt();
}

// Keeps saving slips on a connection of its own until told to stop, as another workstation does.
class SavingWorkstation : public QThread {
public:
    // Only the location is kept here; run opens its own connection in the thread that uses it.
    explicit SavingWorkstation(StoreLocation where) : where_(std::move(where)) {}
    // Set by the test thread and read by run between saves.
    std::atomic<bool> stop{false};
    // Counts committed slips; it also gives each new slip its number, from 1000 upward.
    std::atomic<int> saved{0};
    // Written in run, and read by the test only after wait() returns.
    QString failure;

protected:
    void run() override {
        try {
            auto conn = openLocation(where_, false);
            while (!stop) {
                saveSlip(*conn, QString::number(1000 + saved));
                ++saved;
            }
        } catch (const ProgramError& e) {
            failure = e.message();
        }
    }

private:
    StoreLocation where_;
};

// Ends the server session of a restore once it waits for a table, the way a crash or an
// administrator ends it half-way through.
class RestoreKiller : public QThread {
public:
    explicit RestoreKiller(ServerAddress address) : address_(std::move(address)) {}
    std::atomic<bool> killed{false};

protected:
    void run() override {
        auto conn = Store::openServer(address_);
        // Polls every 20 ms, up to 1000 times, and stops once a pg_restore session waiting on a
        // lock has been terminated.
        for (int i = 0; i < 1000 && !killed; ++i) {
            // pg_terminate_backend ends each pg_restore session whose wait event type is Lock; a
            // count above zero means at least one was ended.
            killed = conn->scalar(QStringLiteral("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity "
                                                 "WHERE application_name = 'pg_restore' AND wait_event_type = 'Lock'"))
                         .toInt() > 0;
            QThread::msleep(20);
        }
    }

private:
    ServerAddress address_;
};

} // namespace

class TstBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void restoreGivesTheBackedUpDataBack();
    void backupOverAnExistingFileReplacesIt_data();
    void backupOverAnExistingFileReplacesIt();
    void failedRestoreLeavesTheStoreAsItWas_data();
    void failedRestoreLeavesTheStoreAsItWas();
    void backupWhileAnotherConnectionSavesIsConsistent();
    void shrinkKeepsTheData();
    void serverToolsNeverGetThePassword();
    void serverToolsNeverTakeAFileNameForAnOption();
    void fileMaskFollowsTheStoreKind();
};

void TstBackup::restoreGivesTheBackedUpDataBack() {
    SHOP(shop);
    saveSlip(*shop.conn, QStringLiteral("1"));
    saveSlip(*shop.conn, QStringLiteral("2"));
    const QStringList before = slips(*shop.conn);
    // The extension comes from the backup object, so the file name fits the store kind.
    const QString file = shop.file(QStringLiteral("night") + shop.backup()->getExt());
    shop.backup()->saveTo(file);

    saveSlip(*shop.conn, QStringLiteral("3"));
    // After the backup a third slip is added and the first slip's lines are removed, so the store
    // differs from the backup in both directions.
    shop.conn->exec(QStringLiteral("DELETE FROM RFakItm WHERE FID = (SELECT MIN(FID) FROM RFaktors)"));
    QVERIFY(slips(*shop.conn) != before);

    // loadFrom closes conn and reopens it through the handover; one reopen shows the restored data
    // is read over a new connection.
    shop.backup()->loadFrom(file);
    QVERIFY(shop.conn);
    QCOMPARE(slips(*shop.conn), before);
    QCOMPARE(shop.reopens, 1);
    // The restored store takes new sales.
    saveSlip(*shop.conn, QStringLiteral("4"));
    // Each slip gives two rows in slips(), so one new slip adds 2.
    QCOMPARE(slips(*shop.conn).size(), before.size() + 2);
}

void TstBackup::backupOverAnExistingFileReplacesIt_data() {
    QTest::addColumn<bool>("olderBackup");
    QTest::newRow("an older backup") << true;
    QTest::newRow("an unrelated file") << false;
}

void TstBackup::backupOverAnExistingFileReplacesIt() {
    QFETCH(bool, olderBackup);
    SHOP(shop);
    const QString file = shop.file(QStringLiteral("same") + shop.backup()->getExt());
    if (olderBackup) {
        // With 30 slips in the older backup, any of its contents left in the file would show up
        // when the one-slip backup is restored at the end.
        for (int i = 0; i < 30; ++i)
            saveSlip(*shop.conn, QString::number(i));
        shop.backup()->saveTo(file);
        shop.conn->exec(QStringLiteral("DELETE FROM RFakItm"));
        shop.conn->exec(QStringLiteral("DELETE FROM RFaktors"));
    } else {
        // 300000 bytes of 'x': a save that wrote into the file without cutting it would leave a
        // run of 1000 'x' bytes behind.
        writeFile(file, QByteArray(300000, 'x'));
    }
    saveSlip(*shop.conn, QStringLiteral("only"));
    const QStringList now = slips(*shop.conn);
    shop.backup()->saveTo(file);
    QVERIFY(!readFile(file).contains(QByteArray(1000, 'x')));
    // No ".part" file may be left next to the backup once saveTo returns.
    QVERIFY(!QFile::exists(file + QStringLiteral(".part")));

    // This slip is not in the backup, so the restore must drop it to give now back.
    saveSlip(*shop.conn, QStringLiteral("later"));
    shop.backup()->loadFrom(file);
    QCOMPARE(slips(*shop.conn), now);
}

void TstBackup::failedRestoreLeavesTheStoreAsItWas_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("expectedError"); // empty: the tool's or the database's own text
    QTest::newRow("no such file") << QStringLiteral("missing") << kNotABackup;
    QTest::newRow("a text file") << QStringLiteral("text") << kNotABackup;
    QTest::newRow("a backup cut off half-way") << QStringLiteral("truncated") << QString();
    // Embedded: reopening the swapped file fails. Server: the restore meets a table another
    // workstation holds and gives up after dropping the tables before it.
    QTest::newRow("a step fails half-way") << QStringLiteral("halfway") << QStringLiteral("provoked failure");
}

void TstBackup::failedRestoreLeavesTheStoreAsItWas() {
    QFETCH(QString, damage);
    QFETCH(QString, expectedError);
    SHOP(shop);
    // 50 slips are backed up, and then the lines of slips above FID 10 are deleted, so a restore
    // that went through would change slips().
    for (int i = 0; i < 50; ++i)
        saveSlip(*shop.conn, QString::number(i));
    const QString file = shop.file(QStringLiteral("damaged") + shop.backup()->getExt());
    shop.backup()->saveTo(file);
    shop.conn->exec(QStringLiteral("DELETE FROM RFakItm WHERE FID > 10"));
    const QStringList before = slips(*shop.conn);

    if (damage == QLatin1String("missing"))
        QFile::remove(file);
    else if (damage == QLatin1String("text"))
        writeFile(file, "not a backup\n");
    else if (damage == QLatin1String("truncated"))
        writeFile(file, readFile(file).left(readFile(file).size() / 2));
    std::unique_ptr<Store> holder;
    std::unique_ptr<Transaction> holding;
    std::unique_ptr<RestoreKiller> killer;
    // Embedded store: the reopen step of the handover throws expectedError once.
    if (damage == QLatin1String("halfway") && shop.conn->kind() == StoreKind::Embedded) {
        shop.failReopenWith = expectedError;
    } else if (damage == QLatin1String("halfway")) {
        // Server store: the restore's session is terminated, and the error need only contain this
        // stem.
        expectedError = QStringLiteral("terminat");
        holder = secondConnection(*shop.test);
        // The open transaction keeps the ACCESS SHARE lock on RFakItm until holding is reset, so a
        // restore that needs a stronger lock on that table waits there until RestoreKiller ends
        // it.
        holding = std::make_unique<Transaction>(*holder);
        holder->exec(QStringLiteral("LOCK TABLE RFakItm IN ACCESS SHARE MODE"));
        killer = std::make_unique<RestoreKiller>(shop.where.server);
        killer->start();
    }

    // Every row must throw; reaching QFAIL means the restore succeeded.
    try {
        shop.backup()->loadFrom(file);
        QFAIL("the restore went through");
    } catch (const ProgramError& e) {
        if (expectedError.isEmpty())
            QVERIFY(!e.message().isEmpty());
        else
            QVERIFY2(e.message().contains(expectedError), qPrintable(e.message()));
    }
    // Ends the holding transaction and its lock before the killer is joined and the store is read.
    holding.reset();
    if (killer) {
        killer->wait();
        QVERIFY(killer->killed);
    }
    // After the failure the store must be open again and hold exactly the data it had before, with
    // no ".restoring" file left next to the main database.
    QVERIFY(shop.conn);
    QCOMPARE(slips(*shop.conn), before);
    QVERIFY(!QFile::exists(shop.where.file + QStringLiteral(".restoring")));
}

void TstBackup::backupWhileAnotherConnectionSavesIsConsistent() {
    SHOP(shop);
    SavingWorkstation other(shop.where);
    other.start();
    // Waits until 5 slips are committed, or until the thread stops early on a failure.
    while (other.saved < 5 && other.isRunning())
        QThread::msleep(5);
    QStringList files;
    // Three backups are taken while the other connection keeps saving, each through a new TBackUp.
    for (int i = 0; i < 3; ++i) {
        files << shop.file(QStringLiteral("busy%1").arg(i) + shop.backup()->getExt());
        shop.backup()->saveTo(files.last());
    }
    // The thread is stopped and joined before any restore, so nothing else writes during loadFrom
    // and failure is read only after run ends.
    other.stop = true;
    other.wait();
    QVERIFY2(other.failure.isEmpty(), qPrintable(other.failure));

    for (const QString& file : files) {
        shop.backup()->loadFrom(file);
        // Each backup must hold at least the 5 slips committed before it, and no slip with only
        // some of its lines.
        QVERIFY(shop.conn->scalar(QStringLiteral("SELECT COUNT(*) FROM RFaktors")).toInt() >= 5);
        QCOMPARE(halfSavedSlips(*shop.conn), 0);
    }
}

void TstBackup::shrinkKeepsTheData() {
    SHOP(shop);
    // Saving 200 slips and then deleting all but the first three leaves free pages in an embedded
    // file.
    for (int i = 0; i < 200; ++i)
        saveSlip(*shop.conn, QString::number(i));
    shop.conn->exec(QStringLiteral("DELETE FROM RFakItm WHERE FID > 3"));
    shop.conn->exec(QStringLiteral("DELETE FROM RFaktors WHERE FID > 3"));
    const QStringList before = slips(*shop.conn);
    const bool embedded = shop.conn->kind() == StoreKind::Embedded;
    const int pagesBefore = embedded ? shop.conn->scalar(QStringLiteral("PRAGMA page_count")).toInt() : 0;
    if (embedded)
        QVERIFY(shop.conn->scalar(QStringLiteral("PRAGMA freelist_count")).toInt() > 0);
    // The rows must survive shrinkDB. An embedded file must end with no free pages and fewer
    // pages; a server table must have a recorded last vacuum.
    shop.backup()->shrinkDB();
    QCOMPARE(slips(*shop.conn), before);
    if (embedded) {
        QCOMPARE(shop.conn->scalar(QStringLiteral("PRAGMA freelist_count")).toInt(), 0);
        QVERIFY(shop.conn->scalar(QStringLiteral("PRAGMA page_count")).toInt() < pagesBefore);
    } else {
        // The table name is lower case because PostgreSQL folds unquoted names to lower case.
        QVERIFY(!shop.conn->scalar(QStringLiteral("SELECT last_vacuum FROM pg_stat_user_tables WHERE relname = 'rfaktors'"))
                     .isNull());
    }
}

void TstBackup::serverToolsNeverGetThePassword() {
    ServerAddress address;
    address.host = QStringLiteral("127.0.0.1");
    address.port = 5433;
    address.database = QStringLiteral("rdbsql");
    address.user = QStringLiteral("kassa");
    address.password = QStringLiteral("s3cr'et pass");
    const QString file = QStringLiteral("/tmp/x.brs");
    // Every argument of all three tools' command lines is searched for the start of the password.
    for (const QStringList& arguments : {ServerTools::dumpArguments(address, file),
                                         ServerTools::restoreArguments(address, file), ServerTools::listArguments(file)}) {
        for (const QString& a : arguments)
            QVERIFY2(!a.contains(QStringLiteral("s3cr")), qPrintable(a));
    }
    const QStringList dump = ServerTools::dumpArguments(address, file);
    QVERIFY(dump.contains(QStringLiteral("--port=5433")));
    QVERIFY(dump.contains(QStringLiteral("--dbname=rdbsql")));
    // --no-password keeps the tool from prompting; the password reaches it only through PGPASSWORD
    // in the environment.
    QVERIFY(dump.contains(QStringLiteral("--no-password")));
    QVERIFY(ServerTools::restoreArguments(address, file).contains(QStringLiteral("--single-transaction")));
    QCOMPARE(ServerTools::environment(address).value(QStringLiteral("PGPASSWORD")), address.password);
}

void TstBackup::serverToolsNeverTakeAFileNameForAnOption() {
    ServerAddress address;
    address.database = QStringLiteral("rdbsql");
    // A file name that looks like an option. Made absolute against the current folder, it begins
    // with a path instead of "--", so the tool reads it as a file.
    const QString file = QStringLiteral("--dbname=postgres.brs");
    const QString expected = QDir::current().absoluteFilePath(file);
    QCOMPARE(ServerTools::restoreArguments(address, file).last(), expected);
    QCOMPARE(ServerTools::listArguments(file).last(), expected);
    QCOMPARE(ServerTools::dumpArguments(address, file).last(), QStringLiteral("--file=") + expected);
    // The "--dbname=" text inside the file name must not turn into a second database option.
    QCOMPARE(ServerTools::restoreArguments(address, file).count(QStringLiteral("--dbname=rdbsql")), 1);
}

void TstBackup::fileMaskFollowsTheStoreKind() {
    SHOP(shop);
    const bool embedded = shop.conn->kind() == StoreKind::Embedded;
    // Embedded stores use ".rbk" and server stores ".brs"; the file mask is "*" followed by the
    // same extension.
    QCOMPARE(shop.backup()->getExt(), embedded ? QStringLiteral(".rbk") : QStringLiteral(".brs"));
    QCOMPARE(TBackUp::getFileMask(shop.conn->kind()), QLatin1Char('*') + shop.backup()->getExt());
}

QTEST_GUILESS_MAIN(TstBackup)
#include "tst_backup.moc"
