// The print and slip settings tabs as a user works them: copies asked or fixed, the kitchen slip
// following the top margin and body font, the item-code panels, the sayings button, the
// raw-material options, the logo, and saving by the buttons and on closing.
#include "core/protected_passwords.h"
#include "core/settings.h"
#include "core/ui/visual_style.h"
#include "core/visual_styles.h"
#include "print_pages_fixture.h"
#include "reports/printers.h"
#include "settings/ui/print_page.h"
#include "settings/ui/printer_code_panel.h"
#include "settings/ui/side_page.h"
#include "support/modal_windows.h"
#include "support/named_child.h"
#include "support/scripted_interaction.h"
#include "support/typing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QRadioButton>
#include <QTest>

namespace {

// Message that a code panel shows when its code box takes focus before print-only or print-all-but
// is chosen. It is compared by value against what ScriptedInteraction records in shown.
const QString kChooseFirst = QStringLiteral("ابتدا چاپ شدن يا چاپ نشدن کدها را مشخص کنيد");

// Both tabs of one program folder, side by side in one window as the dialog holds them.
struct Pages {
    // The side page is told whether the store is a server, and that decides whether the
    // raw-material box can be seen. The print page gets the side page, so a top margin or body
    // font set on the print page also reaches the kitchen fields there. It also gets a callback
    // that only counts how often the sayings list is opened. With the two default printer names,
    // index 2 of a printer combo selects "kitchen".
    explicit Pages(TestStore& t, QStringList printerNames = {"hall", "kitchen"})
        : f(t), printers(std::move(printerNames)), side(f.stores, t.kind() == StoreKind::Server, ui),
          print(f.stores, printers, side, ui, [this] { ++poemsOpened; }) {
        // The pages are given the window as parent so that showActive shows them and focus can
        // move between their widgets. The layout then places them side by side.
        auto* row = new QHBoxLayout(&window);
        print.setParent(&window);
        side.setParent(&window);
        row->addWidget(&print);
        row->addWidget(&side);
    }
    // The members are destroyed in reverse order, so window goes first, and a QWidget deletes its
    // children when it is destroyed. Unparenting here, before the members are destroyed, keeps
    // window from deleting print and side, which are members and not heap objects.
    ~Pages() {
        // The pages belong to this fixture, not to the window.
        print.setParent(nullptr);
        side.setParent(nullptr);
    }
    void load() {
        print.loadPage();
        side.loadPage();
    }
    // The focus tests need an active window. Setting focus in a window that is not active does not
    // make the widget QApplication::focusWidget, so those checks would fail.
    bool showActive() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    // The ini is reloaded before reading, so the Settings returned show what a save or close wrote
    // to disk, and not earlier values.
    Settings inUse() {
        f.ini.reload();
        Settings s;
        loadSettings(f.ini, f.prefTable, f.folder, s);
        return s;
    }

    // The declaration order is also the construction order, and the constructor depends on it. ui
    // and printers exist before side, side and poemsOpened exist before print, and window is built
    // last.
    PrintPagesFixture f;
    ScriptedInteraction ui;
    FixedPrinterCatalogue printers;
    SidePage side;
    int poemsOpened = 0;
    PrintPage print;
    QWidget window;
};

} // namespace

class TstPrintPagesUi : public QObject {
    Q_OBJECT
private slots:
    void cashCopiesAreAskedOrFixed_data();
    void cashCopiesAreAskedOrFixed();
    void kitchenSlipFollowsTopMarginAndBodyFont();
    void codeBoxAsksForTheChoiceFirst();
    void badCodeLineKeepsTheFocus();
    void disableClearsTheCodeList();
    void sayingsButtonFollowsItsCheckBox();
    void rawMaterialOptionsFollowTheirBox();
    void removedLogoIsSavedEmpty();
    void saveButtonsAndClosingStoreBothTabs_data();
    void saveButtonsAndClosingStoreBothTabs();
    void unreadableHeaderSurvivesClosing();
    void everyListedLookApplies_data();
    void everyListedLookApplies();
};

// "-1" stored means the copy count is asked each time, and it selects the variable radio button.
// "3" selects the fixed button and shows 3 in the box.
void TstPrintPagesUi::cashCopiesAreAskedOrFixed_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("asked");
    QTest::newRow("asked every time") << "-1" << true;
    QTest::newRow("fixed") << "3" << false;
}

