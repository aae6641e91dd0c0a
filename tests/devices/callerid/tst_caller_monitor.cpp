// Caller ID end to end through the simulator plug-in: binding refusals, the monitor's lights and
// logs, the call windows and their buttons, and the preferences dialog replacing the monitor.
#include "core/pref_mng.h"
#include "core/ui/panel_button.h"
#include "devices/callerid/simulator_spool.h"
#include "devices/callerid/ui/call_window.h"
#include "devices/callerid/ui/caller_monitor.h"
#include "devices/callerid/ui/caller_pref_dialog.h"
#include "devices/callerid/ui/caller_switch.h"
#include "plugin_folder.h"
#include "support/modal_windows.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Prefix of the one message shown when binding fails; bindingFailureSwitchesOff expects the reason
// joined straight after it, with nothing added between them.
const QString kBindFailed = u"خطا در بارگزاري کتابخانه کالر آيدي\r\nکالر آيدي غير فعال خواهد شد\r\n"_s;
const QString kCheckCable = u"لطفا اتصال کابل USB و خط تلفن را بررسي نماييد"_s;
// These texts are what the call windows and the preferences dialog show through the scripted
// interaction; tests compare them as whole strings, so any change in the program's wording has to
// match here.
const QString kSlipNotAllowed = u"امکان صدور فیش براي کاربر فعلي غير فعال ميباشد"_s;
const QString kNotRegistered = u"شماره تماس در ليست مشترکين وجود ندارد\r\nابتدا آنرا ایجاد نمایید"_s;
const QString kSeveral = u"شماره تماس براي چند مشترک ثبت شده است"_s;
const QString kCustomerGone = u"نام مشترک يافت نشد"_s;
const QString kNotAllowed = u"اين قابليت براي کاربر فعلي غير فعال ميباشد"_s;
const QString kChooseLines = u"لطفا تعداد خطوط دستگاه را تعيين نماييد"_s;

// A program folder with the simulator, a switch over it and a customer book in place of the store.
struct Rig {
    // By default the simulator is bound from the build's plug-in folder; an empty plugin copies
    // nothing, so the settings name a library file that is not there. The copy is always named
    // callerid.so, the name written into the settings.
    explicit Rig(const QString& plugin = u"callerid_simulator.so"_s, const QString& from = QStringLiteral(PLUGIN_FOLDER))
        : folder(from, plugin, u"callerid.so"_s), prefs(folder.path()) {
        // Looks the number up as an exact key of book, with no digit clean-up; a miss gives the
        // program's new-number text with newNumber set and leaves custId as CallerMatch sets it by
        // default.
        actions.lookup = [this](const QString& number) {
            CallerMatch m;
            const auto found = book.find(number);
            if (found == book.end()) {
                m.text = CallerCustomerLookup::newNumberText();
                m.newNumber = true;
            } else {
                m.custId = found->second.first;
                m.text = found->second.second;
            }
            return m;
        };
        // Both rights are read at each call, so a test may change maySlip or mayCustomers after
        // the call window is up and the next click sees the new value.
        actions.maySlip = [this] { return maySlip; };
        actions.mayCustomers = [this] { return mayCustomers; };
        // Records every customer a slip was asked for, and fails only for kGoneCustomer, so
        // issuingSlip can see the request recorded and still refused.
        actions.openSlipFor = [this](int cid) {
            slipsFor << cid;
            return cid != kGoneCustomer;
        };
        actions.openCustomerList = [this] { ++listsOpened; };
        // Registers the phone under CID 9 with a fixed name; a later lookup of the same exact text
        // finds it, which newCustomerThenShown relies on.
        actions.newCustomer = [this](const QString& phone) { book[phone] = {9, u"نو"_s}; };
        // Built last, once every action is set; being the last member, onSwitch is also destroyed
        // first, before the folder, prefs, ui and actions handed to it.
        onSwitch = std::make_unique<CallerIdSwitch>(folder.path(), folder.ini(), prefs, actions, ui);
    }

    // Stores the line count before switching on, so the monitor made by SetCallerIdActive has that
    // many lines; returns null when binding fails.
    TfrmCallerIdMng* start(int lines) {
        prefs.saveLineCount(lines);
        return onSwitch->SetCallerIdActive(true) ? onSwitch->monitor() : nullptr;
    }
    // Posts the commands and polls until the device has nothing more.
    void raise(const QStringList& commands) {
        // Leaves the commands where this folder's simulator plug-in reads them.
        SimulatorSpool::post(folder.path(), commands);
        TfrmCallerIdMng* monitor = onSwitch->monitor();
        // Two polls more than there are commands, e.g. four polls for two commands, leaving room
        // for events not tied to a single command.
        for (int i = 0; i <= commands.size() + 1; ++i)
            monitor->checkDevice();
    }

