/*
 * Builds the two paths from the header's names: the recordings folder inside a program folder, and
 * the lock file in the runtime folder, or the temporary folder when there is no runtime folder.
 */
#include "devices/announcer/voice_files.h"

#include <QDir>
#include <QStandardPaths>

namespace VoiceFiles {

QString folderIn(const QString& programFolder) {
    return QDir(programFolder).filePath(kFolder) + QLatin1Char('/');
}

QString lockPath() {
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return QDir(runtime).filePath(kLockName);
}

} // namespace VoiceFiles
