// row_descriptions.h — RowDescriptionList: the descriptions a slip row can be given, as the
// settings dialog keeps them in the program folder's description file.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class RowDescriptionList {
public:
    // The longest description the dialog takes.
    static constexpr int kMaxLength = 100;

    explicit RowDescriptionList(QString programFolder);

    // Reads the file afresh. FileError with the system's reason when it is missing or cannot be
    // read: the list is then empty and counts as unread.
    void load();
    const QStringList& entries() const { return entries_; }

    // Appends a description; an empty (or blank) one is ignored. False when nothing was added.
    bool append(const QString& description);
    // Removes the entries at those positions; positions outside the list are ignored.
    void removeAt(QList<int> positions);

    // Writes the list as it stands. FileError when the file cannot be written (nothing is
    // half-written).
    void save();
    // What closing the dialog writes: the list, unless the file could not be read and the list
    // has not been changed since, so a file that failed to read is never replaced by nothing.
    void saveOnClose();

private:
    QString programFolder_;
    QStringList entries_;
    bool unread_ = false;
    bool changed_ = false;
};
