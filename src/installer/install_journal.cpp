/*
 * Keeps an INI journal in the updates folder of each file an install is about to write. Before a
 * file is replaced, a copy goes into a rollback folder, so undo can restore the install folder
 * after an install is cut short. begin drops any earlier journal and copies, then records the
 * program and its backup name. beforeWriting must come before each file is written, and finish
 * deletes the journal and copies. undo restores files, moves the program back, and leaves
 * everything in place if anything fails.
 */
#include "installer/install_journal.h"

#include "core/errors.h"
#include "core/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("install");

// Copies `from` over `to` through a temporary file renamed into place, keeping the permissions.
void replaceFile(const QString& from, const QString& to) {
    // The copy is completed under a temporary name before the target is touched, so a failure
    // during the copy leaves the old target as it was.
    const QString temporary = to + QStringLiteral(".renovo-tmp");
    // A temporary left by an earlier failed copy would make QFile::copy fail, since it does not
    // overwrite.
    QFile::remove(temporary);
    if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QFile::copy(from, temporary) ||
        !QFile::setPermissions(temporary, QFile::permissions(from)))
        throw FileError(QStringLiteral("%1 → %2").arg(from, to));
    // QFile::rename does not replace an existing file, so the target is removed first.
    QFile::remove(to);
    if (!QFile::rename(temporary, to))
        throw FileError(QStringLiteral("%1 → %2").arg(from, to));
}

} // namespace

InstallJournal::InstallJournal(QString updatesFolder, QString installFolder)
    : updatesFolder_(std::move(updatesFolder)), installFolder_(std::move(installFolder)) {}

QString InstallJournal::journalPath() const {
    return QDir(updatesFolder_).filePath(QStringLiteral("renovo_journal.ini"));
}

QString InstallJournal::rollbackFolder() const {
    return QDir(updatesFolder_).filePath(QStringLiteral("rollback"));
}

bool InstallJournal::exists() const {
    return QFileInfo::exists(journalPath());
}

void InstallJournal::begin(const QString& programExe, const QString& backupExe) {
    // Copies from an earlier install are dropped so they can never be restored over this install's
    // files.
    QDir(rollbackFolder()).removeRecursively();
    QFile::remove(journalPath());
    IniFile journal(journalPath());
    journal.writeString(kSection, QStringLiteral("program"), programExe);
    journal.writeString(kSection, QStringLiteral("backup"), backupExe);
}

void InstallJournal::beforeWriting(const QString& relativePath) {
    IniFile journal(journalPath());
    const QString target = QDir(installFolder_).filePath(relativePath);
    // Entries are numbered from 1 by the count already recorded; with two entries recorded, the
    // next key is 3.
    const int n = int(journal.keys(QStringLiteral("files")).size()) + 1;
    // A missing target gets no copy and is recorded as added, so undo deletes whatever file ends
    // up there.
    if (QFileInfo(target).isFile())
        replaceFile(target, QDir(rollbackFolder()).filePath(relativePath));
    // Recorded after the copy: a file named here always has its copy, or was new.
    journal.writeString(QStringLiteral("files"), QString::number(n),
                        (QFileInfo(target).isFile() ? QStringLiteral("replaced:") : QStringLiteral("added:")) + relativePath);
}

void InstallJournal::finish() {
    QDir(rollbackFolder()).removeRecursively();
    QFile::remove(journalPath());
}

void InstallJournal::undo() {
    const IniFile journal(journalPath());
    QStringList failed;
    for (const QString& key : journal.keys(QStringLiteral("files"))) {
        const QString entry = journal.readString(QStringLiteral("files"), key);
        // Everything after the first colon: "replaced:lib/a.so" gives "lib/a.so".
        const QString relative = entry.section(u':', 1);
        const QString target = QDir(installFolder_).filePath(relative);
        try {
            if (entry.startsWith(QStringLiteral("replaced:")))
                replaceFile(QDir(rollbackFolder()).filePath(relative), target);
            else if (QFileInfo(target).isFile() && !QFile::remove(target))
                failed << target;
        } catch (const FileError&) {
            // Failures are collected and the loop goes on, so one file that cannot be put back
            // does not stop the others.
            failed << target;
        }
    }
    const QString program = journal.readString(kSection, QStringLiteral("program"));
    const QString backup = journal.readString(kSection, QStringLiteral("backup"));
    // The program is replaced only when a backup was recorded and still exists; the remove comes
    // first because rename does not overwrite.
    if (!backup.isEmpty() && QFileInfo::exists(backup)) {
        QFile::remove(program);
        if (!QFile::rename(backup, program))
            failed << program;
    }
    // On any failure the journal and copies stay, so exists() stays true and a later undo can try
    // again.
    if (!failed.isEmpty())
        throw FileError(failed.join(QStringLiteral("\r\n")));
    finish();
}
