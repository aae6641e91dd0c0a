// tablora-admin run as a program: init, info and set-password on a fresh program folder.
#include "admin_folder.h"
#include "core/ini_file.h"
#include "core/protected_passwords.h"
#include "store/maintenance.h"
#include "store/schema.h"
#include "support/test_store.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The semicolon is also the field separator of the connection line built in line(), which wraps
// the password in quotes; the test checks that this text never shows up in init's or info's
// output.
const QString kPassword = QStringLiteral("Tr1cky;Pw");

// A program folder and, on the server run, databases of its own that are dropped afterwards.
class Setup {
public:
    // Removed with the Setup; home() names a "shop" subfolder that does not exist yet, so init has
    // to create it.
    QTemporaryDir dir;
    QString home() const { return dir.filePath(QStringLiteral("shop")); }
    QStringList initArguments;
    // Every database listed here is dropped in the destructor, including the companion that only
    // init knows about.
    std::vector<ServerAddress> databases;
    ServerAddress main;

    ~Setup() {
        for (const ServerAddress& a : databases)
            TestStore::dropServerDatabase(a);
    }
    bool server() const { return TestStore::requestedKind() == QLatin1String("postgres"); }

    // An embedded run needs only "--home DIR init"; a server run also gets its own pair of
    // databases, and the result is false only when no server address is configured.
    bool prepare() {
        initArguments = {QStringLiteral("--home"), home(), QStringLiteral("init")};
        if (!server())
            return true;
        auto address = TestStore::serverAddress();
        if (!address)
            return false;
        // A random 64-bit hex suffix keeps databases from separate runs apart; for a suffix "1a2f"
        // the main database is rdbsql_t1a2f, while the catalog given on the line is RDBSQL_T1A2F.
        const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 16);
        main = *address;
        main.database = QStringLiteral("rdbsql_t") + suffix;
        ServerAddress companion = *address;
        companion.database = QStringLiteral("db_t") + suffix;
        databases = {main, companion};
        initArguments << QStringLiteral("--server") << line(main, QStringLiteral("RDBSQL_T") + suffix.toUpper())
                      << QStringLiteral("--companion") << line(companion, companion.database);
        return true;
    }
    // The embedded store lives in rdb.mdb inside the home folder; on the server run it is the main
    // database named in prepare().
    std::unique_ptr<Store> openMain() const {
        return server() ? Store::openServer(main) : Store::openEmbedded(QDir(home()).filePath(QStringLiteral("rdb.mdb")));
    }

private:
    static QString line(const ServerAddress& a, const QString& catalog) {
        return QStringLiteral("Provider=SQLOLEDB.1;Data Source=%1,%2;Initial Catalog=%3;User ID=%4;Password='%5'")
            .arg(a.host)
            .arg(a.port)
            .arg(catalog, a.user, kPassword);
    }
};

// Every file of the folder with its size and time of last change.
QStringList snapshot(const QString& folder) {
    // Each entry is "path size mtime", sorted, so two snapshots compare equal regardless of the
    // order in which the directory is walked.
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        files << QStringLiteral("%1 %2 %3").arg(f.filePath()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
    }
    files.sort();
    return files;
}

// "  RSandoogh   1" lines of info's output.
QMap<QString, int> countsShown(const QString& out) {
    QMap<QString, int> counts;
    // Matches lines of two spaces, a word, spaces and a number, one line at a time because of
    // MultilineOption; a table shown twice keeps its last count.
    static const QRegularExpression row(QStringLiteral("^  (\\w+)\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    auto it = row.globalMatch(out);
    while (it.hasNext()) {
        const auto m = it.next();
        counts.insert(m.captured(1), m.captured(2).toInt());
    }
    return counts;
}

} // namespace

class TstAdmin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initCreatesTheStoreAndInfoShowsIt();
    void initOnAnExistingStoreChangesNothing();
    void setPasswordStoresOnlyAHash_data();
    void setPasswordStoresOnlyAHash();
    void badCommandLinesFailClearly_data();
    void badCommandLinesFailClearly();
};

