/*
 * Picks the background picture from the "bg"/"path" entry of the program ini file. SetBG reads
 * that entry. A plain number walks a numbered series of pictures in the program folder's bg folder
 * and stores the number for the next start, while any other value names a picture directly.
 * chooseBackgroundPicture and automaticBackground first store a new value and then let SetBG read
 * it back, so all three end in the same reading.
 */
#include "core/background_series.h"

#include "core/errors.h"
#include "core/ini_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kSection = QStringLiteral("bg");
const QString kKey = QStringLiteral("path");

QString seriesPicture(const QDir& folder, qint64 n) {
    return folder.filePath(QStringLiteral("bg/%1.jpg").arg(n));
}

QString existing(const QString& path) {
    return QFileInfo(path).isFile() ? QFileInfo(path).absoluteFilePath() : QString();
}

} // namespace

Background SetBG(const QString& programFolder, IniFile& programIni) {
    // Allows at most nine digits, so n + 1 can never overflow qint64; values such as "-1" or "12a"
    // fall through to the picture-path branch.
    static const QRegularExpression number(QStringLiteral("^\\d{1,9}$"));
    const QDir folder(programFolder);
    programIni.reload();
    const QString value = programIni.readString(kSection, kKey, QStringLiteral("0"));
    Background shown;
    if (number.match(value).hasMatch()) {
        const qint64 n = value.toLongLong();
        shown.picture = existing(seriesPicture(folder, n));
        shown.automatic = true;
        // Example: value "3" shows bg/3.jpg and stores "4" when bg/4.jpg exists, else "0", so the
        // series starts over.
        const qint64 next = QFileInfo::exists(seriesPicture(folder, n + 1)) ? n + 1 : 0;
        try {
            programIni.writeString(kSection, kKey, QString::number(next));
        } catch (const FileError&) {
            // A folder that cannot be written shows the same picture next time; nothing else depends on it.
        }
        return shown;
    }
    // An empty value gives no picture and leaves automatic false.
    if (!value.isEmpty())
        shown.picture = existing(QDir::isAbsolutePath(value) ? value : folder.filePath(value));
    return shown;
}

Background chooseBackgroundPicture(const QString& programFolder, IniFile& programIni, const QString& picture) {
    programIni.writeString(kSection, kKey, QFileInfo(picture).absoluteFilePath());
    return SetBG(programFolder, programIni);
}

Background automaticBackground(const QString& programFolder, IniFile& programIni) {
    programIni.writeString(kSection, kKey, QStringLiteral("0"));
    return SetBG(programFolder, programIni);
}
