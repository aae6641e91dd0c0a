#include "store/backup_server.h"

#include "core/errors.h"
#include "store/server_tools.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <filesystem>
#include <system_error>

namespace {

const QString kNotABackup = QStringLiteral("فايل انتخاب شده فايل پشتيبان اطلاعات اين برنامه نيست");

ServerAddress addressOf(const Store& conn) {
    const QSqlDatabase db = conn.database();
    ServerAddress address;
    address.host = db.hostName();
    address.port = db.port();
    address.database = db.databaseName();
    address.user = db.userName();
    address.password = db.password();
    return address;
}

} // namespace

TBackUpSQL::TBackUpSQL(Store& conn, StoreHandover handover)
    : conn_(conn), address_(addressOf(conn)), handover_(std::move(handover)) {}

void TBackUpSQL::saveTo(const QString& fileName) {
    // pg_dump reads one snapshot of the database, so saves of other workstations during the dump
    // are either wholly in it or not at all; the old backup is replaced only by a finished dump.
    const QString partial = fileName + QStringLiteral(".part");
    QFile::remove(partial);
    try {
        ServerTools::run(QStringLiteral("pg_dump"), ServerTools::dumpArguments(address_, partial),
                         ServerTools::environment(address_), ServerTools::kToolTimeoutMs);
        std::error_code ec;
        std::filesystem::rename(partial.toStdString(), fileName.toStdString(), ec);
        if (ec)
            throw FileError(QStringLiteral("%1: %2").arg(fileName, QString::fromStdString(ec.message())));
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}

void TBackUpSQL::checkIsDumpOfStore(const QString& file) const {
    if (!QFileInfo(file).isFile())
        throw Refusal(kNotABackup + QStringLiteral(": ") + file);
    ServerTools::ToolResult listing;
    try {
        listing = ServerTools::run(QStringLiteral("pg_restore"), ServerTools::listArguments(file),
                                   ServerTools::environment(address_), 60000);
    } catch (const StoreError&) {
        throw Refusal(kNotABackup + QStringLiteral(": ") + file);
    }
    static const QRegularExpression slipTable(QStringLiteral("\\bTABLE \\S+ rfaktors\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (!slipTable.match(listing.out).hasMatch())
        throw Refusal(kNotABackup + QStringLiteral(": ") + file);
}

void TBackUpSQL::loadFrom(const QString& fileName) {
    checkIsDumpOfStore(fileName);
    // The program's own connection lets go first: the restore drops and recreates the tables,
    // which waits for every session holding them.
    if (handover_.release)
        handover_.release();
    try {
        // One transaction: a restore that fails anywhere leaves the database as it was.
        ServerTools::run(QStringLiteral("pg_restore"), ServerTools::restoreArguments(address_, fileName),
                         ServerTools::environment(address_), ServerTools::kToolTimeoutMs);
    } catch (...) {
        try {
            if (handover_.reopen)
                handover_.reopen();
        } catch (...) {
        }
        throw;
    }
    if (handover_.reopen)
        handover_.reopen();
}

void TBackUpSQL::shrinkDB() {
    conn_.exec(QStringLiteral("VACUUM (ANALYZE)"));
}