void TstPrintPagesUi::cashCopiesAreAskedOrFixed() {
    QFETCH(QString, stored);
    QFETCH(bool, asked);
    TEST_STORE(t);
    Pages p(t);
    p.f.ini.writeString(QStringLiteral("prn"), QStringLiteral("prnsancpy"), stored);
    p.load();
    auto* copies = child<QLineEdit>(p.print, "prnsancpy");
    auto* variable = child<QRadioButton>(p.print, "rbCopiesVariable");
    auto* fixed = child<QRadioButton>(p.print, "rbCopiesFixed");
    QCOMPARE(variable->isChecked(), asked);
    QCOMPARE(fixed->isChecked(), !asked);
    // The box is disabled in variable mode but still shows what is stored, so in the "-1" row it
    // holds "-1".
    QCOMPARE(copies->isEnabled(), !asked);
    QCOMPARE(copies->text(), stored);

    // Clicking fixed resets the count to 1. It does this even in the "fixed" row, where fixed was
    // already checked and 3 had been loaded.
    fixed->click();
    QVERIFY(copies->isEnabled());
    QCOMPARE(copies->text(), QStringLiteral("1"));
    variable->click();
    QVERIFY(!copies->isEnabled());
    // Saving in variable mode writes -1, whatever the disabled box holds, and shows no message.
    // Reading the settings back then gives askCashPrinter true.
    child<QPushButton>(p.print, "btnSavePrint1")->click();
    QCOMPARE(p.ui.shown, QStringList());
    QVERIFY(p.inUse().print.askCashPrinter);
    QCOMPARE(p.f.ini.readString(QStringLiteral("prn"), QStringLiteral("prnsancpy")), QStringLiteral("-1"));
}

void TstPrintPagesUi::kitchenSlipFollowsTopMarginAndBodyFont() {
    TEST_STORE(t);
    Pages p(t);
    p.load();
    auto* top = child<QLineEdit>(p.print, "topm");
    top->clear();
    // The margin is typed key by key so that the print page's edit signals fire. The side page's
    // kitchen margin follows each edit straight away, with no save.
    typeKeys(top, QStringLiteral("12"));
    QCOMPARE(child<QLineEdit>(p.side, "tmargkit")->text(), QStringLiteral("12"));

    // The font dialog runs modally and blocks inside the click, so the handler is registered
    // before btnFontBody is pressed. It changes only the point size, to 17, and accepts.
    whenModal([](QWidget* w) { return qobject_cast<QFontDialog*>(w) != nullptr; },
              [](QWidget* w) {
                  auto* dialog = qobject_cast<QFontDialog*>(w);
                  QFont chosen = dialog->currentFont();
                  chosen.setPointSize(17);
                  dialog->setCurrentFont(chosen);
                  dialog->accept();
              });
    child<QPushButton>(p.print, "btnFontBody")->click();
    QCOMPARE(child<QLineEdit>(p.side, "fntsizekit")->text(), QStringLiteral("17"));

    // Only the print page is closed, yet the kitchen margin and size end up stored. This matches
    // saveButtonsAndClosingStoreBothTabs, where closing the print page stores both tabs.
    p.print.closePage();
    const Settings s = p.inUse();
    QCOMPARE(s.bodyFont.pointSize(), 17);
    QCOMPARE(s.print.kitchenFontSize, 17);
    QCOMPARE(s.print.topMarginMm, 12);
    QCOMPARE(s.print.kitchenTopMarginMm, 12);
}