    // A CID for which openSlipFor fails, standing for a customer removed after the call came in.
    static constexpr int kGoneCustomer = 404;
    PluginFolder folder;
    TPrefMng prefs;
    ScriptedInteraction ui;
    // Exact phone text to CID and display text; keys keep any separators, so a number only matches
    // when written the same way.
    std::map<QString, std::pair<int, QString>> book;
    bool maySlip = true;
    bool mayCustomers = true;
    QList<int> slipsFor;
    int listsOpened = 0;
    CallerWindowActions actions;
    std::unique_ptr<CallerIdSwitch> onSwitch;
};

// Splits a log widget's text into lines; an empty log gives an empty list instead of the single
// empty line split would return.
QStringList logLines(TfrmCallerIdMng* monitor, const char* memo) {
    const QString text = monitor->findChild<QPlainTextEdit*>(QString::fromLatin1(memo))->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// "G" green or "R" red for the USB light and the lights of lines 1 to 4.
QString lights(TfrmCallerIdMng* monitor) {
    QString shown;
    // findChild matches object names exactly, so the mixed capitals follow the monitor's widget
    // names as they are.
    for (const char* name : {"shapeUSB", "shapeL1", "ShapeL2", "ShapeL3", "ShapeL4"}) {
        const QColor c = monitor->findChild<QFrame*>(QString::fromLatin1(name))->palette().color(QPalette::Window);
        // Only these two exact window colours count; any other shows as '?', so a changed shade
        // fails the light comparison instead of passing.
        shown += c == QColor(175, 211, 175) ? u'G' : c == QColor(255, 128, 128) ? u'R' : u'?';
    }
    return shown;
}

TfrmCallerId* callWindow(TfrmCallerIdMng* monitor, int line) {
    return monitor->findChild<TfrmCallerId*>(u"frmCallerId%1"_s.arg(line));
}

// The lines whose call windows are up.
QList<int> shownLines(TfrmCallerIdMng* monitor) {
    QList<int> lines;
    for (int line = 1; line <= monitor->linesCount(); ++line)
        if (callWindow(monitor, line)->isVisible())
            lines << line;
    return lines;
}

QString boxText(QWidget* window, const char* name) {
    return window->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
}

void click(QWidget* window, const char* name) {
    window->findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

} // namespace

class TstCallerMonitor : public QObject {
    Q_OBJECT
private slots:
    void bindingFailureSwitchesOff_data();
    void bindingFailureSwitchesOff();
    void eventsReachLightsWindowsAndLogs_data();
    void eventsReachLightsWindowsAndLogs();
    void numberShownAsReceived();
    void adminCommandsRaiseEvents_data();
    void adminCommandsRaiseEvents();
    void unpluggedDeviceLeavesCallUsable();
    void issuingSlip_data();
    void issuingSlip();
    void newCustomerThenShown();
    void customerButtonsFollowRights();
    void preferencesReplaceMonitor();
    void preferencesRevertWhenBindingFails();
    void preferencesAskForLineCount();
};

void TstCallerMonitor::bindingFailureSwitchesOff_data() {
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("reason");
    // Nothing is copied, so the Library named in the settings does not exist.
    QTest::newRow("no plug-in file") << QString() << QString() << u"فايل يافت نشد يا امکان بارگزاري وجود ندارد"_s;
    // The missing-export plug-in stops after three exports; the reason names GetRing as the export
    // the binding fails on.
    QTest::newRow("an export missing") << u"test_caller_missing_export.so"_s << QStringLiteral(TEST_PLUGIN_FOLDER)
                                       << u"خطا در بارگزاري متد\r\nGetRing"_s;
}

void TstCallerMonitor::bindingFailureSwitchesOff() {
    QFETCH(QString, plugin);
    QFETCH(QString, from);
    QFETCH(QString, reason);
    Rig rig(plugin, from);
    QVERIFY(rig.folder.ready());
    // Caller ID is switched on beforehand so the test can see the failure turning it off again.
    rig.prefs.saveUseCallerId(true);
    // start(4) also stores 4 lines; the failure has to bring the stored count back to 2, checked
    // below.
    QVERIFY(rig.start(4) == nullptr);
    QCOMPARE(rig.ui.shown, QStringList{kBindFailed + reason});
    QCOMPARE(rig.prefs.getUseCallerId(), false);
    QCOMPARE(rig.prefs.readLineCount(), 2);
    QVERIFY(rig.onSwitch->monitor() == nullptr);
}

void TstCallerMonitor::eventsReachLightsWindowsAndLogs_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("rawLines");
    QTest::addColumn<QString>("lights");
    QTest::addColumn<QList<int>>("shown");
    const QString usb = u"D1:usb is connected"_s;
    QTest::newRow("a call") << 2 << QStringList{u"number 2 1234567"_s}
                            << QStringList{usb, u"D1:L2:number:1234567"_s} << 2 << u"GRGRR"_s << QList<int>{2};
    QTest::newRow("answered, lifted, put down")
        << 2 << QStringList{u"number 1 555"_s, u"answer 1"_s, u"lift 1"_s, u"hangup 2"_s}
        << QStringList{usb, u"D1:L1:number:555"_s, u"D1:L1:Answered"_s, u"D1:L1:Hand up"_s,
                       u"D1:L2:Hand down, (so connected)"_s}
        << 5 << u"GGGRR"_s << QList<int>{1};
    QTest::newRow("line unplugged") << 4 << QStringList{u"number 3 1111111"_s, u"unplug 3"_s}
                                    << QStringList{usb, u"D1:L3:number:1111111"_s, u"D1:L3:phone line unplugged"_s}
                                    << 3 << u"GRRRR"_s << QList<int>{3};
    // Losing USB turns every light red but leaves both call windows shown.
    QTest::newRow("usb unplugged: every light red")
        << 4 << QStringList{u"number 1 5551234"_s, u"number 4 777"_s, u"usb-off"_s}
        << QStringList{usb, u"D1:L1:number:5551234"_s, u"D1:L4:number:777"_s, u"D1:usb is disconnected"_s} << 4
        << u"RRRRR"_s << QList<int>{1, 4};
    QTest::newRow("a call after the usb came back")
        << 2 << QStringList{u"usb-off"_s, u"usb-on"_s, u"number 1 42"_s}
        << QStringList{usb, u"D1:usb is disconnected"_s, usb, u"D1:L1:number:42"_s} << 4 << u"GGRRR"_s
        << QList<int>{1};
    // Codes 5, 6 and 8 go only to the raw log, four entries with the connect, and give no log
    // line, light or window.
    QTest::newRow("codes 5, 6 and 8 only in the raw log")
        << 2 << QStringList{u"code 5 ring"_s, u"code 6 six"_s, u"code 8 eight"_s} << QStringList{usb} << 4
        << u"GRRRR"_s << QList<int>{};
    QTest::newRow("lines outside the count: no window, no light")
        << 2 << QStringList{u"number 3 123"_s, u"number 0 5"_s, u"number -1 6"_s, u"number 9 77"_s}
        << QStringList{usb, u"D1:L3:number:123"_s, u"D1:L0:number:5"_s, u"D1:L-1:number:6"_s, u"D1:L9:number:77"_s}
        << 5 << u"GRRRR"_s << QList<int>{};
    QTest::newRow("eight lines: line 8 has a window but no light")
        << 8 << QStringList{u"number 8 88"_s} << QStringList{usb, u"D1:L8:number:88"_s} << 2 << u"GRRRR"_s
        << QList<int>{8};
}