void TstAdmin::initCreatesTheStoreAndInfoShowsIt() {
    Setup s;
    QVERIFY(s.prepare());
    const AdminRun init = admin(s.initArguments);
    QVERIFY2(init.exitCode == 0, qPrintable(init.err));
    // init also writes DataBase.txt into the new folder.
    QVERIFY(QFileInfo::exists(QDir(s.home()).filePath(QStringLiteral("DataBase.txt"))));
    QCOMPARE(IniFile(QDir(s.home()).filePath(QStringLiteral("tablora.ini"))).readString(QStringLiteral("app"), QStringLiteral("CVer")),
             QStringLiteral("10.49"));
    // The shipped files are in the new folder.
    const QDir data(QStringLiteral(TABLORA_SOURCE_DATA_DIR));
    // Each file under the source data folder must exist at the same relative path in the new home.
    QDirIterator shipped(data.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (shipped.hasNext()) {
        const QString relative = data.relativeFilePath(shipped.next());
        QVERIFY2(QFileInfo::exists(QDir(s.home()).filePath(relative)), qPrintable(relative));
    }
    // So are the announcer's voices, made by the synthesiser the set-up installs.
    for (const char* voice : {"numVoices/number.wav", "numVoices/7.wav", "numVoices/900_v.mp3"})
        QVERIFY2(QFileInfo(QDir(s.home()).filePath(QString::fromLatin1(voice))).size() > 0, voice);

    auto store = s.openMain();
    QVERIFY(Schema::isMainInstalled(*store));
    // One inserted table row makes the RTables count 1, telling a real count apart from the zeros
    // of a fresh store.
    store->exec(QStringLiteral("INSERT INTO RTables (tblName, tblDesc) VALUES (:n, :d)"),
                {{QStringLiteral(":n"), QStringLiteral("میز ۱")}, {QStringLiteral(":d"), QString()}});

    const AdminRun info = admin({QStringLiteral("--home"), s.home(), QStringLiteral("info")});
    QVERIFY2(info.exitCode == 0, qPrintable(info.err));
    // The backend name shown follows this run's store kind.
    QVERIFY(info.out.contains(s.server() ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite")));
    QVERIFY(info.out.contains(store->describe()));
    // The password given on the server line is never echoed by init or info.
    QVERIFY(!info.out.contains(kPassword) && !init.out.contains(kPassword) && !init.err.contains(kPassword));
    const QMap<QString, int> shown = countsShown(info.out);
    // The default of -1 makes a table missing from info's output fail instead of passing as 0.
    for (const QString& table : Schema::mainTables())
        QCOMPARE(shown.value(table, -1),
                 store->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt());
    QCOMPARE(shown.value(QStringLiteral("RTables")), 1);
    // TUNames must be listed with a count of 0, not left out.
    QCOMPARE(shown.value(QStringLiteral("TUNames"), -1), 0);
}

void TstAdmin::initOnAnExistingStoreChangesNothing() {
    Setup s;
    QVERIFY(s.prepare());
    QCOMPARE(admin(s.initArguments).exitCode, 0);
    // Without the wait, a file rewritten within the same millisecond would keep an identical
    // timestamp and slip past the snapshot comparison.
    QTest::qWait(20); // a rewritten file would show a later time
    const QStringList before = snapshot(s.home());
    const AdminRun again = admin(s.initArguments);
    QVERIFY2(again.exitCode == 0, qPrintable(again.err));
    QVERIFY2(again.out.contains(QLatin1String("Nothing changed")), qPrintable(again.out));
    QCOMPARE(snapshot(s.home()), before);
    auto store = s.openMain();
    // The second init left the single RSandoogh row alone instead of adding another one.
    QCOMPARE(store->scalar(QStringLiteral("SELECT COUNT(*) FROM RSandoogh")).toInt(), 1);
}

void TstAdmin::setPasswordStoresOnlyAHash_data() {
    QTest::addColumn<QString>("which");
    QTest::newRow("delete") << "del";
    QTest::newRow("date") << "date";
    QTest::newRow("delete-all code") << "delall";
}

// Feeds a password through standard input, then checks the ini file, the stored check and the
// output, then removes it, and finally shows that missing input is refused.
void TstAdmin::setPasswordStoresOnlyAHash() {
    QFETCH(QString, which);
    QTemporaryDir home;
    const QString iniPath = QDir(home.path()).filePath(QStringLiteral("tablora.ini"));
    // Mixes Latin letters, Persian letters, a space and digits, so both the UTF-8 input and the
    // matching are exercised.
    const QString secret = QStringLiteral("Kelid رمز 42");
    const QStringList args = {QStringLiteral("--home"), home.path(), QStringLiteral("set-password"), which};
    // Whether a password is set, and whether a typed text opens it.
    const auto isSet = [&] {
        IniFile ini(iniPath);
        if (which == QLatin1String("delall"))
            return !ini.readString(QStringLiteral("app"), QStringLiteral("delAllCode")).isEmpty();
        return hasProtectedPassword(ini, which == QLatin1String("del") ? ProtectedPassword::Delete : ProtectedPassword::Date);
    };
    const auto opens = [&](const QString& typed) {
        IniFile ini(iniPath);
        if (which == QLatin1String("delall"))
            return checkDeleteAllCode(ini, typed);
        return checkProtectedPassword(ini, which == QLatin1String("del") ? ProtectedPassword::Delete : ProtectedPassword::Date,
                                      typed);
    };

    // One line on standard input, then end of input, answers the prompt.
    const AdminRun set = admin(args, secret.toUtf8() + "\n");
    QVERIFY2(set.exitCode == 0, qPrintable(set.err));
    QFile file(iniPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The raw bytes of the secret appear nowhere in the file, so only a derived value is kept.
    QVERIFY(!file.readAll().contains(secret.toUtf8()));
    QVERIFY(isSet());
    QVERIFY(opens(secret));
    // A lower-cased copy does not open it, so matching is case-sensitive.
    QVERIFY(!opens(secret.toLower()));
    QVERIFY(!set.out.contains(secret) && !set.err.contains(secret));

    // An empty line removes the password.
    const AdminRun removed = admin(args, "\n");
    QVERIFY2(removed.exitCode == 0, qPrintable(removed.err));
    QVERIFY(!isSet());

    // No line at all is not taken as "remove".
    QCOMPARE(admin(args, secret.toUtf8() + "\n").exitCode, 0);
    // Empty input reaches end of input with no line, exits with 1, and leaves the password that
    // was just set.
    QCOMPARE(admin(args, QByteArray()).exitCode, 1);
    QVERIFY(isSet());
}

void TstAdmin::badCommandLinesFailClearly_data() {
    QTest::addColumn<QStringList>("arguments"); // after --home DIR
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output"); // text expected on stdout (help) or stderr (errors)
    // Help goes to standard output with exit code 0; the error rows below expect 2 for a bad
    // command line and 1 for a refused request, with the text on standard error.
    QTest::newRow("program help") << QStringList{"--help"} << 0 << "Usage:";
    for (const char* command : {"init", "info", "set-password", "backup", "restore", "shrink"})
        QTest::newRow(command) << QStringList{command, "--help"} << 0 << "Usage: tablora-admin";
    QTest::newRow("no command") << QStringList{} << 2 << "no command";
    QTest::newRow("unknown command") << QStringList{"restor"} << 2 << "unknown command";
    QTest::newRow("unknown option") << QStringList{"init", "--sever", "x"} << 2 << "unknown option";
    // A connection line given without --server is refused, and its Secret7 password must not be
    // echoed back.
    QTest::newRow("line without its option") << QStringList{"init", "Data Source=h;Password=Secret7"} << 2
                                             << "unexpected argument";
    QTest::newRow("set-password without which") << QStringList{"set-password"} << 2 << "del, date or delall";
    // info on a folder that was never set up points the user to init.
    QTest::newRow("info on an empty folder") << QStringList{"info"} << 1 << "init";
    QTest::newRow("server line without the catalog")
        << QStringList{"init", "--server", "Data Source=h;Initial Catalog=shop;Password=Secret7"} << 1 << "RDBSQL";
    // A users line whose catalog is the main database is refused, with a message naming
    // DataBase2.txt.
    QTest::newRow("users inside the main database")
        << QStringList{"init", "--users", "Data Source=h;Initial Catalog=RDBSQL;Password=Secret7"} << 1
        << "DataBase2.txt";
}

void TstAdmin::badCommandLinesFailClearly() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QTemporaryDir home;
    const AdminRun r = admin(QStringList{QStringLiteral("--home"), home.path()} + arguments);
    QCOMPARE(r.exitCode, exitCode);
    // Help text is looked for on standard output and error text on standard error, chosen by the
    // expected exit code.
    QVERIFY2((exitCode == 0 ? r.out : r.err).contains(output), qPrintable(r.out + r.err));
    QVERIFY(!r.out.contains(QLatin1String("Secret7")) && !r.err.contains(QLatin1String("Secret7")));
    if (exitCode != 0) // a refused init leaves nothing behind
        QVERIFY(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

QTEST_GUILESS_MAIN(TstAdmin)
#include "tst_admin.moc"
