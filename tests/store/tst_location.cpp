// The location files decide which store opens and where; connection lines become server addresses.
#include "core/errors.h"
#include "store/location.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstLocation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storeKindFollowsTheCatalogOfTheLine_data();
    void storeKindFollowsTheCatalogOfTheLine();
    void embeddedFileResolvesAgainstTheProgramFolder_data();
    void embeddedFileResolvesAgainstTheProgramFolder();
    void serverLineBecomesAnAddress_data();
    void serverLineBecomesAnAddress();
    void badServerLineIsRefusedWithoutShowingIt_data();
    void badServerLineIsRefusedWithoutShowingIt();
    void usersDatabaseIsNeverTheMainOne_data();
    void usersDatabaseIsNeverTheMainOne();
    void locationFilesAreReadByTheirFirstLine();
    void companionFollowsItsLocationFile();
    void missingMainLocationFileIsRefused();

private:
    // Stands in as the program folder for the line-parsing tests; the tests that read files make
    // their own folder, so files written there cannot affect other tests.
    QTemporaryDir home_;
};

// Joins expected relative names to the folder, matching the forward-slash paths Location returns.
static const QString kSep = QStringLiteral("/");

void TstLocation::storeKindFollowsTheCatalogOfTheLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("server");
    // A line without a catalog names an embedded file.
    QTest::newRow("bare name") << "rdb.mdb" << false;
    // A path counts as a file even when it holds the word "Initial".
    QTest::newRow("path") << "/srv/Initial/rdb.mdb" << false;
    // The catalog is matched without regard to case.
    QTest::newRow("catalog in capitals") << "Provider=SQLOLEDB.1;Data Source=h;Initial Catalog=RDBSQL;User ID=u" << true;
    // Any catalog that begins with the name also counts as the server store.
    QTest::newRow("catalog that starts with the name") << "Data Source=h;initial catalog=rdbsql_branch2" << true;
    QTest::newRow("other catalog") << "Data Source=h;Initial Catalog=shop" << false;
    // Spaces around "=" are not accepted, so the key is not recognized and the line counts as a
    // file.
    QTest::newRow("spaces around =") << "Data Source=h;Initial Catalog = RDBSQL" << false;
}

void TstLocation::storeKindFollowsTheCatalogOfTheLine() {
    QFETCH(QString, line);
    QFETCH(bool, server);
    QCOMPARE(Location::namesServerStore(line), server);
}

void TstLocation::embeddedFileResolvesAgainstTheProgramFolder_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected"); // relative: inside the program folder
    // The default file name is compared and stored in lowercase.
    QTest::newRow("bare name") << "rdb.mdb" << "rdb.mdb";
    QTest::newRow("bare name in capitals") << "RDB.MDB" << "rdb.mdb";
    // Surrounding spaces and tabs are trimmed before the name is matched.
    QTest::newRow("bare name with blanks") << "  Rdb.Mdb \t" << "rdb.mdb";
    // Paths keep their case; only the bare default name is lowercased.
    QTest::newRow("absolute path keeps its case") << "/Some/Path/Shop.DB" << "/Some/Path/Shop.DB";
    // A relative path is resolved against the program folder.
    QTest::newRow("relative path from the program folder") << "Stores/Main.DB" << "Stores/Main.DB";
    // A folder part makes the text a path, so even the default name inside it keeps its case.
    QTest::newRow("bare name inside a folder is a path") << "Old/RDB.MDB" << "Old/RDB.MDB";
}

void TstLocation::embeddedFileResolvesAgainstTheProgramFolder() {
    QFETCH(QString, line);
    QFETCH(QString, expected);
    const StoreLocation where = Location::mainFromLine(line, home_.path());
    QCOMPARE(where.kind, StoreKind::Embedded);
    const QString full = QDir::isAbsolutePath(expected) ? expected : home_.path() + kSep + expected;
    QCOMPARE(where.file, full);
}

