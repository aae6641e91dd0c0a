// archive_commands.h — ArchiveCommands: what the settings dialog's archive page starts: archiving
// up to a date, opening an archive for viewing, and going back to the live store.
//
// Questions and messages go through the Interaction given to it; a rule that says no throws
// Refusal, a failure StoreError or FileError (shown by the page).
#pragma once

#include "store/store.h"

#include <QString>
#include <functional>
#include <memory>

class IniFile;
class Interaction;
class TBackUp;
struct Session;

struct ArchiveServices {
    // The live main store while it is shown (archiving works on it).
    std::function<Store&()> conn;
    // A backup object over the main store (writes the archive file and shrinks the store).
    std::function<std::unique_ptr<TBackUp>()> makeBackUp;
    // The current user: archive viewing and the rights.
    const Session* session = nullptr;
    // The program ini file: the archive folder "app"/"baypath".
    IniFile* programIni = nullptr;
    QString programFolder;
    Interaction* ui = nullptr;
    // Puts the archive that open makes in place of the live store for the rest of the run (open
    // switches the session into viewing); path is shown as the archive being viewed.
    std::function<void(const std::function<std::unique_ptr<Store>(Session&)>& open, const QString& path)> viewArchive;
    // Ends the program through its orderly exit.
    std::function<void()> endProgram;
};

class ArchiveCommands {
public:
    explicit ArchiveCommands(ArchiveServices services);

    StoreKind kind() const;
    // The folder the archive file dialogs start in ("baypath"; made when missing).
    QString archiveFolder() const;
    // The file dialogs' filter: "ذخيره رستوران (*.mdb)" or "ذخيره رستوران (*.brs)".
    QString fileFilter() const;

    // Archives everything up to the cut-off of the entered date. chooseFile is offered the
    // proposed name and gives the chosen file (empty: cancelled). After the questions, progress
    // (0 to 100) follows the work. True when done: the messages were shown, the folder kept and
    // the program is asked to end. Refusal in archive viewing and for a bad date.
    bool archive(const QString& enteredDate, bool withBalances, const std::function<QString(const QString& proposedName)>& chooseFile,
                 const std::function<void(int percent)>& progress);

    // Opens the archive file for viewing in place of the live store (a server archive is first
    // restored into its own database); true when it is viewed now. An empty file does nothing.
    bool openArchive(const QString& file);

    // Shows that the program is to be started again, then asks it to end.
    void backToNormal();

private:
    void keepFolderOf(const QString& file);

    ArchiveServices s_;
};
