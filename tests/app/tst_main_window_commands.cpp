// The main window on a store of each kind: its commands reach their services (start number,
// rebuilding the base rows, deleting all data, releasing the tables, reconnecting, the schema
// upgrade, the stock-control switch), the size check, the login windows, the rights on the
// commands and the exit sequence.
#include "core/clock.h"
#include "core/ini_file.h"
#include "core/pref_mng.h"
#include "core/program_version.h"
#include "core/protected_passwords.h"
#include "core/tools.h"
#include "core/ui/dialog_interaction.h"
#include "core/ui/fonts.h"
#include "app/shell/app_context.h"
#include "app/shell/left_panel.h"
#include "app/shell/login_window.h"
#include "app/shell/main_window.h"
#include "app/shell/user_picker_window.h"
#include "core/ui/panel_button.h"
#include "core/working_date.h"
#include "devices/callerid/simulator_spool.h"
#include "devices/callerid/ui/caller_monitor.h"
#include "store/connection_sequence.h"
#include "store/data_module.h"
#include "store/dataset_rules.h"
#include "store/maintenance.h"
#include "store/schema.h"
#include "store/server_database.h"
#include "support/modal_windows.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRandomGenerator>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The message box's confirm title and the input box's title further down are different strings, so
// each box is pressed by its own constant.
const QString kOk = u"تاييد"_s;      // message box
const QString kYes = u"بله"_s;
const QString kNo = u"خير"_s;
const QString kBoxOk = u"تایید"_s;   // input box
const QString kBoxCancel = u"انصراف"_s;
const QString kEnter = u"وارد شدن به برنامه"_s;
const QString kExit = u"خروج"_s;
const QString kDeleteAllCode = u"4719265047"_s; // as the administrator set it
// Messages the tests expect to find among the texts a ModalScript records from the message boxes
// shown.
const QString kWrongPickerPassword = u"کلمه عبور اشتباه است"_s;
const QString kWrongLogin = u"نام کاربري يا کلمه عبور اشتباه مي باشد"_s;
const QString kNoUsersDefined = u"هيچ کاربري تعريف نشده\nفقط دکمه وارد شدن به برنامه را بفشاريد"_s;
const QString kOperationEnded = u"پايان عمليات"_s;
const QString kUpgradeDone = u"عمليات به پايان رسيد"_s;
const QString kTooLarge = u"حجم اطلاعات زياد مي باشد \nبايستي اطلاعات را بايگاني کنيد"_s;
const QString kWrongDatePassword = u"کلمه عبور اشتباه مي باشد\nتاريخ تغيير پيدا نکرد"_s;

// The main-menu commands a right governs, each enabled only when its window exists too.
const QStringList kGoverned = {u"MnuSv"_s, u"MnuLd"_s, u"MnuSefaresh"_s, u"MnuFish"_s, u"MnuRepRizFish"_s,
                               u"MnuRepFish"_s, u"MnuLstsan"_s, u"N37"_s, u"MnuRepSan"_s, u"MnuCusts"_s,
                               u"MnuPref"_s, u"MnuT1"_s, u"MnuT2"_s, u"MnuDels"_s, u"MnuRep"_s, u"mnuShrink"_s};
// Commands no right governs whose work is done by this window.
const QStringList kAlwaysOn = {u"MnuUser"_s, u"MnuExit"_s, u"N3"_s, u"N29"_s, u"mnuautopic"_s, u"N15"_s,
                               u"N12"_s, u"MnuRebuild"_s, u"N17"_s, u"N46"_s, u"mnuAutoReduction"_s, u"N47"_s,
                               u"N39"_s,
                               u"mnuCallerIdPref"_s};
// Commands whose windows do not exist yet: disabled whatever the rights.
const QStringList kLaterWindows = {u"N24"_s, u"mnuRemain"_s};

// Appends a random 64-bit number in hexadecimal, up to 16 digits, to the prefix, so runs sharing a
// server rarely pick the same database name.
QString uniqueName(const char* prefix) {
    return QString::fromLatin1(prefix) + QString::number(QRandomGenerator::global()->generate64(), 16);
}

// Turns right column names into the set a session should hold. Names that rightByColumn does not
// know are skipped, so an unknown column adds nothing.
RightSet rightsOf(const QStringList& columns) {
    RightSet rights;
    for (const QString& c : columns)
        if (const auto r = Users::rightByColumn(c))
            rights.set(*r);
    return rights;
}

// A program folder whose main location names an installed store of this run's kind, started up
// to a main window with its data module, on 1403/01/01 10:00.
class World {
public:
    // Pieces are released in reverse order of dependency: the window, the context that refers to
    // it, the data module, then the connections. Only after that is the server database dropped,
    // since a database cannot be dropped while its connections are open. The explicit resets are
    // needed because this body runs before any member is destroyed.
    ~World() {
        window.reset();
        context.reset();
        dm.reset();
        stores = OpenStores();
        if (server)
            TestStore::dropServerDatabase(*server);
    }

    // Installs the store and writes the folder's files; nothing is started yet.
    bool prepare(int securityLevel = 1) {
        // Returns false without a failure when a server run finds no server address, so WORLD ends
        // that test quietly; a ProgramError fails the test instead.
        try {
            std::unique_ptr<Store> store;
            // The store kind comes from the run's setting, so each test here runs against
            // whichever kind was requested.
            if (TestStore::requestedKind() == u"postgres"_s) {
                server = TestStore::serverAddress();
                if (!server)
                    return false;
                // The location rule wants the catalog named after the main database.
                server->database = uniqueName("rdbsql_t");
                ServerDatabase::createIfMissing(*server);
                // The server-form location line, with the password quoted, as DataBase.txt holds
                // it.
                write(u"DataBase.txt"_s,
                      u"Provider=SQLOLEDB.1;Data Source=%1,%2;Initial Catalog=%3;User ID=%4;Password=\"%5\""_s
                          .arg(server->host)
                          .arg(server->port)
                          .arg(server->database, server->user, server->password));
                // This store is used only for installing and is released at the end of the try
                // block; start then opens the folder again as the program does.
                store = Store::openServer(*server);
            } else {
                write(u"DataBase.txt"_s, u"rdb.mdb"_s);
                // The embedded store lives inside the temporary folder under the name the location
                // line gives.
                store = Store::openEmbedded(dir.filePath(u"rdb.mdb"_s));
            }
            // The schema is installed before the base rows that fill it.
            Schema::installMain(*store);
            Schema::insertBaseRows(*store);
        } catch (const ProgramError& e) {
            QTest::qFail(qPrintable(e.message()), __FILE__, __LINE__);
            return false;
        }
        IniFile settings(iniPath());
        // The settings carry the current program version and the chosen security level before the
        // window ever starts.
        TPrefMng::saveVersion(settings, kProgramVersion);
        settings.writeInt(u"app"_s, u"Sec_u"_s, securityLevel);
        return true;
    }

    // Creates the main window and the data module, as start-up does.
    bool start() {
        // Follows the program's start order: tools, the working date, settings and the main
        // window, then the stores, the data module and the context.
        tools = std::make_unique<TTools>(clock, dir.path());
        WorkingDate::fixAtEntry(*tools);
        ini = std::make_unique<IniFile>(iniPath());
        window = std::make_unique<Tfrmmain>(*tools, *ini);
        // Messages from opening the stores are collected rather than shown, and are joined into
        // the failure text when either connection stays closed.
        ScriptedInteraction quiet;
        stores = DMCreateSec(dir.path(), quiet);
        if (!stores.conn || !stores.userConn) {
            QTest::qFail(qPrintable(u"the stores did not open: "_s + quiet.shown.join(u' ')), __FILE__, __LINE__);
            return false;
        }
        // The third connection is optional and is passed as a pointer that may be null.
        dm = std::make_unique<TDM>(*stores.conn, *stores.userConn, stores.connBuySell.get());
        // The data module's datasets open for the working date fixed a few lines above.
        dm->openNeededDataSets(tools->Contoir());
        contextUi = std::make_unique<DialogInteraction>(window.get());
        // The context gathers the stores, the data module and the window's session, settings and
        // preferences. attachContext comes last, once everything it refers to exists.
        context = std::make_unique<AppContext>(stores, *dm, window->session(), window->settings(), window->prefs(), *ini,
                                               *tools, *contextUi, window.get());
        window->attachContext(*context);
        return true;
    }

