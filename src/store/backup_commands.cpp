/*
 * Carries out the backup window's commands. Save and restore each take a fresh TBackUp from
 * makeBackUp_ and report through ui_, while the file commands work on paths with Qt's file calls.
 * Names typed by the user pass refuseOutsideName first. Copy or cut stores the list and the move
 * flag in remembered_ and move_, which paste consumes, so paste has to follow remember. Refusal
 * reaches the caller as it stands; other failures become messages, or FileError built on
 * kUnexpected.
 */
#include "store/backup_commands.h"

#include "core/errors.h"
#include "core/interaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kCaption = QStringLiteral("ذخيره و بازيابي اطلاعات");
const QString kUnexpected = QStringLiteral("خطايي در روند برنامه پيش آمد");
const QString kSavedEmbedded = QStringLiteral("عمليات ذخيره سازي به پايان رسيد");
const QString kRestoredEmbedded = QStringLiteral("عمليات بازيابي به پايان رسيد");
const QString kDoneServer = QStringLiteral("پايان عمليات");
const QString kReplaceAll =
    QStringLiteral("در صورت ادامه دادن ، كليه اطلاعات با اطلاعات فايل  انتخاب شده\r\nجايگزين مي شوند ، آيا ادامه مي دهيد؟");
const QString kPutBack = QStringLiteral("خطايي در روند برنامه پيش آمد\r\nاطلاعات قبلي ، برگردانده شدند\r\n");
const QString kUpgradeFailed = QStringLiteral("خطا در سازگار کردن پايگاه داده\r\n");
const QString kNoneSelected = QStringLiteral("هيچ فايلي انتخاب نشده");
const QString kSeveralSelected =
    QStringLiteral("بيش از يك فايل را انتخاب كرده ايد\r\nفقط يك فايل را انتخاب كنيد؛مجددا سعي كنيد");
const QString kWrongExtension = QStringLiteral("فايل انتخاب شده فايل پشتيبان اين نوع پايگاه داده نيست؛ پسوند آن بايد %1 باشد");
const QString kReplaceFile = QStringLiteral("فايل %1 در اين مسير موجود است\r\nآيا با فايل جديد جايگزين شود؟");
const QString kDeleteCaption = QStringLiteral("حذف");
const QString kDeleteFiles = QStringLiteral("آيا فايل(هاي) انتخاب شده حذف شود؟");
const QString kDeleteFolder = QStringLiteral("آيا پوشه انتخاب شده حذف شود؟");
const QString kRenameOver = QStringLiteral(
    "فايلي با نام داده شده در اين مسير وجود دارد\r\nدر صورت ادامه دادن فايل حذف خواهد شد\r\nآيا ادامه مي دهيد؟");

// A name typed by the user names a file inside the folder shown, never a path elsewhere.
void refuseOutsideName(const QString& name) {
    // Only '/' counts as a separator, so "a/b" is refused while "a.b" passes; "." and ".." would
    // name the folder itself or its parent.
    if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        throw Refusal(kUnexpected + QStringLiteral("\r\n") + name);
}

// The target is removed first because QFile::rename and QFile::copy do not overwrite an existing
// file. The removal's result is unchecked, so a failure shows up as the copy or rename failing.
void replaceFile(const QString& from, const QString& to, bool move) {
    QFile::remove(to);
    const bool done = move ? QFile::rename(from, to) : QFile::copy(from, to);
    if (!done)
        throw FileError(kUnexpected + QStringLiteral("\r\n") + from);
}

} // namespace

BackupFileCommands::BackupFileCommands(StoreKind kind, std::function<std::unique_ptr<TBackUp>()> makeBackUp,
                                       std::function<void()> upgrade, Interaction& ui)
    : kind_(kind), makeBackUp_(std::move(makeBackUp)), upgrade_(std::move(upgrade)), ui_(ui) {}

QString BackupFileCommands::caption() { return kCaption; }

QString BackupFileCommands::proposedName(const QString& workingDate) {
    // Example: "a/b/c" gives "Dazevederu_a_b_c". The copy leaves workingDate unchanged.
    return QStringLiteral("Dazevederu_") + QString(workingDate).replace(QLatin1Char('/'), QLatin1Char('_'));
}

void BackupFileCommands::save(const QString& folder, const QString& name) {
    if (name.isEmpty())
        return;
    refuseOutsideName(name);
    try {
        // The store's extension is appended, so name "b1" on the embedded store is saved as
        // folder/b1.rbk.
        makeBackUp_()->saveTo(QDir(folder).filePath(name + TBackUp::extensionFor(kind_)));
    } catch (const Refusal&) {
        // Refusal goes on to the caller; any other ProgramError is shown as an error and the
        // success notice is skipped.
        throw;
    } catch (const ProgramError& e) {
        ui_.inform(kCaption, kUnexpected + QStringLiteral("\r\n") + e.message(), MessageKind::Error);
        return;
    }
    ui_.inform(kCaption, kind_ == StoreKind::Embedded ? kSavedEmbedded : kDoneServer, MessageKind::Information);
}

