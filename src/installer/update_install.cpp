/*
 * Installs a downloaded update into the install folder. install first rolls back any journal left
 * by an interrupted install. It stops early when the installed version is not below the downloaded
 * one or the program is running. Otherwise it verifies the package signature, unzips it, renames
 * the program to a backup, and copies the files in with a journal entry written before each. Any
 * ProgramError after the rename undoes the journal and is rethrown, with the restore failure added
 * if undo fails. report passes progress on and remembers the step for copyPackage's per-file
 * reports.
 */
#include "installer/update_install.h"

#include "core/errors.h"
#include "core/ini_file.h"
#include "core/program_files.h"
#include "core/tools.h"
#include "installer/install_journal.h"
#include "online/package_signature.h"
#include "online/unzip_mng.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

const QString kProgram = QStringLiteral("tablora");
// copyPackage skips a file of this name, compared without regard to case.
const QString kInstaller = QStringLiteral("renovo");

// A version text strictly as a number: here a text that is not one is an error, not a 0.
qint64 strictVersion(const QString& text) {
    // Scaled by 10000 and rounded, so "7.0512" gives 70512, and a value stored as 7.05119999 still
    // gives 70512.
    return static_cast<qint64>(std::nearbyint(TTools::MyStrFloat(text) * 10000.0));
}

} // namespace

UpdateInstall::UpdateInstall(InstallPlace place, std::function<bool(const QString&)> isRunning)
    : place_(std::move(place)), isRunning_(std::move(isRunning)) {}

QString UpdateInstall::programPath() const {
    // Plain concatenation, so installFolder must end with a separator.
    return place_.installFolder + kProgram;
}

bool UpdateInstall::interrupted() const {
    return InstallJournal(place_.programFolder + QStringLiteral("updates"), place_.installFolder).exists();
}

void UpdateInstall::recoverInterrupted() {
    InstallJournal(place_.programFolder + QStringLiteral("updates"), place_.installFolder).undo();
}

void UpdateInstall::report(const QString& status, int step, const QString& fileName) {
    step_ = step;
    // Without a callback, report only records the step.
    if (progress_)
        progress_(InstallProgress{status, fileName, step});
}

QString UpdateInstall::backupName() const {
    const IniFile programIni(place_.programFolder + ProgramFiles::kProgramIni);
    // Dots are removed from CVer, so version 7.2 gives "tablora_72"; a missing CVer gives
    // "tablora_7".
    const QString digits = programIni.readString(QStringLiteral("app"), QStringLiteral("CVer"), QStringLiteral("7")).remove(u'.');
    QString candidate = place_.installFolder + kProgram + u'_' + digits;
    // A name already in use gets a counter: with tablora_72 present, the next tries are
    // tablora_72_2, then tablora_72_3, and so on.
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = place_.installFolder + kProgram + u'_' + digits + u'_' + QString::number(n);
    return candidate;
}