void TstCallerMonitor::eventsReachLightsWindowsAndLogs() {
    QFETCH(int, lines);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, log);
    QFETCH(int, rawLines);
    QFETCH(QString, lights);
    QFETCH(QList<int>, shown);
    Rig rig;
    TfrmCallerIdMng* monitor = rig.start(lines);
    QVERIFY(monitor);
    QCOMPARE(monitor->linesCount(), lines);
    // One call window per configured line.
    QCOMPARE(monitor->findChildren<TfrmCallerId*>().size(), lines);
    rig.raise(commands);
    QCOMPARE(logLines(monitor, "Memo1"), log);
    QCOMPARE(logLines(monitor, "Memo2").size(), rawLines);
    QCOMPARE(::lights(monitor), lights);
    QCOMPARE(shownLines(monitor), shown);
    // No case shows any message.
    QVERIFY(rig.ui.shown.isEmpty());
}

void TstCallerMonitor::adminCommandsRaiseEvents_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("log");
    const QString usb = u"D1:usb is connected"_s;
    QTest::newRow("ring") << QStringList{u"ring"_s, u"--line"_s, u"2"_s, u"--number"_s, u"09121234567"_s} << 0
                          << QStringList{usb, u"D1:L2:number:09121234567"_s};
    QTest::newRow("hang-up") << QStringList{u"caller-event"_s, u"hangup"_s, u"--line"_s, u"2"_s} << 0
                             << QStringList{usb, u"D1:L2:Hand down, (so connected)"_s};
    QTest::newRow("box unplugged") << QStringList{u"caller-event"_s, u"usb-off"_s} << 0
                                   << QStringList{usb, u"D1:usb is disconnected"_s};
    // Refused commands exit with 2 and post nothing, so the log keeps only the connect line.
    QTest::newRow("ring without a number") << QStringList{u"ring"_s, u"--line"_s, u"2"_s} << 2 << QStringList{usb};
    QTest::newRow("a line the box cannot have") << QStringList{u"ring"_s, u"--line"_s, u"9"_s, u"--number"_s, u"1"_s}
                                                << 2 << QStringList{usb};
    QTest::newRow("a number of two words") << QStringList{u"ring"_s, u"--number"_s, u"12 34"_s} << 2 << QStringList{usb};
    QTest::newRow("unknown event") << QStringList{u"caller-event"_s, u"explode"_s} << 2 << QStringList{usb};
}

