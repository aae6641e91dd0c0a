// Renovo run as a program: a second copy on the same program folder ends at once, leaving the
// first one at its work.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TstRenovoProgram : public QObject {
    Q_OBJECT
private slots:
    void aSecondCopyEndsAtOnce();
};

void TstRenovoProgram::aSecondCopyEndsAtOnce() {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"TABLORA_HOME"_s, home.path());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(RENOVO), {});
    QVERIFY(first.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.filePath(u"renovo.lock"_s)), 10000);

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(RENOVO), {});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);
    // The first one is still there, waiting with its window.
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

QTEST_GUILESS_MAIN(TstRenovoProgram)
#include "tst_renovo_program.moc"
