// backup.h — TBackUp: whole copies of the main store in a backup file, read back, and shrinking
// the store; one kind per store.
#pragma once

#include <QString>

// Made for one operation. Every failure throws (StoreError or FileError) with its text; the store
// is then as it was before the call.
class TBackUp {
public:
    virtual ~TBackUp() = default;

    // Writes a whole, consistent copy of the main store to fileName, replacing a file of that name.
    virtual void saveTo(const QString& fileName) = 0;
    // Replaces the main store's data with the backup in fileName.
    virtual void loadFrom(const QString& fileName) = 0;
    // The backup files' extension with its dot: ".rbk" for the embedded store, ".brs" for the server.
    virtual QString getExt() const = 0;
    // Gives the space of deleted rows back.
    virtual void shrinkDB() = 0;
};
