// The users table below the login windows: rights of a row, the commands each right governs,
// both login checks, and the patch of an older users table.
#include "core/errors.h"
#include "core/secret_hash.h"
#include "store/dataset_rules.h"
#include "store/schema.h"
#include "store/users.h"
#include "support/test_store.h"

#include <QSqlRecord>
#include <QTest>

using namespace Users;

namespace {

// Messages the login code must return word for word. kNoUsersDefined carries a CRLF between its
// two lines.
const QString kUserNotFound = QStringLiteral("کاربر مورد نظر يافت نشد");
const QString kWrongPassword = QStringLiteral("کلمه عبور اشتباه است");
const QString kNoUsersDefined = QStringLiteral("هيچ کاربري تعريف نشده\r\nفقط دکمه وارد شدن به برنامه را بفشاريد");
const QString kWrongLogin = QStringLiteral("نام کاربري يا کلمه عبور اشتباه مي باشد");

QString str(const char* latin) { return QString::fromLatin1(latin); }

// Returns a set holding just the listed rights; an empty list gives no rights.
RightSet only(std::initializer_list<Right> given) {
    RightSet rights;
    for (Right r : given)
        rights.set(r);
    return rights;
}

// A user saved the way the settings page saves one.
int addUser(Store& users, const QString& name, const QString& password, const RightSet& rights) {
    DatasetRules::UserRecord user;
    user.Esm = name;
    user.Passw = password;
    // Every right goes in under its column name as true or false, so the saved row has a value for
    // each one.
    for (int i = 0; i < kRightCount; ++i)
        user.rights.insert(QLatin1String(rightColumn(Right(i))), rights.has(Right(i)));
    return DatasetRules::saveUser(users, user);
}

// Installs the users table TUNames on the test store and hands the store back.
Store& withUsersTable(TestStore& t) {
    Schema::installUsers(t.store());
    return t.store();
}

// A session as start-up leaves it before anyone logs in.
Session unchangedSession() {
    Session session;
    // A name and a single right that no login here would give, so a refused or unfinished login
    // shows up as both staying as set here.
    session.userName = str("before");
    session.rights = only({Right::Dels});
    return session;
}

} // namespace

// Lets LoginStep and RightSet serve as QTest columns and be read by QFETCH.
Q_DECLARE_METATYPE(LoginStep)
Q_DECLARE_METATYPE(RightSet)

class TstUsers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowGivesExactlyItsRights_data();
    void rowGivesExactlyItsRights();
    void everyRightGovernsItsCommands_data();
    void everyRightGovernsItsCommands();
    void pickerChecksTheLowerCasedPassword_data();
    void pickerChecksTheLowerCasedPassword();
    void nameAndPasswordAreComparedExactly_data();
    void nameAndPasswordAreComparedExactly();
    void threeFailuresEndTheProgram();
    void noUsersMeansAllRights();
    void passwordsAreStoredAsHashes();
    void olderUsersTableIsPatched();
    void plainPasswordsOpenEitherLoginWindow_data();
    void plainPasswordsOpenEitherLoginWindow();
};

void TstUsers::rowGivesExactlyItsRights_data() {
    QTest::addColumn<RightSet>("rights");
    // One row per right, named after its column and giving that right alone, followed by no rights
    // and by the tanzimat and tanzimatK pair.
    for (int i = 0; i < kRightCount; ++i)
        QTest::newRow(rightColumn(Right(i))) << only({Right(i)});
    QTest::newRow("none") << RightSet();
    QTest::newRow("settings pair") << only({Right::tanzimat, Right::tanzimatK});
}

void TstUsers::rowGivesExactlyItsRights() {
    QFETCH(RightSet, rights);
    TEST_STORE(t);
    Store& users = withUsersTable(t);
    const int uid = addUser(users, str("u"), QString(), rights);
    QSqlQuery q = users.exec(str("SELECT * FROM TUNames WHERE UID = :u"), {{str(":u"), uid}});
    QVERIFY(q.next());
    // SetLimit reads the rights back from the stored record. They must equal the given set
    // exactly: no right lost and none added by a column default.
    QVERIFY(SetLimit(q.record()) == rights);
}

