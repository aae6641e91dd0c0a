/*
 * Unpacks a zip package into a folder beside it that is named after it. doUnzip first reads and
 * decompresses every entry into memory, and only then empties or creates the target folder and
 * writes the files. So a damaged archive throws before anything in that folder is touched.
 */
#include "online/unzip_mng.h"

#include "online/file_sys_mng.h"
#include "online/zip_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <vector>

QString TUnZipMng::getUnzipFolderPath() const {
    const QFileInfo package(zipFilePath_);
    // The last four characters are dropped whatever they are, so "/u/updates/pkg.zip" gives
    // "/u/updates/pkg/".
    return package.absolutePath() + u'/' + package.fileName().chopped(qMin<qsizetype>(4, package.fileName().size())) +
           u'/';
}

void TUnZipMng::doUnzip() const {
    QFile file(zipFilePath_);
    if (!file.open(QIODevice::ReadOnly))
        throw ZipError(file.errorString());
    const ZipReader zip(file.readAll());
    struct Unpacked {
        QString name;
        QByteArray bytes;
        bool executable;
    };
    std::vector<Unpacked> files;
    for (const ZipReader::Entry& entry : zip.entries())
        if (!entry.folder)
            files.push_back({entry.name, zip.read(entry), entry.executable});

    const QString target = getUnzipFolderPath();
    if (TFileSysMng::isDirectoryExists(target))
        TFileSysMng::clearDirFiles(target);
    else
        TFileSysMng::createDirectory(target);
    for (const Unpacked& f : files) {
        const QString path = target + f.name;
        // Each file's own parent folders are created here, so entries in subfolders unpack even
        // when the archive lists no folder entries.
        TFileSysMng::createDirectory(QFileInfo(path).absolutePath() + u'/');
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(f.bytes) != f.bytes.size() || !out.commit())
            throw FileError(QStringLiteral("%1: %2").arg(path, out.errorString()));
        // The programs of a package must stay runnable once unpacked.
        const auto runnable = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        if (f.executable && !QFile::setPermissions(path, QFile::permissions(path) | runnable))
            throw FileError(QStringLiteral("%1: cannot make it runnable").arg(path));
    }
}
