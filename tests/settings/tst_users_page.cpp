// The users tab of the settings dialog: the grid shows one fixed mask for any password; a new user
// saved with a password logs in with it and the store keeps only its hash; the password box keeps,
// replaces or removes a password by a clear rule; rights changed without "ذخيره" are dropped when
// the dialog closes; a bad name is refused in Persian; the production right is offered on the
// server store only.
#include "core/font_substitutions.h"
#include "core/secret_hash.h"
#include "settings/ui/pref_dialog.h"
#include "settings/ui/users_page.h"
#include "settings_store.h"
#include "store/users.h"
#include "support/named_child.h"
#include "support/typing.h"
#include "support/scripted_interaction.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QApplication>
#include <QTest>

namespace {

// Builds on SettingsStore, which provides the store, dm and session. ui records every message the
// page shows. dialog is kept in a unique_ptr, so it is destroyed when the fixture goes out of
// scope.
struct Fixture : SettingsStore {
    ScriptedInteraction ui;
    std::unique_ptr<TRfrmPref> dialog;

    explicit Fixture(TestStore& store) : SettingsStore(store) {}

    // Stores a user directly through DatasetRules, with a plain-text password and the production
    // right set as asked. The grid is not used. It returns what saveUser returns.
    int addUser(const QString& name, const QString& password, bool production = false) {
        DatasetRules::UserRecord user = DatasetRules::newUser(QByteArray());
        user.Esm = name;
        user.Passw = password;
        user.rights.insert(QStringLiteral("production"), production);
        return DatasetRules::saveUser(store(), user);
    }
    // Shows the dialog with the users tab alone, as a user with every right sees it.
    bool open() {
        // The page is created with new and handed to the dialog inside pages. The fixture keeps no
        // pointer to it, and every widget is reached through the dialog.
        TRfrmPref::Pages pages{{SettingsTab::Users, new UsersPage(dm, session, ui)}};
        dialog = std::make_unique<TRfrmPref>(session.rights, std::move(pages));
        dialog->show();
        return QTest::qWaitForWindowExposed(dialog.get());
    }
    QTableView* grid() { return child<QTableView>(*dialog, "gridUsers"); }
    void select(int row) { grid()->setCurrentIndex(grid()->model()->index(row, 0)); }
    void click(const char* name) { child<QPushButton>(*dialog, name)->click(); }
    // The box is focused and its text selected first, so the typed keys replace any existing text.
    // typeKeys sends real key events, so the page sees the same edit signals a user would cause.
    void type(const char* box, const QString& text) {
        QLineEdit* edit = child<QLineEdit>(*dialog, box);
        edit->setFocus();
        edit->selectAll();
        typeKeys(edit, text);
    }
    // A new Session is used for each login, so trying a password never changes the fixture's own
    // session.
    Users::LoginOutcome login(const QString& name, const QString& password) {
        Session s;
        return Users::NamePasswordLogin(store()).submit(name, password, s);
    }
    // Reads the Passw column as it is stored, so the test can check that it holds a hash and not
    // the typed text.
    QString storedPassword(const QString& name) {
        return store().scalar(QStringLiteral("SELECT Passw FROM TUNames WHERE Esm = :n"), {{QStringLiteral(":n"), name}})
            .toString();
    }
    // If no user has that name, an empty RightSet is returned.
    RightSet storedRights(const QString& name) {
        for (const Users::UserSummary& u : Users::listUsers(store()))
            if (u.Esm == name)
                return u.rights;
        return RightSet();
    }
};

} // namespace

class TstUsersPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void gridShowsAFixedMask_data();
    void gridShowsAFixedMask();
    void newUserLogsInWithItsPassword();
    void passwordBoxRule_data();
    void passwordBoxRule();
    void rightsWithoutSaveAreDroppedOnClose_data();
    void rightsWithoutSaveAreDroppedOnClose();
    void badNameIsRefused_data();
    void badNameIsRefused();
    void productionRightOnServerStoreOnly();
};