// tablora-admin posts to the simulator of a program folder; the running monitor shows it.
void TstCallerMonitor::adminCommandsRaiseEvents() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, log);
    Rig rig;
    TfrmCallerIdMng* monitor = rig.start(2);
    QVERIFY(monitor);
    QProcess admin;
    // --home points the admin tool at the rig's folder, the same simulator the monitor polls.
    admin.start(QStringLiteral(TABLORA_ADMIN), QStringList{u"--home"_s, rig.folder.path()} + arguments);
    // waitForFinished takes milliseconds: up to a minute.
    QVERIFY(admin.waitForFinished(60000));
    QCOMPARE(admin.exitCode(), exitCode);
    // Three polls, enough for the connect line and the single event any case posts.
    for (int poll = 0; poll < 3; ++poll)
        monitor->checkDevice();
    QCOMPARE(logLines(monitor, "Memo1"), log);
}

// A number with other characters is shown as the device sent it and looked up by its digits.
void TstCallerMonitor::numberShownAsReceived() {
    Rig rig;
    // The key keeps the dash; since the rig looks up exact text, the name appears only if the
    // lookup receives the number with its dash.
    rig.book[u"021-8877"_s] = {3, u"exact text"_s};
    TfrmCallerIdMng* monitor = rig.start(2);
    QVERIFY(monitor);
    rig.raise({u"number 1 021-8877"_s});
    TfrmCallerId* window = callWindow(monitor, 1);
    QCOMPARE(boxText(window, "lblNumber"), u"021-8877"_s);
    QCOMPARE(boxText(window, "edtCustName"), u"exact text"_s);
}

void TstCallerMonitor::unpluggedDeviceLeavesCallUsable() {
    Rig rig;
    rig.book[u"09120001111"_s] = {7, u"مشتری"_s};
    TfrmCallerIdMng* monitor = rig.start(2);
    QVERIFY(monitor);
    // The call arrives before USB is lost, so window 1 keeps its caller while showing the
    // not-connected panel.
    rig.raise({u"number 1 09120001111"_s, u"usb-off"_s});
    TfrmCallerId* called = callWindow(monitor, 1);
    QVERIFY(called->isVisible());
    QVERIFY(called->findChild<QWidget*>(u"pnlNotConnected"_s)->isVisible());
    QVERIFY(called->findChild<QWidget*>(u"pnlCaller"_s)->isVisible());
    QCOMPARE(boxText(called, "lblNumber"), u"09120001111"_s);
    // The slip still goes out for the earlier call, and the window closes.
    click(called, "btnIssueSlip");
    QCOMPARE(rig.slipsFor, QList<int>{7});
    QVERIFY(!called->isVisible());
    QVERIFY(rig.ui.shown.isEmpty());
    // A window that never had a call refuses while the device is away.
    click(callWindow(monitor, 2), "btnIssueSlip");
    click(callWindow(monitor, 2), "btnCustomerList");
    // Each refused button shows the cable message once.
    QCOMPARE(rig.ui.shown, (QStringList{kCheckCable, kCheckCable}));
    QCOMPARE(rig.slipsFor.size(), 1);
    QCOMPARE(rig.listsOpened, 0);
}

