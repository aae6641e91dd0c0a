// The main window before its store is attached: the menu tree, the panels and their buttons, the
// version labels, the background series across starts, the start-up date question and the
// date menu.
#include "core/clock.h"
#include "core/ini_file.h"
#include "core/tools.h"
#include "core/ui/fonts.h"
#include "core/ui/hover_image.h"
#include "app/shell/background_view.h"
#include "app/shell/left_panel.h"
#include "app/shell/main_window.h"
#include "core/ui/panel_button.h"
#include "core/working_date.h"
#include "support/modal_windows.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Button titles that ModalScript presses by their text: the message box's yes and no, then the
// input box's confirm and cancel.
const QString kYes = u"بله"_s;
const QString kNo = u"خير"_s;
const QString kBoxOk = u"تایید"_s;
const QString kBoxCancel = u"انصراف"_s;
// A main location line in the server form; versionLabels expects it, in either letter case, to end
// the version label in S where a file location gives A.
const QString kServerLine =
    u"Provider=SQLOLEDB.1;Data Source=dbhost,5432;Initial Catalog=RDBSQL;User ID=tablora;Password=secret;"_s;

// A program folder with its main location file and security level.
class Folder {
public:
    // Writes DataBase.txt with the given location line ended by CR LF, then the security level
    // under app/Sec_u of the settings file. The defaults give an embedded file inside the folder
    // and level 1, which asks no date question at start. A file that fails to open is silently
    // left unwritten.
    explicit Folder(const QString& mainLine = u"rdb.mdb"_s, int securityLevel = 1) {
        QFile f(dir_.filePath(u"DataBase.txt"_s));
        if (f.open(QIODevice::WriteOnly))
            f.write(mainLine.toUtf8() + "\r\n");
        // The settings are written through a short-lived IniFile on the same path that every Start
        // later opens, so each Start reads what was written here.
        IniFile(iniPath()).writeInt(u"app"_s, u"Sec_u"_s, securityLevel);
    }
    QString path() const { return dir_.path(); }
    // The one settings file shared by this class, by Start and by the tests that read back what a
    // start stored.
    QString iniPath() const { return dir_.filePath(u"tablora.ini"_s); }
    // Pictures bg/0.jpg .. bg/(count-1).jpg.
    void addPictures(int count) {
        // The bg folder has to exist first, as the JPEG save below does not create missing
        // folders.
        QDir(dir_.path()).mkpath(u"bg"_s);
        for (int i = 0; i < count; ++i)
            addPicture(u"bg/%1.jpg"_s.arg(i));
    }
    // Writes an 8 by 8 JPEG at the relative path and returns its absolute path. The save result is
    // not checked, so a failed save shows up later as a missing picture.
    QString addPicture(const QString& relative) {
        QImage image(8, 8, QImage::Format_RGB32);
        // The hue is 40 times the path length modulo 9, so it runs from 0 to 320, inside the 0 to
        // 359 range HSV allows; bg/0.jpg has 8 characters and gives 320.
        image.fill(QColor::fromHsv(40 * (relative.size() % 9), 120, 200));
        const QString file = dir_.filePath(relative);
        image.save(file, "JPEG");
        return file;
    }

private:
    // Removed with its contents when the Folder is destroyed, so each data row starts from an
    // empty folder. backgroundSeries keeps one Folder across several Starts to rely on this
    // lasting state.
    QTemporaryDir dir_;
};

// One start of the program on a folder, up to the main window's creation, on 1403/01/01 10:00.
struct Start {
    // Members are built in declaration order, so the fixed clock exists before TTools is given it,
    // and the window is made last from the finished tools and settings.
    explicit Start(const Folder& folder)
        : clock(QDateTime(QDate(2024, 3, 20), QTime(10, 0))), tools(clock, folder.path()), ini(folder.iniPath()) {
        // The working date is fixed from the clock before the window is built. Any date question
        // the security level calls for appears during this constructor, so a test must set up its
        // ModalScript before making a Start.
        WorkingDate::fixAtEntry(tools);
        window = std::make_unique<Tfrmmain>(tools, ini);
    }
    FixedClock clock;
    TTools tools;
    IniFile ini;
    // Declared last, so it is destroyed first, before the settings, tools and clock it was built
    // from.
    std::unique_ptr<Tfrmmain> window;
};