void TstUsers::everyRightGovernsItsCommands_data() {
    QTest::addColumn<int>("right");
    QTest::addColumn<QStringList>("commands");
    // The right goes into the column as an int, and the row is named after the right's column.
    const auto row = [](Right r, QStringList commands) { QTest::newRow(rightColumn(r)) << int(r) << commands; };
    row(Right::Sve, {"MnuSv", "mnuShrink"});
    row(Right::lod, {"MnuLd"});
    row(Right::mnu, {"MnuSefaresh"});
    row(Right::newfish, {"MnuFish"});
    row(Right::repfish, {"MnuRepRizFish", "MnuRepFish"});
    row(Right::san, {"MnuLstsan", "N37"});
    row(Right::repsan, {"MnuRepSan"});
    row(Right::mooshtarak, {"MnuCusts"});
    row(Right::tanzimat, {"MnuPref"});
    row(Right::tarikh, {"MnuT1", "MnuT2"});
    // hazf and setmj govern no command, so no command is on with either of them alone.
    row(Right::hazf, {});
    row(Right::setmj, {});
    row(Right::Dels, {"MnuDels"});
    row(Right::reports, {"MnuRep"});
    // tanzimat and tanzimatK both govern MnuPref, so either one alone turns it on.
    row(Right::tanzimatK, {"MnuPref"});
    row(Right::production, {"mnuProduction"});
    row(Right::tblMng, {"mnuTblMng"});
}

void TstUsers::everyRightGovernsItsCommands() {
    QFETCH(int, right);
    QFETCH(QStringList, commands);
    // commandStates maps each governed command to whether the given rights turn it on; only the
    // names that are on are kept.
    const QMap<QString, bool> states = commandStates(only({Right(right)}));
    QStringList on;
    for (auto it = states.begin(); it != states.end(); ++it)
        if (it.value())
            on << it.key();
    on.sort();
    // Both lists are sorted, since the order of a row's commands carries no meaning.
    commands.sort();
    QCOMPARE(on, commands);
    // Every governed command is on with all rights and off with none.
    for (bool state : commandStates(DelLimit()))
        QVERIFY(state);
    for (bool state : commandStates(RightSet()))
        QVERIFY(!state);
    // The table menu is shown or hidden; every other command is enabled or disabled.
    for (const RightCommand& c : rightCommands())
        QCOMPARE(c.effect == CommandEffect::Visible, c.command == QLatin1String("mnuTblMng"));
}

void TstUsers::pickerChecksTheLowerCasedPassword_data() {
    QTest::addColumn<QString>("password"); // as set on the settings page
    // When panel is false no typed text is passed at all, as before the password panel opens.
    QTest::addColumn<bool>("panel");       // the password panel is open
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("removed");     // the user was deleted meanwhile
    QTest::addColumn<LoginStep>("step");
    QTest::addColumn<QString>("message");
    QTest::newRow("no password: one click") << QString() << false << QString() << false << LoginStep::LoggedIn << QString();
    // A user with a password is not logged in by the first close; the picker asks for the password
    // instead.
    QTest::newRow("password: the panel opens") << "abc" << false << QString() << false << LoginStep::AskPassword << QString();
    // The typed text is lower-cased before it is checked and the set one is not. So "ABC" opens
    // "abc", while a password set as "Abc" can never be matched here.
    QTest::newRow("typed in capitals matches") << "abc" << true << "ABC" << false << LoginStep::LoggedIn << QString();
    QTest::newRow("stored capitals never match") << "Abc" << true << "Abc" << false << LoginStep::Refused << kWrongPassword;
    // Persian and Latin digits count as the same here, whether typed or set.
    QTest::newRow("Persian digits typed") << "1234" << true << "۱۲۳۴" << false << LoginStep::LoggedIn << QString();
    QTest::newRow("Persian digits set") << "۱۲۳۴" << true << "1234" << false << LoginStep::LoggedIn << QString();
    QTest::newRow("wrong password") << "abc" << true << "abd" << false << LoginStep::Refused << kWrongPassword;
    QTest::newRow("empty typed") << "abc" << true << QString() << false << LoginStep::Refused << kWrongPassword;
    // A user removed after the list was read ends the program with kUserNotFound, with or without
    // the password panel.
    QTest::newRow("user deleted meanwhile") << "abc" << true << "abc" << true << LoginStep::EndProgram << kUserNotFound;
    QTest::newRow("user deleted before the click") << QString() << false << QString() << true << LoginStep::EndProgram
                                                   << kUserNotFound;
}

