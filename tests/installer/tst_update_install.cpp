// Installing an update over a program folder with a stand-in program: success and the backup
// names, the refusals that change nothing, failures and a crash half-way that put the folder back.
#include "core/errors.h"
#include "core/ini_file.h"
#include "installer/process_check.h"
#include "installer/update_install.h"
#include "online/package_signature.h"
#include "support/zip_builder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using Snapshot = QMap<QString, QByteArray>;

// Creates the parent folders first. Any failed open or short write ends the test run through
// qFatal. With executable set, the owner exec bit is added.
void writeFile(const QString& path, const QByteArray& bytes, bool executable = false) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

// A program folder holding the old program, its installer, its help and a downloaded package.
struct ProgramFolder {
    QTemporaryDir dir;
    // Fresh keys for each folder. The public half goes into tablora.ini so the installer checks
    // the package's signature against it.
    PackageSignature::KeyPair maker = PackageSignature::generateKeys();

    // With no argument this returns the folder itself with a trailing '/'.
    QString path(const QString& relative = QString()) const { return dir.path() + u'/' + relative; }
    InstallPlace place() const { return {path(), path()}; }

    // With the default versions the install goes ahead, while a downloaded version equal to the
    // installed one gives NotNewer.
    ProgramFolder(const QString& installed = u"10.49"_s, const QString& downloaded = u"10.5"_s) {
        writeFile(path(u"tablora"_s), "old program", true);
        writeFile(path(u"renovo"_s), "old installer", true);
        writeFile(path(u"help/index.htm"_s), "old help");
        IniFile ini(path(u"tablora.ini"_s));
        ini.writeString(u"app"_s, u"CVer"_s, installed);
        ini.writeString(u"update"_s, u"publicKey"_s, maker.publicKey);
        IniFile info(path(u"updateInfo.ini"_s));
        info.writeString(u"gen"_s, u"lastDownloadedVersion"_s, downloaded);
        info.writeString(u"gen"_s, u"lastFolderName"_s, path(u"updates/res105/"_s));
    }

    // Writes the zip as updates/res105.zip and, when signing, a .sig beside it made with the
    // secret key. sign=false leaves no .sig at all.
    void package(const QByteArray& zip, bool sign = true) {
        writeFile(path(u"updates/res105.zip"_s), zip);
        if (sign)
            writeFile(path(u"updates/res105.zip.sig"_s),
                      PackageSignature::sign(path(u"updates/res105.zip"_s), maker.secretKey).toLatin1());
    }

    // Every file of the folder but the downloads and the settings, with its bytes and whether it runs.
    Snapshot snapshot() const {
        Snapshot files;
        QDirIterator it(path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString relative = QDir(path()).relativeFilePath(file);
            // Downloads and .ini files are left out so that comparing snapshots sees only program
            // files.
            if (relative.startsWith(u"updates/"_s) || relative.endsWith(u".ini"_s))
                continue;
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            // " [runs]" is appended to executables' bytes, so a lost exec bit shows up as a
            // difference.
            files[relative] = f.readAll() + (QFileInfo(file).isExecutable() ? " [runs]" : "");
        }
        return files;
    }
};

// The first two entries carry mode 0100755 and the executable flag; the help files are plain.
// sale.htm is new to the folder.
QByteArray goodPackage() {
    return ZipBuilder()
        .add({"tablora", "new program", true, 0100755})
        .add({"renovo", "new installer", true, 0100755})
        .file("help/index.htm", "new help")
        .file("help/sale.htm", "new page")
        .build();
}

} // namespace

class TstUpdateInstall : public QObject {
    Q_OBJECT
private slots:
    void installsAndKeepsTheOldProgram_data();
    void installsAndKeepsTheOldProgram();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void failuresPutTheFolderBack_data();
    void failuresPutTheFolderBack();
    void aCrashHalfWayIsUndoneAtTheNextStart();
    void runningProgramIsSeen();
};

// The backup name is "tablora_" plus the installed version 10.49 without its dot. When a name is
// taken, _2 and then _3 are appended.
void TstUpdateInstall::installsAndKeepsTheOldProgram_data() {
    QTest::addColumn<QStringList>("earlierBackups");
    QTest::addColumn<QString>("backup");
    QTest::newRow("first backup") << QStringList() << u"tablora_1049"_s;
    QTest::newRow("second") << QStringList{u"tablora_1049"_s} << u"tablora_1049_2"_s;
    QTest::newRow("third") << QStringList{u"tablora_1049"_s, u"tablora_1049_2"_s} << u"tablora_1049_3"_s;
}