// Returns the first QMenu among the objects the action is attached to, skipping any other kind, or
// null when the action sits in no menu.
QMenu* menuHolding(QAction* action) {
    for (QObject* o : action->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o))
            return m;
    return nullptr;
}

// Searches the whole widget tree by object name and returns null when nothing matches; each panel
// button exists once under its own name and once with the narrow prefix.
TPanelButton* panelButton(const Tfrmmain& window, const QString& name) {
    return window.findChild<TPanelButton*>(name);
}

} // namespace

class TstMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void menuTree_data();
    void menuTree();
    void hiddenCommands_data();
    void hiddenCommands();
    void panelButtons_data();
    void panelButtons();
    void panelButtonsFollowTheirCommands_data();
    void panelButtonsFollowTheirCommands();
    void exitButtonsCloseTheWindow_data();
    void exitButtonsCloseTheWindow();
    void captionAndTitleBeforeLogin();
    void versionLabels_data();
    void versionLabels();
    void backgroundSeries_data();
    void backgroundSeries();
    void automaticPictureCommandRestartsTheSeries();
    void dateQuestionAtCreation_data();
    void dateQuestionAtCreation();
    void dateMenuFollowsSecurityLevel_data();
    void dateMenuFollowsSecurityLevel();
    void panelCollapsesAndExpands();
};

// Quitting on the last closed window is turned off because several tests hide or close the main
// window, which would otherwise end the test run.
void TstMainWindow::initTestCase() {
    installFontSubstitutions();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setQuitOnLastWindowClosed(false);
}

