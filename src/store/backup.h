// backup.h — TBackUp: whole copies of the main store in a backup file, read back, and shrinking
// the store; one kind per store, made by getBackUpInstance.
#pragma once

#include "store/store.h"

#include <QString>
#include <functional>
#include <memory>

// How a restore lets go of the main store and takes it again. release closes every connection
// the program holds to it (the data module's lists included, so nothing keeps the old file or
// tables open); reopen opens it again and points the program's services at it. Either may throw.
// An empty function is skipped (a caller holding no other connection).
struct StoreHandover {
    std::function<void()> release;
    std::function<void()> reopen;
};

// Made for one operation. Every failure throws (Refusal, StoreError or FileError) with its text;
// the store is then as it was before the call.
class TBackUp {
public:
    virtual ~TBackUp() = default;

    // Writes a whole, consistent copy of the main store to fileName, replacing a file of that name
    // only once the copy is complete.
    virtual void saveTo(const QString& fileName) = 0;
    // Replaces the main store's data with the backup in fileName. A file that is not a backup of
    // this store kind is refused before anything changes.
    virtual void loadFrom(const QString& fileName) = 0;
    // The backup files' extension with its dot: ".rbk" for the embedded store, ".brs" for the server.
    virtual QString getExt() const = 0;
    // Gives the space of deleted rows back. Not inside a transaction.
    virtual void shrinkDB() = 0;

    // The backup object for conn's kind of store (the embedded file or the server database conn is
    // open on). handover: how loadFrom closes and reopens the program's connections.
    static std::unique_ptr<TBackUp> getBackUpInstance(Store& conn, StoreHandover handover = {});
    // The file-list mask of the backup files of a store kind: "*.rbk" or "*.brs".
    static QString getFileMask(StoreKind kind);
    // The extension of the backup files of a store kind.
    static QString extensionFor(StoreKind kind);
};
