// install_journal.h — InstallJournal: what an install in progress changed in the program folder, kept on disk so that an install cut short by a crash or a power cut can be undone at the next start.
#pragma once

#include <QString>
#include <QStringList>

class InstallJournal {
public:
    // The journal "renovo_journal.ini" and the copies of replaced files ("rollback/") live in
    // `updatesFolder`; the files it speaks of are in `installFolder`.
    InstallJournal(QString updatesFolder, QString installFolder);

    bool exists() const;

    // Starts a journal: the program was moved to `backupExe` (a path in the install folder).
    void begin(const QString& programExe, const QString& backupExe);
    // Before `relativePath` of the install folder is written: a copy of the file it replaces, or
    // a note that it is new. Written to disk before the file is touched.
    void beforeWriting(const QString& relativePath);
    // The install is complete: the journal and the copies go; the program's backup stays.
    void finish();

    // Puts every replaced file back, removes the new ones and moves the program back from its
    // backup name; then the journal goes. Throws FileError naming what could not be put back.
    void undo();

private:
    QString journalPath() const;
    QString rollbackFolder() const;

    QString updatesFolder_;
    QString installFolder_;
};
