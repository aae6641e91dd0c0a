// zip_reader.h — ZipReader: reads a ZIP archive's entries (stored or deflated) and checks each one's CRC-32; names that would leave the folder they are unpacked into are refused.
#pragma once

#include "core/errors.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The archive is damaged, of a kind not read here, or holds an entry that may not be unpacked.
// The text is for the unpacking error the user sees.
class ZipError : public ProgramError {
public:
    using ProgramError::ProgramError;
};

class ZipReader {
public:
    struct Entry {
        QString name;            // as stored, "/" between folders
        bool folder = false;     // the name ends in "/"
        quint16 method = 0;      // 0 stored, 8 deflated
        quint32 crc = 0;
        quint32 packedSize = 0;
        quint32 size = 0;
        quint32 headerOffset = 0; // where its local header starts
        bool executable = false;  // packed on a Unix system with an execute permission
    };

    // Reads the archive's directory. Throws ZipError for a file that is not a ZIP archive, one
    // split over several disks, a ZIP64 archive, an encrypted entry, a method other than stored
    // or deflated, a link, and an entry whose name is empty, absolute, holds a "\" or a ":",
    // or has a ".." part: so every entry that reaches a caller lands inside its target folder.
    explicit ZipReader(QByteArray archive);

    const std::vector<Entry>& entries() const { return entries_; }

    // The entry's bytes, unpacked and checked against their size and CRC-32; a mismatch is
    // "CRC Error in \"name\".".
    QByteArray read(const Entry& entry) const;

private:
    QByteArray archive_;
    std::vector<Entry> entries_;
};