    // A user of the users database (made before start, through its own connection).
    int addUser(const QString& name, const QString& password, const QStringList& rights) {
        // Opens the users database on its own, so it works before start. Every right column is
        // saved, true for those listed and false for the rest, and saveUser's result is returned.
        ScriptedInteraction quiet;
        auto users = openUsersStore(Location::usersStore(dir.path(), Location::mainStore(dir.path())), true);
        DatasetRules::UserRecord user;
        user.Esm = name;
        user.Passw = password;
        for (int i = 0; i < kRightCount; ++i)
            user.rights.insert(QLatin1String(rightColumn(Right(i))), rights.contains(QLatin1String(rightColumn(Right(i)))));
        return DatasetRules::saveUser(*users, user);
    }

    // Always asks the data module, so after a reconnect it yields the new store;
    // reconnectOpensTheStoreAgain compares these addresses.
    Store& main() { return dm->Conn(); }
    QString iniPath() const { return dir.filePath(u"tablora.ini"_s); }
    // The slip counter row with key 1, read as text, since a counter may carry a letter prefix
    // such as A249.
    QString counter() { return main().scalar(u"SELECT fishno FROM RFishNos WHERE akey = 1"_s).toString(); }
    // The table name is put into the SQL text directly, so callers pass only literal table names.
    int count(const QString& table) { return main().scalar(u"SELECT COUNT(*) FROM %1"_s.arg(table)).toInt(); }
    // Expects the command to exist; the tests call it only with names the window defines.
    bool enabled(const QString& command) { return window->command(command)->isEnabled(); }

    // Truncates the file and writes one line ended by CR LF, like the location file; a file that
    // fails to open is skipped silently.
    void write(const QString& name, const QString& line) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(line.toUtf8() + "\r\n");
    }

    // Declared first, so it is destroyed last, after everything that may still use files inside
    // it.
    QTemporaryDir dir;
    std::optional<ServerAddress> server;
    // A fixed clock makes every working date, title and login time in these tests the same on each
    // run.
    FixedClock clock{QDateTime(QDate(2024, 3, 20), QTime(10, 0))};
    std::unique_ptr<TTools> tools;
    std::unique_ptr<IniFile> ini;
    OpenStores stores;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<DialogInteraction> contextUi;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<Tfrmmain> window;
};

// Declares a World and leaves the test function when preparing fails. The caller's semicolon ends
// the return, so the macro works only in functions returning void.
#define WORLD(w, level)                                                                            \
    World w;                                                                                       \
    if (!w.prepare(level))                                                                         \
        return

#define START(w)                                                                                   \
    if (!w.start())                                                                                \
        return

// The do-while wrapper makes the two checks a single statement; each check returns from the test
// function on failure.
#define CHECK_SCRIPT(script)                                                                       \
    do {                                                                                           \
        QVERIFY2((script).problems.isEmpty(), qPrintable((script).problems.join(u'\n')));          \
        QVERIFY((script).allAnswered());                                                           \
    } while (false)

// The steps of a login window, from short words: "click:NAME", "hover:NAME", "type:TEXT",
// "login:NAME|PASSWORD", "keys:NAME|PASSWORD" (Latin letters), "enter", "panelEnter", "panelCancel", "exit", "closeBox", "ok".
std::vector<ModalScript::Step> loginSteps(const QStringList& words) {
    // Words that match no form are ignored and add no step.
    std::vector<ModalScript::Step> steps;
    for (const QString& word : words) {
        // Everything after the first colon, later colons included.
        const QString arg = word.section(u':', 1);
        // Click and hover look for the first visible label whose text equals the name. When none
        // is found the window is hidden, so the modal loop ends instead of waiting.
        if (word.startsWith(u"click:"_s) || word.startsWith(u"hover:"_s)) {
            const bool click = word.startsWith(u"click:"_s);
            steps.push_back([arg, click](QWidget* w) {
                for (QLabel* label : w->findChildren<QLabel*>()) {
                    if (label->text() != arg || !label->isVisible())
                        continue;
                    if (click) {
                        QTest::mouseClick(label, Qt::LeftButton);
                    } else {
                        // A synthetic enter event at a point inside the label, sent straight to
                        // it, stands for the mouse moving onto the name.
                        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
                        QApplication::sendEvent(label, &enter);
                    }
                    return;
                }
                w->hide();
            });
        } else if (word.startsWith(u"type:"_s)) {
            steps.push_back(ModalScript::type(arg, u"edtPassword"_s));
        } else if (word.startsWith(u"login:"_s) || word.startsWith(u"keys:"_s)) {
            // The name is the text before the first bar and the password is everything after it:
            // login:| gives two empty boxes, and login:ali|pw12 gives ali and pw12.
            const QString name = arg.section(u'|', 0, 0);
            const QString password = arg.section(u'|', 1);
            const bool byKeys = word.startsWith(u"keys:"_s);
            steps.push_back([name, password, byKeys](QWidget* w) {
                // Any other window is hidden so the script can move on to its next step.
                auto* login = qobject_cast<TRFrmLogin2*>(w);
                if (!login) {
                    w->hide();
                    return;
                }
                if (!byKeys) {
                    login->nameBox()->setText(name);
                    login->passwordBox()->setText(password);
                } else {
                    // The first letter of the name, Enter, Shift+Enter back, End, the rest of the
                    // name, Enter, the password: a Shift+Enter that did not go back would put the
                    // rest of the name into the password box.
                    login->nameBox()->setFocus();
                    QTest::keyClicks(login->focusWidget(), name.left(1));
                    QTest::keyClick(login->focusWidget(), Qt::Key_Return);
                    QTest::keyClick(login->focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
                    QTest::keyClick(login->focusWidget(), Qt::Key_End); // moving in selects the whole box
                    QTest::keyClicks(login->focusWidget(), name.mid(1));
                    QTest::keyClick(login->focusWidget(), Qt::Key_Return);
                    QTest::keyClicks(login->focusWidget(), password);
                }
                // Both ways end with a click on the enter button, so a failed login brings up a
                // message box for the next step.
                login->enterButton()->click();
            });
        } else if (word == u"enter"_s || word == u"panelEnter"_s) {
            // Both words press the same titled button, whether it sits in the login window or in
            // the password panel.
            steps.push_back(ModalScript::press(kEnter));
        } else if (word == u"panelCancel"_s) {
            steps.push_back(ModalScript::press(kBoxCancel));
        } else if (word == u"exit"_s) {
            steps.push_back(ModalScript::press(kExit));
        } else if (word == u"closeBox"_s) {
            // Closes the window as its title bar would, without pressing any button.
            steps.push_back([](QWidget* w) { w->close(); });
        } else if (word == u"ok"_s) {
            steps.push_back(ModalScript::press(kOk));
        }
    }
    return steps;
}

// How the login windows ended: with no user (null) the program is to end and the window goes;
// otherwise that user is logged in.
void checkLoginEnded(World& w, const QString& user) {
    // A null name stands for the program ending; an empty name would instead mean a login with no
    // user name.
    if (user.isNull()) {
        QVERIFY(w.window->exitRequested());
        // The window may hide only after queued events run, so its visibility is polled.
        QTRY_VERIFY(!w.window->isVisible());
        return;
    }
    QVERIFY(!w.window->exitRequested());
    QCOMPARE(w.window->session().userName, user);
}

} // namespace

class TstMainWindowCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void startNumberIsStored_data();
    void startNumberIsStored();
    void rebuildPutsBackMissingBaseRows_data();
    void rebuildPutsBackMissingBaseRows();
    void deleteAllAsksThenEndsTheProgram_data();
    void deleteAllAsksThenEndsTheProgram();
    void releaseAllTables_data();
    void releaseAllTables();
    void reconnectOpensTheStoreAgain();
    void cashCommandsShowTheirWindows();
    void announcerComesFromTheSlipWindow();
    void deletionLogOpensModallyAndAsksDates();
    void slipReportStaysAndAsksDatesEachTime();
    void simulatedCallOpensSlipForCustomer();
    void salesReportsOpenTheirWindows();
    void schemaUpgradeCommand();
    void stockControlSwitch_data();
    void stockControlSwitch();
    void newDateCommand_data();
    void newDateCommand();
    void databaseSizeCheckAfterLogin_data();
    void databaseSizeCheckAfterLogin();
    void noUsersMeansAllRightsAndNoName();
    void rightsGovernCommands_data();
    void rightsGovernCommands();
    void userPicker_data();
    void userPicker();
    void nameAndPasswordWindow_data();
    void nameAndPasswordWindow();
    void nameAndPasswordWithoutUsers_data();
    void nameAndPasswordWithoutUsers();
    void changeUserReappliesRights();
    void settingsDialogReloadsTheSettings();
    void exitSequenceOffersTheBackup_data();
    void exitSequenceOffersTheBackup();
    void shrinkAsksThenShrinks_data();
    void shrinkAsksThenShrinks();
    void taxWindowOpensFromTheMenu();
    void archiveViewingKeepsTheUserAndRefusesShrinking();
};

// As in the window tests, the main window may be hidden while the run goes on.
void TstMainWindowCommands::initTestCase() {
    installFontSubstitutions();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setQuitOnLastWindowClosed(false);
}

void TstMainWindowCommands::startNumberIsStored_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("counter");  // RFishNos afterwards
    QTest::addColumn<QString>("localNo");  // fish/localno afterwards; null: not written
    QTest::addColumn<bool>("refused");
    // Typed text becomes one less than the typed number, with any letters kept as a prefix. 250
    // stores 249 and A250 stores A249. 2A50 gathers its digits into 250 and stores A249, and
    // Persian digits count as digits. With local numbering the counter row stays 0 and 249 goes to
    // fish/localno. Text with no number above zero is refused with one message and changes
    // nothing.
    QTest::newRow("250") << u"250"_s << false << u"249"_s << QString() << false;
    QTest::newRow("prefix") << u"A250"_s << false << u"A249"_s << QString() << false;
    QTest::newRow("digits around a letter") << u"2A50"_s << false << u"A249"_s << QString() << false;
    QTest::newRow("persian digits") << u"۲۵۰"_s << false << u"249"_s << QString() << false;
    QTest::newRow("local numbering") << u"250"_s << true << u"0"_s << u"249"_s << false;
    QTest::newRow("no digits") << u"abc"_s << false << u"0"_s << QString() << true;
    QTest::newRow("zero") << u"0"_s << false << u"0"_s << QString() << true;
    // A quote in the prefix is kept as typed in the stored counter.
    QTest::newRow("a quote stays a quote") << u"A'1"_s << false << u"A'0"_s << QString() << false;
}

void TstMainWindowCommands::startNumberIsStored() {
    QFETCH(QString, typed);
    QFETCH(bool, local);
    QFETCH(QString, counter);
    QFETCH(QString, localNo);
    QFETCH(bool, refused);
    WORLD(w, 1);
    // Written before start, so the local-numbering command starts checked.
    if (local)
        IniFile(w.iniPath()).writeBool(u"fish"_s, u"bollocal"_s, true);
    START(w);
    QCOMPARE(w.window->command(u"MnuLocalNo"_s)->isChecked(), local);
    std::vector<ModalScript::Step> steps = {ModalScript::typeAndPress(typed, kBoxOk)};
    // A refusal brings up one message box to confirm after the input box.
    if (refused)
        steps.push_back(ModalScript::press(kOk));
    ModalScript script(steps);
    w.window->command(u"N3"_s)->trigger();
    CHECK_SCRIPT(script);
    // The input box itself is not among the recorded texts, so an accepted number leaves the list
    // empty.
    QCOMPARE(script.shown.size(), refused ? 1 : 0);
    QCOMPARE(w.counter(), counter);
    IniFile after(w.iniPath());
    // A key that was never written reads back as a null string, which matches the rows without
    // local numbering.
    QCOMPARE(after.readString(u"fish"_s, u"localno"_s), localNo);
}

void TstMainWindowCommands::rebuildPutsBackMissingBaseRows_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("removal");
    QTest::newRow("slip counter") << u"RFishNos"_s << u"DELETE FROM RFishNos"_s;
    QTest::newRow("cash box") << u"RSandoogh"_s << u"DELETE FROM RSandoogh"_s;
    QTest::newRow("charge items") << u"RSefaresh"_s << u"DELETE FROM RSefaresh"_s;
    // Only one charge item row is removed here, to show that rebuilding adds back a single missing
    // row among rows that still exist.
    QTest::newRow("one charge item") << u"RSefaresh"_s << u"DELETE FROM RSefaresh WHERE Esm = 'سرویس'"_s;
}

void TstMainWindowCommands::rebuildPutsBackMissingBaseRows() {
    QFETCH(QString, table);
    QFETCH(QString, removal);
    WORLD(w, 1);
    START(w);
    // The counts right after installing are the full set of base rows.
    const int base = w.count(table);
    QVERIFY(base > 0);
    w.main().exec(removal);
    QVERIFY(w.count(table) < base);
    // A script with no steps, because rebuilding must open no window.
    ModalScript script;
    w.window->command(u"MnuRebuild"_s)->trigger();
    CHECK_SCRIPT(script);
    QCOMPARE(w.count(table), base);
    // A second run finds nothing missing.
    w.window->command(u"MnuRebuild"_s)->trigger();
    QCOMPARE(w.count(table), base);
    // After rebuilding, the cash-box dataset's row count matches the table's.
    QCOMPARE(w.dm->QSandoogh().rowCount(), w.count(u"RSandoogh"_s));
}

void TstMainWindowCommands::deleteAllAsksThenEndsTheProgram_data() {
    QTest::addColumn<QStringList>("answers"); // button titles, or "code:TEXT"
    QTest::addColumn<bool>("deleted");
    // Seven answers: yes, the stored code, two more yes answers, an acknowledgement, then two
    // final yes answers. The last-question row answers No at the final step and deletes nothing.
    const QStringList confirmed = {kYes, u"code:"_s + kDeleteAllCode, kYes, kYes, kOk, kYes, kYes};
    QTest::newRow("every question answered yes") << confirmed << true;
    QTest::newRow("first question no") << QStringList{kNo} << false;
    QTest::newRow("code cancelled") << QStringList{kYes, kBoxCancel} << false;
    // A wrong code brings up one message to acknowledge and stops the sequence.
    QTest::newRow("wrong code") << QStringList{kYes, u"code:1234"_s, kOk} << false;
    QTest::newRow("last question no") << QStringList{kYes, u"code:"_s + kDeleteAllCode, kYes, kYes, kOk, kYes, kNo}
                                      << false;
}

void TstMainWindowCommands::deleteAllAsksThenEndsTheProgram() {
    QFETCH(QStringList, answers);
    QFETCH(bool, deleted);
    WORLD(w, 1);
    START(w);
    // The window is shown so that the ending can be seen as it hides.
    w.window->showMainWindow();
    // A second cash box and a table are added so that deleting can be seen. After deletion the
    // table count is 0 and the cash-box count is 1, because the base row is put back.
    w.main().exec(u"INSERT INTO RSandoogh (Sname, SMoojodi) VALUES (:n, 0)"_s, {{u":n"_s, u"دوم"_s}});
    w.main().exec(u"INSERT INTO RTables (tblName) VALUES (:n)"_s, {{u":n"_s, u"میز ۱"_s}});
    // The code the command asks for is stored in the settings before the command runs.
    storeDeleteAllCode(*w.ini, kDeleteAllCode);
    std::vector<ModalScript::Step> steps;
    // Entries starting with code: type the text after the five-character prefix and confirm the
    // input box.
    for (const QString& a : answers)
        steps.push_back(a.startsWith(u"code:"_s) ? ModalScript::typeAndPress(a.mid(5), kBoxOk) : ModalScript::press(a));
    if (deleted) // the closing messages: one on the embedded store, two on the server
        for (int i = 0; i < (w.main().kind() == StoreKind::Embedded ? 1 : 2); ++i)
            steps.push_back(ModalScript::press(kOk));
    ModalScript script(steps);
    w.window->command(u"N12"_s)->trigger();
    CHECK_SCRIPT(script);
    QCOMPARE(w.count(u"RTables"_s), deleted ? 0 : 1);
    QCOMPARE(w.count(u"RSandoogh"_s), deleted ? 1 : 2); // the base rows are put back
    // Only a finished deletion asks the program to end.
    QCOMPARE(w.window->exitRequested(), deleted);
    if (deleted)
        QTRY_VERIFY(!w.window->isVisible());
    else
        QVERIFY(w.window->isVisible());
}