void TstPrintPagesUi::codeBoxAsksForTheChoiceFirst() {
    TEST_STORE(t);
    Pages p(t);
    p.load();
    QVERIFY(p.showActive());
    // Each printer has its own code panel. Panel codes3 stays hidden until its btnItems3 button is
    // pressed.
    auto* panel = child<PrinterCodePanel>(p.print, "codes3");
    QVERIFY(!panel->isVisible());
    child<QPushButton>(p.print, "btnItems3")->click();
    QVERIFY(panel->isVisible());

    // Focus by mouse with no mode chosen shows kChooseFirst once and sends focus to the panel's
    // btnDisable. The user cannot type codes until a mode is picked.
    child<QPlainTextEdit>(*panel, "codes")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(p.ui.shown, QStringList{kChooseFirst});
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(*panel, "btnDisable"));

    child<QRadioButton>(*panel, "rbPrintAllBut")->click();
    child<QPlainTextEdit>(*panel, "codes")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), child<QPlainTextEdit>(*panel, "codes"));
    // Once a mode is chosen the code box keeps focus and no second message is added.
    QCOMPARE(p.ui.shown.size(), 1);

    // Focus moved elsewhere in the window closes the panel.
    child<QLineEdit>(p.print, "pgw")->setFocus(Qt::MouseFocusReason);
    QVERIFY(!panel->isVisible());
}

void TstPrintPagesUi::badCodeLineKeepsTheFocus() {
    TEST_STORE(t);
    Pages p(t);
    p.load();
    QVERIFY(p.showActive());
    // The kitchen panel works like the numbered ones. Here print-only is chosen before any codes
    // are typed.
    child<QPushButton>(p.print, "btnItemsKitchen")->click();
    auto* panel = child<PrinterCodePanel>(p.print, "codesKitchen");
    auto* codes = child<QPlainTextEdit>(*panel, "codes");
    child<QRadioButton>(*panel, "rbPrintOnly")->click();
    codes->setFocus(Qt::MouseFocusReason);
    codes->setPlainText(QStringLiteral("12\n\nx5"));
    // Moving focus out of the box checks its lines. "x5" is not a code, so badCodesText is shown
    // and focus returns to the box.
    child<QRadioButton>(*panel, "rbPrintAllBut")->setFocus(Qt::TabFocusReason);
    QCOMPARE(p.ui.shown, QStringList{badCodesText()});
    QCOMPARE(QApplication::focusWidget(), codes);

    // A blank line is stored as 0 and the Persian digit is read as 5, so "12\n\n۵" passes and the
    // box is rewritten to "12\n0\n5". The count of messages staying at 1 shows that nothing else
    // was shown.
    codes->setPlainText(QStringLiteral("12\n\n۵"));
    child<QRadioButton>(*panel, "rbPrintAllBut")->setFocus(Qt::TabFocusReason);
    QCOMPARE(p.ui.shown.size(), 1);
    QCOMPARE(codes->toPlainText(), QStringLiteral("12\n0\n5"));

    child<QPushButton>(p.print, "btnSavePrint2")->click();
    // The saved list starts with -1, the value that loads back as print-only (see
    // disableClearsTheCodeList), followed by the codes in order.
    QCOMPARE(loadPrinterItemLists(p.f.folder).kitchen, (QStringList{"-1", "12", "0", "5"}));
}

void TstPrintPagesUi::disableClearsTheCodeList() {
    TEST_STORE(t);
    Pages p(t);
    // The list file is written before load, so the panel starts from it. A first line of -1 gives
    // print-only, and the codes 8 and 9 are shown without the trailing newline.
    QFile file(p.f.path(ProgramFiles::kPrinter4Items));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("-1\n8\n9\n");
    file.close();
    p.load();
    auto* panel = child<PrinterCodePanel>(p.print, "codes4");
    QVERIFY(child<QRadioButton>(*panel, "rbPrintOnly")->isChecked());
    QCOMPARE(child<QPlainTextEdit>(*panel, "codes")->toPlainText(), QStringLiteral("8\n9"));

    // btnDisable clears both radio buttons and the codes. Closing the page then writes the file as
    // the single line -3.
    child<QPushButton>(*panel, "btnDisable")->click();
    QVERIFY(!child<QRadioButton>(*panel, "rbPrintOnly")->isChecked());
    QVERIFY(!child<QRadioButton>(*panel, "rbPrintAllBut")->isChecked());
    QVERIFY(child<QPlainTextEdit>(*panel, "codes")->toPlainText().isEmpty());
    p.print.closePage();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("-3\n"));
}

