/*
 * Holds an ini file in memory as a list of sections, each a list of entries. Key lines are parsed,
 * while comments, blanks and lines without a key are kept verbatim so that save writes them back
 * unchanged. Every reader goes through find, which looks only at headed sections. Every writer
 * goes through update: take the lock file, re-read with reload, let a callback edit sections_, and
 * save only when the callback reports a change. When save fails, reload puts the in-memory copy
 * back in step with the file.
 */
#include "core/ini_file.h"

#include "core/errors.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLockFile>
#include <QSaveFile>

#include <cmath>

namespace {

enum class ReadResult { Missing, Read, Unreadable };

bool sameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The error text is the message, the path with native separators and the detail, joined by CRLF
// line breaks.
QString writeErrorText(const QString& path, const QString& detail) {
    return QStringLiteral("امکان ذخيره فايل وجود ندارد\r\n") + shownPath(path) + QStringLiteral("\r\n") + detail;
}

bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {
    reload();
}

void IniFile::reload() {
    sections_.clear();
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return; // missing or unreadable: every read gives its default
    QString text = QString::fromUtf8(file.readAll());
    // A leading byte-order mark would otherwise become part of the first section name or key.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the final line break does not start another line

    Section* current = nullptr;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        // A header needs a "]" after the "[", and anything after the "]" is dropped, so "[Main]
        // ;x" names section "Main". A "[" line without "]" falls through and becomes an entry or a
        // verbatim line.
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            if (close > 0) {
                const QString name = trimmed.mid(1, close - 1).trimmed();
                current = nullptr;
                // A section written twice is one section, as the system has always read it.
                for (Section& s : sections_)
                    if (s.hasHeader && sameName(s.name, name))
                        current = &s;
                if (!current) {
                    sections_.push_back(Section{name, true, {}});
                    current = &sections_.back();
                }
                continue;
            }
        }
        // Lines before the first header go into a headerless section. find, sections and keys skip
        // it, but save writes it back.
        if (!current) {
            sections_.push_back(Section{QString(), false, {}});
            current = &sections_.back();
        }
        // eq > 0 means a line starting with "=" stays verbatim. The key is cut at the first "=",
        // so "a = b=c" gives key "a" and value "b=c". A comment line stays verbatim even when it
        // contains "=".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const bool comment = trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
        const QString key = eq > 0 ? line.left(eq).trimmed() : QString();
        if (!comment && !key.isEmpty())
            current->entries.push_back(Entry{key, line.mid(eq + 1).trimmed(), false});
        else
            current->entries.push_back(Entry{QString(), line, true});
    }
}

// reload merges sections written twice, so the first headed match is the only one. The pointer
// points into sections_ and is stale after the next reload.
const IniFile::Entry* IniFile::find(const QString& section, const QString& key) const {
    for (const Section& s : sections_) {
        if (!s.hasHeader || !sameName(s.name, section))
            continue;
        for (const Entry& e : s.entries)
            if (!e.verbatim && sameName(e.key, key))
                return &e;
        return nullptr;
    }
    return nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const Entry* e = find(section, key);
    return e ? e->value : def;
}

qint64 IniFile::readInt(const QString& section, const QString& key, qint64 def) const {
    const Entry* e = find(section, key);
    if (!e)
        return def;
    bool ok = false;
    // Text that is not a whole number, such as "12abc" or an empty value, fails here and gives
    // def.
    const qint64 v = e->value.toLongLong(&ok);
    return ok ? v : def;
}

double IniFile::readFloat(const QString& section, const QString& key, double def) const {
    const Entry* e = find(section, key);
    if (!e)
        return def;
    bool ok = false;
    // The C-locale parse rejects "1,5", so the retry reads it as 1.5. inf and nan values also give
    // def.
    double v = e->value.toDouble(&ok);
    if (!ok)
        v = QString(e->value).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && std::isfinite(v) ? v : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    const Entry* e = find(section, key);
    if (!e)
        return def;
    bool ok = false;
    // Any whole number counts, so "-1" is true. Words other than true/false, such as "yes", give
    // def.
    const qint64 v = e->value.toLongLong(&ok);
    if (ok)
        return v != 0;
    if (sameName(e->value, QStringLiteral("true")))
        return true;
    if (sameName(e->value, QStringLiteral("false")))
        return false;
    return def;
}

bool IniFile::hasKey(const QString& section, const QString& key) const {
    return find(section, key) != nullptr;
}

QStringList IniFile::sections() const {
    QStringList names;
    for (const Section& s : sections_)
        if (s.hasHeader)
            names << s.name;
    return names;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList names;
    for (const Section& s : sections_) {
        if (!s.hasHeader || !sameName(s.name, section))
            continue;
        for (const Entry& e : s.entries)
            if (!e.verbatim)
                names << e.key;
        // Only the first headed section with this name is listed.
        break;
    }
    return names;
}