void TstMainWindowCommands::releaseAllTables_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("state");
    // Yes releases both tables, marking them close; No leaves both of them open.
    QTest::newRow("yes") << kYes << u"close"_s;
    QTest::newRow("no") << kNo << u"open"_s;
}

void TstMainWindowCommands::releaseAllTables() {
    QFETCH(QString, answer);
    QFETCH(QString, state);
    WORLD(w, 1);
    START(w);
    for (const QString& name : {u"۱"_s, u"۲"_s})
        w.main().exec(u"INSERT INTO RTables (tblName, tblDesc) VALUES (:n, 'open')"_s, {{u":n"_s, name}});
    // Both tables were marked open before the command runs.
    ModalScript script({ModalScript::press(answer)});
    w.window->command(u"N46"_s)->trigger();
    CHECK_SCRIPT(script);
    QCOMPARE(script.shown, QStringList{u"تمامي ميزها آزاد خواهند شد، آيا ادامه مي دهيد؟"_s});
    // Both tables must be in the expected state, with none left in the other one.
    QCOMPARE(w.main().scalar(u"SELECT COUNT(*) FROM RTables WHERE tblDesc = :s"_s, {{u":s"_s, state}}).toInt(), 2);
}

void TstMainWindowCommands::cashCommandsShowTheirWindows() {
    // Runs at security level 3; both cash commands are triggered in turn.
    WORLD(w, 3);
    START(w);
    w.window->command(u"MnuLstsan"_s)->trigger();
    w.window->command(u"N37"_s)->trigger();
    const QList<QWidget*> lists = w.window->findChildren<QWidget*>(u"frmlstsan"_s);
    // Both commands share one cash-box list window rather than opening two.
    QCOMPARE(lists.size(), 1);
    QVERIFY(lists.front()->isVisible());
    // Opening a box asks for the first slip number of its day next.
    {
        ModalScript opening({ModalScript::press(kOk), ModalScript::typeAndPress(u"250"_s, kBoxOk)});
        auto* open = lists.front()->findChild<TPanelButton*>(u"openBox"_s);
        QVERIFY(open && open->isVisible());
        // Opening a box confirms with a message and then asks for the start number, so typing 250
        // leaves the counter at 249, as in startNumberIsStored.
        open->click();
        CHECK_SCRIPT(opening);
        QCOMPARE(opening.shown, QStringList{u"صندوق مورد نظر باز شد"_s});
        QCOMPARE(w.counter(), u"249"_s);
    }
    // The movement report asks for its dates as it comes up.
    ModalScript dates({ModalScript::press(u"بازگشت"_s)});
    // The report's date window is left by its back-titled button, and the report still shows.
    w.window->command(u"MnuRepSan"_s)->trigger();
    CHECK_SCRIPT(dates);
    auto* report = w.window->findChild<QWidget*>(u"frmsantrans"_s);
    QVERIFY(report && report->isVisible());
}

void TstMainWindowCommands::announcerComesFromTheSlipWindow() {
    WORLD(w, 1);
    START(w);
    // The slip window is a child of the main window and is found by its object name.
    w.window->command(u"MnuFish"_s)->trigger();
    auto* slip = w.window->findChild<QWidget*>(u"Tfrmfish"_s);
    QVERIFY(slip && slip->isVisible());
    // Ctrl+F1 brings the one announcer window up, every time.
    for (int shown = 0; shown < 2; ++shown) {
        // The shortcut reaches the slip window only once it is active, so the wait comes before
        // each key press.
        slip->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(slip));
        QTest::keyClick(slip, Qt::Key_F1, Qt::ControlModifier);
        // After each press there is still exactly one announcer, so a second press reuses the
        // window.
        const QList<QWidget*> announcers = w.window->findChildren<QWidget*>(u"frmSpeech"_s);
        QCOMPARE(announcers.size(), 1);
        QVERIFY(announcers.front()->isVisible());
    }
    // Closing the slip window closes the announcer.
    slip->close();
    // The announcer is still found after the slip window closes, so closing hides it without
    // deleting it.
    QVERIFY(!w.window->findChild<QWidget*>(u"frmSpeech"_s)->isVisible());
}

void TstMainWindowCommands::deletionLogOpensModallyAndAsksDates() {
    WORLD(w, 1);
    START(w);
    // One log line is inserted with a date earlier than the working date.
    w.main().exec(u"INSERT INTO RLogs (tarikh, saat, nov, sharh, Karbar) VALUES ('1402/05/01', '10:00:00', 'x', 'y', 'z')"_s);
    // The log window comes up modally and asks for its dates over itself; all dates list the line.
    bool asked = false;
    // -1 marks that the log window never came up, as distinct from an empty listing of 0.
    int listed = -1;
    whenModal([](QWidget* m) { return m->windowTitle() == u"دريافت تاريخ"_s; },
              [&](QWidget* dates) {
                  asked = true;
                  // Unchecking the date window's first checkbox gives a listing that still
                  // includes the line with its earlier date.
                  dates->findChild<QCheckBox*>()->setChecked(false);
                  buttonTitled(dates, u"تایید"_s)->click();
                  // The handler for the log window is registered from within the date window's
                  // handler, so it is already waiting when the log window opens.
                  whenModal([](QWidget* m) { return m->objectName() == u"FrmLogs"_s; },
                            [&](QWidget* log) {
                                listed = w.dm->QLogDels().rowCount();
                                log->close();
                            });
              });
    w.window->command(u"MnuDels"_s)->trigger();
    QVERIFY(asked);
    QCOMPARE(listed, 1);
    QVERIFY(!w.window->findChild<QWidget*>(u"FrmLogs"_s)); // made per use
}

