// version_details.h — VersionDetails: what the maker's details file says of a new version: the package's address and signature, and the change list.
#pragma once

#include <QString>
#include <QStringList>

struct VersionDetails {
    QString fullDLPath; // "gen"/"fullDLPath": the package's full address
    QString signature;  // "gen"/"signature": the maker's signature of the package
    QStringList features; // "features"/"f1", "f2", ... up to the first missing number

    // Writes the details as received to "tmp_auto_up.txt" in the program folder and reads them
    // back from there as an ini file. FileError when the file cannot be written.
    static VersionDetails saveAndRead(const QString& programFolder, const QByteArray& received);
};

// The package's file name from its address: the part after the last "/", reduced to letters,
// digits, ".", "-" and "_", never starting with a ".", and ending in ".zip" ("update.zip" when
// nothing is left), so a name from the server can never lead out of the "updates" folder.
QString packageFileName(const QString& fullDLPath);
