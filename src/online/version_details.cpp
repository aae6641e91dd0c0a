/*
 * Saves the received version details as a file in the program folder, then reads it back as ini
 * text: the package address, its signature and the numbered feature lines.
 */
#include "online/version_details.h"

#include "core/errors.h"
#include "core/ini_file.h"

#include <QDir>
#include <QSaveFile>

namespace {
const QString kDetailsFile = QStringLiteral("tmp_auto_up.txt");
}

VersionDetails VersionDetails::saveAndRead(const QString& programFolder, const QByteArray& received) {
    const QString path = QDir(programFolder).filePath(kDetailsFile);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(received) != received.size() || !f.commit())
        throw FileError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    const IniFile ini(path);
    VersionDetails details;
    details.fullDLPath = ini.readString(QStringLiteral("gen"), QStringLiteral("fullDLPath"));
    details.signature = ini.readString(QStringLiteral("gen"), QStringLiteral("signature"));
    // Features are read from f1 upward and stop at the first missing key, so f1, f2, f4 yields two
    // lines.
    for (int i = 1; ini.hasKey(QStringLiteral("features"), QStringLiteral("f%1").arg(i)); ++i)
        details.features << ini.readString(QStringLiteral("features"), QStringLiteral("f%1").arg(i));
    return details;
}

QString packageFileName(const QString& fullDLPath) {
    // Keeps the text after the last slash, then only ASCII letters, digits, dot, hyphen and
    // underscore. It strips leading dots and ensures a .zip ending, so "a/..pkg v2" gives
    // "pkgv2.zip"; a name left empty becomes update.zip.
    QString name = fullDLPath.mid(fullDLPath.lastIndexOf(u'/') + 1);
    name.removeIf([](QChar c) {
        return !(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'_';
    });
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    if (!name.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive))
        name += QStringLiteral(".zip");
    return name == QStringLiteral(".zip") ? QStringLiteral("update.zip") : name;
}