void TstMainWindowCommands::slipReportStaysAndAsksDatesEachTime() {
    WORLD(w, 1);
    START(w);
    // One slip dated before the working date.
    w.main().exec(u"INSERT INTO RFaktors (Tarikh, Saat, FNum, Ghymatkoly) VALUES ('1402/05/01', '10:00:00', '1', 0)"_s);
    // The menu command and the panel button both bring the one report window up and ask for
    // the dates at once; all dates list the slip.
    for (int shown = 0; shown < 2; ++shown) {
        // A fresh script each pass, since each opening asks for the dates again.
        ModalScript dates({ModalScript::act([](QWidget* d) { d->findChild<QCheckBox*>()->setChecked(false); }),
                           ModalScript::press(u"تایید"_s)});
        if (shown == 0)
            w.window->command(u"MnuRepFish"_s)->trigger();
        else
            w.window->leftPanel()->buttonsFor(u"MnuRepFish"_s).front()->click();
        CHECK_SCRIPT(dates);
        const QList<QWidget*> reports = w.window->findChildren<QWidget*>(u"RFrmRepfish"_s);
        QCOMPARE(reports.size(), 1);
        QVERIFY(reports.front()->isVisible());
        // The report window keeps the stay-on-top flag.
        QVERIFY(reports.front()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(w.dm->QFaktors().rowCount(), 1);
        // The dataset is closed after each pass, so the second pass's row count proves the report
        // opened it again.
        w.dm->QFaktors().close();
    }
}

// Caller ID switched on with the simulator: a call shows the customer, and "صدور فیش" opens a new
// slip with that customer filled in.
void TstMainWindowCommands::simulatedCallOpensSlipForCustomer() {
    WORLD(w, 1);
    // The simulator library, named by a build-time macro, is copied into the folder beside the
    // location file, and caller ID is turned on before start.
    QVERIFY(QFile::copy(QStringLiteral(CALLER_SIMULATOR), w.dir.filePath(u"callerid_simulator.so"_s)));
    TPrefMng(w.dir.path()).saveUseCallerId(true);
    START(w);
    // The monitor's command is there (and enabled) only while caller ID is active.
    QVERIFY(w.window->command(u"mnuCallerAdmin"_s)->isVisible());
    QVERIFY(w.enabled(u"mnuCallerAdmin"_s));
    QVERIFY(!w.window->leftPanel()->findChild<QWidget*>(u"imgCaller"_s)->isHidden());
    QVERIFY(!w.window->leftPanel()->findChild<QWidget*>(u"imgCaller2"_s)->isHidden());
    // RETURNING hands back the new customer's id in the same statement.
    const int cid = w.main()
                        .scalar(u"INSERT INTO RCust (Cname, Cphone, CAddr, userCode) "
                                "VALUES ('ساناز', '09351112233', 'خیابان یکم', '') RETURNING CID"_s)
                        .toInt();
    // The customer dataset is reopened so that the new row is visible to the lookup.
    w.dm->QCust().reopen();
    auto* monitor = w.window->findChild<TfrmCallerIdMng*>();
    QVERIFY(monitor);
    // One line is posted to the simulator's spool in the folder, and checkDevice is then called
    // three times directly.
    SimulatorSpool::post(w.dir.path(), {u"number 1 09351112233"_s});
    for (int poll = 0; poll < 3; ++poll)
        monitor->checkDevice();
    auto* call = monitor->findChild<QWidget*>(u"frmCallerId1"_s);
    QVERIFY(call->isVisible());
    // The name box shows the customer's name followed by the code in brackets.
    QCOMPARE(call->findChild<QLineEdit*>(u"edtCustName"_s)->text(), u"ساناز   [کد: %1]"_s.arg(cid));

    // A script with no steps records any window that comes up during the click as a problem.
    ModalScript unexpected;
    call->findChild<QPushButton*>(u"btnIssueSlip"_s)->click();
    QVERIFY2(unexpected.problems.isEmpty(), qPrintable(unexpected.problems.join(u'\n')));
    auto* slip = w.window->findChild<QWidget*>(u"Tfrmfish"_s);
    QVERIFY(slip && slip->isVisible());
    QVERIFY(slip->findChild<QWidget*>(u"customerRow"_s)->isVisible());
    QCOMPARE(slip->findChild<QLineEdit*>(u"customerCodeBox"_s)->text(), QString::number(cid));
    QCOMPARE(slip->findChild<QLineEdit*>(u"customerNameBox"_s)->text(), u"ساناز"_s);
    // Issuing the slip closes the call window.
    QVERIFY(!call->isVisible());
    // The slip window's caller-ID button brings the monitor up.
    auto* callerButton = slip->findChild<QToolButton*>(u"btnCallerId"_s);
    QVERIFY(callerButton->isVisible());
    callerButton->click();
    QVERIFY(monitor->isVisible());
}

void TstMainWindowCommands::salesReportsOpenTheirWindows() {
    WORLD(w, 1);
    START(w);
    // Item sales: made once, asks for its dates as it comes up, from the menu and the panel.
    for (int time = 0; time < 2; ++time) {
        // The menu command and the panel button both bring up the same window, and each asks for
        // dates, which are left by the back button.
        ModalScript dates({ModalScript::press(u"بازگشت"_s)});
        if (time == 0)
            w.window->command(u"MnuRepRizFish"_s)->trigger();
        else
            w.window->leftPanel()->buttonsFor(u"MnuRepRizFish"_s).front()->click();
        CHECK_SCRIPT(dates);
    }
    const QList<QWidget*> itemSales = w.window->findChildren<QWidget*>(u"frmtranskala"_s);
    // There is one item sales window after both openings.
    QCOMPARE(itemSales.size(), 1);
    QVERIFY(itemSales.front()->isVisible());
    QCOMPARE(itemSales.front()->windowTitle(), u"گزارش فروش روزانه"_s);
    QCOMPARE(w.window->command(u"MnuRepRizFish"_s)->shortcut(), QKeySequence(u"Ctrl+E"_s));

    // The periodic reports: made per use, shown modally with the first report built.
    QString heading;
    // The periodic report window is handled as a modal: its heading is read and then it is closed.
    whenModal([](QWidget* m) { return m->objectName() == u"RFrmReps"_s; },
              [&](QWidget* reports) {
                  heading = reports->findChild<QLabel*>(u"heading"_s)->text();
                  reports->close();
              });
    w.window->command(u"MnuRep"_s)->trigger();
    QCOMPARE(heading, u"فروش ماهانه"_s);
    // The window is destroyed after closing, so no child of that name remains.
    QVERIFY(!w.window->findChild<QWidget*>(u"RFrmReps"_s));
}

void TstMainWindowCommands::reconnectOpensTheStoreAgain() {
    WORLD(w, 1);
    START(w);
    // The store's address before reconnecting, kept to prove that a new store replaces it.
    const Store* before = &w.main();
    ModalScript script({ModalScript::press(kOk)});
    w.window->command(u"N17"_s)->trigger();
    CHECK_SCRIPT(script);
    QCOMPARE(script.shown, QStringList{kOperationEnded});
    // The data module now holds a new store, the same one the World's stores hold, and the counter
    // row and datasets are usable through it.
    QVERIFY(&w.main() != before);
    QCOMPARE(w.stores.conn.get(), &w.main());
    QCOMPARE(w.counter(), u"0"_s);
    QVERIFY(w.dm->QSandoogh().isOpen());
}

void TstMainWindowCommands::schemaUpgradeCommand() {
    WORLD(w, 1);
    START(w);
    w.main().exec(u"DELETE FROM RSandoogh"_s); // the upgrade puts missing base rows back
    ModalScript script({ModalScript::press(kOk)});
    w.window->command(u"N15"_s)->trigger();
    CHECK_SCRIPT(script);
    QCOMPARE(script.shown, QStringList{kUpgradeDone});
    // Upgrading leaves one cash-box row, the base row.
    QCOMPARE(w.count(u"RSandoogh"_s), 1);
}

void TstMainWindowCommands::stockControlSwitch_data() {
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("on");
    // All three questions must be answered Yes to turn stock control on. No to the first question
    // ends the sequence at once, and No to the last still leaves it off.
    QTest::newRow("all confirmed") << QStringList{kYes, kYes, kYes} << true;
    QTest::newRow("first question no") << QStringList{kNo} << false;
    QTest::newRow("last question no") << QStringList{kYes, kYes, kNo} << false;
}

void TstMainWindowCommands::stockControlSwitch() {
    QFETCH(QStringList, answers);
    QFETCH(bool, on);
    WORLD(w, 1);
    START(w);
    QVERIFY(!w.window->autoStockControl());
    std::vector<ModalScript::Step> steps;
    for (const QString& a : answers)
        steps.push_back(ModalScript::press(a));
    ModalScript script(steps);
    w.window->command(u"mnuAutoReduction"_s)->trigger();
    CHECK_SCRIPT(script);
    QCOMPARE(w.window->autoStockControl(), on);
    // The menu check mark follows the switch.
    QCOMPARE(w.window->command(u"mnuAutoReduction"_s)->isChecked(), on);
}

void TstMainWindowCommands::newDateCommand_data() {
    QTest::addColumn<QString>("datePassword");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<QString>("workingDate");
    QTest::newRow("no password") << QString() << QString() << u"1403/02/10"_s;
    QTest::newRow("right password") << u"1234"_s << u"1234"_s << u"1403/02/10"_s;
    QTest::newRow("wrong password") << u"1234"_s << u"9999"_s << u"1403/01/01"_s;
}

void TstMainWindowCommands::newDateCommand() {
    QFETCH(QString, datePassword);
    QFETCH(QString, typedPassword);
    QFETCH(QString, workingDate);
    WORLD(w, 1);
    if (!datePassword.isEmpty()) {
        IniFile settings(w.iniPath());
        // The date password is stored before start.
        storeProtectedPassword(settings, ProtectedPassword::Date, datePassword);
    }
    START(w);
    w.window->showMainWindow();
    // The new date is typed as day, month and year digits, followed by the password when one is
    // set; a wrong password brings up one message to acknowledge.
    std::vector<ModalScript::Step> steps = {ModalScript::typeAndPress(u"10021403"_s, kBoxOk)};
    if (!datePassword.isEmpty())
        steps.push_back(ModalScript::typeAndPress(typedPassword, kBoxOk));
    // The refused row is the one whose expected date is still the clock's day.
    const bool refused = workingDate == u"1403/01/01"_s;
    if (refused)
        steps.push_back(ModalScript::press(kOk));
    ModalScript script(steps);
    w.window->command(u"MnuT1"_s)->trigger();
    CHECK_SCRIPT(script);
    QCOMPARE(script.shown, refused ? QStringList{kWrongDatePassword} : QStringList());
    QCOMPARE(w.tools->Contoir(), workingDate);
    // The title carries the resulting date and, with no user logged in, nothing after the
    // separator.
    QCOMPARE(w.window->windowTitle(), u"صدور فیش رستوران تابلورا - %1    -    "_s.arg(workingDate));
    QCOMPARE(w.window->leftPanel()->titleLabel()->text(), workingDate);
}

void TstMainWindowCommands::databaseSizeCheckAfterLogin_data() {
    QTest::addColumn<int>("maxKB");
    QTest::addColumn<bool>("embeddedWarns");
    QTest::newRow("below the maximum") << 1000000 << false;
    QTest::newRow("above the maximum") << 1 << true;
}

void TstMainWindowCommands::databaseSizeCheckAfterLogin() {
    QFETCH(int, maxKB);
    QFETCH(bool, embeddedWarns);
    WORLD(w, 1);
    // The limit is read in kilobytes from configFile.ini in the folder. 1 is below any store file,
    // and 1000000 is above the ones these tests make.
    IniFile(w.dir.filePath(u"configFile.ini"_s)).writeInt(u"gen"_s, u"CMaxDBSize"_s, maxKB);
    START(w);
    // The check is the embedded store's only.
    const bool warns = embeddedWarns && w.main().kind() == StoreKind::Embedded;
    // After the warning the settings dialog opens on its archive tab.
    QString openedOn;
    // When the warning comes, the message is acknowledged, and the settings dialog that follows is
    // inspected and closed.
    ModalScript script(warns ? std::vector<ModalScript::Step>{ModalScript::press(kOk),
                                                              ModalScript::act([&](QWidget* dialog) {
                                                                  auto* tabs = dialog->findChild<QTabWidget*>(u"pageControl"_s);
                                                                  QVERIFY(tabs);
                                                                  openedOn = tabs->currentWidget()->objectName();
                                                                  dialog->close();
                                                              })}
                             : std::vector<ModalScript::Step>{});
    w.window->showMainWindow();
    CHECK_SCRIPT(script);
    QCOMPARE(script.shown, warns ? QStringList{kTooLarge} : QStringList());
    QCOMPARE(openedOn, warns ? u"tabArchive"_s : QString());
    // Showing the main window starts a single-shot version check after 400000 ms, which is 400
    // seconds, whether or not the warning came.
    QVERIFY(w.window->versionCheckTimer().isActive());
    QCOMPARE(w.window->versionCheckTimer().interval(), 400000);
    QVERIFY(w.window->versionCheckTimer().isSingleShot());
}

void TstMainWindowCommands::noUsersMeansAllRightsAndNoName() {
    WORLD(w, 1);
    START(w);
    // With no users, no login window must come up.
    ModalScript script;
    w.window->showMainWindow();
    CHECK_SCRIPT(script);
    QVERIFY(!w.window->exitRequested());
    QCOMPARE(w.window->session().userName, QString());
    // The session holds every right, and the table menu is visible.
    QCOMPARE(w.window->session().rights, RightSet::all());
    QCOMPARE(w.window->windowTitle(), u"صدور فیش رستوران تابلورا - 1403/01/01    -    "_s);
    QVERIFY(w.window->command(u"mnuTblMng"_s)->isVisible());
    QVERIFY(w.enabled(u"MnuT1"_s));
}

void TstMainWindowCommands::rightsGovernCommands_data() {
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<QStringList>("enabledGoverned");
    QTest::addColumn<bool>("tableMenu");
    // No rights enables no governed command. The table-management right enables none of them but
    // shows the table menu. Each of the two settings rights enables the settings command, the
    // backup right also enables shrinking, and the slip-report right enables both slip reports.
    QTest::newRow("no rights") << QStringList() << QStringList() << false;
    QTest::newRow("date right") << QStringList{u"tarikh"_s} << QStringList{u"MnuT1"_s, u"MnuT2"_s} << false;
    QTest::newRow("table management") << QStringList{u"tblMng"_s} << QStringList() << true;
    QTest::newRow("production") << QStringList{u"production"_s} << QStringList() << false;
    // The every-right row lists each right column in the order of the rights.
    QStringList every;
    for (int i = 0; i < kRightCount; ++i)
        every << QLatin1String(rightColumn(Right(i)));
    QTest::newRow("every right") << every
                                 << QStringList{u"MnuT1"_s, u"MnuT2"_s, u"MnuSefaresh"_s, u"MnuFish"_s, u"MnuLstsan"_s,
                                                u"N37"_s, u"MnuRepSan"_s, u"MnuCusts"_s, u"MnuDels"_s, u"MnuRepFish"_s,
                                                u"MnuRepRizFish"_s, u"MnuRep"_s, u"MnuSv"_s, u"MnuLd"_s, u"mnuShrink"_s, u"MnuPref"_s}
                                 << true;
    QTest::newRow("backup") << QStringList{u"Sve"_s} << QStringList{u"MnuSv"_s, u"mnuShrink"_s} << false;
    QTest::newRow("restore") << QStringList{u"lod"_s} << QStringList{u"MnuLd"_s} << false;
    QTest::newRow("menu items") << QStringList{u"mnu"_s} << QStringList{u"MnuSefaresh"_s} << false;
    QTest::newRow("issuing slips") << QStringList{u"newfish"_s} << QStringList{u"MnuFish"_s} << false;
    QTest::newRow("cash boxes") << QStringList{u"san"_s} << QStringList{u"MnuLstsan"_s, u"N37"_s} << false;
    QTest::newRow("cash report") << QStringList{u"repsan"_s} << QStringList{u"MnuRepSan"_s} << false;
    QTest::newRow("customers") << QStringList{u"mooshtarak"_s} << QStringList{u"MnuCusts"_s} << false;
    QTest::newRow("deletion log") << QStringList{u"Dels"_s} << QStringList{u"MnuDels"_s} << false;
    QTest::newRow("slip reports") << QStringList{u"repfish"_s} << QStringList{u"MnuRepFish"_s, u"MnuRepRizFish"_s}
                                  << false;
    QTest::newRow("reports and charts") << QStringList{u"reports"_s} << QStringList{u"MnuRep"_s} << false;
    QTest::newRow("program settings") << QStringList{u"tanzimat"_s} << QStringList{u"MnuPref"_s} << false;
    QTest::newRow("users settings") << QStringList{u"tanzimatK"_s} << QStringList{u"MnuPref"_s} << false;
}

void TstMainWindowCommands::rightsGovernCommands() {
    QFETCH(QStringList, rights);
    QFETCH(QStringList, enabledGoverned);
    QFETCH(bool, tableMenu);
    WORLD(w, 1);
    // The user has no password, so clicking the name in the picker logs in.
    w.addUser(u"کاربر"_s, QString(), rights);
    START(w);
    ModalScript script(loginSteps({u"click:کاربر"_s}));
    w.window->showMainWindow();
    CHECK_SCRIPT(script);
    QCOMPARE(w.window->session().userName, u"کاربر"_s);
    // The session's rights equal exactly the listed columns that map to rights.
    QCOMPARE(w.window->session().rights, rightsOf(rights));
    for (const QString& c : kGoverned)
        QVERIFY2(w.enabled(c) == enabledGoverned.contains(c), qPrintable(c));
    for (const QString& c : kAlwaysOn)
        QVERIFY2(w.enabled(c), qPrintable(c));
    for (const QString& c : kLaterWindows)
        QVERIFY2(!w.enabled(c), qPrintable(c));
    QCOMPARE(w.window->command(u"mnuTblMng"_s)->isVisible(), tableMenu);
    // Without the companion database the production menu is not shown to anyone.
    QVERIFY(!w.window->command(u"mnuProduction"_s)->isVisible());
    // The panel buttons follow their commands; the closing ones are always there.
    for (const LeftPanel::ButtonEntry& entry : LeftPanel::buttonEntries())
        for (TPanelButton* b : w.window->leftPanel()->buttonsFor(entry.command))
            QCOMPARE(b->isEnabled(), entry.command.isEmpty() || w.enabled(entry.command));
}

void TstMainWindowCommands::userPicker_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("user"); // null: the program is to end
    QTest::addColumn<QStringList>("messages");
    // Listed in this order: مریم (password "Secret1"), رضا (password "1234"), علی (none).
    QTest::newRow("last user listed is selected") << QStringList{u"enter"_s} << u"علی"_s << QStringList();
    QTest::newRow("name without password") << QStringList{u"click:علی"_s} << u"علی"_s << QStringList();
    QTest::newRow("password typed in capitals")
        << QStringList{u"click:مریم"_s, u"type:SECRET1"_s, u"panelEnter"_s} << u"مریم"_s << QStringList();
    QTest::newRow("wrong password, then the right one")
        << QStringList{u"click:مریم"_s, u"type:wrong"_s, u"panelEnter"_s, u"ok"_s, u"type:secret1"_s, u"panelEnter"_s}
        << u"مریم"_s << QStringList{kWrongPickerPassword};
    QTest::newRow("persian digits")
        << QStringList{u"click:رضا"_s, u"type:۱۲۳۴"_s, u"panelEnter"_s} << u"رضا"_s << QStringList();
    // Cancelling, or clicking the selected name again, returns to the list, where another user is
    // picked.
    QTest::newRow("cancel returns to the list")
        << QStringList{u"click:مریم"_s, u"panelCancel"_s, u"click:علی"_s} << u"علی"_s << QStringList();
    QTest::newRow("the name leads back to the list")
        << QStringList{u"click:مریم"_s, u"click:مریم"_s, u"click:علی"_s} << u"علی"_s << QStringList();
    QTest::newRow("hover selects") << QStringList{u"hover:رضا"_s, u"enter"_s, u"type:1234"_s, u"panelEnter"_s}
                                   << u"رضا"_s << QStringList();
    // Closing the picker by its title bar logs in the selected user, which is the last one listed
    // when none was clicked.
    QTest::newRow("close box logs the selected user in") << QStringList{u"closeBox"_s} << u"علی"_s << QStringList();
    QTest::newRow("exit button ends the program") << QStringList{u"exit"_s} << QString() << QStringList();
}

