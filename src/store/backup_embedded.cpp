#include "store/backup_embedded.h"

#include "core/errors.h"
#include "core/program_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <filesystem>
#include <system_error>

namespace {

const QString kNotABackup = QStringLiteral("فايل انتخاب شده فايل پشتيبان اطلاعات اين برنامه نيست");
const QStringList kSideFiles = {QStringLiteral("-wal"), QStringLiteral("-shm")};

// Renames over an existing file in one step (QFile::rename refuses an existing target).
void replaceFile(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(from.toStdString(), to.toStdString(), ec);
    if (ec)
        throw FileError(QStringLiteral("%1 -> %2: %3").arg(from, to, QString::fromStdString(ec.message())));
}

void removeIfExists(const QString& file) {
    if (QFileInfo::exists(file) && !QFile::remove(file))
        throw FileError(QStringLiteral("فایل %1 حذف نشد").arg(file));
}

// A database file with the journal beside it, moved as one.
void moveWithSides(const QString& from, const QString& to) {
    for (const QString& side : kSideFiles)
        removeIfExists(to + side);
    replaceFile(from, to);
    for (const QString& side : kSideFiles)
        if (QFileInfo::exists(from + side))
            replaceFile(from + side, to + side);
}

void removeWithSides(const QString& file) {
    removeIfExists(file);
    for (const QString& side : kSideFiles)
        removeIfExists(file + side);
}

} // namespace

TBackUpAccess::TBackUpAccess(Store& conn, StoreHandover handover)
    : conn_(conn), storeFile_(conn.file()), handover_(std::move(handover)) {}

void TBackUpAccess::saveTo(const QString& fileName) {
    // VACUUM INTO reads one snapshot, so saves of other connections during the copy are either
    // wholly in it or not at all; the old backup is replaced only by a finished copy.
    const QString partial = fileName + QStringLiteral(".part");
    removeIfExists(partial);
    try {
        conn_.exec(QStringLiteral("VACUUM INTO :file"), {{QStringLiteral(":file"), partial}});
        replaceFile(partial, fileName);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}

void TBackUpAccess::checkIsStoreFile(const QString& file) {
    if (!QFileInfo(file).isFile())
        throw Refusal(kNotABackup + QStringLiteral(": ") + file);
    sqlite3* db = nullptr;
    bool ours = false;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        auto firstText = [db](const char* sql) {
            QString value;
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
            return value;
        };
        ours = firstText("PRAGMA quick_check") == QLatin1String("ok") &&
               firstText("SELECT name FROM sqlite_master WHERE type = 'table' AND lower(name) = 'rfaktors'")
                   .compare(QLatin1String("rfaktors"), Qt::CaseInsensitive) == 0;
    }
    sqlite3_close(db);
    if (!ours)
        throw Refusal(kNotABackup + QStringLiteral(": ") + file);
}

void TBackUpAccess::loadFrom(const QString& fileName) {
    // The backup is copied beside the store first, so the swap below is a rename on one disk and
    // the check looks at exactly the bytes that will become the store.
    const QString incoming = storeFile_ + QStringLiteral(".restoring");
    const QString safety = QFileInfo(storeFile_).dir().filePath(ProgramFiles::kRestoreSafetyCopy);
    if (!QFileInfo(fileName).isFile())
        throw Refusal(kNotABackup + QStringLiteral(": ") + fileName);
    removeWithSides(incoming);
    if (!QFile::copy(fileName, incoming))
        throw FileError(QStringLiteral("خطا در کپي اطلاعات") + QStringLiteral("\r\n") + fileName);
    try {
        checkIsStoreFile(incoming);
        for (const QString& side : kSideFiles)
            removeIfExists(incoming + side); // left by the check only if it was cut short
    } catch (...) {
        removeWithSides(incoming);
        throw;
    }

    if (handover_.release)
        handover_.release();
    bool swapped = false;
    try {
        moveWithSides(storeFile_, safety);
        swapped = true;
        replaceFile(incoming, storeFile_);
        if (handover_.reopen)
            handover_.reopen();
    } catch (...) {
        // The safety copy goes back whole; only the first error is reported.
        try {
            if (swapped) {
                removeWithSides(storeFile_);
                moveWithSides(safety, storeFile_);
            }
        } catch (...) {
        }
        removeWithSides(incoming);
        try {
            if (handover_.reopen)
                handover_.reopen();
        } catch (...) {
        }
        throw;
    }
}

void TBackUpAccess::shrinkDB() {
    // SQLite's VACUUM rebuilds the file in place inside its own transaction: a failure leaves the
    // file as it was, and the connections of other workstations keep working. Renaming the file
    // aside and copying it back would give neither, and SQLite keeps its key counters either way.
    conn_.exec(QStringLiteral("VACUUM"));
}