// Each row's tag is the object name of a menu action; the test looks the action up by that tag,
// and an empty shortcut means the action has none.
void TstMainWindow::menuTree_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::newRow("MnuSv") << u"پرونده"_s << u"ذخيره"_s << "";
    QTest::newRow("MnuLd") << u"پرونده"_s << u"بازيابي"_s << "";
    QTest::newRow("MnuUser") << u"پرونده"_s << u"تغيير كاربر"_s << "Ctrl+Alt+U";
    QTest::newRow("MnuExit") << u"پرونده"_s << u"خروج"_s << "";
    QTest::newRow("MnuSefaresh") << u"گزينه ها"_s << u"منو غذا/تعريف سفارش"_s << "Ctrl+A";
    QTest::newRow("N47") << u"گزينه ها"_s << u"گروهبندی (تعریف گروه غذا)"_s << "";
    QTest::newRow("MnuFish") << u"فيش"_s << u"صدور فيش"_s << "Ctrl+C";
    QTest::newRow("MnuRepFish") << u"فيش"_s << u"گزارش از فيش ها"_s << "Ctrl+D";
    QTest::newRow("MnuRepRizFish") << u"فيش"_s << u"گزارش از جزييات فيش ها"_s << "Ctrl+E";
    QTest::newRow("MnuRep") << u"گزينه ها"_s << u"گزارش ها و نمودار عملکرد"_s << "";
    QTest::newRow("MnuDels") << u"گزينه ها"_s << u"ليست حذفيات/تغييرات"_s << "";
    QTest::newRow("N3") << u"گزينه ها"_s << u"تعيين شماره شروع فيش ها"_s << "";
    QTest::newRow("MnuLocalNo") << u"گزينه ها"_s << u"شماره فيش مستقل باشد"_s << "";
    QTest::newRow("MnuLstsan") << u"صندوق"_s << u"ليست موجودي/تعريف صندوق"_s << "Ctrl+F";
    QTest::newRow("N37") << u"صندوق"_s << u"برداشت/واريز"_s << "";
    QTest::newRow("MnuRepSan") << u"صندوق"_s << u"گزارش موجودي"_s << "Ctrl+G";
    QTest::newRow("MnuCusts") << u"مشترکين"_s << u"ليست مشتركين/تعريف مشترک"_s << "Ctrl+H";
    QTest::newRow("N36") << u"ميز"_s << u"مديريت ميزها"_s << "";
    QTest::newRow("N24") << u"فرمول توليد"_s << u"تعريف فرمول توليد"_s << "Ctrl+P";
    QTest::newRow("mnuRemain") << u"فرمول توليد"_s << u"باقي مانده"_s << "";
    QTest::newRow("mnuAutoReduction") << u"تنظيمات"_s << u"کنترل موجودي با استفاده از فرمول توليد"_s << "";
    QTest::newRow("MnuPref") << u"تنظيمات"_s << u"تنظيمات برنامه"_s << "";
    QTest::newRow("MnuT1") << u"تغيير تاريخ"_s << u"تاريخ جديد"_s << "";
    QTest::newRow("MnuT2") << u"تغيير تاريخ"_s << u"تاريخ واقعي"_s << "";
    QTest::newRow("N39") << u"ارزش افزوده"_s << u"فعالسازي ارزش افزوده"_s << "";
    QTest::newRow("mnuCallerIdPref") << u"کالر آيدي"_s << u"فعالسازي کالر آيدي"_s << "";
    QTest::newRow("mnuCallerAdmin") << u"کالر آيدي"_s << u"مانيتورينگ دستگاه کالر آيدي"_s << "";
    QTest::newRow("N27") << u"کمک"_s << u"تماس با ما/درباره"_s << "";
    QTest::newRow("N29") << u"کمک"_s << u"تعيين عکس زمينه"_s << "";
    QTest::newRow("mnuautopic") << u"کمک"_s << u"تعيين عکس به طور اتوماتيک توسط برنامه"_s << "";
    QTest::newRow("N15") << u"کمک"_s << u"سازگار کردن ساختار پايگاه داده"_s << "";
    QTest::newRow("N12") << u"کمک"_s << u"حذف تمامي اطلاعات برنامه"_s << "";
    QTest::newRow("MnuRebuild") << u"کمک"_s << u"دوباره نويسي اطلاعات"_s << "";
    QTest::newRow("mnuShrink") << u"کمک"_s << u"فشرده سازي اطلاعات"_s << "";
    QTest::newRow("N17") << u"کمک"_s << u"اتصال مجدد"_s << "";
    QTest::newRow("N46") << u"کمک"_s << u"آزاد سازي تمامي ميزها"_s << "";
    QTest::newRow("mnuShowUpdates") << u"به روز رساني"_s << u"مشاهده تغييرات جديد در نرم افزار و دانلود دستي ويرايش جديد"_s << "";
    QTest::newRow("mnuDLLastVer") << u"به روز رساني"_s << u"دانلود مستقيم آخرين نسخه به صورت خودکار"_s << "";
    QTest::newRow("mnuComment") << u"ثبت نظر"_s << u"ثبت نظر درباره حسابداري"_s << "";
    QTest::newRow("N41") << u"آموزش"_s << u"مشاهده آموزش در نرم افزار"_s << "";
    QTest::newRow("N42") << u"آموزش"_s << u"مشاهده آموزش در مرورگر ويندوز"_s << "";
}

void TstMainWindow::menuTree() {
    QFETCH(QString, menu);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    Folder folder;
    Start start(folder);
    // The data tag doubles as the action's object name, so a misspelt tag fails here rather than
    // comparing the wrong action.
    QAction* action = start.window->findChild<QAction*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    // PortableText gives the same Ctrl+Alt+U style text on every platform, and an empty key
    // sequence gives an empty string, matching the rows without a shortcut.
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    QMenu* holder = menuHolding(action);
    QVERIFY(holder);
    // The holding menu's title is the caption of the top-level menu the action belongs to.
    QCOMPARE(holder->title(), menu);
}

// Two commands are expected hidden; visibility and checkability are checked independently, so a
// hidden command can still be checkable.
void TstMainWindow::hiddenCommands_data() {
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("MnuLocalNo") << false << true;
    QTest::newRow("mnuCallerAdmin") << false << false;
    QTest::newRow("mnuautopic") << true << true;
    QTest::newRow("mnuAutoReduction") << true << true;
    QTest::newRow("N3") << true << false;
}

