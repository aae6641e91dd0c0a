/*
 * Loads the program folder's three font files into the application's font table for as long as a
 * ProgramFonts lives. The constructor first restores missing text fonts from their spare names,
 * then registers each file that exists and keeps the id it gets. families reads those ids back,
 * and the destructor removes exactly those ids.
 */
#include "core/font_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>

namespace {

const QString kTitleFont = QStringLiteral("BTitrBd.ttf");
const QString kTextFont = QStringLiteral("TRADO.ttf");
const QString kTextBoldFont = QStringLiteral("TRADBDO.ttf");

// The spare name a font may be shipped under: "TRADO_.ttf" for "TRADO.ttf".
QString spareName(const QString& file) {
    const QFileInfo info(file);
    // Example: "TRADBDO.ttf" has completeBaseName "TRADBDO" and suffix "ttf", giving
    // "TRADBDO_.ttf".
    return info.completeBaseName() + QStringLiteral("_.") + info.suffix();
}

} // namespace

QStringList ProgramFonts::fileNames() { return {kTitleFont, kTextFont, kTextBoldFont}; }

ProgramFonts::ProgramFonts(const QString& programFolder) {
    const QDir folder(programFolder);
    // Only the two text fonts are looked for under a spare name; the title font loads only under
    // its own name.
    for (const QString& file : {kTextFont, kTextBoldFont}) {
        const QString path = folder.filePath(file);
        // A failed rename only leaves the font missing, which the substitutes cover.
        if (!QFileInfo::exists(path))
            QFile::rename(folder.filePath(spareName(file)), path);
    }
    for (const QString& file : fileNames()) {
        const QString path = folder.filePath(file);
        if (!QFileInfo::exists(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        // A negative id means Qt could not load the file; it is not kept, so the destructor never
        // removes it.
        if (id >= 0)
            ids_ << id;
    }
}

ProgramFonts::~ProgramFonts() {
    for (int id : ids_)
        QFontDatabase::removeApplicationFont(id);
}

QStringList ProgramFonts::families() const {
    QStringList all;
    for (int id : ids_)
        for (const QString& family : QFontDatabase::applicationFontFamilies(id))
            if (!all.contains(family))
                all << family;
    return all;
}
