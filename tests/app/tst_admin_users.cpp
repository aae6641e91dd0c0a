// tablora-admin's user command run as a program, on a users database of either store.
#include "admin_folder.h"
#include "core/secret_hash.h"
#include "core/session.h"
#include "store/dataset_rules.h"
#include "store/users.h"
#include "support/test_store.h"

#include <QDir>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A program folder whose users database is a file in it (embedded run) or a database of its own
// on the test server (server run), dropped afterwards.
class Folder {
public:
    // The folder's home, the shop subfolder, lives inside this temporary directory.
    QTemporaryDir dir;
    // server is set only on a postgres run, once init has created a database for it.
    std::optional<ServerAddress> server;

    // The open users store is released first, so its connection is gone before the server database
    // it points at is dropped.
    ~Folder() {
        users_.reset();
        if (server)
            TestStore::dropServerDatabase(*server);
    }
    QString home() const { return dir.filePath(QStringLiteral("shop")); }

    // Runs init on home. When postgres is the requested store kind, it first creates a server
    // database and points init at it with --users. It returns false if that database cannot be
    // made or if init exits non-zero, and logs init's stderr in the second case.
    bool init() {
        QStringList arguments = {QStringLiteral("--home"), home(), QStringLiteral("init")};
        if (TestStore::requestedKind() == QLatin1String("postgres")) {
            server = TestStore::createServerDatabase();
            if (!server)
                return false;
            // The connection string is filled from the created database's address: host and port
            // make the data source, the database name is the catalog, and the password is quoted.
            arguments << QStringLiteral("--users")
                      << QStringLiteral("Provider=SQLOLEDB.1;Data Source=%1,%2;Initial Catalog=%3;User ID=%4;Password='%5'")
                             .arg(server->host)
                             .arg(server->port)
                             .arg(server->database, server->user, server->password);
        }
        const AdminRun r = admin(arguments);
        if (r.exitCode != 0)
            qWarning("%s", qPrintable(r.err));
        return r.exitCode == 0;
    }
    // Runs "--home HOME user" followed by arguments, giving input on stdin. Passwords reach the
    // command as a line there.
    AdminRun user(const QStringList& arguments, const QByteArray& input = QByteArray()) const {
        return admin(QStringList{QStringLiteral("--home"), home(), QStringLiteral("user")} + arguments, input);
    }
    // Opens the users database on first use and keeps that one store for the Folder's lifetime. On
    // a server run it is the server database; otherwise it is the dbusers.mdb file in home.
    Store& users() {
        if (!users_)
            users_ = server ? Store::openServer(*server)
                            : Store::openEmbedded(QDir(home()).filePath(QStringLiteral("dbusers.mdb")));
        return *users_;
    }
    // Reads the Passw column for uid through a bound parameter. A cleared password compares equal
    // to an empty QString.
    QString storedPassword(int uid) {
        return users().scalar(QStringLiteral("SELECT Passw FROM TUNames WHERE UID = :u"), {{QStringLiteral(":u"), uid}}).toString();
    }
    int count() { return users().scalar(QStringLiteral("SELECT COUNT(*) FROM TUNames")).toInt(); }

private:
    std::unique_ptr<Store> users_;
};

// Sets each given right on a default-constructed RightSet and returns it, for comparing against
// the rights stored for a user.
RightSet only(std::initializer_list<Right> given) {
    RightSet rights;
    for (Right r : given)
        rights.set(r);
    return rights;
}

} // namespace

class TstAdminUsers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void userIsAddedChangedAndRemoved_data();
    void userIsAddedChangedAndRemoved();
    void sharedNameIsChosenByNumber();
    void badUserCommandsChangeNothing_data();
    void badUserCommandsChangeNothing();
};

void TstAdminUsers::userIsAddedChangedAndRemoved_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    // The stored column is the name as it must appear in TUNames and in list output.
    QTest::newRow("Latin name") << "Ali" << "Ali";
    // Persian digits in a name are stored as Latin digits, so "۲" becomes "2".
    QTest::newRow("Persian name with Persian digits") << QStringLiteral("صندوق‌دار ۲") << QStringLiteral("صندوق‌دار 2");
    // A name shaped like an SQL statement must be stored verbatim as one user, and the table must
    // survive, as the count of 1 below shows.
    QTest::newRow("name that looks like SQL") << "x'); DROP TABLE TUNames; --" << "x'); DROP TABLE TUNames; --";
}