void TstMainWindow::hiddenCommands() {
    QFETCH(bool, visible);
    QFETCH(bool, checkable);
    Folder folder;
    Start start(folder);
    // Unlike menuTree, the action is reached through the window's own command lookup by name.
    QAction* action = start.window->command(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(action);
    QCOMPARE(action->isVisible(), visible);
    QCOMPARE(action->isCheckable(), checkable);
}

void TstMainWindow::panelButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("command");
    // Each row names the large button; its narrow twin has no title and shows the hint as its
    // tooltip. The exit row has no command, so its buttons are not looked up by command.
    QTest::newRow("SpeedButton2") << "SpeedButton2" << u"منو/تعریف سفارش"_s << u"منو/تعریف سفارش"_s << "MnuSefaresh";
    QTest::newRow("SpeedButton1") << "SpeedButton1" << u"صـــــــــــــــــــــــــــدور فیش"_s << u"صدور فیش"_s << "MnuFish";
    QTest::newRow("SpeedButton3") << "SpeedButton3" << u"لیست فیش ها"_s << u"لیست فیش ها"_s << "MnuRepFish";
    QTest::newRow("SpeedButton5") << "SpeedButton5" << u"فروش روزانه"_s << u"فروش روزانه"_s << "MnuRepRizFish";
    QTest::newRow("SpeedButton4") << "SpeedButton4" << u"خروج"_s << u"خروج"_s << "";
}

void TstMainWindow::panelButtons() {
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, hint);
    QFETCH(QString, command);
    Folder folder;
    Start start(folder);
    TPanelButton* large = panelButton(*start.window, name);
    TPanelButton* narrow = panelButton(*start.window, u"narrow"_s + name);
    QVERIFY(large && narrow);
    QCOMPARE(large->title(), title);
    // The narrow twin's title is empty, and its only text is the hint checked as its tooltip.
    QCOMPARE(narrow->title(), QString());
    QCOMPARE(narrow->toolTip(), hint);
    QVERIFY(start.window->leftPanel()->largePanel()->isAncestorOf(large));
    QVERIFY(start.window->leftPanel()->narrowPanel()->isAncestorOf(narrow));
    // buttonsFor lists the large button before the narrow one.
    if (!command.isEmpty())
        QCOMPARE(start.window->leftPanel()->buttonsFor(command), (QList<TPanelButton*>{large, narrow}));
}

// Each row pairs a command with its large and narrow buttons.
void TstMainWindow::panelButtonsFollowTheirCommands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("menu list") << u"MnuSefaresh"_s << QStringList{u"SpeedButton2"_s, u"narrowSpeedButton2"_s};
    QTest::newRow("new slip") << u"MnuFish"_s << QStringList{u"SpeedButton1"_s, u"narrowSpeedButton1"_s};
    QTest::newRow("slip list") << u"MnuRepFish"_s << QStringList{u"SpeedButton3"_s, u"narrowSpeedButton3"_s};
    QTest::newRow("daily sales") << u"MnuRepRizFish"_s << QStringList{u"SpeedButton5"_s, u"narrowSpeedButton5"_s};
}

void TstMainWindow::panelButtonsFollowTheirCommands() {
    QFETCH(QString, command);
    QFETCH(QStringList, buttons);
    Folder folder;
    Start start(folder);
    QAction* action = start.window->command(command);
    // The spy counts triggered signals over the whole test, across both buttons and both passes.
    QSignalSpy runs(action, &QAction::triggered);
    // The first pass enables the action and the second disables it, so each button must both
    // follow the enabled state and stop triggering once the command is off.
    for (bool on : {true, false}) {
        action->setEnabled(on);
        for (const QString& name : buttons) {
            TPanelButton* button = panelButton(*start.window, name);
            QCOMPARE(button->isEnabled(), on);
            // A snapshot before each click: with both buttons enabled the count rises by one per
            // click and ends at 2 after the first pass, then stays at 2 through the second.
            const qsizetype before = runs.size();
            // click() does nothing on a disabled button, so a disabled button adds no trigger.
            button->click();
            QCOMPARE(runs.size(), before + (on ? 1 : 0));
        }
    }
}