UpdateInstall::Outcome UpdateInstall::install(std::function<void(const InstallProgress&)> progress) {
    progress_ = std::move(progress);
    report(QStringLiteral("در حال به روز رساني، لطفا صبر نماييد ..."), 0);
    // A cut-short earlier install is rolled back before anything else is decided.
    if (interrupted())
        recoverInterrupted();

    const IniFile programIni(place_.programFolder + ProgramFiles::kProgramIni);
    const IniFile info(place_.programFolder + ProgramFiles::kUpdateInfo);
    // Equal versions count as not newer; a missing lastDownloadedVersion reads as 0, so every
    // installed version is then NotNewer.
    if (strictVersion(programIni.readString(QStringLiteral("app"), QStringLiteral("CVer"), QStringLiteral("0"))) >=
        strictVersion(info.readString(QStringLiteral("gen"), QStringLiteral("lastDownloadedVersion"), QStringLiteral("0"))))
        return Outcome::NotNewer;
    if (isRunning_(programPath()))
        return Outcome::ProgramRunning;

    // Checked before anything changes: a package that is not the maker's is never unpacked here.
    QString folder = info.readString(QStringLiteral("gen"), QStringLiteral("lastFolderName"), QStringLiteral("-"));
    if (folder == u"-" || folder.isEmpty())
        throw ProgramError(InstallTexts::kNoFolder);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    // The package is the zip beside the folder: "updates/7.3/" gives "updates/7.3.zip", with its
    // signature in "updates/7.3.zip.sig".
    const QString package = folder.chopped(1) + QStringLiteral(".zip");
    QFile signatureFile(package + QStringLiteral(".sig"));
    // A signature file that cannot be opened gives an empty signature, which is still passed to
    // verify.
    const QString signature = signatureFile.open(QIODevice::ReadOnly) ? QString::fromLatin1(signatureFile.readAll()) : QString();
    PackageSignature::verify(package, signature,
                             programIni.readString(QStringLiteral("update"), QStringLiteral("publicKey")));
    TUnZipMng unzip(package);
    unzip.doUnzip();
    // From here on, files are copied from the folder the unzip reports.
    folder = unzip.getUnzipFolderPath();

    InstallJournal journal(place_.programFolder + QStringLiteral("updates"), place_.installFolder);
    report(QStringLiteral("ايجاد پشتيبان از نسخه قديمي ..."), 1);
    const QString backup = backupName();
    // The journal is begun before the rename, so a crash right after it can still move the program
    // back.
    journal.begin(programPath(), backup);
    if (!QFile::rename(programPath(), backup)) {
        // The rename failed and nothing else has changed, so the journal is simply discarded.
        journal.finish();
        throw ProgramError(InstallTexts::kBackupFailed);
    }
    try {
        report(QStringLiteral("خواندن نام فايل جديد ..."), 2);
        report(QStringLiteral("در حال کپي کردن ..."), 3);
        copyPackage(folder, QString());
        const QFileInfo program(programPath());
        // A package that leaves no executable program counts as failed and is undone.
        if (!program.isFile() || !program.isExecutable())
            throw ProgramError(InstallTexts::kProgramMissing);
    } catch (const ProgramError& failure) {
        try {
            journal.undo();
        } catch (const FileError& e) {
            throw ProgramError(failure.message() + QStringLiteral("\r\n") + InstallTexts::kRestoreFailed +
                               QStringLiteral("\r\n") + e.message());
        }
        // After a successful undo, the original error is rethrown unchanged.
        throw;
    }
    journal.finish();
    report(QStringLiteral("اتمام عمليات"), 4);
    return Outcome::Installed;
}

void UpdateInstall::copyPackage(const QString& from, const QString& relative) {
    InstallJournal journal(place_.programFolder + QStringLiteral("updates"), place_.installFolder);
    const QDir source(from + relative);
    // Hidden files are included, and directories are walked recursively with relative paths such
    // as "lib/x.so".
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString path = relative.isEmpty() ? entry.fileName() : relative + u'/' + entry.fileName();
        if (entry.isDir()) {
            copyPackage(from, path);
            continue;
        }
        // The installer never replaces itself while it runs.
        if (entry.fileName().compare(kInstaller, Qt::CaseInsensitive) == 0)
            continue;
        report(QString(), step_, QStringLiteral("نام فايل: ") + entry.fileName());
        const QString target = place_.installFolder + path;
        const QString temporary = target + QStringLiteral(".renovo-tmp");
        // A directory or other non-file in the way fails before the journal records anything for
        // it.
        if (QFileInfo::exists(target) && !QFileInfo(target).isFile())
            throw ProgramError(InstallTexts::kCopyFailed + target);
        // The journal entry is written before the temporary copy, so an interrupted copy is still
        // known to undo.
        journal.beforeWriting(path);
        QFile::remove(temporary);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            throw ProgramError(InstallTexts::kCopyFailed + QFileInfo(target).absolutePath());
        QFile in(entry.filePath());
        if (!in.copy(temporary))
            throw ProgramError(InstallTexts::kCopyFailed + in.errorString());
        // Permissions are carried over, so an executable stays executable.
        QFile::setPermissions(temporary, entry.permissions());
        // rename does not overwrite, so the old file is removed first.
        QFile::remove(target);
        if (!QFile::rename(temporary, target))
            throw ProgramError(InstallTexts::kCopyFailed + target);
    }
}