void TstUsers::pickerChecksTheLowerCasedPassword() {
    QFETCH(QString, password);
    QFETCH(bool, panel);
    QFETCH(QString, typed);
    QFETCH(bool, removed);
    QFETCH(LoginStep, step);
    QFETCH(QString, message);
    TEST_STORE(t);
    Store& users = withUsersTable(t);
    // A first user is listed before the one under test, so the user under test is the last entry,
    // which starts selected.
    addUser(users, str("first"), str("other"), RightSet::all());
    const RightSet rights = only({Right::mnu, Right::hazf});
    const int uid = addUser(users, QStringLiteral("مریم"), password, rights);
    UserPicker picker(users);
    const std::vector<PickerEntry> entries = picker.entries();
    QCOMPARE(int(entries.size()), 2);
    QCOMPARE(entries.back().UID, uid); // the last one listed starts selected
    QCOMPARE(entries.back().Esm, QStringLiteral("مریم"));
    // The user is removed after entries() was read, so the picker still offers a user who no
    // longer exists.
    if (removed)
        QVERIFY(removeUser(users, uid));

    Session session = unchangedSession();
    // The typed text is passed only when the panel is open; otherwise nullopt is passed, as when
    // no password box is shown.
    const LoginOutcome result = picker.close(uid, panel ? std::optional<QString>(typed) : std::nullopt, session);
    QCOMPARE(result.step, step);
    QCOMPARE(result.message, message);
    if (step == LoginStep::Refused)
        QCOMPARE(result.kind, MessageKind::Error);
    const bool loggedIn = step == LoginStep::LoggedIn;
    // Only a finished login changes the session. Asking, refusing and ending the program all leave
    // the name "before" and the single Dels right.
    QCOMPARE(session.userName, loggedIn ? QStringLiteral("مریم") : str("before"));
    QVERIFY(session.rights == (loggedIn ? rights : only({Right::Dels})));
}

void TstUsers::nameAndPasswordAreComparedExactly_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("who"); // 1 or 2: the first or second "Ali"; 3: Sara; 0: refused
    QTest::newRow("first Ali") << "Ali" << "x1" << 1;
    QTest::newRow("second Ali") << "Ali" << "y2" << 2;
    QTest::newRow("Sara exactly") << "Sara" << "Pw" << 3;
    // Name and password are both compared with case, so "pw" and "sara" are refused.
    QTest::newRow("password case differs") << "Sara" << "pw" << 0;
    QTest::newRow("name case differs") << "sara" << "Pw" << 0;
    QTest::newRow("Persian digits not converted") << "Reza" << "۱۲" << 0;
    // This row expects who 4, Reza, whose password "12" matches only when typed in Latin digits:
    // this window converts no digits, unlike the picker.
    QTest::newRow("Latin digits") << "Reza" << "12" << 4;
    QTest::newRow("another Ali's password") << "Sara" << "x1" << 0;
    // Quotes and comment markers must be taken as plain text, so none of the injection rows logs
    // anyone in.
    QTest::newRow("quote injection in the name") << "' or '1'='1" << "' or '1'='1" << 0;
    QTest::newRow("double-quote injection") << "\" or \"1\"=\"1" << "\" or \"1\"=\"1" << 0;
    QTest::newRow("comment injection") << "Ali\" --" << "" << 0;
    // Empty boxes are refused while users exist, unlike with an empty table.
    QTest::newRow("empty boxes") << "" << "" << 0;
}

void TstUsers::nameAndPasswordAreComparedExactly() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(int, who);
    TEST_STORE(t);
    Store& users = withUsersTable(t);
    // rights[who] is the set given to user number who. Index 0, the empty set, belongs to no user
    // and is checked for no one.
    const std::vector<RightSet> rights = {RightSet(), only({Right::mnu}), only({Right::san}), only({Right::reports}),
                                          only({Right::Dels})};
    // Two users share the name Ali, so the password alone decides which row logs in: "x1" gives
    // mnu and "y2" gives san.
    addUser(users, str("Ali"), str("x1"), rights[1]);
    addUser(users, str("Ali"), str("y2"), rights[2]);
    addUser(users, str("Sara"), str("Pw"), rights[3]);
    addUser(users, str("Reza"), str("12"), rights[4]);
    NamePasswordLogin login(users);
    login.start();
    Session session = unchangedSession();
    const LoginOutcome result = login.submit(name, password, session);
    if (who == 0) {
        QCOMPARE(result.step, LoginStep::Refused);
        QCOMPARE(result.message, kWrongLogin);
        QCOMPARE(result.kind, MessageKind::Error);
        // A single refusal counts one failure, and the session fields stay as they were.
        QCOMPARE(login.failures(), 1);
        QCOMPARE(session.userName, str("before"));
        QVERIFY(session.rights == only({Right::Dels}));
    } else {
        QCOMPARE(result.step, LoginStep::LoggedIn);
        QCOMPARE(login.failures(), 0);
        QCOMPARE(session.userName, name);
        QVERIFY(session.rights == rights[who]);
    }
}

