/*
 * Opens an archive for viewing and prepares the server archive that is viewed. Both open functions
 * pass their store through enter. enter takes the hazf right from the session, marks the session
 * as archive viewing (which makes Archiver::archiveUpTo refuse) and shows the notice. The server
 * archive is a separate database named after the live one. restoreServerArchive fills it from an
 * archive file and records its address in the program folder, where openServerArchive reads it.
 */
#include "store/archive_viewing.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/program_files.h"
#include "core/session.h"
#include "store/location.h"
#include "store/server_database.h"
#include "store/server_tools.h"
#include "store/store.h"

#include <QDir>
#include <QSaveFile>

namespace {

const QString kNotice = QStringLiteral("    ***** توجه *****     \r\nهنگام مشاهده فايل بايگاني امکان حذف ، تغيير دادن و اضافه کردن اطلاعات وجود ندارد");
const QString kStartAgain = QStringLiteral("مجددا وارد نرم افزار شويد");
const QString kNoArchiveDatabase = QStringLiteral("پايگاه داده بايگاني در فايل %1 معرفي نشده است");
const QString kArchiveIsLive = QStringLiteral("پايگاه داده بايگاني نمي تواند پايگاه داده اصلي باشد");

std::unique_ptr<Store> enter(std::unique_ptr<Store> archive, Session& session, Interaction& ui) {
    session.rights.set(Right::hazf, false);
    session.archiveViewing = true;
    ui.inform(QString(), kNotice, MessageKind::Information);
    return archive;
}

// A connection line value in double quotes, a quote in it doubled.
QString quoted(const QString& value) {
    // For example, ab"c becomes "ab""c", so a quote inside a user name or password does not end
    // the value early.
    QString v = value;
    return QLatin1Char('"') + v.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString connectionLine(const ServerAddress& a) {
    // Host and port are joined by a comma in Data Source, and only the user and password are
    // quoted.
    return QStringLiteral("Provider=SQLOLEDB.1;Data Source=%1,%2;Initial Catalog=%3;User ID=%4;Password=%5")
        .arg(a.host)
        .arg(a.port)
        .arg(a.database, quoted(a.user), quoted(a.password));
}

void writeArchiveLocation(const QString& programFolder, const ServerAddress& archive) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the earlier location file in place; either failure names the file and gives the
    // device error.
    QSaveFile f(QDir(programFolder).filePath(ProgramFiles::kArchiveLocation));
    if (!f.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("%1: %2").arg(ProgramFiles::kArchiveLocation, f.errorString()));
    f.write(connectionLine(archive).toUtf8() + "\r\n");
    // The line holds the password: readable by the folder's owner only, as the main location file.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!f.commit())
        throw FileError(QStringLiteral("%1: %2").arg(ProgramFiles::kArchiveLocation, f.errorString()));
}

bool sameDatabase(const ServerAddress& a, const ServerAddress& b) {
    // Host and database names are compared without case and the port exactly. User and password
    // play no part, so the same database reached as another user still counts as the live one.
    return a.host.compare(b.host, Qt::CaseInsensitive) == 0 && a.port == b.port &&
           a.database.compare(b.database, Qt::CaseInsensitive) == 0;
}

} // namespace

namespace ArchiveViewing {

std::unique_ptr<Store> openEmbeddedArchive(const QString& file, Session& session, Interaction& ui) {
    return enter(Store::openEmbeddedReadOnly(file), session, ui);
}

std::unique_ptr<Store> openServerArchive(const QString& programFolder, Session& session, Interaction& ui) {
    const std::optional<ServerAddress> archive = Location::archiveStore(programFolder);
    if (!archive)
        throw Refusal(kNoArchiveDatabase.arg(ProgramFiles::kArchiveLocation));
    // Viewing lets nothing be changed, but on the server only the copy keeps the live data safe.
    const StoreLocation live = Location::mainStore(programFolder);
    // Only a server main store can share a database with the archive, so an embedded main store is
    // never compared.
    if (live.kind == StoreKind::Server && sameDatabase(live.server, *archive))
        throw Refusal(kArchiveIsLive);
    std::unique_ptr<Store> store = Store::openServer(*archive);
    // The copy is only looked at: a change typed while viewing would be lost with the next archive.
    store->exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
    return enter(std::move(store), session, ui);
}

ServerAddress archiveDatabaseFor(const ServerAddress& live) {
    // Same server and credentials, with a prefixed database name: shop becomes bk_shop.
    ServerAddress archive = live;
    archive.database = QStringLiteral("bk_") + live.database;
    return archive;
}

void restoreServerArchive(const QString& programFolder, const ServerAddress& live, const QString& file) {
    const ServerAddress archive = archiveDatabaseFor(live);
    // The database is created when missing and then filled by pg_restore within the tool timeout;
    // the location file is written last, once the restore call has returned.
    ServerDatabase::createIfMissing(archive);
    ServerTools::run(QStringLiteral("pg_restore"), ServerTools::restoreArguments(archive, file),
                     ServerTools::environment(archive), ServerTools::kToolTimeoutMs);
    writeArchiveLocation(programFolder, archive);
}

void backToNormal(Interaction& ui) { ui.inform(QString(), kStartAgain, MessageKind::Information); }

} // namespace ArchiveViewing