void TstMainWindow::exitButtonsCloseTheWindow_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("large panel") << u"SpeedButton4"_s;
    QTest::newRow("narrow panel") << u"narrowSpeedButton4"_s;
}

void TstMainWindow::exitButtonsCloseTheWindow() {
    QFETCH(QString, button);
    Folder folder;
    Start start(folder);
    // The window is shown first, so that hiding it through the exit button can be seen.
    start.window->show();
    QVERIFY(panelButton(*start.window, button)->isEnabled());
    panelButton(*start.window, button)->click();
    QVERIFY(!start.window->isVisible());
    // Exit both hides the window and marks that the program should end.
    QVERIFY(start.window->exitRequested());
}

void TstMainWindow::captionAndTitleBeforeLogin() {
    Folder folder;
    Start start(folder);
    // With no user logged in yet, the title ends with the separator and nothing after it; after a
    // login the user's name follows it.
    QCOMPARE(start.window->windowTitle(), u"صدور فیش رستوران تابلورا - 1403/01/01    -    "_s);
    QCOMPARE(start.window->leftPanel()->titleLabel()->text(), u"1403/01/01"_s);
    QCOMPARE(start.window->Login_date, u"1403/01/01"_s);
    // The login time is the fixed clock's time, with seconds.
    QCOMPARE(start.window->Login_time, u"10:00:00"_s);
}

void TstMainWindow::versionLabels_data() {
    QTest::addColumn<QString>("mainLine");
    QTest::addColumn<QString>("large");
    QTest::addColumn<QString>("narrow");
    // Both file locations, the one inside the folder and an absolute path in capitals, give the A
    // suffix. Only the server-form line gives S, and lowering its case changes nothing. The narrow
    // label carries the same version behind a short prefix.
    QTest::newRow("file in the folder") << u"rdb.mdb"_s << u"ويرايش 10.49A"_s << u"و. 10.49A"_s;
    QTest::newRow("file elsewhere") << u"/srv/shop/RDB.MDB"_s << u"ويرايش 10.49A"_s << u"و. 10.49A"_s;
    QTest::newRow("server line") << kServerLine << u"ويرايش 10.49S"_s << u"و. 10.49S"_s;
    QTest::newRow("server line, any case") << kServerLine.toLower() << u"ويرايش 10.49S"_s << u"و. 10.49S"_s;
}

void TstMainWindow::versionLabels() {
    QFETCH(QString, mainLine);
    QFETCH(QString, large);
    QFETCH(QString, narrow);
    // Only the location file and the security level are written and no store is opened, so the
    // label depends on the location line's text alone.
    Folder folder(mainLine);
    Start start(folder);
    QCOMPARE(start.window->leftPanel()->versionLabel()->text(), large);
    QCOMPARE(start.window->leftPanel()->narrowVersionLabel()->text(), narrow);
}

// The stored bg/path value is either a series index, meaning the next picture to show, or a
// picture file the user chose. A fresh folder shows 0 then 1 and stores 2. Stored 2 of 3 shows 2,
// wraps to 0 and stores 1. Stored 3 of 4 shows 3 and, with no bg/4.jpg, wraps to 0.
void TstMainWindow::backgroundSeries_data() {
    QTest::addColumn<int>("pictures");
    QTest::addColumn<QString>("stored");      // bg/path before the first start; null: none
    QTest::addColumn<QStringList>("shown");   // at the first and the second start
    QTest::addColumn<QString>("storedAfter"); // after the second start
    QTest::addColumn<bool>("automatic");
    QTest::newRow("fresh folder") << 3 << QString() << QStringList{u"bg/0.jpg"_s, u"bg/1.jpg"_s} << u"2"_s << true;
    QTest::newRow("last picture wraps") << 3 << u"2"_s << QStringList{u"bg/2.jpg"_s, u"bg/0.jpg"_s} << u"1"_s << true;
    QTest::newRow("gap ends the series") << 4 << u"3"_s << QStringList{u"bg/3.jpg"_s, u"bg/0.jpg"_s} << u"1"_s << true;
    QTest::newRow("single picture") << 1 << QString() << QStringList{u"bg/0.jpg"_s, u"bg/0.jpg"_s} << u"0"_s << true;
    QTest::newRow("no pictures") << 0 << QString() << QStringList{QString(), QString()} << u"0"_s << true;
    // A chosen picture stays the same on every start, is kept as stored, and leaves the automatic
    // command unchecked.
    QTest::newRow("chosen picture") << 3 << u"mine.jpg"_s << QStringList{u"mine.jpg"_s, u"mine.jpg"_s} << u"mine.jpg"_s
                                    << false;
}

