// tst_admin_printers.cpp — "tablora-admin printers" and the printers a new program folder starts
// with, over a printer list given in place of the print system's.
#include "admin_folder.h"
#include "core/ini_file.h"

#include <QtTest>

namespace {

// Copies the admin environment and sets TABLORA_PRINTERS to list. The rows below separate printer
// names with semicolons, and an empty QString stands for no printers at all.
QProcessEnvironment withPrinters(const QString& list) {
    QProcessEnvironment env = adminEnvironment();
    env.insert(QStringLiteral("TABLORA_PRINTERS"), list);
    return env;
}

} // namespace

class TstAdminPrinters : public QObject {
    Q_OBJECT

    static AdminRun run(const QString& home, const QString& printers, QStringList arguments) {
        // Each run names the program folder with --home before the command's own arguments and
        // uses the printer list given to this call.
        return admin(QStringList{QStringLiteral("--home"), home} + arguments, 120000, withPrinters(printers));
    }

private Q_SLOTS:
    void newFolderStartsOnTheFirstPrinterOrNone_data() {
        QTest::addColumn<QString>("printers");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("queue");
        // With no printers, both prints must read -1 and no queue name is stored. The 99 default
        // passed to readInt makes a missing key fail the compare instead of passing silently.
        QTest::newRow("no printers: nothing tries to print") << QString() << -1 << QString();
        // Sorted, "Bar" comes before "kitchen-epson", so printer 0 is Bar, and that is the name
        // init stores for the san print.
        QTest::newRow("printers: the first of the sorted list") << QStringLiteral("kitchen-epson;Bar") << 0
                                                                << QStringLiteral("Bar");
    }
    void newFolderStartsOnTheFirstPrinterOrNone() {
        QFETCH(QString, printers);
        QFETCH(int, number);
        QFETCH(QString, queue);
        QTemporaryDir home;
        QCOMPARE(run(home.path(), printers, {QStringLiteral("init")}).exitCode, 0);
        const IniFile ini(QDir(home.path()).filePath(QStringLiteral("tablora.ini")));
        // The san and kitchen prints start on the same printer number.
        for (const char* key : {"prnsan", "prnkitchen"})
            QCOMPARE(ini.readInt(QStringLiteral("prn"), QLatin1String(key), 99), qint64(number));
        QCOMPARE(ini.readString(QStringLiteral("prn"), QStringLiteral("prnsanname"), QString()), queue);
        // init leaves prn3 unset, so the -1 default comes back.
        QCOMPARE(ini.readInt(QStringLiteral("prn"), QStringLiteral("prn3"), -1), -1LL);
    }

    void choosingAPrinterStoresItsNameAndAChangedListShowsTheMismatch() {
        QTemporaryDir home;
        const QString two = QStringLiteral("kitchen-epson;Bar");
        QCOMPARE(run(home.path(), two, {QStringLiteral("init")}).exitCode, 0);
        AdminRun r = run(home.path(), two, {QStringLiteral("printers"), QStringLiteral("--set"), QStringLiteral("3=1")});
        QCOMPARE(r.exitCode, 0);
        // "3=1" picks index 1 in the sorted two-entry list, which is "kitchen-epson". The listing
        // shows the print, the printer number, the stored name and the copy count.
        QVERIFY2(r.out.contains(QStringLiteral("3         printer 1 \"kitchen-epson\", 1 copy\n")), qPrintable(r.out));

        // A printer added ahead of it in the list: printer 1 is another queue now.
        r = run(home.path(), QStringLiteral("kitchen-epson;Bar;aaa"), {QStringLiteral("printers")});
        QCOMPARE(r.exitCode, 0);
        // "aaa" sorts first, so index 1 is now Bar while the stored name is still kitchen-epson.
        // The listing must name the queue that now sits at 1.
        QVERIFY2(r.out.contains(QStringLiteral("the list has \"Bar\" at 1 now")), qPrintable(r.out));

        r = run(home.path(), two, {QStringLiteral("printers"), QStringLiteral("--set"), QStringLiteral("3=none")});
        QVERIFY2(r.out.contains(QStringLiteral("3         none\n")), qPrintable(r.out));
        const IniFile ini(QDir(home.path()).filePath(QStringLiteral("tablora.ini")));
        // Choosing none also removes the stored printer name for print 3.
        QVERIFY(!ini.hasKey(QStringLiteral("prn"), QStringLiteral("prn3name")));
    }

    void wrongChoicesChangeNothing_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("exitCode");
        // Exit code 1 is for a well-formed choice naming a printer number that the two-entry list
        // lacks. Exit code 2 is for a choice the command cannot parse: an unknown print name, a
        // non-number, or no print named.
        QTest::newRow("no such printer") << QStringLiteral("kitchen=2") << 1;
        QTest::newRow("no such print") << QStringLiteral("oven=0") << 2;
        QTest::newRow("not a number") << QStringLiteral("kitchen=first") << 2;
        QTest::newRow("no print named") << QStringLiteral("1") << 2;
    }
    void wrongChoicesChangeNothing() {
        QFETCH(QString, choice);
        QFETCH(int, exitCode);
        QTemporaryDir home;
        const QString two = QStringLiteral("kitchen-epson;Bar");
        QCOMPARE(run(home.path(), two, {QStringLiteral("init")}).exitCode, 0);
        const QString iniPath = QDir(home.path()).filePath(QStringLiteral("tablora.ini"));
        QFile before(iniPath);
        QVERIFY(before.open(QIODevice::ReadOnly));
        // The exact bytes of tablora.ini are kept before the failing run, so that any rewrite,
        // even one with the same settings, fails the byte compare afterwards.
        const QByteArray was = before.readAll();
        before.close();
        QCOMPARE(run(home.path(), two, {QStringLiteral("printers"), QStringLiteral("--set"), choice}).exitCode, exitCode);
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(before.readAll(), was);
    }
};

QTEST_GUILESS_MAIN(TstAdminPrinters)
#include "tst_admin_printers.moc"
