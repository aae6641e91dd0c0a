// tablora-admin backup, restore and shrink run as programs, as a nightly cron job runs them: round
// trips that "check" passes, a backup taken while the demo keeps saving, and the refusals.
#include "admin_folder.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Converts with UTF-8, unlike the Latin-1 helper in the customers test.
QString b(const char* text) { return QString::fromUtf8(text); }

// Opens the store anew on each call, so the count includes what a separate admin process has
// committed.
int slipCount(const AdminFolder& f) {
    return f.openMain()->scalar(b("SELECT COUNT(*) FROM RFaktors")).toInt();
}

// A passing check exits with 0 and prints nothing on standard output.
void expectClean(const AdminFolder& f) {
    const AdminRun check = admin(f.at({b("check")}));
    QVERIFY2(check.exitCode == 0 && check.out.isEmpty(), qPrintable(check.out + check.err));
}

} // namespace

class TstAdminBackup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void restoreGivesTheBackedUpSlipsBack();
    void backupDuringTheDemoRestoresToACheckedStore();
    void shrinkKeepsTheLedgerWhole();
    void badRequestsFailWithOneLine_data();
    void badRequestsFailWithOneLine();
};

void TstAdminBackup::restoreGivesTheBackedUpSlipsBack() {
    AdminFolder f;
    QVERIFY(f.init());
    // Fills the store with demo sales, so the backup holds a known number of slips.
    QCOMPARE(admin(f.at({b("demo"), b("--slips"), b("30"), b("--days"), b("2"), b("--customers"), b("10")})).exitCode, 0);
    const QString file = QDir(f.home()).filePath(b("nightly.bak"));
    const AdminRun saved = admin(f.at({b("backup"), file}));
    QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
    // The whole output is one line naming the backup file.
    QCOMPARE(saved.lines(), QStringList{b("Backup saved to ") + file});
    const int backedUp = slipCount(f);

    QCOMPARE(admin(f.at({b("demo"), b("--slips"), b("10"), b("--customers"), b("5")})).exitCode, 0);
    // The second demo run must add slips, otherwise the restore below would prove nothing.
    QVERIFY(slipCount(f) > backedUp);
    const AdminRun restored = admin(f.at({b("restore"), file}));
    QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));
    QCOMPARE(restored.lines(), QStringList{b("Restored ") + file});
    QCOMPARE(slipCount(f), backedUp);
    expectClean(f);
}

void TstAdminBackup::backupDuringTheDemoRestoresToACheckedStore() {
    AdminFolder f;
    QVERIFY(f.init());
    // Started without waiting for it to finish, so the backup below runs alongside it.
    auto demo = startAdmin(f.at({b("demo"), b("--slips"), b("400"), b("--days"), b("3"), b("--customers"), b("20")}));
    QVERIFY(demo->waitForStarted(10000));
    // Waits for the first sales, so the copy is taken in the middle of the run.
    for (int i = 0; i < 3000 && slipCount(f) < 20; ++i)
        QTest::qWait(10);
    // The wait loop gives up after 3000 rounds of 10 ms, about 30 seconds; if fewer than 20 slips
    // exist by then, the check after the restore fails.
    const QString file = QDir(f.home()).filePath(b("busy.bak"));
    const AdminRun saved = admin(f.at({b("backup"), file}));
    // Read before finish() waits for the demo: if it had already ended, the backup was not taken
    // in the middle of the run.
    const bool demoStillRunning = demo->state() != QProcess::NotRunning;
    const AdminRun demoRun = finish(*demo);
    QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
    QVERIFY2(demoRun.exitCode == 0, qPrintable(demoRun.err));
    QVERIFY2(demoStillRunning, "the demo ended before the backup was taken; give it more slips");

    const AdminRun restored = admin(f.at({b("restore"), file}));
    QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));
    // The backup was taken after at least 20 slips were saved, so at least that many come back,
    // and check must find the restored store clean.
    QVERIFY(slipCount(f) >= 20);
    expectClean(f);
}

void TstAdminBackup::shrinkKeepsTheLedgerWhole() {
    AdminFolder f;
    QVERIFY(f.init());
    QCOMPARE(admin(f.at({b("demo"), b("--slips"), b("40"), b("--days"), b("2"), b("--customers"), b("10")})).exitCode, 0);
    const int before = slipCount(f);
    const AdminRun shrunk = admin(f.at({b("shrink")}));
    QVERIFY2(shrunk.exitCode == 0, qPrintable(shrunk.err));
    // shrink prints exactly one line and must not lose any slip.
    QCOMPARE(shrunk.lines(), QStringList{b("Store shrunk")});
    QCOMPARE(slipCount(f), before);
    expectClean(f);
}

void TstAdminBackup::badRequestsFailWithOneLine_data() {
    QTest::addColumn<QStringList>("arguments"); // "FILE" stands for a file of the given content
    QTest::addColumn<QByteArray>("content");     // empty: no such file
    QTest::addColumn<int>("exitCode");
    // A failed operation exits with 1, while a malformed command line exits with 2.
    QTest::newRow("restore of a missing file") << QStringList{"restore", "FILE"} << QByteArray() << 1;
    QTest::newRow("restore of a file of another kind") << QStringList{"restore", "FILE"} << QByteArray("PGDMP\nnot really") << 1;
    QTest::newRow("backup without a file") << QStringList{"backup"} << QByteArray() << 2;
    QTest::newRow("restore of two files") << QStringList{"restore", "a", "b"} << QByteArray() << 2;
    QTest::newRow("shrink with an argument") << QStringList{"shrink", "now"} << QByteArray() << 2;
}

void TstAdminBackup::badRequestsFailWithOneLine() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, content);
    QFETCH(int, exitCode);
    AdminFolder f;
    QVERIFY(f.init());
    // A few demo slips make the unchanged count below meaningful.
    QCOMPARE(admin(f.at({b("demo"), b("--slips"), b("5"), b("--customers"), b("3")})).exitCode, 0);
    const int before = slipCount(f);
    const QString file = QDir(f.home()).filePath(b("given.bak"));
    // Empty content writes no file at all, so "FILE" then names a file that does not exist.
    if (!content.isEmpty()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    // Puts the real path wherever "FILE" appears among the arguments.
    arguments.replaceInStrings(b("FILE"), file);
    const AdminRun run = admin(f.at(arguments));
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(!run.err.trimmed().isEmpty(), "no message");
    if (exitCode == 1)
        QVERIFY2(!run.err.trimmed().contains(QLatin1Char('\n')), qPrintable(run.err)); // one line, for cron mail
    // The refused request changed neither the slip count nor the store's check result.
    QCOMPARE(slipCount(f), before);
    expectClean(f);
}

QTEST_GUILESS_MAIN(TstAdminBackup)
#include "tst_admin_backup.moc"