void TstMainWindowCommands::userPicker() {
    QFETCH(QStringList, steps);
    QFETCH(QString, user);
    QFETCH(QStringList, messages);
    WORLD(w, 1);
    w.addUser(u"مریم"_s, u"secret1"_s, {u"tarikh"_s});
    w.addUser(u"رضا"_s, u"1234"_s, {u"tblMng"_s});
    // Three users with different rights: only the first may change the date, and only the second
    // sees the table menu.
    w.addUser(u"علی"_s, QString(), {});
    START(w);
    ModalScript script(loginSteps(steps));
    w.window->showMainWindow();
    CHECK_SCRIPT(script);
    QCOMPARE(script.shown, messages);
    checkLoginEnded(w, user);
    // The checks in checkLoginEnded return only from the helper, so a failure there is tested for
    // before going on.
    if (user.isNull() || QTest::currentTestFailed())
        return;
    QCOMPARE(w.window->windowTitle(), u"صدور فیش رستوران تابلورا - 1403/01/01    -    "_s + user);
    QCOMPARE(w.window->leftPanel()->titleLabel()->text(), u"1403/01/01 - "_s + user);
    QCOMPARE(w.enabled(u"MnuT1"_s), user == u"مریم"_s);
    QCOMPARE(w.window->command(u"mnuTblMng"_s)->isVisible(), user == u"رضا"_s);
}