void TstUsers::threeFailuresEndTheProgram() {
    TEST_STORE(t);
    Store& users = withUsersTable(t);
    addUser(users, str("Ali"), str("x1"), RightSet::all());
    NamePasswordLogin login(users);
    Session session;
    login.start();
    QCOMPARE(login.submit(str("Ali"), str("bad"), session).step, LoginStep::Refused);
    // The login in between does not reset the count, so the next refusal is the second failure and
    // the unknown name is the third.
    QCOMPARE(login.submit(str("Ali"), str("x1"), session).step, LoginStep::LoggedIn);
    QCOMPARE(login.submit(str("Ali"), str("bad"), session).step, LoginStep::Refused);
    // An unknown name counts as a failure too. The third failure ends the program with the same
    // kWrongLogin text.
    const LoginOutcome third = login.submit(str("nobody"), str("x1"), session);
    QCOMPARE(third.step, LoginStep::EndProgram);
    QCOMPARE(third.message, kWrongLogin);
    // Showing the window again starts the count again.
    login.start();
    QCOMPARE(login.submit(str("Ali"), str("bad"), session).step, LoginStep::Refused);
    QCOMPARE(login.submit(str("Ali"), str("bad"), session).step, LoginStep::Refused);
    // Two refusals after start leave failures at 2 without ending the program.
    QCOMPARE(login.failures(), 2);
}

void TstUsers::noUsersMeansAllRights() {
    TEST_STORE(t);
    Store& users = withUsersTable(t);
    UserPicker picker(users);
    QVERIFY(picker.entries().empty());
    Session session = unchangedSession();
    // With an empty table the picker lists nobody, and closing with no user and no password logs
    // in with an empty name and every right.
    QCOMPARE(picker.close(std::nullopt, std::nullopt, session).step, LoginStep::LoggedIn);
    QCOMPARE(session.userName, QString());
    QVERIFY(session.rights == RightSet::all());

    NamePasswordLogin login(users);
    login.start();
    session = unchangedSession();
    // Typing a name while no users exist is refused with kNoUsersDefined. It counts no failure and
    // leaves the session as it was.
    const LoginOutcome typed = login.submit(str("admin"), QString(), session);
    QCOMPARE(typed.step, LoginStep::Refused);
    QCOMPARE(typed.message, kNoUsersDefined);
    QCOMPARE(login.failures(), 0);
    QCOMPARE(session.userName, str("before"));
    // Only leaving both boxes empty logs in, with the same empty name and all rights as the picker
    // gives.
    QCOMPARE(login.submit(QString(), QString(), session).step, LoginStep::LoggedIn);
    QCOMPARE(session.userName, QString());
    QVERIFY(session.rights == RightSet::all());
}

void TstUsers::passwordsAreStoredAsHashes() {
    TEST_STORE(t);
    Store& users = withUsersTable(t);
    // The password is set with Persian digits and checked below with Latin ones, so digits are
    // converted before hashing.
    const int with = addUser(users, str("Ali"), QStringLiteral("رمز۴۲"), RightSet::all());
    const int without = addUser(users, str("Sara"), QString(), RightSet::all());
    const auto stored = [&](int uid) {
        return users.scalar(str("SELECT Passw FROM TUNames WHERE UID = :u"), {{str(":u"), uid}}).toString();
    };
    QVERIFY(SecretHash::isHash(stored(with)));
    // None of the password's Persian letters appear in the stored text.
    QVERIFY(!stored(with).contains(QStringLiteral("رمز")));
    QVERIFY(SecretHash::verify(stored(with), QStringLiteral("رمز42")));
    // An empty password is stored empty, not as a hash of empty text.
    QCOMPARE(stored(without), QString());
    // A stored hash shows as six stars and an empty one as nothing.
    QCOMPARE(passwordMask(stored(with)), str("******"));
    QCOMPARE(passwordMask(stored(without)), QString());
    const std::vector<UserSummary> listed = listUsers(users);
    QCOMPARE(int(listed.size()), 2);
    // listUsers gives Ali before Sara and marks only the user who has a password.
    QVERIFY(listed[0].hasPassword);
    QVERIFY(!listed[1].hasPassword);
}

