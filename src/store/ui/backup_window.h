// backup_window.h — Tfrmexplorer: the backup window, a small file manager of the store's backup
// files with the save and restore commands.
#pragma once

#include <QDialog>

class BackupFileCommands;
class IniFile;
class Interaction;
class QAction;
class QFileSystemModel;
class QLabel;
class QListView;
class QTreeView;

class Tfrmexplorer : public QDialog {
    Q_OBJECT
public:
    // commands: the work of every command; ui: its questions and messages; programIni: the folder
    // last shown ("explorer"/"path"); workingDate: for the proposed backup name.
    Tfrmexplorer(BackupFileCommands& commands, Interaction& ui, IniFile& programIni, const QString& programFolder,
                 const QString& workingDate, QWidget* parent = nullptr);

Q_SIGNALS:
    // The exit command: the program is to end.
    void programEndRequested();

protected:
    void done(int result) override;

private:
    QAction* addCommand(const char* name, const QString& text, void (Tfrmexplorer::*slot)());
    void showFolder(const QString& folder);
    QString currentFolder() const;
    QStringList selectedFiles() const;
    void refresh();
    void run(const std::function<void()>& work);

    void saveBackup();
    void restoreBackup();
    void copyFiles();
    void cutFiles();
    void pasteFiles();
    void deleteFiles();
    void renameFile();
    void newFolder();
    void deleteFolder();
    void goBack();
    void exitProgram();

    BackupFileCommands& commands_;
    Interaction& ui_;
    IniFile& ini_;
    QString programFolder_;
    QString workingDate_;
    QLabel* path_;
    QTreeView* folders_;
    QListView* files_;
    QFileSystemModel* folderModel_;
    QFileSystemModel* fileModel_;
    QAction* paste_ = nullptr;
};