void TstMainWindowCommands::nameAndPasswordWindow_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("user"); // null: the program is to end
    QTest::addColumn<int>("failures");
    // Passwords are compared exactly, Persian digits are not read as Latin ones, and every failure
    // brings up one message to acknowledge; the third failure ends the program.
    QTest::newRow("right at once") << QStringList{u"login:مریم|Secret1"_s} << u"مریم"_s << 0;
    QTest::newRow("compared exactly")
        << QStringList{u"login:مریم|secret1"_s, u"ok"_s, u"login:مریم|Secret1"_s} << u"مریم"_s << 1;
    QTest::newRow("persian digits are not converted")
        << QStringList{u"login:رضا|۱۲۳۴"_s, u"ok"_s, u"login:رضا|1234"_s} << u"رضا"_s << 1;
    QTest::newRow("two failures, then in")
        << QStringList{u"login:x|y"_s, u"ok"_s, u"login:مریم|x"_s, u"ok"_s, u"login:مریم|Secret1"_s} << u"مریم"_s << 2;
    // Names holding quotes are taken as plain text, so each one is a failure, three in all, and
    // the program ends.
    QTest::newRow("crafted name")
        << QStringList{u"login:\" or \"\"=\"|\" or \"\"=\""_s, u"ok"_s, u"login:مریم' --|x"_s, u"ok"_s,
                       u"login:x\" OR 1=1 --|"_s, u"ok"_s}
        << QString() << 3;
    QTest::newRow("three failures end the program")
        << QStringList{u"login:مریم|1"_s, u"ok"_s, u"login:مریم|2"_s, u"ok"_s, u"login:مریم|3"_s, u"ok"_s}
        << QString() << 3;
    QTest::newRow("exit button") << QStringList{u"exit"_s} << QString() << 0;
    // Typed with keys, Shift+Enter must move back to the name box for the name to come out whole.
    QTest::newRow("typed, shift+enter goes back") << QStringList{u"keys:ali|pw12"_s} << u"ali"_s << 0;
}

void TstMainWindowCommands::nameAndPasswordWindow() {
    QFETCH(QStringList, steps);
    QFETCH(QString, user);
    QFETCH(int, failures);
    // Level 2, where the name-and-password window comes up instead of the picker.
    WORLD(w, 2);
    w.addUser(u"مریم"_s, u"Secret1"_s, {u"tarikh"_s});
    w.addUser(u"رضا"_s, u"1234"_s, {});
    w.addUser(u"ali"_s, u"pw12"_s, {});
    START(w);
    ModalScript script(loginSteps(steps));
    w.window->showMainWindow();
    CHECK_SCRIPT(script);
    // One wrong-login message per failure.
    QCOMPARE(script.shown, QStringList(failures, kWrongLogin));
    checkLoginEnded(w, user);
    if (user.isNull() || QTest::currentTestFailed())
        return;
    QCOMPARE(w.enabled(u"MnuT1"_s), user == u"مریم"_s);
}

void TstMainWindowCommands::nameAndPasswordWithoutUsers_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("refusals");
    // With no users defined, empty boxes enter with every right, while a typed name is first
    // refused once with a hint.
    QTest::newRow("empty boxes") << QStringList{u"login:|"_s} << 0;
    QTest::newRow("a typed name is refused first") << QStringList{u"login:مدیر|"_s, u"ok"_s, u"login:|"_s} << 1;
}

void TstMainWindowCommands::nameAndPasswordWithoutUsers() {
    QFETCH(QStringList, steps);
    QFETCH(int, refusals);
    // Level 3, with no users added.
    WORLD(w, 3);
    START(w);
    ModalScript script(loginSteps(steps));
    w.window->showMainWindow();
    CHECK_SCRIPT(script);
    QCOMPARE(script.shown, QStringList(refusals, kNoUsersDefined));
    QVERIFY(!w.window->exitRequested());
    QCOMPARE(w.window->session().userName, QString());
    QCOMPARE(w.window->session().rights, RightSet::all());
}

void TstMainWindowCommands::changeUserReappliesRights() {
    WORLD(w, 1);
    // Two users without passwords: the first holds the date and table rights, and the second holds
    // none.
    w.addUser(u"مدیر"_s, QString(), {u"tarikh"_s, u"tblMng"_s});
    w.addUser(u"صندوقدار"_s, QString(), {});
    START(w);
    {
        ModalScript script(loginSteps({u"click:مدیر"_s}));
        w.window->showMainWindow();
        CHECK_SCRIPT(script);
    }
    QVERIFY(w.enabled(u"MnuT1"_s));
    QVERIFY(w.window->command(u"mnuTblMng"_s)->isVisible());
    {
        ModalScript script(loginSteps({u"click:صندوقدار"_s}));
        // The change-user command brings the picker up again, and the new user's rights replace
        // the old ones.
        w.window->command(u"MnuUser"_s)->trigger();
        CHECK_SCRIPT(script);
    }
    QCOMPARE(w.window->session().userName, u"صندوقدار"_s);
    QVERIFY(!w.enabled(u"MnuT1"_s));
    QVERIFY(!w.window->command(u"mnuTblMng"_s)->isVisible());
    // The title and the panel label now carry the second user's name.
    QVERIFY(w.window->windowTitle().endsWith(u"    -    صندوقدار"_s));
    QCOMPARE(w.window->leftPanel()->titleLabel()->text(), u"1403/01/01 - صندوقدار"_s);
}