void TstUsers::olderUsersTableIsPatched() {
    TEST_STORE(t);
    Store& users = t.store();
    const bool server = users.kind() == StoreKind::Server;
    const QString key = server ? str("UID integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                               : str("UID INTEGER PRIMARY KEY AUTOINCREMENT");
    // The table is built as an older users table stood: Passw only 15 wide, a binary Aks column,
    // and every right column except tanzimatK, production and tblMng.
    QStringList columns = {key, str("Esm varchar(50)"), str("Passw varchar(15)"), str(server ? "Aks bytea" : "Aks BLOB")};
    for (int i = 0; i < kRightCount; ++i) {
        const Right r = Right(i);
        if (r != Right::tanzimatK && r != Right::production && r != Right::tblMng)
            columns << QLatin1String(rightColumn(r)) + str(" integer");
    }
    users.exec(str("CREATE TABLE TUNames (%1)").arg(columns.join(str(", "))));
    // Old has the plain password "Pass1" and the rights mnu and hazf; Open has no password and
    // only san.
    users.exec(str("INSERT INTO TUNames (Esm, Passw, mnu, hazf) VALUES (:e, :p, 1, 1)"),
               {{str(":e"), str("Old")}, {str(":p"), str("Pass1")}});
    users.exec(str("INSERT INTO TUNames (Esm, Passw, san) VALUES (:e, :p, 1)"), {{str(":e"), str("Open")}, {str(":p"), QString()}});

    // Constructing a UserPicker patches the table, which the checks below read.
    UserPicker picker(users);
    // WHERE 1 = 0 returns no rows but still gives the full column list.
    const QSqlRecord after = users.exec(str("SELECT * FROM TUNames WHERE 1 = 0")).record();
    for (const char* added : {"tanzimatK", "production", "tblMng"})
        QVERIFY2(after.indexOf(QLatin1String(added)) >= 0, added);
    const QString hashed = users.scalar(str("SELECT Passw FROM TUNames WHERE Esm = :e"), {{str(":e"), str("Old")}}).toString();
    // The plain password was replaced by its hash.
    QVERIFY(SecretHash::isHash(hashed));

    // The old rights stay; the added ones are not given.
    Session session;
    NamePasswordLogin login(users);
    // The name-and-password window compares with case, so "Pass1" still logs Old in against the
    // hash.
    QCOMPARE(login.submit(str("Old"), str("Pass1"), session).step, LoginStep::LoggedIn);
    QVERIFY(session.rights == only({Right::mnu, Right::hazf}));
    // The picker never matched capitals and still does not.
    QCOMPARE(picker.close(1, str("Pass1"), session).step, LoginStep::Refused);
    QCOMPARE(picker.close(2, std::nullopt, session).step, LoginStep::LoggedIn);
    QVERIFY(session.rights == only({Right::san}));

    // A second run changes nothing.
    UserPicker again(users);
    QCOMPARE(users.scalar(str("SELECT Passw FROM TUNames WHERE Esm = :e"), {{str(":e"), str("Old")}}).toString(), hashed);
    // A new password of hash length fits the widened column.
    DatasetRules::UserRecord old = loadUser(users, 1);
    old.Passw = str("a much longer password than fifteen");
    DatasetRules::saveUser(users, old);
    QCOMPARE(login.submit(str("Old"), str("a much longer password than fifteen"), session).step, LoginStep::LoggedIn);
}

void TstUsers::plainPasswordsOpenEitherLoginWindow_data() {
    QTest::addColumn<bool>("picker"); // security levels 0 and 1; else the name-and-password window of 2 and 3
    QTest::newRow("user picker") << true;
    QTest::newRow("name and password") << false;
}

void TstUsers::plainPasswordsOpenEitherLoginWindow() {
    QFETCH(bool, picker);
    TEST_STORE(t);
    Store& users = withUsersTable(t);
    // As an older or imported users database holds it: the password as typed.
    users.exec(str("INSERT INTO TUNames (Esm, Passw, mnu) VALUES (:e, :p, 1)"), {{str(":e"), str("Old")}, {str(":p"), str("pass1")}});
    // The table holds only this row, so the bare SELECT returns its UID.
    const int uid = users.scalar(str("SELECT UID FROM TUNames")).toInt();
    Session session = unchangedSession();
    LoginOutcome result;
    if (picker) {
        UserPicker check(users);
        // The picker lowers the typed text, so the plain password is set in lower case so that
        // both windows can match it.
        result = check.close(uid, str("pass1"), session);
    } else {
        NamePasswordLogin check(users);
        check.start();
        result = check.submit(str("Old"), str("pass1"), session);
    }
    QCOMPARE(result.step, LoginStep::LoggedIn);
    QCOMPARE(session.userName, str("Old"));
    QVERIFY(session.rights == only({Right::mnu}));
    // A login against a plain password leaves a hash in its place.
    QVERIFY(SecretHash::isHash(users.scalar(str("SELECT Passw FROM TUNames")).toString()));
}

QTEST_GUILESS_MAIN(TstUsers)
#include "tst_users.moc"