void TstUsersPage::gridShowsAFixedMask_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("shown");
    QTest::newRow("four characters") << QStringLiteral("1234") << QStringLiteral("******");
    QTest::newRow("a long password") << QStringLiteral("a rather long pass phrase") << QStringLiteral("******");
    QTest::newRow("no password") << QString() << QString();
}

// The second column shows six stars for any password, whatever its length, and an empty cell when
// the user has none.
void TstUsersPage::gridShowsAFixedMask() {
    QFETCH(QString, password);
    QFETCH(QString, shown);
    TEST_STORE(t);
    Fixture f(t);
    f.addUser(QStringLiteral("مریم"), password);
    QVERIFY(f.open());
    const QAbstractItemModel* m = f.grid()->model();
    QCOMPARE(m->rowCount(), 1);
    QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("مریم"));
    QCOMPARE(m->index(0, 1).data().toString(), shown);
    // The password box never shows what is stored.
    QCOMPARE(child<QLineEdit>(*f.dialog, "edtPassword")->text(), QString());
    QCOMPARE(child<QLineEdit>(*f.dialog, "edtPassword")->echoMode(), QLineEdit::Password);
}

void TstUsersPage::newUserLogsInWithItsPassword() {
    TEST_STORE(t);
    Fixture f(t);
    QVERIFY(f.open());
    f.click("btnUserNew");
    f.type("edtName", QStringLiteral("سارا"));
    // "gol42" is typed into the box, and "gol43" differs from it by one character, so the refused
    // login shows that the stored hash is really compared.
    f.type("edtPassword", QStringLiteral("gol42"));
    f.click("btnUserPost");
    QCOMPARE(f.ui.shown, QStringList());
    QCOMPARE(f.grid()->model()->index(0, 1).data().toString(), QStringLiteral("******"));
    const QString stored = f.storedPassword(QStringLiteral("سارا"));
    QVERIFY(SecretHash::isHash(stored));
    QVERIFY(!stored.contains(QStringLiteral("gol42")));
    QCOMPARE(f.login(QStringLiteral("سارا"), QStringLiteral("gol42")).step, Users::LoginStep::LoggedIn);
    QCOMPARE(f.login(QStringLiteral("سارا"), QStringLiteral("gol43")).step, Users::LoginStep::Refused);
}

void TstUsersPage::passwordBoxRule_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QString>("loginWith"); // the password that logs in afterwards
    // The empty box keeps the password. Typed text replaces it. The remove box clears it, after
    // which only the empty password logs in.
    QTest::newRow("empty box keeps the password") << QString() << false << QStringLiteral("old1");
    QTest::newRow("typed text replaces it") << QStringLiteral("new2") << false << QStringLiteral("new2");
    QTest::newRow("the remove box takes it away") << QString() << true << QString();
}

void TstUsersPage::passwordBoxRule() {
    QFETCH(QString, typed);
    QFETCH(bool, remove);
    QFETCH(QString, loginWith);
    TEST_STORE(t);
    Fixture f(t);
    f.addUser(QStringLiteral("رضا"), QStringLiteral("old1"));
    QVERIFY(f.open());
    f.select(0);
    // A change of the name, so there is always something to save.
    f.type("edtName", QStringLiteral("رضا2"));
    if (!typed.isEmpty())
        f.type("edtPassword", typed);
    // The remove box is ticked with the password box left empty. Only that combination is covered
    // here.
    if (remove)
        child<QCheckBox>(*f.dialog, "chkRemovePassword")->setChecked(true);
    f.click("btnUserPost");
    QCOMPARE(f.ui.shown, QStringList());
    QCOMPARE(f.login(QStringLiteral("رضا2"), loginWith).step, Users::LoginStep::LoggedIn);
    // The empty password is refused whenever a password remains set.
    if (!loginWith.isEmpty())
        QCOMPARE(f.login(QStringLiteral("رضا2"), QString()).step, Users::LoginStep::Refused);
    // The grid mask follows the result: stars while a password remains, empty after it is removed.
    QCOMPARE(f.grid()->model()->index(0, 1).data().toString(), loginWith.isEmpty() ? QString() : QStringLiteral("******"));
}

