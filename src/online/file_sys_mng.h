// file_sys_mng.h — TFileSysMng: the folder operations the update download and Renovo share, with the texts their failures show.
#pragma once

#include <QString>

class TFileSysMng {
public:
    // The running program's folder, with a trailing "/".
    static QString getAppPath();
    static bool isDirectoryExists(const QString& folderPath);
    // Creates the folder and every missing folder above it. FileError "خطا در ايجاد پوشه\r\n"
    // followed by the name when one cannot be made.
    static void createDirectory(const QString& dirName);
    // Deletes every file of the folder and of its subfolders; the folders stay. FileError
    // "خطا در حذف فايل\r\n" followed by the folder and the file's name when one cannot be deleted.
    static void clearDirFiles(const QString& dirName);
};