void TstCallerMonitor::issuingSlip_data() {
    QTest::addColumn<int>("custId");
    QTest::addColumn<bool>("maySlip");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QList<int>>("slipsFor");
    QTest::addColumn<bool>("stillShown");
    QTest::newRow("one customer") << 12 << true << QStringList{} << QList<int>{12} << false;
    QTest::newRow("not for this user") << 12 << false << QStringList{kSlipNotAllowed} << QList<int>{} << true;
    // kNoMatch adds no book entry, so the lookup reports a new number and the slip is refused.
    QTest::newRow("a new number") << int(CallerMatch::kNoMatch) << true << QStringList{kNotRegistered} << QList<int>{}
                                  << true;
    QTest::newRow("several customers") << int(CallerMatch::kSeveral) << true << QStringList{kSeveral} << QList<int>{}
                                       << true;
    // The slip is asked for but openSlipFor fails; the window stays and the gone-customer message
    // shows.
    QTest::newRow("customer gone meanwhile") << int(Rig::kGoneCustomer) << true << QStringList{kCustomerGone}
                                             << QList<int>{Rig::kGoneCustomer} << true;
}

void TstCallerMonitor::issuingSlip() {
    QFETCH(int, custId);
    QFETCH(bool, maySlip);
    QFETCH(QStringList, shown);
    QFETCH(QList<int>, slipsFor);
    QFETCH(bool, stillShown);
    Rig rig;
    // Without an entry the rig's lookup takes its new-number branch.
    if (custId != CallerMatch::kNoMatch)
        rig.book[u"5550000"_s] = {custId, u"x"_s};
    rig.maySlip = maySlip;
    TfrmCallerIdMng* monitor = rig.start(2);
    QVERIFY(monitor);
    rig.raise({u"number 2 5550000"_s});
    TfrmCallerId* window = callWindow(monitor, 2);
    QVERIFY(window->isVisible());
    click(window, "btnIssueSlip");
    QCOMPARE(rig.ui.shown, shown);
    QCOMPARE(rig.slipsFor, slipsFor);
    QCOMPARE(window->isVisible(), stillShown);
}

void TstCallerMonitor::newCustomerThenShown() {
    Rig rig;
    TfrmCallerIdMng* monitor = rig.start(2);
    QVERIFY(monitor);
    rig.raise({u"number 1 02177777777"_s});
    TfrmCallerId* window = callWindow(monitor, 1);
    auto* newCustomer = window->findChild<QPushButton*>(u"btnNewCustomer"_s);
    // The new-number text; clicking adds this exact number to the book as CID 9, the window then
    // shows that name and hides the button.
    QCOMPARE(boxText(window, "edtCustName"), u"*شماره جديد*"_s);
    QVERIFY(newCustomer->isVisible());
    newCustomer->click();
    QCOMPARE(boxText(window, "edtCustName"), u"نو"_s);
    QVERIFY(!newCustomer->isVisible());
    click(window, "btnIssueSlip");
    // The slip goes to the CID the new customer received, 9.
    QCOMPARE(rig.slipsFor, QList<int>{9});
}

void TstCallerMonitor::customerButtonsFollowRights() {
    Rig rig;
    TfrmCallerIdMng* monitor = rig.start(2);
    QVERIFY(monitor);
    rig.raise({u"number 1 02177777777"_s});
    TfrmCallerId* window = callWindow(monitor, 1);
    // Revoked after the window is up; both customer buttons must refuse from now on.
    rig.mayCustomers = false;
    click(window, "btnCustomerList");
    click(window, "btnNewCustomer");
    // One refusal per button, and no customer added to the book.
    QCOMPARE(rig.ui.shown, (QStringList{kNotAllowed, kNotAllowed}));
    QVERIFY(rig.book.empty());
    rig.mayCustomers = true;
    click(window, "btnCustomerList");
    QCOMPARE(rig.listsOpened, 1);
    // Back closes the window.
    click(window, "btnBack");
    QVERIFY(!window->isVisible());
}

