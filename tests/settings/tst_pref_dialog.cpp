// The settings dialog: which tabs the rights show, in which order and with which captions; the
// pages of the shown tabs are read once when it opens and closed once, in tab order, however it
// is closed; a page of a hidden tab is never touched.
#include "core/font_substitutions.h"
#include "settings/settings_tabs.h"
#include "settings/ui/pref_dialog.h"
#include "settings/ui/settings_page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// A page that writes down what the dialog asked of it.
class RecordingPage final : public SettingsPage {
public:
    // Keeps a reference to a list the test owns, so that list must outlive the page. Each entry is
    // the step and the tab's integer value, so Messages and CardTerminal give "load 0" and "load
    // 5", as everyWayOfClosingClosesThePagesOnce expects.
    RecordingPage(SettingsTab tab, QStringList& calls) : tab_(tab), calls_(calls) {}
    void loadPage() override { calls_ << QStringLiteral("load %1").arg(int(tab_)); }
    void closePage() override { calls_ << QStringLiteral("close %1").arg(int(tab_)); }

private:
    SettingsTab tab_;
    QStringList& calls_;
};

// Lists the six tabs in the order the "both rights" row expects their captions. everyPage walks
// this list backwards.
const std::vector<SettingsTab> kEveryTab = {SettingsTab::Messages, SettingsTab::Users, SettingsTab::Print,
                                            SettingsTab::SidePrinter, SettingsTab::Archive, SettingsTab::CardTerminal};

// Starts from every right and then sets just the two that the rows of tabsFollowTheRights vary.
RightSet rightsOf(bool program, bool users) {
    RightSet rights = RightSet::all();
    rights.set(Right::tanzimat, program);
    rights.set(Right::tanzimatK, users);
    return rights;
}

// Makes one recording page per tab, and all of them write into the same calls list. That single
// list then shows the order of loads and closes across pages.
TRfrmPref::Pages everyPage(QStringList& calls) {
    TRfrmPref::Pages pages;
    // Given out of order: the dialog puts them in its own.
    for (auto it = kEveryTab.rbegin(); it != kEveryTab.rend(); ++it)
        pages.emplace_back(*it, new RecordingPage(*it, calls));
    return pages;
}

// Finds the tab widget by its object name "pageControl" and returns its captions in index order.
// If no such child exists, it returns an empty list, so the comparison fails instead of
// dereferencing null.
QStringList captions(const TRfrmPref& dialog) {
    const auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("pageControl"));
    QStringList shown;
    for (int i = 0; tabs && i < tabs->count(); ++i)
        shown << tabs->tabText(i);
    return shown;
}

} // namespace

class TstPrefDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tabsFollowTheRights_data();
    void tabsFollowTheRights();
    void everyWayOfClosingClosesThePagesOnce_data();
    void everyWayOfClosingClosesThePagesOnce();
    void opensOnTheStartTab();
};

// Each row gives the two rights and the captions expected, in tab order. With the settings right
// alone, the users tab drops out; with the users right alone, only the users and card terminal
// tabs remain. The card terminal tab is in all three rows.
void TstPrefDialog::tabsFollowTheRights_data() {
    QTest::addColumn<bool>("program");
    QTest::addColumn<bool>("users");
    QTest::addColumn<QStringList>("tabs");
    const QString messages = QStringLiteral("پيام ها"), usersTab = QStringLiteral("کاربران"),
                  print = QStringLiteral("چاپ"), side = QStringLiteral("تنظيمات جانبي/چاپگر"),
                  archive = QStringLiteral("بايگاني"), terminal = QStringLiteral("پوز بانکي");
    QTest::newRow("settings right only") << true << false << QStringList{messages, print, side, archive, terminal};
    QTest::newRow("users right only") << false << true << QStringList{usersTab, terminal};
    QTest::newRow("both rights") << true << true << QStringList{messages, usersTab, print, side, archive, terminal};
}