void TstLocation::serverLineBecomesAnAddress_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("with trailing ;")
        << "Provider=SQLOLEDB.1;Data Source=DbHost;Initial Catalog=RDBSQL;User ID=Cashier;Password=PaSs;"
        << "DbHost" << 5432 << "rdbsql" << "Cashier" << "PaSs";
    QTest::newRow("without trailing ;")
        << "Provider=SQLOLEDB.1;Data Source=DbHost;Initial Catalog=RDBSQL;User ID=Cashier;Password=PaSs"
        << "DbHost" << 5432 << "rdbsql" << "Cashier" << "PaSs";
    // A port follows the host after a comma.
    QTest::newRow("with port") << "Data Source=10.0.0.5,6543;Initial Catalog=rdbsql;User ID=u;Password=x"
                               << "10.0.0.5" << 6543 << "rdbsql" << "u" << "x";
    // Key names are matched in any case, and UID and PWD are accepted as the short forms of User
    // ID and Password.
    QTest::newRow("keys in any case, short names") << "DATA SOURCE=h;INITIAL CATALOG=RdbSql;UID=U1;PWD=AbC"
                                                   << "h" << 5432 << "rdbsql" << "U1" << "AbC";
    // Inside double quotes a ";" is part of the value and a doubled quote stands for one quote.
    QTest::newRow("quoted password holding ; and a quote")
        << "Data Source=h;Initial Catalog=rdbsql;User ID=u;Password=\"a;B\"\"c\";" << "h" << 5432 << "rdbsql"
        << "u" << "a;B\"c";
    // "." as the data source means the local host, and missing user and password become empty.
    QTest::newRow("local server") << "Data Source=.;Initial Catalog=rdbsql" << "127.0.0.1" << 5432 << "rdbsql"
                                  << "" << "";
}

void TstLocation::serverLineBecomesAnAddress() {
    QFETCH(QString, line);
    const StoreLocation where = Location::mainFromLine(line, home_.path());
    QCOMPARE(where.kind, StoreKind::Server);
    QTEST(where.server.host, "host");
    QTEST(where.server.port, "port");
    QTEST(where.server.database, "database");
    QTEST(where.server.user, "user");
    QTEST(where.server.password, "password");
    // The printable description of a location must never contain the password.
    if (!where.server.password.isEmpty())
        QVERIFY(!where.describe().contains(where.server.password));
}

void TstLocation::badServerLineIsRefusedWithoutShowingIt_data() {
    QTest::addColumn<QString>("line");
    // Every bad line holds "ret9" in a secret or malformed part, so the check below shows that the
    // refusal text does not echo it.
    QTest::newRow("port not a number") << "Data Source=h,Secret9;Initial Catalog=rdbsql;Password=Secret9";
    QTest::newRow("unclosed quote") << "Data Source=h;Initial Catalog=rdbsql;Password=\"Secret9";
    // An unquoted value ends at the first ";", so the rest of the password leaves a piece the
    // parser refuses.
    QTest::newRow("; inside an unquoted password") << "Data Source=h;Initial Catalog=rdbsql;Password=Sec;ret9";
    // The catalog may only hold a-z, 0-9 and _.
    QTest::newRow("catalog outside a-z0-9_") << "Data Source=h;Initial Catalog=rdbsql-x;Password=Secret9";
}

void TstLocation::badServerLineIsRefusedWithoutShowingIt() {
    QFETCH(QString, line);
    try {
        Location::mainFromLine(line, home_.path());
        QFAIL("a bad connection line was accepted");
    } catch (const Refusal& r) {
        QVERIFY(!r.message().isEmpty());
        QVERIFY2(!r.message().contains(QLatin1String("ret9")), qPrintable(r.message()));
    }
}

void TstLocation::usersDatabaseIsNeverTheMainOne_data() {
    QTest::addColumn<QString>("mainLine");
    QTest::addColumn<QString>("usersLine"); // null: no users location file
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("expected"); // a file (relative: in the program folder) or a database
    const QString server = QStringLiteral("Data Source=h;Initial Catalog=rdbsql_b;User ID=u");
    // Without a users location file, the default users file in the program folder is used.
    QTest::newRow("default file") << "rdb.mdb" << QString() << false << "dbusers.mdb";
    // The default users name is lowercased like the main default.
    QTest::newRow("bare name in capitals") << "rdb.mdb" << "DBUSERS.MDB" << false << "dbusers.mdb";
    QTest::newRow("path kept in its case") << "rdb.mdb" << "/Shared/Users.DB" << false << "/Shared/Users.DB";
    // A server users line is allowed when its catalog differs from the main one, and that catalog
    // is lowercased.
    QTest::newRow("server line") << server << "Data Source=h;Initial Catalog=Users;User ID=u;Password=P" << false
                                 << "users";
    // A users line naming the server catalog is refused even when the main store is an embedded
    // file.
    QTest::newRow("server line naming rdbsql") << "rdb.mdb" << "Data Source=h;Initial Catalog=RDBSQL;User ID=u"
                                               << true << "";
    QTest::newRow("server line naming the main database") << server << "Data Source=h;Initial Catalog=rdbsql_b"
                                                          << true << "";
    QTest::newRow("the main file itself") << "rdb.mdb" << "rdb.mdb" << true << "";
    // Another file in the same folder keeps its case, since only the default name is lowercased.
    QTest::newRow("another file in the folder") << "rdb.mdb" << "Rdb2.mdb" << false << "Rdb2.mdb";
}

