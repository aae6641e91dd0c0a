// The help window: a page of the program folder, a missing page, links between pages, and the
// start-up choice kept however the window is closed.
#include "online/ui/help_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

class TstHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void showsPagesAndKeepsTheChoice();
};

void TstHelpWindow::showsPagesAndKeepsTheChoice() {
    QTemporaryDir home;
    QVERIFY(QDir(home.path()).mkpath(u"help"_s));
    const auto write = [&home](const QString& name, const QString& html) {
        QFile f(home.filePath(u"help/"_s + name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(html.toUtf8());
    };
    write(u"index.htm"_s, u"<html dir=\"rtl\"><body><h1>فهرست</h1><a href=\"sale.htm\">صدور فيش</a></body></html>"_s);
    write(u"sale.htm"_s, u"<html><body><p>فروش</p></body></html>"_s);
    bool stored = true;
    int saves = 0;
    TfrmHelp help(home.path(), [&stored] { return stored; }, [&stored, &saves](bool on) { stored = on; ++saves; });
    auto* browser = help.findChild<QTextBrowser*>(u"browser"_s);
    auto* autoShow = help.findChild<QCheckBox*>(u"chkAutoShow"_s);

    help.showHlp(u"index"_s);
    QVERIFY(help.isVisible());
    QVERIFY(browser->toPlainText().contains(u"فهرست"_s));
    QVERIFY(autoShow->isChecked());
    // A link to another page of the folder opens in the window.
    browser->setSource(browser->source().resolved(QUrl(u"sale.htm"_s)));
    QVERIFY(browser->toPlainText().contains(u"فروش"_s));

    autoShow->setChecked(false);
    QTest::keyClick(&help, Qt::Key_Escape);
    QVERIFY(!help.isVisible());
    QCOMPARE(stored, false);
    QCOMPARE(saves, 1);

    help.showHlp(u"absent"_s);
    QVERIFY(!autoShow->isChecked());
    QVERIFY(browser->toPlainText().contains(u"صفحه آموزش يافت نشد"_s));
}

QTEST_MAIN(TstHelpWindow)
#include "tst_help_window.moc"