namespace {

TfrmCallerPref* preferences(Rig& rig) {
    // Heap-made and deleted on close; its callback switches through rig.onSwitch, so the rig has
    // to outlive the dialog.
    auto* window = new TfrmCallerPref(rig.prefs, [&rig](bool on) { return rig.onSwitch->SetCallerIdActive(on); });
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

// Sets the check box and the combo index, then saves; index 0 is the stored default of 2 lines,
// index 1 is 4 and index 2 is 8.
void choose(TfrmCallerPref* window, bool on, int lineIndex) {
    window->findChild<QCheckBox*>(u"chkCallerId"_s)->setChecked(on);
    window->findChild<QComboBox*>(u"cmbLineCount"_s)->setCurrentIndex(lineIndex);
    window->findChild<TPanelButton*>(u"btnSave"_s)->click();
}

} // namespace

void TstCallerMonitor::preferencesReplaceMonitor() {
    Rig rig;
    rig.prefs.saveUseCallerId(true);
    QVERIFY(rig.start(2));
    // QPointer turns null once the old monitor is destroyed, which is how its replacement is
    // checked.
    QPointer<TfrmCallerIdMng> first = rig.onSwitch->monitor();
    QPointer<TfrmCallerPref> window = preferences(rig);
    choose(window, true, 1); // "4"
    // The dialog may already be gone through WA_DeleteOnClose, so either outcome passes.
    QVERIFY(window.isNull() || !window->isVisible());
    QVERIFY(first.isNull());
    TfrmCallerIdMng* replaced = rig.onSwitch->monitor();
    QVERIFY(replaced);
    QCOMPARE(replaced->linesCount(), 4);
    QCOMPARE(replaced->findChildren<TfrmCallerId*>().size(), 4);
    QCOMPARE(rig.prefs.getUseCallerId(), true);
    QCOMPARE(rig.prefs.readLineCount(), 4);
    // Switched off: the monitor goes and the line count is stored as 2.
    window = preferences(rig);
    choose(window, false, 2);
    QVERIFY(rig.onSwitch->monitor() == nullptr);
    QCOMPARE(rig.prefs.getUseCallerId(), false);
    QCOMPARE(rig.prefs.readLineCount(), 2);
    QVERIFY(rig.ui.shown.isEmpty());
}

void TstCallerMonitor::preferencesRevertWhenBindingFails() {
    // Nothing copied, so switching on fails at binding.
    Rig rig{QString(), QString()};
    QPointer<TfrmCallerPref> window = preferences(rig);
    choose(window, true, 2); // "8"
    // The dialog stays open and its controls go back to off and index 0, the stored state.
    QVERIFY(window && window->isVisible());
    QVERIFY(!window->findChild<QCheckBox*>(u"chkCallerId"_s)->isChecked());
    QCOMPARE(window->findChild<QComboBox*>(u"cmbLineCount"_s)->currentIndex(), 0);
    // The binding-failure message shows once.
    QCOMPARE(rig.ui.shown.size(), 1);
    QCOMPARE(rig.prefs.getUseCallerId(), false);
    QCOMPARE(rig.prefs.readLineCount(), 2);
    // The dialog was never closed, so WA_DeleteOnClose did not free it.
    delete window;
}

void TstCallerMonitor::preferencesAskForLineCount() {
    Rig rig;
    rig.prefs.saveLineCount(3); // not offered: nothing chosen
    QPointer<TfrmCallerPref> window = preferences(rig);
    auto* count = window->findChild<QComboBox*>(u"cmbLineCount"_s);
    // A stored count not among the choices leaves no selection, index -1.
    QCOMPARE(count->currentIndex(), -1);
    // The count is shown only while caller ID is checked.
    QVERIFY(!count->isVisible());
    window->findChild<QCheckBox*>(u"chkCallerId"_s)->setChecked(true);
    QVERIFY(count->isVisible());
    // Scripts the one answer for the modal message that the save raises; shown collects the texts
    // it met.
    ModalScript script({ModalScript::press(u"تاييد"_s)});
    window->findChild<TPanelButton*>(u"btnSave"_s)->click();
    QCOMPARE(script.shown, QStringList{kChooseLines});
    QVERIFY(script.allAnswered());
    QVERIFY(window->isVisible());
    // Saving was refused, so no monitor was made and caller ID stays off.
    QVERIFY(rig.onSwitch->monitor() == nullptr);
    QCOMPARE(rig.prefs.getUseCallerId(), false);
    delete window;
}

QTEST_MAIN(TstCallerMonitor)
#include "tst_caller_monitor.moc"
