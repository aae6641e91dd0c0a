/*
 * Holds the slip-row description list in memory between load and save, kept in the program
 * folder's description file through PickListFile. unread_ marks a list whose file was absent or
 * failed to read and changed_ marks edits since; together they decide whether saveOnClose writes.
 */
#include "settings/row_descriptions.h"

#include "core/errors.h"
#include "core/program_files.h"
#include "sales/slip_window_settings.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString kUnreadable = QStringLiteral("فايل توضيحات رديف هاي فيش خوانده نشد:\r\n");

} // namespace

RowDescriptionList::RowDescriptionList(QString programFolder) : programFolder_(std::move(programFolder)) {}

void RowDescriptionList::load() {
    entries_.clear();
    changed_ = false;
    // unread_ stays true if the read below throws, so a failed load never leads saveOnClose to
    // overwrite the file.
    unread_ = true;
    // No file yet is an empty list, not a failure; closing makes the file only when one is added.
    if (!QFileInfo::exists(QDir(programFolder_).filePath(ProgramFiles::kItemDescriptions)))
        return;
    try {
        entries_ = PickListFile::readEntries(programFolder_, ProgramFiles::kItemDescriptions);
    } catch (const FileError& e) {
        throw FileError(kUnreadable + e.message());
    }
    unread_ = false;
}

bool RowDescriptionList::append(const QString& description) {
    if (description.trimmed().isEmpty())
        return false;
    entries_ << description;
    changed_ = true;
    return true;
}

void RowDescriptionList::removeAt(QList<int> positions) {
    // Sorting high to low and dropping repeats keeps lower positions valid after each removal: {1,
    // 3, 1} becomes {3, 1}, removing index 3 and then index 1.
    std::sort(positions.begin(), positions.end(), std::greater<int>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (const int at : std::as_const(positions)) {
        if (at < 0 || at >= entries_.size())
            continue;
        entries_.removeAt(at);
        changed_ = true;
    }
}

void RowDescriptionList::save() {
    PickListFile::write(programFolder_, ProgramFiles::kItemDescriptions, entries_);
    unread_ = false;
    changed_ = false;
}

void RowDescriptionList::saveOnClose() {
    if (unread_ && !changed_)
        return;
    save();
}
