// ini_file.h — a Windows-style ini file: case-insensitive sections and keys, raw UTF-8 values,
// booleans as 1/0, atomic writes.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class IniFile {
public:
    // Reads the file when it exists; a missing or unreadable file is an empty one.
    explicit IniFile(QString path);

    const QString& path() const { return path_; }

    // A missing file, section or key gives the default. Readers never write. Values are read
    // without the blanks around them.
    QString readString(const QString& section, const QString& key, const QString& def = QString()) const;
    // A value that is not a whole number gives the default.
    qint64 readInt(const QString& section, const QString& key, qint64 def) const;
    // "." is the decimal point; a "," written by another program is taken as one too.
    double readFloat(const QString& section, const QString& key, double def) const;
    // "1"/"0" as written; any other whole number is true when not 0 ("-1" included), and
    // "true"/"false" are taken too. Anything else gives the default.
    bool readBool(const QString& section, const QString& key, bool def) const;
    bool hasKey(const QString& section, const QString& key) const;
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Writers re-read the file, change the one key and write the whole file to a temporary file
    // renamed over it, so another program's keys written meanwhile survive. An existing section
    // or key keeps the spelling it has in the file. Failure (also a file that exists but cannot
    // be read, or a name or value with a line break): FileError, and the file is left as it was.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInt(const QString& section, const QString& key, qint64 value);
    void writeFloat(const QString& section, const QString& key, double value);
    void writeBool(const QString& section, const QString& key, bool value);
    void removeKey(const QString& section, const QString& key);
    // Reads the file again (another program of the system may have written it).
    void reload();

private:
    // A line of a section: a key and its value, or a line kept as it stands (comment, blank).
    struct Entry {
        QString key;
        QString value;
        bool verbatim = false;
    };
    struct Section {
        QString name;
        bool hasHeader = true; // false only for the lines before the first section
        std::vector<Entry> entries;
    };

    // Re-reads the file under a lock, lets change() edit the sections and, when it says it
    // changed something, writes the file.
    void update(const std::function<bool(std::vector<Section>&)>& change);
    void save() const;
    const Entry* find(const QString& section, const QString& key) const;

    QString path_;
    std::vector<Section> sections_;
};