void TstPrintPagesUi::sayingsButtonFollowsItsCheckBox() {
    TEST_STORE(t);
    Pages p(t);
    p.load();
    auto* poem = child<QCheckBox>(p.print, "CPrintPoem");
    auto* button = child<QPushButton>(p.print, "btnPoems");
    // The sayings box starts ticked on a new store. Its button opens the list only through the
    // callback passed in by Pages.
    QVERIFY(poem->isChecked());
    QVERIFY(button->isEnabled());
    button->click();
    QCOMPARE(p.poemsOpened, 1);
    poem->click();
    QVERIFY(!button->isEnabled());
    p.print.closePage();
    QVERIFY(!p.f.prefs.getPrintPoem());
    // After the page is loaded again the button is still disabled, so load reads the stored flag
    // back and does not reset it.
    p.load();
    QVERIFY(!button->isEnabled());
}

void TstPrintPagesUi::rawMaterialOptionsFollowTheirBox() {
    TEST_STORE(t);
    Pages p(t);
    p.load();
    auto* raw = child<QCheckBox>(p.side, "chkrawmj");
    // The raw-material box exists on every store, but it is shown only on the server store.
    // isVisibleTo is used because the window is never shown in this test.
    QCOMPARE(raw->isVisibleTo(&p.side), t.kind() == StoreKind::Server);
    auto* warning = child<QCheckBox>(p.side, "chkrawmj2");
    auto* colour = child<QCheckBox>(p.side, "chkrawmj3");
    QVERIFY(!warning->isEnabled() && !colour->isEnabled());
    // The warning and colour boxes follow the raw-material box. setChecked works even when that
    // box is hidden, so the saved values below are checked on both kinds of store.
    raw->setChecked(true);
    QVERIFY(warning->isEnabled() && colour->isEnabled());
    warning->setChecked(true);
    child<QPushButton>(p.side, "btnSaveSide")->click();
    QVERIFY(p.inUse().app.rawMaterialWarning);
    QVERIFY(p.f.ini.readBool(QStringLiteral("app"), QStringLiteral("chkrawmj"), false));
}

void TstPrintPagesUi::removedLogoIsSavedEmpty() {
    TEST_STORE(t);
    Pages p(t);
    const QString logo = p.f.path(QLatin1StringView("logo.bmp"));
    // A 20 by 10 red bitmap is saved as the logo, and its path is stored before createLogo
    // prepares it. The preview therefore has a pixmap after load.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(logo, "BMP"));
    p.f.prefs.saveLogoPath(logo);
    // A separate ScriptedInteraction keeps anything createLogo reports out of p.ui.
    ScriptedInteraction quiet;
    p.f.prefs.createLogo(quiet);
    p.load();
    auto* preview = child<QLabel>(p.print, "logoPreview");
    QVERIFY(!preview->pixmap().isNull());
    // Removing the logo clears the preview at once. Only the save button then stores the empty
    // path.
    child<QPushButton>(p.print, "btnLogoRemove")->click();
    QVERIFY(preview->pixmap().isNull());
    child<QPushButton>(p.print, "btnSavePrint1")->click();
    QCOMPARE(p.f.prefs.getLogoPath(), QString());
}

// The three ways to store the settings: either save button on the print page, or closing the print
// page when the name is empty. Each must store the edits made on both tabs.
void TstPrintPagesUi::saveButtonsAndClosingStoreBothTabs_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("first save button") << "btnSavePrint1";
    QTest::newRow("second save button") << "btnSavePrint2";
    QTest::newRow("closing") << "";
}

