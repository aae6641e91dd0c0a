/*
 * Builds a dialog that manages backup files: a folder tree beside a list of the files in the
 * folder shown that match the commands' file mask, with the same commands on a toolbar and in
 * right-click menus. Every command reads either the folder shown (the text of the path label) or
 * the files selected in the list, and hands them to BackupFileCommands inside run(). run() reports
 * through the Interaction and then calls refresh(), which updates the paste action and shows the
 * folder again. showFolder() keeps the label, the list's root and the tree's current item in step.
 * The folder shown last is read from the program ini at start and written back whenever the dialog
 * ends.
 */
#include "store/ui/backup_window.h"

#include "core/errors.h"
#include "core/failure_report.h"
#include "core/ini_file.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/input_box.h"
#include "store/backup_commands.h"

#include <QAction>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Section and key of the program ini that hold the folder shown last; the constructor reads them
// and done() writes them.
const QString kSection = QStringLiteral("explorer");
const QString kPathKey = QStringLiteral("path");
// The first text is the folder tree's status tip and the second is the file list's; the three
// prompts below head the input boxes of save, rename and new folder.
const QString kFolderHint = QStringLiteral("پوشه مورد نظر را جهت ذخيره/بازيابي اطلاعات انتخاب كنيد");
const QString kFileHint = QStringLiteral("فايل مورد نظر را جهت بازيابي اطلاعات انتخاب كنيد");
const QString kNamePrompt = QStringLiteral("نام فايل را وارد كنيد");
const QString kNewNamePrompt = QStringLiteral("نام جديد فايل را وارد كنيد");
const QString kFolderPrompt = QStringLiteral("نام پوشه را وارد كنيد");
// Length limit passed to every input box that asks for a file or folder name.
constexpr int kNameLength = 255;

} // namespace

Tfrmexplorer::Tfrmexplorer(BackupFileCommands& commands, Interaction& ui, IniFile& programIni,
                           const QString& programFolder, const QString& workingDate, QWidget* parent)
    : QDialog(parent), commands_(commands), ui_(ui), ini_(programIni), programFolder_(programFolder),
      workingDate_(workingDate) {
    setObjectName(QStringLiteral("frmexplorer"));
    setWindowTitle(BackupFileCommands::caption());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // This model lists folders only, without "." and "..", and is rooted at the file system root,
    // so showFolder() can find any folder by its path.
    folderModel_ = new QFileSystemModel(this);
    folderModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folderModel_->setRootPath(QDir::rootPath());
    folders_ = new QTreeView(this);
    folders_->setObjectName(QStringLiteral("folderTree"));
    folders_->setModel(folderModel_);
    // Only the name column stays; QFileSystemModel's size, type and date columns are hidden.
    for (int column = 1; column < folderModel_->columnCount(); ++column)
        folders_->hideColumn(column);
    folders_->header()->hide();
    folders_->setStatusTip(kFolderHint);
    // With ActionsContextMenu a right-click shows exactly the actions added to the widget below,
    // so the tree and the list each offer their own set.
    folders_->setContextMenuPolicy(Qt::ActionsContextMenu);

    fileModel_ = new QFileSystemModel(this);
    fileModel_->setFilter(QDir::Files);
    fileModel_->setNameFilters({commands_.fileMask()});
    // false hides files that fail the mask instead of showing them greyed out.
    fileModel_->setNameFilterDisables(false);
    files_ = new QListView(this);
    files_->setObjectName(QStringLiteral("fileList"));
    files_->setModel(fileModel_);
    files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    files_->setStatusTip(kFileHint);
    files_->setContextMenuPolicy(Qt::ActionsContextMenu);

    path_ = new QLabel(this);
    path_->setObjectName(QStringLiteral("lblPath"));
    auto* status = new QStatusBar(this);

    auto* toolbar = new QToolBar(this);
    // Each action is named, captioned and tied to its slot by addCommand(); paste_ is kept as a
    // member because refresh() switches it on and off.
    QAction* save = addCommand("actSave", QStringLiteral("ذخــــــــــيره"), &Tfrmexplorer::saveBackup);
    QAction* restore = addCommand("actRestore", QStringLiteral("بازيابي"), &Tfrmexplorer::restoreBackup);
    QAction* copy = addCommand("actCopy", QStringLiteral("كپي"), &Tfrmexplorer::copyFiles);
    QAction* cut = addCommand("actCut", QStringLiteral("انتقال"), &Tfrmexplorer::cutFiles);
    paste_ = addCommand("actPaste", QStringLiteral("چسباندن"), &Tfrmexplorer::pasteFiles);
    QAction* remove = addCommand("actDelete", QStringLiteral("حذف فايل"), &Tfrmexplorer::deleteFiles);
    QAction* rename = addCommand("actRename", QStringLiteral("تغيير نام فايل"), &Tfrmexplorer::renameFile);
    QAction* mkdir = addCommand("actNewFolder", QStringLiteral("ايجاد پوشه"), &Tfrmexplorer::newFolder);
    QAction* rmdir = addCommand("actDeleteFolder", QStringLiteral("حذف پوشه"), &Tfrmexplorer::deleteFolder);
    QAction* back = addCommand("actBack", QStringLiteral("بازگشت"), &Tfrmexplorer::goBack);
    QAction* exit = addCommand("actExit", QStringLiteral("خروج/Exit"), &Tfrmexplorer::exitProgram);
    // Paste starts disabled because nothing is remembered yet; refresh() enables it once
    // commands_.canPaste() allows it.
    paste_->setEnabled(false);
    toolbar->addActions({save, restore, copy, cut, paste_, remove, rename, mkdir, rmdir, back, exit});
    // The list gets the file commands, while the tree gets only save, the folder commands, back
    // and exit.
    files_->addActions({save, restore, copy, cut, paste_, remove, rename, back, exit});
    folders_->addActions({save, mkdir, rmdir, back, exit});

    auto* splitter = new QSplitter(this);
    auto* folderSide = new QWidget(splitter);
    auto* folderLayout = new QVBoxLayout(folderSide);
    folderLayout->setContentsMargins(0, 0, 0, 0);
    folderLayout->addWidget(path_);
    folderLayout->addWidget(folders_);
    splitter->addWidget(folderSide);
    splitter->addWidget(files_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(splitter, 1);
    layout->addWidget(status);
    resize(760, 480);

    // Picking a folder in the tree shows its files. showFolder() sets the tree's current index
    // only when it differs, and that stops this signal from firing again.
    connect(folders_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { showFolder(folderModel_->filePath(index)); });
    // Clicking a file puts its full path on the status bar.
    connect(files_, &QListView::clicked, this,
            [status, this](const QModelIndex& index) { status->showMessage(fileModel_->filePath(index)); });

    // A remembered folder that is empty or no longer exists falls back to the program folder.
    const QString remembered = ini_.readString(kSection, kPathKey);
    showFolder(!remembered.isEmpty() && QDir(remembered).exists() ? remembered : programFolder_);
}

// The object name comes from a Latin-1 literal, so each action can also be found by name.
QAction* Tfrmexplorer::addCommand(const char* name, const QString& text, void (Tfrmexplorer::*slot)()) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, slot);
    return action;
}

