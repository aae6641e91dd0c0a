/*
 * Static folder helpers: the program's own folder, a folder test, creating a path and emptying a
 * tree of its files. Failures throw FileError naming the folder or file.
 */
#include "online/file_sys_mng.h"

#include "core/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString TFileSysMng::getAppPath() {
    return QCoreApplication::applicationDirPath() + u'/';
}

bool TFileSysMng::isDirectoryExists(const QString& folderPath) {
    return QFileInfo(folderPath).isDir();
}

void TFileSysMng::createDirectory(const QString& dirName) {
    // mkpath answers true for a folder that already exists, so only a real failure throws.
    if (!QDir().mkpath(dirName))
        throw FileError(QStringLiteral("خطا در ايجاد پوشه\r\n") + dirName);
}

void TFileSysMng::clearDirFiles(const QString& dirName) {
    const QDir dir(dirName);
    // Links are removed as files, never followed: clearing must not reach outside the folder.
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // Hidden and system entries are listed too. The first file that cannot be removed stops
        // the clearing, and earlier deletions stay done.
        if (entry.isDir() && !entry.isSymLink())
            clearDirFiles(entry.filePath());
        else if (!QFile::remove(entry.filePath()))
            throw FileError(QStringLiteral("خطا در حذف فايل\r\n") + QDir(dirName).path() + u'/' + entry.fileName());
    }
}
