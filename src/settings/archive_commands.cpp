/*
 * Carries out the settings archive page's commands through the services bundle it is given: the
 * live store, a backup maker, the session, the program ini file, the interaction, and callbacks
 * that swap in an archive or end the program. archive refuses while an archive is being viewed,
 * asks through Archiving for the cut-off, confirmation, file and overwrite, then has an Archiver
 * move everything up to the cut-off into the file and ends the program. openArchive gives
 * viewArchive an opener that matches the store kind. Both commands, when they succeed, store the
 * chosen file's folder under "app"/"baypath".
 */
#include "settings/archive_commands.h"

#include "core/errors.h"
#include "core/ini_file.h"
#include "core/interaction.h"
#include "core/session.h"
#include "core/settings.h"
#include "store/archive.h"
#include "store/archive_viewing.h"
#include "store/backup.h"
#include "store/location.h"
#include "store/maintenance.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kDone = QStringLiteral("اطلاعات با موفقيت فشرده و بايگاني شدند\r\nمجددا وارد نرم افزار شويد");
const QString kRestoreFailed = QStringLiteral("خطا\r\n");

} // namespace

ArchiveCommands::ArchiveCommands(ArchiveServices services) : s_(std::move(services)) {}

StoreKind ArchiveCommands::kind() const { return s_.conn().kind(); }

QString ArchiveCommands::archiveFolder() const {
    const QString folder = readAppSwitches(*s_.programIni, s_.programFolder).archiveFolder;
    QDir().mkpath(folder);
    return folder;
}

// The extension follows the store kind: .mdb for the embedded store, .brs otherwise.
QString ArchiveCommands::fileFilter() const {
    return kind() == StoreKind::Embedded ? QStringLiteral("ذخيره رستوران (*.mdb)") : QStringLiteral("ذخيره رستوران (*.brs)");
}

void ArchiveCommands::keepFolderOf(const QString& file) {
    s_.programIni->writeString(QStringLiteral("app"), QStringLiteral("baypath"), QFileInfo(file).absolutePath());
}

// Each early false leaves the store untouched. Progress stays at 0 through every question, moves
// to 10 before the backup object is made and to 100 after archiveUpTo. An exception from
// archiveUpTo passes out, so the folder is not kept and the program does not end.
bool ArchiveCommands::archive(const QString& enteredDate, bool withBalances,
                              const std::function<QString(const QString& proposedName)>& chooseFile,
                              const std::function<void(int percent)>& progress) {
    if (s_.session->archiveViewing)
        throw Refusal(archiveViewingRefusalText());
    progress(0);
    const StoreKind storeKind = kind();
    const QString cutOff = Archiving::cutOffDate(storeKind, enteredDate);
    if (!Archiving::confirm(cutOff, *s_.ui))
        return false;
    const QString chosen = chooseFile(Archiving::proposedName(cutOff));
    if (chosen.isEmpty())
        return false;
    // The file written is derived from the store kind and the chosen name, and mayWrite checks
    // that derived file rather than the chosen one.
    const QString file = Archiving::archiveFileName(storeKind, chosen);
    if (!Archiving::mayWrite(file, *s_.ui))
        return false;
    progress(10);
    const std::unique_ptr<TBackUp> backup = s_.makeBackUp();
    Archiver(s_.conn(), *backup, *s_.session).archiveUpTo(cutOff, withBalances, file);
    progress(100);
    s_.ui->inform(QString(), kDone, MessageKind::Information);
    keepFolderOf(file);
    // The done message tells the user to sign in again; the program then ends.
    s_.endProgram();
    return true;
}

// Only ProgramError from the restore is caught and shown, returning false. Errors from viewArchive
// pass out before the folder is kept.
bool ArchiveCommands::openArchive(const QString& file) {
    if (file.isEmpty())
        return false;
    Interaction& ui = *s_.ui;
    if (kind() == StoreKind::Embedded) {
        s_.viewArchive([&](Session& session) { return ArchiveViewing::openEmbeddedArchive(file, session, ui); }, file);
    } else {
        // The copy goes beside the database named by the main location file: the live one, even
        // when another archive is being viewed now.
        try {
            // The live server comes from the main location file, not from the current connection,
            // which may be an archive.
            const StoreLocation live = Location::mainStore(s_.programFolder);
            ArchiveViewing::restoreServerArchive(s_.programFolder, live.server, file);
        } catch (const ProgramError& e) {
            ui.inform(QString(), kRestoreFailed + e.message(), MessageKind::Information);
            return false;
        }
        const QString folder = s_.programFolder;
        s_.viewArchive([&](Session& session) { return ArchiveViewing::openServerArchive(folder, session, ui); }, file);
    }
    keepFolderOf(file);
    return true;
}

void ArchiveCommands::backToNormal() {
    ArchiveViewing::backToNormal(*s_.ui);
    s_.endProgram();
}
