// tablora run as a program on a program folder made by tablora-admin: it starts, shows its main
// window, ends through the exit sequence, moves the background series on at every start and
// reports a downloaded update waiting to be installed.
#include "admin_folder.h"
#include "core/ini_file.h"

#include <QTest>

namespace {

AdminRun startProgram(const QString& home) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = adminEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(TABLORA_PROGRAM),
             {QStringLiteral("--home"), home, QStringLiteral("--quit-after-show")});
    if (!p->waitForStarted(10000))
        return AdminRun();
    return finish(*p, 120000);
}

QString storedBackground(const QString& home) {
    return IniFile(QDir(home).filePath(QStringLiteral("tablora.ini"))).readString(QStringLiteral("bg"), QStringLiteral("path"));
}

} // namespace

class TstProgramStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsAndEndsMovingTheBackgroundOn();
    void pendingUpdateIsReportedAndStartUpGoesOn_data();
    void pendingUpdateIsReportedAndStartUpGoesOn();
};

void TstProgramStart::startsAndEndsMovingTheBackgroundOn() {
    AdminFolder folder;
    if (!folder.init())
        return;
    // The date question of security level 0 needs someone to answer it.
    folder.setAppKeys(QStringLiteral("Sec_u=1\n"));
    QVERIFY(QFileInfo::exists(QDir(folder.home()).filePath(QStringLiteral("bg/0.jpg"))));
    QVERIFY(QFileInfo::exists(QDir(folder.home()).filePath(QStringLiteral("bg/2.jpg"))));
    QCOMPARE(storedBackground(folder.home()), QString());
    for (const QString& next : {QStringLiteral("1"), QStringLiteral("2")}) {
        const AdminRun run = startProgram(folder.home());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(storedBackground(folder.home()), next);
    }
}

void TstProgramStart::pendingUpdateIsReportedAndStartUpGoesOn_data() {
    QTest::addColumn<QString>("downloaded");
    QTest::addColumn<QString>("line"); // empty: nothing reported
    QTest::newRow("newer") << QStringLiteral("10.5") << QStringLiteral("ویرایش 10.50 دریافت شده و آماده نصب است");
    QTest::newRow("same version") << QStringLiteral("10.49") << QString();
    QTest::newRow("not a number") << QStringLiteral("x1") << QString();
}

void TstProgramStart::pendingUpdateIsReportedAndStartUpGoesOn() {
    QFETCH(QString, downloaded);
    QFETCH(QString, line);
    AdminFolder folder;
    if (!folder.init())
        return;
    folder.setAppKeys(QStringLiteral("Sec_u=1\n"));
    IniFile(QDir(folder.home()).filePath(QStringLiteral("updateInfo.ini")))
        .writeString(QStringLiteral("gen"), QStringLiteral("lastDownloadedVersion"), downloaded);
    const AdminRun run = startProgram(folder.home());
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QStringList reported;
    for (const QString& l : run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (l.startsWith(QStringLiteral("tablora: ")))
            reported << l.mid(9);
    QCOMPARE(reported, line.isEmpty() ? QStringList() : QStringList{line});
    // Start-up went on to the main window: the series moved on.
    QCOMPARE(storedBackground(folder.home()), QStringLiteral("1"));
}

QTEST_MAIN(TstProgramStart)
#include "tst_program_start.moc"
