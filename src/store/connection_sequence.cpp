#include "store/connection_sequence.h"

#include "core/errors.h"
#include "core/ini_file.h"
#include "core/interaction.h"
#include "core/pref_mng.h"
#include "core/program_files.h"
#include "store/maintenance.h"
#include "store/schema.h"
#include "store/server_database.h"
#include "store/sql_dialect.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kUpgradeNotice = QStringLiteral("نرم افزار شما ارتقا يافته است. عمل سازگاري پايگاه داده انجام خواهد شد.");
const QString kRecoveryFailed = QStringLiteral("خطايي در روند برنامه پيش آمد\r\nکد خطا : 1001\r\n");
const QString kUsersTable = QStringLiteral("TUNames");

// A compaction renames the database to the old-copy name before writing the new one; when it was
// cut short the old copy is the store.
void recoverInterruptedCompaction(const QString& programFolder, Interaction& interaction) {
    try {
        const QDir folder(programFolder);
        const QString current = folder.filePath(ProgramFiles::kMainDatabase);
        const QString old = folder.filePath(ProgramFiles::kInterruptedCompaction);
        if (QFileInfo::exists(current))
            return;
        if (!QFile::rename(old, current))
            return; // nothing to recover
        // Pages committed but not yet checkpointed live beside the file and belong to it.
        for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            if (!QFileInfo::exists(old + suffix))
                continue;
            QFile side(old + suffix);
            if (!side.rename(current + suffix))
                throw FileError(side.errorString());
        }
    } catch (const FileError& e) {
        interaction.inform(QString(), kRecoveryFailed + e.message(), MessageKind::Error);
    }
}

QString programIniPath(const QString& programFolder) {
    return QDir(programFolder).filePath(ProgramFiles::kProgramIni);
}

// The workstation records the structure version it last brought the store to.
void runVersionGate(Store& conn, Store* companion, const QString& programFolder, Interaction& interaction) {
    try {
        IniFile ini(programIniPath(programFolder));
        const int stored = TPrefMng::readVersion(ini);
        if (stored >= Schema::kCurrentVersion)
            return;
        interaction.inform(QString(), kUpgradeNotice, MessageKind::Information);
        // Exactly as the menu command runs it, closing message included.
        runSchemaUpgradeCommand(conn, companion, ini, interaction);
        TPrefMng::saveVersion(ini, Schema::kCurrentVersion);
    } catch (const FatalStartupError&) {
        throw;
    } catch (const ProgramError& e) {
        throw FatalStartupError(unexpectedErrorText(e.message()));
    }
}

// A server database this program created (or one left empty) gets the structure at once.
void installWhenEmpty(Store& conn) {
    try {
        if (!Schema::isMainInstalled(conn)) {
            Schema::installMain(conn);
            Schema::insertBaseRows(conn);
        }
    } catch (const StoreError& e) {
        throw FatalStartupError(ServerDatabase::connectFailedText(e.message()));
    }
}

} // namespace

std::unique_ptr<Store> openLocation(const StoreLocation& where, bool createMissing) {
    if (where.kind == StoreKind::Server)
        return Store::openServer(where.server);
    if (!createMissing && !QFileInfo::exists(where.file))
        throw StoreError(QStringLiteral("فایل پایگاه داده یافت نشد: %1").arg(where.file));
    return Store::openEmbedded(where.file);
}

std::unique_ptr<Store> openUsersStore(const StoreLocation& where, bool createMissing) {
    if (where.kind == StoreKind::Server)
        ServerDatabase::createIfMissing(where.server);
    auto store = openLocation(where, createMissing);
    if (!store->dialect().hasTable(*store, kUsersTable))
        Schema::installUsers(*store);
    return store;
}

OpenStores DMCreateSec(const QString& programFolder, Interaction& interaction) {
    OpenStores result;
    StoreLocation main;
    try {
        main = Location::mainStore(programFolder);
    } catch (const Refusal& r) {
        throw FatalStartupError(unexpectedErrorText(r.message()));
    }
    result.kind = main.kind;

    if (main.kind == StoreKind::Embedded) {
        recoverInterruptedCompaction(programFolder, interaction);
        result.databaseFile = main.file;
    } else {
        ServerDatabase::ensureMainDatabase(main.server);
    }

    try {
        result.conn = openLocation(main, false);
    } catch (const StoreError& e) {
        // Start-up goes on without a store; every later database action reports its own error.
        interaction.inform(QString(), e.message(), MessageKind::Error);
    }

    if (result.conn && main.kind == StoreKind::Server)
        installWhenEmpty(*result.conn);

    try {
        const bool usersNamed =
            QFileInfo::exists(QDir(programFolder).filePath(ProgramFiles::kUsersLocation));
        result.userConn = openUsersStore(Location::usersStore(programFolder, main), !usersNamed);

        result.companion = Location::hasCompanion(programFolder);
        const IniFile ini(programIniPath(programFolder));
        result.autoStockControl =
            result.companion && ini.readBool(QStringLiteral("app"), QStringLiteral("usePF"), false);
        if (result.companion)
            result.connBuySell = Store::openServer(Location::companionStore(programFolder, main));
    } catch (const FatalStartupError&) {
        throw;
    } catch (const ProgramError& e) {
        throw FatalStartupError(unexpectedErrorText(e.message()));
    }
    // After the companion database is open, so the upgrade brings it up to date as well.
    if (result.conn)
        runVersionGate(*result.conn, result.connBuySell.get(), programFolder, interaction);
    return result;
}
