// maintenance.h — the main window's commands that act on the whole store: rebuild the base rows,
// release all tables, delete all data, reconnect, the database-size check, the automatic stock
// control switch and the schema-upgrade command.
//
// Each command asks its questions and shows its own messages through the Interaction given to it.
// A rule that says no throws Refusal (show its text as it stands); a store or file failure throws
// StoreError or FileError (show it after the generic error text), and nothing is half-written.
#pragma once

#include "store/location.h"

#include <QString>
#include <memory>
#include <optional>

class IniFile;
class Interaction;
class Store;
class TDM;
struct Session;

class Maintenance {
public:
    // conn: the main database the data module works on.
    Maintenance(Store& conn, const Session& session, Interaction& ui);

    // "دوباره نويسي اطلاعات": adds the base rows that are missing. Refusal in archive viewing.
    void rebuildBaseRows();

    // "فشرده سازي اطلاعات": after one Yes, gives the space of deleted rows back through backup
    // and shows "پايان عمليات". True when it ran (the standing lists are then to be reopened).
    // Refusal in archive viewing and without the backup right.
    bool shrinkStore(class TBackUp& backup);

    // "آزاد سازي تمامي ميزها": asks, then marks every table free. True when done (the table list
    // is then to be reopened).
    bool releaseAllTables();

    enum class DeleteAllResult {
        Stopped, // an answer of No, a cancelled code: nothing changed
        Deleted, // all data deleted and the base rows rebuilt: the program must now take its orderly exit
    };
    // "حذف تمامي اطلاعات برنامه": the questions and the access code, then in one transaction every
    // row of the main database goes, the key counters restart and the base rows are rebuilt; a
    // failure rolls everything back (StoreError) and the data stays as it was. The users and
    // companion databases are never touched. After the commit the workstation's stored structure
    // version becomes 0 so the next start runs the whole upgrade, and the closing messages are shown.
    // Refusal: archive viewing, no delete-and-change right, no access code set, wrong access code.
    DeleteAllResult deleteAllData(IniFile& programIni);

    // Deletes every row of the main database and restarts its key counters, then rebuilds the base
    // rows, all inside the caller's transaction (the command above runs it in its own).
    static void wipeMainData(Store& conn);

private:
    void refuseInArchiveViewing() const;
    bool confirmDeleteAll(IniFile& programIni);

    Store& conn_;
    const Session& session_;
    Interaction& ui_;
};

// The access code asked before all data is deleted: "app"/"delAllCode" of the program ini file
// holds its salted hash (set with "tablora-admin set-password delall"); with none there the
// shipped code opens it. Persian digits are taken as Latin ones. A code left there in the clear is accepted and replaced by its hash.
void storeDeleteAllCode(IniFile& programIni, const QString& code);
bool checkDeleteAllCode(IniFile& programIni, const QString& typed);

// "اتصال مجدد": opens the store at `where` again, moves the data module onto it, closes the old
// connection, reopens the standing lists for the working date and shows "پايان عمليات". conn is
// the slot that owns the data module's main connection. A store that cannot be opened leaves
// everything as it was (StoreError).
void reconnect(std::unique_ptr<Store>& conn, TDM& dm, const StoreLocation& where, const QString& workingDate,
               Interaction& ui);

// The database file's size in whole kilobytes (bytes / 1024, rounded down). FileError when the
// file cannot be read.
qint64 fileSizeKB(const QString& file);
// The size check after login, on the embedded store only: when the file is larger than maxSizeKB,
// shows the archive advice and returns true: the settings dialog is then opened on its archive page.
bool doArchive(StoreKind kind, const QString& databaseFile, qint64 maxSizeKB, Interaction& ui);

// "کنترل موجودي با استفاده از فرمول توليد": the questions; the new value of the switch, or nothing
// when the user answered No. The switch lives for this run only.
std::optional<bool> switchAutoStockControl(bool current, Interaction& ui);

// "سازگار کردن ساختار پايگاه داده": upgrades the store from the version this workstation recorded,
// then shows "عمليات به پايان رسيد". The recorded version itself is left as it is. The grid layout
// files it removes live beside the program ini file; companion: the companion database when open.
void runSchemaUpgradeCommand(Store& conn, Store* companion, const IniFile& programIni, Interaction& ui);

// The refusal of a command that is not allowed while an archive is being viewed.
QString archiveViewingRefusalText();