void IniFile::update(const std::function<bool(std::vector<Section>&)>& change) {
    // Programs of the system share the file: one read-change-write at a time. In a folder
    // where no lock file can be made the write below fails and reports it.
    QLockFile lock(path_ + QStringLiteral(".lock"));
    // tryLock waits up to 5000 ms. Only a lock held by another process throws; other lock errors
    // go on without the lock. The lock is released when this function returns, after save.
    if (!lock.tryLock(5000) && lock.error() == QLockFile::LockFailedError)
        throw FileError(writeErrorText(path_, QStringLiteral("فايل در دست برنامه ديگري است")));

    QFile file(path_);
    // reload turns an unreadable file into an empty one, so this check is what stops that
    // emptiness from being saved over the file.
    if (file.exists() && !file.open(QIODevice::ReadOnly)) {
        // Writing now would drop every key we could not read.
        throw FileError(QStringLiteral("امکان خواندن فايل وجود ندارد\r\n") + shownPath(path_) +
                        QStringLiteral("\r\n") + file.errorString());
    }
    file.close();
    reload();
    // When nothing changed, no write happens, but sections_ now holds the file's current contents.
    if (!change(sections_))
        return;
    try {
        save();
    } catch (...) {
        // change edited sections_ in place, so the unsaved edit has to be discarded.
        reload(); // what we hold stays what the file holds
        throw;
    }
}

void IniFile::save() const {
    QByteArray bytes;
    // Lines are written with LF endings and no byte-order mark. The headerless section's lines are
    // written without a header.
    for (const Section& s : sections_) {
        if (s.hasHeader)
            bytes += '[' + s.name.toUtf8() + "]\n";
        for (const Entry& e : s.entries)
            bytes += (e.verbatim ? e.value.toUtf8() : e.key.toUtf8() + '=' + e.value.toUtf8()) + '\n';
    }
    // QSaveFile writes a temporary file, and commit renames it over path_. When commit is not
    // reached, the temporary is discarded and the old file stays.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(writeErrorText(path_, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(writeErrorText(path_, file.errorString()));
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    // Each check keeps the written line readable as the same section and key. A "]" would end the
    // header early, an "=" would split the key, and a leading "[", ";" or "#" would turn the line
    // into a header or a comment.
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    // A line break would split the value into lines the next read takes for other keys.
    if (sectionName.isEmpty() || keyName.isEmpty() || hasLineBreak(sectionName) || hasLineBreak(keyName) ||
        hasLineBreak(value) || sectionName.contains(QLatin1Char(']')) || keyName.contains(QLatin1Char('=')) ||
        keyName.startsWith(QLatin1Char('[')) || keyName.startsWith(QLatin1Char(';')) ||
        keyName.startsWith(QLatin1Char('#')))
        throw FileError(QStringLiteral("اين مقدار را نمي‌توان در فايل تنظيمات نوشت\r\n") + shownPath(path_) +
                        QStringLiteral("\r\n") + sectionName + QStringLiteral(" / ") + keyName);
    const QString stored = value.trimmed(); // what a read would give back anyway

    update([&](std::vector<Section>& sections) {
        Section* target = nullptr;
        for (Section& s : sections)
            if (s.hasHeader && sameName(s.name, sectionName)) {
                target = &s;
                break;
            }
        if (!target) {
            // Example: if the last section ends in "x=1", a blank verbatim entry is added before
            // the new header. If it already ends in a blank line, nothing is added.
            if (!sections.empty()) {
                auto& last = sections.back().entries;
                if (!last.empty() && !(last.back().verbatim && last.back().value.trimmed().isEmpty()))
                    last.push_back(Entry{QString(), QString(), true}); // a blank line between sections
            }
            sections.push_back(Section{sectionName, true, {}});
            target = &sections.back();
        }
        for (Entry& e : target->entries)
            if (!e.verbatim && sameName(e.key, keyName)) {
                // An unchanged value returns false, so the file is not rewritten.
                if (e.value == stored)
                    return false;
                e.value = stored;
                return true;
            }
        // After the section's last key, before the blank lines that separate it from the next.
        auto pos = target->entries.end();
        while (pos != target->entries.begin() && std::prev(pos)->verbatim &&
               std::prev(pos)->value.trimmed().isEmpty())
            --pos;
        target->entries.insert(pos, Entry{keyName, stored, false});
        return true;
    });
}

void IniFile::writeInt(const QString& section, const QString& key, qint64 value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeFloat(const QString& section, const QString& key, double value) {
    // FloatingPointShortest gives the shortest text that reads back to the same double, so 0.1 is
    // written as "0.1".
    writeString(section, key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::removeKey(const QString& section, const QString& key) {
    update([&](std::vector<Section>& sections) {
        for (Section& s : sections) {
            if (!s.hasHeader || !sameName(s.name, section))
                continue;
            for (auto it = s.entries.begin(); it != s.entries.end(); ++it)
                if (!it->verbatim && sameName(it->key, key)) {
                    // Only the first entry with this key is removed. If the section holds the key
                    // again, find returns that later entry next.
                    s.entries.erase(it);
                    return true;
                }
            // The section exists but has no such key, so nothing is written.
            return false;
        }
        return false;
    });
}