void TstAdminUsers::userIsAddedChangedAndRemoved() {
    QFETCH(QString, name);
    QFETCH(QString, stored);
    Folder f;
    QVERIFY(f.init());
    // The password mixes Latin letters with Persian digits, and the hash must then verify as
    // "kelid42".
    const QString password = QStringLiteral("kelid۴۲");

    // The password is given on stdin, ended by a newline.
    const AdminRun add = f.user({QStringLiteral("add"), name}, password.toUtf8() + "\n");
    QVERIFY2(add.exitCode == 0, qPrintable(add.err));
    QCOMPARE(f.count(), 1);
    const auto found = Users::usersNamed(f.users(), stored);
    QCOMPARE(int(found.size()), 1);
    const int uid = found.front().UID;
    // Every right but the table menu, and a hash of the password with its digits made Latin.
    RightSet expected = RightSet::all();
    expected.set(Right::tblMng, false);
    QVERIFY(found.front().rights == expected);
    QVERIFY(SecretHash::isHash(f.storedPassword(uid)));
    QVERIFY(SecretHash::verify(f.storedPassword(uid), QStringLiteral("kelid42")));
    // Neither the add run nor a list run echoes any part of the password on stdout or stderr.
    for (const AdminRun& r : {add, f.user({QStringLiteral("list")})})
        QVERIFY(!r.out.contains(QStringLiteral("kelid")) && !r.err.contains(QStringLiteral("kelid")));
    QVERIFY(f.user({QStringLiteral("list")}).out.contains(stored));

    Session session;
    Users::NamePasswordLogin login(f.users());
    QCOMPARE(login.submit(stored, QStringLiteral("kelid42"), session).step, Users::LoginStep::LoggedIn);
    // The picker, which lower-cases what is typed, opens it too.
    QCOMPARE(Users::UserPicker(f.users()).close(uid, QStringLiteral("Kelid۴۲"), session).step, Users::LoginStep::LoggedIn);

    // The right changes are applied in order. -all clears every right, +MNU sets mnu regardless of
    // case, +tblMng is then undone by -tblMng, and +hazf adds hazf. That leaves exactly mnu and
    // hazf.
    const AdminRun rights = f.user({QStringLiteral("rights"), stored, QStringLiteral("-all"), QStringLiteral("+MNU"),
                               QStringLiteral("+tblMng"), QStringLiteral("-tblMng"), QStringLiteral("+hazf")});
    QVERIFY2(rights.exitCode == 0, qPrintable(rights.err));
    QVERIFY(Users::usersNamed(f.users(), stored).front().rights == only({Right::mnu, Right::hazf}));
    QVERIFY(SecretHash::verify(f.storedPassword(uid), QStringLiteral("kelid42"))); // the password stays

    // A passwd run given an empty line clears the password, leaving an empty string rather than a
    // hash.
    const AdminRun cleared = f.user({QStringLiteral("passwd"), stored}, "\n");
    QVERIFY2(cleared.exitCode == 0, qPrintable(cleared.err));
    QCOMPARE(f.storedPassword(uid), QString());
    Users::UserPicker picker(f.users());
    // With the password cleared, the picker logs the user in when no password is given.
    QCOMPARE(picker.close(uid, std::nullopt, session).step, Users::LoginStep::LoggedIn);
    // The logged-in session carries exactly the rights that the rights command stored.
    QVERIFY(session.rights == only({Right::mnu, Right::hazf}));

    const AdminRun removed = f.user({QStringLiteral("remove"), stored});
    QVERIFY2(removed.exitCode == 0, qPrintable(removed.err));
    QCOMPARE(f.count(), 0);
}