void TstPrintPagesUi::saveButtonsAndClosingStoreBothTabs() {
    QFETCH(QString, how);
    TEST_STORE(t);
    Pages p(t);
    p.load();
    // With printers "hall" and "kitchen", index 2 is stored as printer3 1 with the name "kitchen".
    child<QComboBox>(p.print, "prn3")->setCurrentIndex(2); // "kitchen"
    child<QComboBox>(p.print, "moneytype")->setCurrentText(QStringLiteral("ريال"));
    child<QCheckBox>(p.print, "HorL")->setChecked(true);
    child<QPlainTextEdit>(p.print, "header")->setPlainText(QStringLiteral("سربرگ"));
    auto* width = child<QLineEdit>(p.print, "pgw");
    width->clear();
    // The width is typed in Persian digits and stored as the number 80.
    typeKeys(width, QStringLiteral("۸۰"));
    child<QComboBox>(p.side, "app_style")->setCurrentText(QStringLiteral("Glow"));
    child<QLineEdit>(p.side, "preName")->setText(QStringLiteral("جناب"));
    child<QCheckBox>(p.side, "adddlv")->setChecked(true);
    child<QLineEdit>(p.side, "adval")->setText(QStringLiteral("5000"));
    // Index 1 of addarsad stores the delivery charge as a fixed amount, so asPercent reads false.
    child<QComboBox>(p.side, "addarsad")->setCurrentIndex(1);
    child<QLineEdit>(p.side, "passfordel")->setText(QStringLiteral("4321"));

    if (how.isEmpty())
        p.print.closePage();
    else
        child<QPushButton>(p.print, how.toLatin1().constData())->click();
    QCOMPARE(p.ui.shown, QStringList());

    const Settings s = p.inUse();
    QCOMPARE(s.print.printer3, 1);
    QCOMPARE(s.print.printer3Name, QStringLiteral("kitchen"));
    QCOMPARE(s.moneyWord, QStringLiteral("ريال"));
    QVERIFY(s.print.horizontalLines);
    QCOMPARE(s.headerText, QStringLiteral("سربرگ"));
    QCOMPARE(s.print.pageWidthMm, 80);
    QCOMPARE(s.namePrefix, QStringLiteral("جناب"));
    QVERIFY(s.delivery.enabled);
    QVERIFY(!s.delivery.asPercent);
    QCOMPARE(s.delivery.value, 5000.0);
    QVERIFY(s.deletePasswordSet);
    // The delete password is checked through checkProtectedPassword and not by reading the ini
    // value.
    QVERIFY(checkProtectedPassword(p.f.ini, ProtectedPassword::Delete, QStringLiteral("4321")));
    QCOMPARE(p.f.ini.readString(QStringLiteral("app"), QStringLiteral("app_style")), QStringLiteral("Glow"));
    // The password box never shows what is stored; removing is offered now.
    QVERIFY(child<QLineEdit>(p.side, "passfordel")->text().isEmpty());
    QVERIFY(child<QCheckBox>(p.side, "passfordelRemove")->isEnabled());
}

void TstPrintPagesUi::unreadableHeaderSurvivesClosing() {
    TEST_STORE(t);
    Pages p(t);
    // A directory is created at the header file's path, so the header cannot be read as a file.
    QVERIFY(QDir(p.f.folder).mkdir(ProgramFiles::kHeaderText)); // stands for a file that cannot be read
    p.load();
    // Loading shows an empty header and no message.
    QVERIFY(child<QPlainTextEdit>(p.print, "header")->toPlainText().isEmpty());
    p.print.closePage();
    p.side.closePage();
    QCOMPARE(p.ui.shown, QStringList());
    // Closing both pages shows no message and leaves the directory in place, so an empty header is
    // not written over it.
    QVERIFY(QFileInfo(p.f.path(ProgramFiles::kHeaderText)).isDir());
}

// One row for each look in VisualStyles::names(), named after the look.
void TstPrintPagesUi::everyListedLookApplies_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : VisualStyles::names())
        QTest::newRow(qPrintable(name)) << name;
}

void TstPrintPagesUi::everyListedLookApplies() {
    QFETCH(QString, name);
    const QString systemStyle = QApplication::style()->name();
    const QColor systemWindow = QApplication::palette().color(QPalette::Window);
    // An unknown name returns false and leaves the current style as it was.
    QVERIFY(!applyVisualStyle(QStringLiteral("no such look")));
    QCOMPARE(QApplication::style()->name(), systemStyle);

    // The name is passed in upper case, so the lookup must ignore case.
    QVERIFY(applyVisualStyle(name.toUpper()));
    // Every look except the default uses the Fusion style with its own window colour.
    if (name != VisualStyles::defaultName()) {
        QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
        QVERIFY(QApplication::palette().color(QPalette::Window) != systemWindow);
    }
    // The default name brings the system's look back.
    QVERIFY(applyVisualStyle(VisualStyles::defaultName()));
    QCOMPARE(QApplication::style()->name(), systemStyle);
    QCOMPARE(QApplication::palette().color(QPalette::Window), systemWindow);
}

QTEST_MAIN(TstPrintPagesUi)
#include "tst_print_pages_ui.moc"