QString BackupFileCommands::selectedOne(const QStringList& selected) {
    if (selected.isEmpty())
        throw Refusal(kNoneSelected);
    if (selected.size() > 1)
        throw Refusal(kSeveralSelected);
    return selected.first();
}

bool BackupFileCommands::restore(const QStringList& selected) {
    const QString file = selectedOne(selected);
    const QString ext = TBackUp::extensionFor(kind_);
    // The match ignores case, so "X.RBK" passes; only the name's ending is checked here.
    if (!file.endsWith(ext, Qt::CaseInsensitive))
        throw Refusal(kWrongExtension.arg(ext));
    if (!ui_.ask(kCaption, kReplaceAll, MessageKind::Question))
        return false;
    // Empty means success. A Refusal keeps its own text, and other errors are prefixed with
    // kPutBack.
    QString failure;
    try {
        makeBackUp_()->loadFrom(file);
    } catch (const Refusal& r) {
        failure = r.message();
    } catch (const ProgramError& e) {
        failure = kPutBack + e.message();
    }
    // A store that was not replaced is upgraded as well: the step changes nothing twice.
    try {
        // Its failure gets its own message and does not change what restore returns.
        upgrade_();
    } catch (const ProgramError& e) {
        ui_.inform(kCaption, kUpgradeFailed + e.message(), MessageKind::Error);
    }
    // After a failed restore and a failed upgrade, two errors appear, the upgrade's first.
    if (!failure.isEmpty()) {
        ui_.inform(kCaption, failure, MessageKind::Error);
        return false;
    }
    ui_.inform(kCaption, kind_ == StoreKind::Embedded ? kRestoredEmbedded : kDoneServer, MessageKind::Information);
    return true;
}

void BackupFileCommands::remember(const QStringList& files, bool move) {
    remembered_ = files;
    move_ = move;
}

void BackupFileCommands::paste(const QString& folder) {
    // remembered_ is emptied before the loop, so canPaste turns false and a second paste does
    // nothing, even when this one throws partway.
    const QStringList files = std::exchange(remembered_, QStringList());
    for (const QString& from : files) {
        const QString name = QFileInfo(from).fileName();
        const QString to = QDir(folder).filePath(name);
        if (QFileInfo(to).absoluteFilePath() == QFileInfo(from).absoluteFilePath())
            continue; // pasted where it is: nothing to copy, and deleting it would lose it
        // Declining skips only this file; the rest of the list is still pasted.
        if (QFileInfo::exists(to) && !ui_.ask(kCaption, kReplaceFile.arg(name), MessageKind::Question))
            continue;
        // A failure here stops the loop: earlier files are already pasted and later ones are not.
        replaceFile(from, to, move_);
    }
}

bool BackupFileCommands::deleteFiles(const QStringList& files) {
    if (files.isEmpty() || !ui_.ask(kDeleteCaption, kDeleteFiles, MessageKind::Question))
        return false;
    // Stops at the first file that cannot be removed; earlier files are already gone.
    for (const QString& file : files)
        if (!QFile::remove(file))
            throw FileError(kUnexpected + QStringLiteral("\r\n") + file);
    return true;
}

void BackupFileCommands::rename(const QString& file, const QString& newName) {
    if (newName.isEmpty())
        return;
    refuseOutsideName(newName);
    const QFileInfo old(file);
    // Example: "old.rbk" renamed to "new" becomes "new.rbk" in the same folder; a file without a
    // suffix gets none.
    const QString suffix = old.suffix().isEmpty() ? QString() : QLatin1Char('.') + old.suffix();
    const QString target = old.dir().filePath(newName + suffix);
    // Same name: returning here keeps replaceFile from removing the file before renaming it onto
    // itself.
    if (QFileInfo(target).absoluteFilePath() == old.absoluteFilePath())
        return;
    if (QFileInfo::exists(target) && !ui_.ask(kCaption, kRenameOver, MessageKind::Question))
        return;
    try {
        replaceFile(file, target, true);
    } catch (const FileError&) {
        throw FileError(kUnexpected);
    }
}

void BackupFileCommands::newFolder(const QString& parent, const QString& name) {
    if (name.isEmpty())
        return;
    refuseOutsideName(name);
    if (!QDir(parent).mkdir(name))
        throw FileError(kUnexpected + QStringLiteral("\r\n") + QDir(parent).filePath(name));
}

bool BackupFileCommands::deleteFolder(const QString& folder) {
    if (!ui_.ask(kDeleteCaption, kDeleteFolder, MessageKind::Question))
        return false;
    // rmdir removes only an empty folder, so a folder with files in it throws FileError.
    if (!QDir().rmdir(folder))
        throw FileError(kUnexpected + QStringLiteral("\r\n") + folder);
    return true;
}