void TstAdminUsers::sharedNameIsChosenByNumber() {
    Folder f;
    QVERIFY(f.init());
    QCOMPARE(f.user({QStringLiteral("add"), QStringLiteral("Ali")}, "one\n").exitCode, 0);
    // The settings page lets two users share a name.
    DatasetRules::UserRecord second = DatasetRules::newUser(QByteArray());
    second.Esm = QStringLiteral("Ali");
    second.Passw = QStringLiteral("two");
    const int uid = DatasetRules::saveUser(f.users(), second);
    // This reads the first Ali's hash at uid - 1, so the test relies on the two users having
    // consecutive uids.
    const QString firstHash = f.storedPassword(uid - 1);

    const AdminRun ambiguous = f.user({QStringLiteral("passwd"), QStringLiteral("Ali")}, "three\n");
    // A name shared by two users makes passwd exit 1 with a hint about --uid, and neither password
    // changes.
    QCOMPARE(ambiguous.exitCode, 1);
    QVERIFY2(ambiguous.err.contains(QLatin1String("--uid")), qPrintable(ambiguous.err));
    QVERIFY(SecretHash::verify(f.storedPassword(uid), QStringLiteral("two")));

    const AdminRun chosen = f.user({QStringLiteral("passwd"), QStringLiteral("--uid"), QString::number(uid)}, "three\n");
    QVERIFY2(chosen.exitCode == 0, qPrintable(chosen.err));
    QVERIFY(SecretHash::verify(f.storedPassword(uid), QStringLiteral("three")));
    // Only the user chosen by --uid gets the new password. The first Ali's hash stays
    // byte-for-byte the same.
    QCOMPARE(f.storedPassword(uid - 1), firstHash);
    // Each password logs in as its own user.
    Session session;
    Users::NamePasswordLogin login(f.users());
    QCOMPARE(login.submit(QStringLiteral("Ali"), QStringLiteral("one"), session).step, Users::LoginStep::LoggedIn);
    QCOMPARE(login.submit(QStringLiteral("Ali"), QStringLiteral("three"), session).step, Users::LoginStep::LoggedIn);
    // "two" is refused because the second Ali's password was replaced by "three".
    QCOMPARE(login.submit(QStringLiteral("Ali"), QStringLiteral("two"), session).step, Users::LoginStep::Refused);
}

void TstAdminUsers::badUserCommandsChangeNothing_data() {
    QTest::addColumn<QStringList>("arguments"); // after "user"
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    // Exit code 2 marks a malformed command line. Exit code 1 marks a well-formed command that the
    // stored users or the password line reject.
    QTest::newRow("no action") << QStringList{} << QByteArray() << 2 << "list, add";
    QTest::newRow("unknown action") << QStringList{"frob"} << QByteArray() << 2 << "unknown user command";
    QTest::newRow("unknown right") << QStringList{"rights", "Sara", "+bogus"} << QByteArray() << 2 << "unknown right";
    QTest::newRow("right without sign") << QStringList{"rights", "Sara", "mnu"} << QByteArray() << 2 << "+RIGHT";
    QTest::newRow("add without a password line") << QStringList{"add", "Reza"} << QByteArray() << 1 << "no password";
    QTest::newRow("add of a taken name") << QStringList{"add", "Sara"} << QByteArray("x\n") << 1 << "already exists";
    QTest::newRow("passwd of nobody") << QStringList{"passwd", "Nobody"} << QByteArray("x\n") << 1 << "no user named";
    QTest::newRow("remove with a bad number") << QStringList{"remove", "--uid", "x"} << QByteArray() << 2 << "--uid";
    // Passwords with capital letters are refused, which keeps them matchable by the picker's
    // lower-casing.
    QTest::newRow("add with a capital letter") << QStringList{"add", "Reza"} << QByteArray("Pw\n") << 1 << "lower case";
    QTest::newRow("passwd with capital letters") << QStringList{"passwd", "Sara"} << QByteArray("NEW\n") << 1 << "lower case";
    QTest::newRow("remove with extra words") << QStringList{"remove", "Sara", "now"} << QByteArray() << 2 << "only the user";
}

void TstAdminUsers::badUserCommandsChangeNothing() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    Folder f;
    QVERIFY(f.init());
    QCOMPARE(f.user({QStringLiteral("add"), QStringLiteral("Sara")}, "pw\n").exitCode, 0);
    const QString before = f.user({QStringLiteral("list")}).out;
    // Sara is the only user in a freshly initialised database, so the test reads her hash at uid
    // 1.
    const QString hash = f.storedPassword(1);
    const AdminRun r = f.user(arguments, input);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(error), qPrintable(r.err));
    // After the failing command, the list output and Sara's stored hash must both be unchanged.
    QCOMPARE(f.user({QStringLiteral("list")}).out, before);
    QCOMPARE(f.storedPassword(1), hash);
}

QTEST_GUILESS_MAIN(TstAdminUsers)
#include "tst_admin_users.moc"