void TstUsersPage::rightsWithoutSaveAreDroppedOnClose_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("closed without saving") << false;
    QTest::newRow("saved first") << true;
}

void TstUsersPage::rightsWithoutSaveAreDroppedOnClose() {
    QFETCH(bool, save);
    TEST_STORE(t);
    Fixture f(t);
    f.addUser(QStringLiteral("علی"), QString());
    const RightSet before = f.storedRights(QStringLiteral("علی"));
    // A user stored through addUser has the reports right by default. Clicking its box therefore
    // turns it off, while clicking tblMng turns that right on.
    QVERIFY(before.has(Right::reports));
    QVERIFY(f.open());
    f.select(0);
    child<QCheckBox>(*f.dialog, "chk_reports")->click();
    child<QCheckBox>(*f.dialog, "chk_tblMng")->click();
    if (save)
        f.click("btnUserPost");
    // "بازگشت" closes the dialog.
    f.click("btnBack");
    QVERIFY(!f.dialog->isVisible());
    RightSet expected = before;
    if (save) {
        expected.set(Right::reports, false);
        expected.set(Right::tblMng, true);
    }
    QCOMPARE(f.storedRights(QStringLiteral("علی")), expected);
    QCOMPARE(f.ui.shown, QStringList());
}

void TstUsersPage::badNameIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty name") << QString() << QStringLiteral("نام کاربر وارد نشده است\r\nامکان ادامه دادن وجود ندارد");
    // Sixty copies of one Arabic letter go past the 50-letter limit named in the message.
    QTest::newRow("name too long") << QString(60, QChar(0x0628)) << QStringLiteral("«نام کاربر» حداکثر 50 حرف مي تواند باشد");
}

void TstUsersPage::badNameIsRefused() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    TEST_STORE(t);
    Fixture f(t);
    QVERIFY(f.open());
    f.click("btnUserNew");
    // The empty-name row types nothing, so the empty box from btnUserNew is posted.
    if (!name.isEmpty())
        f.type("edtName", name);
    f.click("btnUserPost");
    QCOMPARE(f.ui.shown, QStringList{message});
    // A refused name stores no user. listUsers returns a size_t, so the count is compared as
    // size_t(0).
    QCOMPARE(Users::listUsers(f.store()).size(), size_t(0));
    // The new row is still there to be mended, until the dialog closes.
    QCOMPARE(f.grid()->model()->rowCount(), 1);
    // Closing the dialog with the refused new row still pending does not store it.
    f.dialog->close();
    QCOMPARE(Users::listUsers(f.store()).size(), size_t(0));
}

void TstUsersPage::productionRightOnServerStoreOnly() {
    TEST_STORE(t);
    Fixture f(t);
    f.addUser(QStringLiteral("علی"), QString());
    QVERIFY(f.open());
    // isVisible is reliable here because open() waited for the dialog to be exposed.
    QCOMPARE(child<QCheckBox>(*f.dialog, "chk_production")->isVisible(), t.kind() == StoreKind::Server);
    QVERIFY(child<QCheckBox>(*f.dialog, "chk_tblMng")->isVisible());
    // The production box is hidden on the embedded store but still exists. The count of chk_ boxes
    // therefore equals kRightCount on both kinds of store.
    QCOMPARE(f.dialog->findChildren<QCheckBox*>(QRegularExpression(QStringLiteral("^chk_"))).size(), kRightCount);
}

// Runs once before every test. The font substitutions and the right-to-left layout apply to all
// dialogs built later.
void TstUsersPage::initTestCase() {
    installFontSubstitutions();
    QApplication::setLayoutDirection(Qt::RightToLeft);
}

QTEST_MAIN(TstUsersPage)
#include "tst_users_page.moc"