// The dialog lives in an inner block, so it is destroyed before calls is compared. A page closed
// once on close() and again on destruction would therefore show up as an extra entry.
void TstPrefDialog::tabsFollowTheRights() {
    QFETCH(bool, program);
    QFETCH(bool, users);
    QFETCH(QStringList, tabs);
    QStringList calls;
    {
        TRfrmPref dialog(rightsOf(program, users), everyPage(calls));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("تنظيمات"));
        QCOMPARE(dialog.layoutDirection(), Qt::RightToLeft);
        QCOMPARE(dialog.font().family(), QStringLiteral("Traditional Arabic"));
        QVERIFY(dialog.font().bold());
        QCOMPARE(captions(dialog), tabs);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.close();
    }
    // The expected entries are built from visibleSettingsTabs, so a hidden tab's page must have no
    // entry at all. Every load comes before any close, and each group runs in visible-tab order.
    QStringList expected;
    const std::vector<SettingsTab> visible = visibleSettingsTabs(rightsOf(program, users));
    for (const char* step : {"load", "close"})
        for (const SettingsTab tab : visible)
            expected << QStringLiteral("%1 %2").arg(QLatin1String(step)).arg(int(tab));
    QCOMPARE(calls, expected);
}

// The row's string picks the branch the timer lambda takes to end the dialog.
void TstPrefDialog::everyWayOfClosingClosesThePagesOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("close box") << QStringLiteral("close");
    QTest::newRow("escape") << QStringLiteral("escape");
    QTest::newRow("accept") << QStringLiteral("accept");
}

void TstPrefDialog::everyWayOfClosingClosesThePagesOnce() {
    QFETCH(QString, how);
    QStringList calls;
    TRfrmPref::Pages pages;
    pages.emplace_back(SettingsTab::Messages, new RecordingPage(SettingsTab::Messages, calls));
    pages.emplace_back(SettingsTab::CardTerminal, new RecordingPage(SettingsTab::CardTerminal, calls));
    TRfrmPref dialog(RightSet::all(), std::move(pages));
    // A zero-delay single shot fires only once exec() has entered its event loop. The dialog is
    // therefore closed while it runs modally, as it would be by a user.
    QTimer::singleShot(0, &dialog, [&] {
        if (how == QLatin1String("close"))
            dialog.close();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.accept();
    });
    // exec() returns when the lambda's close, Escape or accept ends the modal loop.
    dialog.exec();
    QVERIFY(!dialog.isVisible());
    // A second close does not close the pages again.
    dialog.close();
    // Both pages are visible under all rights, so the two loads come first and then the two
    // closes, each in tab order. The extra close() above adds nothing to the list.
    QCOMPARE(calls, (QStringList{QStringLiteral("load 0"), QStringLiteral("load 5"), QStringLiteral("close 0"),
                                 QStringLiteral("close 5")}));
}

void TstPrefDialog::opensOnTheStartTab() {
    QStringList calls;
    // The third constructor argument names the tab to open on. The current tab's caption must then
    // be the archive caption.
    TRfrmPref dialog(RightSet::all(), everyPage(calls), SettingsTab::Archive);
    const auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("pageControl"));
    QVERIFY(tabs);
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("بايگاني"));
    QVERIFY(dialog.shows(SettingsTab::Archive));
    // Without the settings right the archive tab is hidden, so shows() reports false even though
    // it was asked for as the start tab.
    TRfrmPref withoutArchive(rightsOf(false, true), everyPage(calls), SettingsTab::Archive);
    QVERIFY(!withoutArchive.shows(SettingsTab::Archive));
}

// Runs once before the first test function. Both settings are application-wide, so every dialog
// built later in the run is created under them.
void TstPrefDialog::initTestCase() {
    installFontSubstitutions();
    QApplication::setLayoutDirection(Qt::RightToLeft);
}

// QTEST_MAIN supplies main() for this class. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TstPrefDialog)
#include "tst_pref_dialog.moc"
