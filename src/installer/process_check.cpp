/*
 * Scans /proc for a process running a given executable. Each process's exe link is compared with
 * the wanted path, and its comm name is compared only when that link cannot be read.
 */
#include "installer/process_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The kernel appends this suffix to the exe link of an unlinked file; stripping it lets a replaced
// program still match its path.
const QString kDeleted = QStringLiteral(" (deleted)");

} // namespace

bool ProcessExists(const QString& exePath) {
    const QString wanted = QFileInfo(exePath).absoluteFilePath();
    // The kernel keeps the first 15 bytes of a process's name.
    const QString wantedName = QFileInfo(exePath).fileName().left(15);
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : entries) {
        bool isPid = false;
        // Only numeric entries of /proc are processes.
        pid.toLongLong(&isPid);
        if (!isPid)
            continue;
        QString exe = QFile::symLinkTarget(proc.filePath(pid + QStringLiteral("/exe")));
        if (exe.endsWith(kDeleted))
            exe.chop(kDeleted.size());
        if (!exe.isEmpty()) {
            if (exe == wanted)
                return true;
            continue;
        }
        QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(comm.readAll()).trimmed() == wantedName)
            return true;
    }
    return false;
}
