// backup_commands.h — BackupFileCommands: what the backup window does: saving and restoring the
// main store, and the small file manager of backup files (copy, cut, paste, delete, rename, folders).
//
// Questions and messages go through the Interaction given to it; a rule that says no throws
// Refusal (show its text as it stands).
#pragma once

#include "store/backup.h"

#include <QStringList>
#include <functional>
#include <memory>

class Interaction;

class BackupFileCommands {
public:
    // makeBackUp: a new backup object over the main store as it stands (a restore closes and
    // reopens the store, so each operation takes its own). upgrade: brings the main store to the
    // current structure.
    BackupFileCommands(StoreKind kind, std::function<std::unique_ptr<TBackUp>()> makeBackUp,
                       std::function<void()> upgrade, Interaction& ui);

    // The caption of the window and of its messages.
    static QString caption();
    // The name offered for a new backup: "Dazevederu_" and the working date with "_" for "/".
    static QString proposedName(const QString& workingDate);
    QString fileMask() const { return TBackUp::getFileMask(kind_); }

    // Saves the main store as folder/name + the store's extension and says so. An empty name does nothing.
    void save(const QString& folder, const QString& name);
    // The one selected file; Refusal when none or several are selected.
    static QString selectedOne(const QStringList& selected);
    // Restores the one selected backup of this store's extension after asking, then upgrades the
    // structure whatever the restore's outcome. Shows the outcome; true when the data was replaced.
    bool restore(const QStringList& selected);

    // Copy or cut: remembers the files until the next paste.
    void remember(const QStringList& files, bool move);
    bool canPaste() const { return !remembered_.isEmpty(); }
    // Copies (or moves) the remembered files into folder, asking before replacing a file there.
    void paste(const QString& folder);
    // Asks, then deletes the files; false when the user said No.
    bool deleteFiles(const QStringList& files);
    // Renames the one selected file to newName + its old extension in its folder, asking before
    // replacing a file of that name. An empty name does nothing.
    void rename(const QString& file, const QString& newName);
    // Makes the folder parent/name.
    void newFolder(const QString& parent, const QString& name);
    // Asks, then removes the (empty) folder; false when the user said No.
    bool deleteFolder(const QString& folder);

private:
    StoreKind kind_;
    std::function<std::unique_ptr<TBackUp>()> makeBackUp_;
    std::function<void()> upgrade_;
    Interaction& ui_;
    QStringList remembered_;
    bool move_ = false;
};