void TstMainWindow::backgroundSeries() {
    QFETCH(int, pictures);
    QFETCH(QString, stored);
    QFETCH(QStringList, shown);
    QFETCH(QString, storedAfter);
    QFETCH(bool, automatic);
    // The same Folder serves both starts, so the second start reads what the first stored.
    Folder folder;
    folder.addPictures(pictures);
    // mine.jpg exists in every row. It lets the chosen-picture row find its file, and in the other
    // rows it shows that a file outside bg is never taken into the series.
    folder.addPicture(u"mine.jpg"_s);
    // A null stored value leaves the key unwritten, which is the fresh-folder case and differs
    // from an empty string.
    if (!stored.isNull())
        IniFile(folder.iniPath()).writeString(u"bg"_s, u"path"_s, stored);
    for (const QString& expected : shown) {
        // Each Start lives for one pass only, so its window is gone before the next start reads
        // the settings.
        Start start(folder);
        const QString picture = start.window->background()->pictureFile();
        // With no picture at all, the background reports an empty file name and no picture.
        if (expected.isEmpty()) {
            QVERIFY(picture.isEmpty());
            QVERIFY(!start.window->background()->hasPicture());
        } else {
            // Compared relative to the temporary folder, whose own location changes on every run.
            QCOMPARE(QDir(folder.path()).relativeFilePath(picture), expected);
            QVERIFY(start.window->background()->hasPicture());
        }
        QCOMPARE(start.window->command(u"mnuautopic"_s)->isChecked(), automatic);
    }
    // Read after both starts have ended, so it holds what the second start left.
    QCOMPARE(IniFile(folder.iniPath()).readString(u"bg"_s, u"path"_s), storedAfter);
}

// The stored value here is the absolute path addPicture returned, so the start shows the chosen
// picture with automatic unchecked.
void TstMainWindow::automaticPictureCommandRestartsTheSeries() {
    Folder folder;
    folder.addPictures(3);
    const QString mine = folder.addPicture(u"mine.jpg"_s);
    IniFile(folder.iniPath()).writeString(u"bg"_s, u"path"_s, mine);
    Start start(folder);
    QAction* automatic = start.window->command(u"mnuautopic"_s);
    QVERIFY(!automatic->isChecked());
    // Turning automatic on shows the first picture of the series at once and stores 1, the next
    // index.
    automatic->trigger();
    QVERIFY(automatic->isChecked());
    QCOMPARE(QDir(folder.path()).relativeFilePath(start.window->background()->pictureFile()), u"bg/0.jpg"_s);
    QCOMPARE(IniFile(folder.iniPath()).readString(u"bg"_s, u"path"_s), u"1"_s);
}

// Only level 0 asks at start; levels 1 and 2 ask nothing and keep the clock's day.
void TstMainWindow::dateQuestionAtCreation_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("answers"); // 0: none asked; 1: Yes; 2: No and a date; 3: No and cancel
    QTest::addColumn<QString>("workingDate");
    QTest::newRow("level 0, today") << 0 << 1 << u"1403/01/01"_s;
    QTest::newRow("level 0, another date") << 0 << 2 << u"1403/01/15"_s;
    QTest::newRow("level 0, date cancelled") << 0 << 3 << u"1403/01/01"_s;
    QTest::newRow("level 1 asks nothing") << 1 << 0 << u"1403/01/01"_s;
    QTest::newRow("level 2 asks nothing") << 2 << 0 << u"1403/01/01"_s;
}

