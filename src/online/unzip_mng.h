// unzip_mng.h — TUnZipMng: unpacks a downloaded package into the folder beside it named after it.
#pragma once

#include <QString>

class TUnZipMng {
public:
    explicit TUnZipMng(QString zipFilePath) : zipFilePath_(std::move(zipFilePath)) {}

    // The package's folder and its name without the last four characters (".zip"), with "/".
    QString getUnzipFolderPath() const;

    // Empties that folder (or creates it) and unpacks every entry into it, folders included.
    // Every entry is read and checked before the first file is written. Throws ZipError for a
    // damaged or refused archive, FileError for a file or folder that cannot be written.
    void doUnzip() const;

private:
    QString zipFilePath_;
};