void TstLocation::usersDatabaseIsNeverTheMainOne() {
    QFETCH(QString, mainLine);
    QFETCH(QString, usersLine);
    QFETCH(bool, refused);
    QFETCH(QString, expected);
    const StoreLocation main = Location::mainFromLine(mainLine, home_.path());
    // A null string in the data stands for "no users location file", which differs from an empty
    // line.
    const std::optional<QString> line = usersLine.isNull() ? std::nullopt : std::optional<QString>(usersLine);
    try {
        // The main location is passed so that the users location can be compared with it and
        // refused when it is the same database.
        const StoreLocation users = Location::usersFromLine(line, home_.path(), main);
        QVERIFY2(!refused, "the users database was allowed inside the main one");
        if (users.kind == StoreKind::Server) {
            QCOMPARE(users.server.database, expected);
        } else {
            QCOMPARE(users.file, QDir::isAbsolutePath(expected) ? expected : home_.path() + kSep + expected);
        }
    } catch (const Refusal&) {
        QVERIFY2(refused, "a separate users database was refused");
    }
}

// QVERIFY inside this void helper only returns from the helper; the failure is still recorded for
// the calling test.
static void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is flushed and closed when f goes out of scope.
    f.write(content);
}

void TstLocation::locationFilesAreReadByTheirFirstLine() {
    QTemporaryDir dir;
    // A byte-order mark, Windows line ends and a second line, as an editor may leave them.
    writeFile(dir.filePath(QStringLiteral("DataBase.txt")),
              "\xEF\xBB\xBFProvider=SQLOLEDB.1;Data Source=h,7000;Initial Catalog=RDBSQL;Password=Pw\r\nrdb.mdb\r\n");
    writeFile(dir.filePath(QStringLiteral("DataBase2.txt")), "Users.DB\n");
    // Only the first line of DataBase.txt is used, with the byte-order mark removed and the \r\n
    // line end stripped.
    const StoreLocation main = Location::mainStore(dir.path());
    QCOMPARE(main.kind, StoreKind::Server);
    QCOMPARE(main.server.port, 7000);
    // The password has no trailing \r left over from the Windows line end.
    QCOMPARE(main.server.password, QStringLiteral("Pw"));
    // The users location is read from DataBase2.txt, whose bare name resolves in the folder and
    // keeps its case.
    QCOMPARE(Location::usersStore(dir.path(), main).file, dir.path() + kSep + QStringLiteral("Users.DB"));
    // Without BK_DB.txt there is no archive store and the result is empty.
    QVERIFY(!Location::archiveStore(dir.path()));
    writeFile(dir.filePath(QStringLiteral("BK_DB.txt")), "Data Source=h;Initial Catalog=BK_RDBSQL;User ID=u");
    // The archive catalog is lowercased like any other catalog.
    QCOMPARE(Location::archiveStore(dir.path())->database, QStringLiteral("bk_rdbsql"));
}

void TstLocation::companionFollowsItsLocationFile() {
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("DataBase.txt")), "Data Source=h;Initial Catalog=RDBSQL");
    const StoreLocation main = Location::mainStore(dir.path());
    // A companion exists only when DatabaseBS.txt is present.
    QVERIFY(!Location::hasCompanion(dir.path()));
    writeFile(dir.filePath(QStringLiteral("DatabaseBS.txt")), "Data Source=acc;Initial Catalog=db;User ID=a");
    QVERIFY(Location::hasCompanion(dir.path()));
    const ServerAddress companion = Location::companionStore(dir.path(), main);
    QCOMPARE(companion.host, QStringLiteral("acc"));
    QCOMPARE(companion.database, QStringLiteral("db"));
    writeFile(dir.filePath(QStringLiteral("DatabaseBS.txt")), "Data Source=acc;Initial Catalog=RDBSQL");
    // A companion line naming the main catalog is refused.
    QVERIFY_THROWS_EXCEPTION(Refusal, Location::companionStore(dir.path(), main));
}

void TstLocation::missingMainLocationFileIsRefused() {
    QTemporaryDir dir;
    try {
        Location::mainStore(dir.path());
        QFAIL("a program folder without its main location file was accepted");
    } catch (const Refusal& r) {
        // The refusal names the missing file, so the user knows which file to create.
        QVERIFY2(r.message().contains(QLatin1String("DataBase.txt")), qPrintable(r.message()));
    }
}

QTEST_GUILESS_MAIN(TstLocation)
#include "tst_location.moc"