// cleanPath resolves ".." and drops a trailing separator, so "/data/x/../backup/" becomes
// "/data/backup". That label text is what every command later reads back.
void Tfrmexplorer::showFolder(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    path_->setText(clean);
    // setRootPath returns the folder's index in fileModel_, and making it the list's root shows
    // only that folder's files.
    files_->setRootIndex(fileModel_->setRootPath(clean));
    const QModelIndex index = folderModel_->index(clean);
    if (folders_->currentIndex() != index) {
        folders_->setCurrentIndex(index);
        folders_->scrollTo(index);
    }
}

// The label is the only record of the folder shown.
QString Tfrmexplorer::currentFolder() const { return path_->text(); }

// The list has one column, so each selected index is one file. With nothing selected the commands
// receive an empty list.
QStringList Tfrmexplorer::selectedFiles() const {
    QStringList files;
    for (const QModelIndex& index : files_->selectionModel()->selectedIndexes())
        files << fileModel_->filePath(index);
    return files;
}

// Runs after every command, so paste follows whether files are remembered and the list is rooted
// again at the folder shown.
void Tfrmexplorer::refresh() {
    paste_->setEnabled(commands_.canPaste());
    showFolder(currentFolder());
}

// Every command's work runs here under the window's caption, and the window is refreshed after it.
void Tfrmexplorer::run(const std::function<void()>& work) {
    runReporting(ui_, work, BackupFileCommands::caption(), MessageKind::Information);
    refresh();
}

// The name is asked for before run(), so cancelling the box returns without touching anything. The
// box proposes a name built from the working date.
void Tfrmexplorer::saveBackup() {
    QString name;
    if (!showInputBox(BackupFileCommands::caption(), kNamePrompt, kNameLength, name,
                      BackupFileCommands::proposedName(workingDate_), stext, false, this))
        return;
    run([this, &name] {
        // The busy cursor lasts only while the save runs and is restored when the lambda's scope
        // ends.
        BusyCursor busy;
        commands_.save(currentFolder(), name);
    });
}

void Tfrmexplorer::restoreBackup() {
    run([this] {
        BusyCursor busy;
        commands_.restore(selectedFiles());
    });
}

// Copy and cut only remember the selection (true marks a cut); nothing moves until paste.
void Tfrmexplorer::copyFiles() { run([this] { commands_.remember(selectedFiles(), false); }); }

void Tfrmexplorer::cutFiles() { run([this] { commands_.remember(selectedFiles(), true); }); }

void Tfrmexplorer::pasteFiles() { run([this] { commands_.paste(currentFolder()); }); }

void Tfrmexplorer::deleteFiles() { run([this] { commands_.deleteFiles(selectedFiles()); }); }

// Here the box opens inside run(), after selectedOne() has taken the single file, so whatever
// selectedOne raises is reported like any other command's failure.
void Tfrmexplorer::renameFile() {
    run([this] {
        const QString file = BackupFileCommands::selectedOne(selectedFiles());
        QString name;
        if (showInputBox(BackupFileCommands::caption(), kNewNamePrompt, kNameLength, name, QString(), stext, false, this))
            commands_.rename(file, name);
    });
}

void Tfrmexplorer::newFolder() {
    QString name;
    if (!showInputBox(BackupFileCommands::caption(), kFolderPrompt, kNameLength, name, QString(), stext, false, this))
        return;
    run([this, &name] { commands_.newFolder(currentFolder(), name); });
}

// The folder is read before run(). If deleteFolder() returns true, the window moves to the parent:
// deleting /data/backup/old shows /data/backup.
void Tfrmexplorer::deleteFolder() {
    const QString folder = currentFolder();
    run([this, &folder] {
        if (commands_.deleteFolder(folder))
            showFolder(QFileInfo(folder).absolutePath());
    });
}

// Back only closes the window; exit below also asks the program to end.
void Tfrmexplorer::goBack() { close(); }

void Tfrmexplorer::exitProgram() {
    close();
    emit programEndRequested();
}

// Every way the dialog ends passes through here: the folder shown is saved first, a failure to
// write it is reported, and the dialog still finishes.
void Tfrmexplorer::done(int result) {
    runReporting(ui_, [this] { ini_.writeString(kSection, kPathKey, currentFolder()); }, BackupFileCommands::caption());
    QDialog::done(result);
}