void TstUpdateInstall::installsAndKeepsTheOldProgram() {
    QFETCH(QStringList, earlierBackups);
    QFETCH(QString, backup);
    ProgramFolder f;
    for (const QString& name : earlierBackups)
        writeFile(f.path(name), "an older program");
    f.package(goodPackage());
    QList<InstallProgress> steps;
    // The second argument is the running-program check, answering false here. The progress
    // callback records each step.
    UpdateInstall install(f.place(), [](const QString&) { return false; });
    QCOMPARE(install.install([&steps](const InstallProgress& p) { steps << p; }), UpdateInstall::Outcome::Installed);

    const Snapshot after = f.snapshot();
    QCOMPARE(after.value(u"tablora"_s), QByteArray("new program [runs]"));
    QCOMPARE(after.value(backup), QByteArray("old program [runs]"));
    // The installer never replaces itself.
    QCOMPARE(after.value(u"renovo"_s), QByteArray("old installer [runs]"));
    QCOMPARE(after.value(u"help/index.htm"_s), QByteArray("new help"));
    QCOMPARE(after.value(u"help/sale.htm"_s), QByteArray("new page"));
    QVERIFY(!install.interrupted());
    // Progress ends at step 4. File names are reported as base names after a fixed Persian prefix,
    // so "sale.htm" and not "help/sale.htm".
    QCOMPARE(steps.last().step, 4);
    QVERIFY(std::any_of(steps.begin(), steps.end(),
                        [](const InstallProgress& p) { return p.fileName == u"نام فايل: sale.htm"_s; }));
    // No temporary .renovo-tmp file may remain in the folder after a successful install.
    for (const QString& file : after.keys())
        QVERIFY2(!file.endsWith(u".renovo-tmp"_s), qPrintable(file));
}

// A row either expects an Outcome with an empty refusal, or a ProgramError whose message contains
// the refusal text.
void TstUpdateInstall::refusalsChangeNothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal"); // empty: an outcome, not an error
    QTest::addColumn<int>("outcome");
    QTest::newRow("same version") << u"same"_s << QString() << int(UpdateInstall::Outcome::NotNewer);
    QTest::newRow("program running") << u"running"_s << QString() << int(UpdateInstall::Outcome::ProgramRunning);
    // "ten" as the installed version cannot be read as a number.
    QTest::newRow("installed version not a number") << u"garbage"_s << u"عدد"_s << 0;
    QTest::newRow("unsigned") << u"unsigned"_s << SignatureTexts::kUnsigned << 0;
    QTest::newRow("tampered") << u"tampered"_s << SignatureTexts::kBadSignature << 0;
    QTest::newRow("no public key") << u"no key"_s << SignatureTexts::kNoPublicKey << 0;
    QTest::newRow("no downloaded folder") << u"no folder"_s << InstallTexts::kNoFolder << 0;
    QTest::newRow("escaping entry") << u"slip"_s << u"outside the folder"_s << 0;
}

void TstUpdateInstall::refusalsChangeNothing() {
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    QFETCH(int, outcome);
    // The kind picks the installed and downloaded versions here, and the package, signing and ini
    // edits below.
    ProgramFolder f(kind == u"garbage" ? u"ten"_s : u"10.49"_s, kind == u"same" ? u"10.49"_s : u"10.5"_s);
    f.package(kind == u"slip" ? ZipBuilder().file("../../tablora", "evil").build() : goodPackage(), kind != u"unsigned");
    // Another package put in place of the signed one.
    if (kind == u"tampered")
        writeFile(f.path(u"updates/res105.zip"_s), ZipBuilder().add({"tablora", "bad program", false, 0100755}).build());
    if (kind == u"no key")
        IniFile(f.path(u"tablora.ini"_s)).removeKey(u"update"_s, u"publicKey"_s);
    if (kind == u"no folder")
        IniFile(f.path(u"updateInfo.ini"_s)).removeKey(u"gen"_s, u"lastFolderName"_s);
    const Snapshot before = f.snapshot();

    UpdateInstall install(f.place(), [&kind](const QString&) { return kind == u"running"; });
    try {
        // If no exception is thrown, the outcome must match and the row must not expect an error.
        // If one is thrown, its message must contain the expected text. Either way the folder must
        // be unchanged.
        QCOMPARE(int(install.install()), outcome);
        QVERIFY2(refusal.isEmpty(), "installed");
    } catch (const ProgramError& e) {
        QVERIFY2(!refusal.isEmpty() && e.message().contains(refusal), qPrintable(e.message()));
    }
    QCOMPARE(f.snapshot(), before);
    QVERIFY(!QFileInfo::exists(f.path(u"../evil"_s)));
}