void TstMainWindowCommands::settingsDialogReloadsTheSettings() {
    WORLD(w, 1);
    // The user needs the settings right for the settings command to be enabled.
    w.addUser(u"مدیر"_s, QString(), {u"tanzimat"_s});
    w.write(u"fitmdesc_u"_s, u"بدون نمک"_s);
    START(w);
    {
        ModalScript script(loginSteps({u"click:مدیر"_s}));
        w.window->showMainWindow();
        CHECK_SCRIPT(script);
    }
    // The page width starts at 100 mm.
    QCOMPARE(w.window->settings().print.pageWidthMm, 100);
    QString shownWindow;
    {
        // The page width is changed on the print tab; closing the dialog stores it.
        ModalScript script({ModalScript::act([&](QWidget* dialog) {
            // The dialog's class name shows which window the command opened.
            shownWindow = QString::fromLatin1(dialog->metaObject()->className());
            auto* width = dialog->findChild<QLineEdit*>(u"pgw"_s);
            QVERIFY(width);
            width->setText(u"77"_s);
            dialog->close();
        })});
        w.window->command(u"MnuPref"_s)->trigger();
        CHECK_SCRIPT(script);
    }
    QCOMPARE(shownWindow, u"TRfrmPref"_s);
    // Closing the dialog stores the width, and the window's settings are read again.
    QCOMPARE(w.window->settings().print.pageWidthMm, 77);
}

void TstMainWindowCommands::exitSequenceOffersTheBackup_data() {
    QTest::addColumn<QString>("leaveBy"); // the backup window's command the user leaves it by
    QTest::addColumn<bool>("ends");
    QTest::newRow("exit from the backup window") << u"actExit"_s << true;
    QTest::newRow("back from the backup window") << u"actBack"_s << false;
}

void TstMainWindowCommands::exitSequenceOffersTheBackup() {
    QFETCH(QString, leaveBy);
    QFETCH(bool, ends);
    WORLD(w, 1);
    START(w);
    w.window->showMainWindow();
    QVERIFY(w.window->isVisible());
    QString backupWindow;
    // The first step acknowledges the backup advice; the second handles the backup window, which
    // is left by the action the row names.
    ModalScript script({ModalScript::press(kOk), [&backupWindow, leaveBy](QWidget* window) {
                            backupWindow = window->windowTitle();
                            window->findChild<QAction*>(leaveBy)->trigger();
                        }});
    w.window->command(u"MnuExit"_s)->trigger();
    // The backup window comes up after the advice, so the test waits for its answer.
    QTRY_VERIFY(script.allAnswered());
    CHECK_SCRIPT(script);
    QCOMPARE(script.shown, QStringList{u"توصيه مي شود هنگام خروج حتما از اطلاعات نسخه پشتيبان تهيه نماييد."_s});
    QCOMPARE(backupWindow, u"ذخيره و بازيابي اطلاعات"_s);
    QTRY_COMPARE(w.window->isVisible(), !ends);
    QCOMPARE(w.window->exitRequested(), ends);
    // The version check timer stops only when the program ends.
    QCOMPARE(w.window->versionCheckTimer().isActive(), !ends);
}


void TstMainWindowCommands::shrinkAsksThenShrinks_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("shown");
    const QString question = u"اطلاعات فشرده خواهند شد\nآيا ادامه مي دهيد؟"_s;
    // Yes shows the question and then the end message, while No shows the question alone.
    QTest::newRow("yes") << kYes << QStringList{question, kOperationEnded};
    QTest::newRow("no") << kNo << QStringList{question};
}

void TstMainWindowCommands::shrinkAsksThenShrinks() {
    QFETCH(QString, answer);
    QFETCH(QStringList, shown);
    WORLD(w, 1);
    START(w);
    // Deleted rows leave free pages behind that the shrink gives back.
    for (int i = 0; i < 300; ++i)
        w.main().exec(u"INSERT INTO RCust (Cname, CAddr) VALUES (:n, :a)"_s,
                      {{u":n"_s, u"مشترک %1"_s.arg(i)}, {u":a"_s, QString(250, u'x')}});
    // The 300 customers inserted above, each with a 250-character address, are all deleted here
    // and leave free pages behind.
    w.main().exec(u"DELETE FROM RCust"_s);
    // freelist_count is the embedded store's count of unused pages; the server gives -1, which is
    // not checked.
    const auto freePages = [&w] {
        return w.main().kind() == StoreKind::Embedded ? w.main().scalar(u"PRAGMA freelist_count"_s).toInt() : -1;
    };
    const int before = freePages();
    std::vector<ModalScript::Step> steps{ModalScript::press(answer)};
    if (answer == kYes)
        steps.push_back(ModalScript::press(kOk));
    ModalScript script(steps);
    w.window->command(u"mnuShrink"_s)->trigger();
    CHECK_SCRIPT(script);
    QCOMPARE(script.shown, shown);
    if (w.main().kind() == StoreKind::Embedded) {
        QVERIFY(before > 0);
        // The free pages go to zero only when shrinking was confirmed.
        QCOMPARE(freePages() == 0, answer == kYes);
    }
    // The cash-box dataset is open again afterwards.
    QVERIFY(w.dm->QSandoogh().isOpen());
}

void TstMainWindowCommands::taxWindowOpensFromTheMenu() {
    WORLD(w, 1);
    START(w);
    QVERIFY(w.enabled(u"N39"_s));
    QString opened;
    // The first modal window is recorded by its object name and title, then closed by its
    // cancel-titled button.
    onModal([&opened](QWidget* window) {
        opened = window->objectName() + u' ' + window->windowTitle();
        if (TPanelButton* cancel = buttonTitled(window, u"لغو تغييرات و بستن پنجره"_s))
            cancel->click();
    });
    w.window->command(u"N39"_s)->trigger();
    QCOMPARE(opened, u"frmVAT ماليات ارزش افزوده"_s);
    // Cancelling leaves value added tax off.
    QVERIFY(!w.window->prefs().getVATEnabled());
}

void TstMainWindowCommands::archiveViewingKeepsTheUserAndRefusesShrinking() {
    WORLD(w, 1);
    START(w);
    QVERIFY(w.enabled(u"MnuUser"_s));
    // The live store itself stands in for the archive; what matters is the switch.
    const StoreLocation live = Location::mainStore(w.dir.path());
    // The opener is handed the session: it removes one right, marks archive viewing and returns a
    // store, opened read-only for the embedded kind.
    w.window->viewArchive(
        [&live](Session& session) {
            session.rights.set(Right::hazf, false);
            session.archiveViewing = true;
            return live.kind == StoreKind::Embedded ? Store::openEmbeddedReadOnly(live.file) : Store::openServer(live.server);
        },
        u"/archives/14020631.mdb"_s);
    // The archive path is only recorded and reported back by viewedArchive.
    QVERIFY(w.window->session().archiveViewing);
    QCOMPARE(w.window->viewedArchive(), u"/archives/14020631.mdb"_s);
    // Changing user is disabled while an archive is being viewed.
    QVERIFY(!w.enabled(u"MnuUser"_s));
    QVERIFY(w.dm->QSandoogh().isOpen());
    // The new store replaces both the data module's connection and the World's.
    QCOMPARE(w.stores.conn.get(), &w.main());
    ModalScript script({ModalScript::press(kOk)});
    w.window->command(u"mnuShrink"_s)->trigger();
    CHECK_SCRIPT(script);
    // While an archive is being viewed, shrinking is refused with one message.
    QCOMPARE(script.shown, QStringList{archiveViewingRefusalText()});
}

QTEST_MAIN(TstMainWindowCommands)
#include "tst_main_window_commands.moc"