void TstMainWindow::dateQuestionAtCreation() {
    QFETCH(int, level);
    QFETCH(int, answers);
    QFETCH(QString, workingDate);
    Folder folder(u"rdb.mdb"_s, level);
    std::vector<ModalScript::Step> steps;
    // An empty step list makes a script that expects no window at all. Answering No opens an input
    // box for the date, typed as day, month and year digits. Confirming moves the working date to
    // the typed day, while cancelling keeps the clock's day.
    if (answers == 1)
        steps = {ModalScript::press(kYes)};
    else if (answers == 2)
        steps = {ModalScript::press(kNo), ModalScript::typeAndPress(u"15011403"_s, kBoxOk)};
    else if (answers == 3)
        steps = {ModalScript::press(kNo), ModalScript::press(kBoxCancel)};
    // The script has to exist before the Start, as the question comes up while the window is being
    // created.
    ModalScript script(steps);
    Start start(folder);
    QVERIFY2(script.problems.isEmpty(), qPrintable(script.problems.join(u'\n')));
    QVERIFY(script.allAnswered());
    // value(0) gives an empty string when nothing was shown, so a missing question fails the
    // comparison instead of reading past the list.
    if (answers > 0)
        QCOMPARE(script.shown.value(0), u"\nآيا امروز 1403/01/01 مي باشد؟"_s);
    // Contoir is the working date as the tools hold it; the title and the panel label must both
    // follow it.
    QCOMPARE(start.tools.Contoir(), workingDate);
    QVERIFY(start.window->windowTitle().contains(workingDate));
    QCOMPARE(start.window->leftPanel()->titleLabel()->text(), workingDate);
}

// Levels 0 and 1 show the date menu, and levels 2 and 3 hide it.
void TstMainWindow::dateMenuFollowsSecurityLevel_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("visible");
    QTest::newRow("0") << 0 << true;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("2") << 2 << false;
    QTest::newRow("3") << 3 << false;
}

void TstMainWindow::dateMenuFollowsSecurityLevel() {
    QFETCH(int, level);
    QFETCH(bool, visible);
    Folder folder(u"rdb.mdb"_s, level);
    // Only level 0 asks the start question, answered Yes here; the other levels get a script with
    // no steps.
    ModalScript script(level == 0 ? std::vector<ModalScript::Step>{ModalScript::press(kYes)}
                                  : std::vector<ModalScript::Step>{});
    Start start(folder);
    QAction* dateMenu = start.window->command(u"MnuT1"_s);
    QVERIFY(dateMenu);
    QMenu* holder = menuHolding(dateMenu);
    QVERIFY(holder);
    // The submenu's own action is checked, so it is the whole date menu that is hidden, not just
    // its first command.
    QCOMPARE(holder->menuAction()->isVisible(), visible);
}

void TstMainWindow::panelCollapsesAndExpands() {
    Folder folder;
    Start start(folder);
    start.window->show();
    LeftPanel* panel = start.window->leftPanel();
    QVERIFY(panel->largePanel()->isVisible());
    // The panel starts expanded at 345 pixels and collapses to 102.
    QCOMPARE(panel->width(), 345);
    QTest::mouseClick(panel->collapsePicture(), Qt::LeftButton);
    QVERIFY(!panel->largePanel()->isVisible());
    QVERIFY(panel->narrowPanel()->isVisible());
    // The width is polled with QTRY because it reaches its final value only after further events
    // are processed, whereas the panel switch is seen at once.
    QTRY_COMPARE(panel->width(), 102);
    QTest::mouseClick(panel->expandPicture(), Qt::LeftButton);
    QVERIFY(panel->largePanel()->isVisible());
    QVERIFY(!panel->narrowPanel()->isVisible());
    QTRY_COMPARE(panel->width(), 345);
}

QTEST_MAIN(TstMainWindow)
#include "tst_main_window.moc"