void TstUpdateInstall::failuresPutTheFolderBack_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("package without the program") << u"no program"_s << InstallTexts::kProgramMissing;
    QTest::newRow("a file that cannot be written") << u"blocked"_s << InstallTexts::kCopyFailed;
}

// Both failures happen after the install has started, and the folder must end exactly as before
// with no interrupted state left behind.
void TstUpdateInstall::failuresPutTheFolderBack() {
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    ProgramFolder f;
    if (kind == u"no program") {
        f.package(ZipBuilder().file("help/index.htm", "new help").file("help/sale.htm", "new page").build());
    } else {
        f.package(goodPackage());
        // A folder where the package has a file: the copy fails after others were written.
        QVERIFY(QDir().mkpath(f.path(u"help/sale.htm/inside"_s)));
    }
    const Snapshot before = f.snapshot();
    UpdateInstall install(f.place(), [](const QString&) { return false; });
    try {
        install.install();
        QFAIL("installed");
    } catch (const ProgramError& e) {
        QVERIFY2(e.message().startsWith(refusal), qPrintable(e.message()));
    }
    QCOMPARE(f.snapshot(), before);
    QVERIFY(!install.interrupted());
}

// The install runs in a forked child that leaves with _exit(9) on the third named file. _exit
// skips destructors and any cleanup, so the folder is left half-written.
void TstUpdateInstall::aCrashHalfWayIsUndoneAtTheNextStart() {
    ProgramFolder f;
    f.package(goodPackage());
    const Snapshot before = f.snapshot();
    const pid_t child = fork();
    if (child == 0) {
        // The installer dies without a word once it has written part of the package.
        int files = 0;
        UpdateInstall install(f.place(), [](const QString&) { return false; });
        install.install([&files](const InstallProgress& p) {
            if (!p.fileName.isEmpty() && ++files == 3)
                _exit(9);
        });
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // The parent confirms the child died at that point and that the folder really changed.
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 9);
    QVERIFY(f.snapshot() != before);
    QVERIFY(!QFileInfo::exists(f.path(u"tablora"_s)) || f.snapshot().value(u"tablora"_s) != before.value(u"tablora"_s));

    // A new UpdateInstall on the same place must detect the interrupted run. recoverInterrupted
    // restores the old snapshot, and a fresh install then completes.
    UpdateInstall next(f.place(), [](const QString&) { return false; });
    QVERIFY(next.interrupted());
    next.recoverInterrupted();
    QCOMPARE(f.snapshot(), before);
    QVERIFY(!next.interrupted());
    // And the install can then run to its end.
    QCOMPARE(next.install(), UpdateInstall::Outcome::Installed);
    QCOMPARE(f.snapshot().value(u"tablora"_s), QByteArray("new program [runs]"));
}

// ProcessExists matches by full path. A copy of /bin/sleep named tablora is found, the same base
// name in another folder is not, and nothing is found once the process is killed and reaped.
void TstUpdateInstall::runningProgramIsSeen() {
    QTemporaryDir dir;
    const QString program = dir.filePath(u"tablora"_s);
    QVERIFY(QFile::copy(u"/bin/sleep"_s, program));
    QProcess running;
    running.start(program, {u"30"_s});
    QVERIFY(running.waitForStarted());
    QVERIFY(ProcessExists(program));
    QVERIFY(!ProcessExists(dir.filePath(u"other/tablora"_s)));
    running.kill();
    running.waitForFinished();
    QVERIFY(!ProcessExists(program));
}

QTEST_GUILESS_MAIN(TstUpdateInstall)
#include "tst_update_install.moc"
