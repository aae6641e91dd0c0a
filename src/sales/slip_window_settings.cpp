/*
 * Reads and writes the slip window's options in the "Fish" section of the program ini, and reads
 * and writes pick-list text files in the program folder. read() starts from the struct's defaults,
 * so a missing key keeps its default. The list reader drops a UTF-8 byte-order mark and accepts
 * both \n and \r\n line ends. The writer emits \r\n lines through QSaveFile, so the old file is
 * replaced only by a successful commit.
 */
#include "sales/slip_window_settings.h"

#include "core/errors.h"
#include "core/ini_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const QString kSection = QStringLiteral("Fish");

QString k(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

SlipWindowSettings SlipWindowSettings::read(const IniFile& ini) {
    SlipWindowSettings s;
    s.chkcust = ini.readBool(kSection, k("chkcust"), s.chkcust);
    s.chknum = ini.readBool(kSection, k("chknum"), s.chknum);
    s.chktas = ini.readBool(kSection, k("chktas"), s.chktas);
    // readInt takes a plain integer default, so 1 is passed directly; the result always fills
    // SanId and never leaves it empty.
    s.SanId = int(ini.readInt(kSection, k("SanId"), 1));
    const qint64 width = ini.readInt(kSection, k("dbg2"), s.dbg2);
    // Widths outside 1 to 99999 fall back to the default: a stored 0 or 250000 gives 316.
    s.dbg2 = width > 0 && width < 100000 ? int(width) : s.dbg2;
    s.bolAutoMiddle = ini.readBool(kSection, k("bolAutoMiddle"), s.bolAutoMiddle);
    s.custaddr = ini.readBool(kSection, k("custaddr"), s.custaddr);
    s.custel = ini.readBool(kSection, k("custel"), s.custel);
    s.cusKitchen = ini.readBool(kSection, k("cusKitchen"), s.cusKitchen);
    s.thiswin = ini.readBool(kSection, k("thiswin"), s.thiswin);
    s.oneClick = ini.readBool(kSection, k("oneClick"), s.oneClick);
    return s;
}

void SlipWindowSettings::write(IniFile& ini) const {
    ini.writeBool(kSection, k("chkcust"), chkcust);
    ini.writeBool(kSection, k("chknum"), chknum);
    ini.writeBool(kSection, k("chktas"), chktas);
    // An empty SanId writes nothing, so any value already in the file stays.
    if (SanId)
        ini.writeInt(kSection, k("SanId"), *SanId);
    ini.writeInt(kSection, k("dbg2"), dbg2);
    ini.writeBool(kSection, k("bolAutoMiddle"), bolAutoMiddle);
    ini.writeBool(kSection, k("custaddr"), custaddr);
    ini.writeBool(kSection, k("custel"), custel);
    ini.writeBool(kSection, k("cusKitchen"), cusKitchen);
    ini.writeBool(kSection, k("thiswin"), thiswin);
    ini.writeBool(kSection, k("oneClick"), oneClick);
}

QStringList PickListFile::readEntries(const QString& programFolder, const QString& fileName) {
    QFile file(QDir(programFolder).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(file.errorString());
    QString text = QString::fromUtf8(bytes);
    // Without this, the byte-order mark would stick to the front of the first entry.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList entries;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Blank and whitespace-only lines are dropped, but the lines kept are not trimmed.
        if (!line.trimmed().isEmpty())
            entries << line;
    }
    return entries;
}

QStringList PickListFile::read(const QString& programFolder, const QString& fileName, const QStringList& defaults) {
    try {
        return readEntries(programFolder, fileName);
    } catch (const FileError&) {
        return defaults;
    }
}

void PickListFile::write(const QString& programFolder, const QString& fileName, const QStringList& entries) {
    QSaveFile file(QDir(programFolder).filePath(fileName));
    QString text;
    for (const QString& entry : entries) {
        // A line break inside an entry would split it into two on the next reading.
        QString line = entry;
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (!line.trimmed().isEmpty())
            text += line + QStringLiteral("\r\n");
    }
    // Nothing reaches the destination until commit() succeeds, so a failed write leaves the old
    // file whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw FileError(file.errorString());
}

QStringList defaultItemDescriptions() {
    return {QStringLiteral("بدون گوجه"), QStringLiteral("بدون سس")};
}
