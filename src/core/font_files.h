// font_files.h — the program folder's own font files, loaded for this process while it runs.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Loads "BTitrBd.ttf", "TRADO.ttf" and "TRADBDO.ttf" of the program folder into this process's
// font table (nothing is installed into system folders) and unloads them when destroyed, so every
// way out of the program unloads them. A "TRADO_.ttf" or "TRADBDO_.ttf" shipped under the spare
// name is first renamed to the missing file. Missing files are fine: the Debian substitutes apply.
// Needs a QGuiApplication.
class ProgramFonts {
public:
    explicit ProgramFonts(const QString& programFolder);
    ~ProgramFonts();
    ProgramFonts(const ProgramFonts&) = delete;
    ProgramFonts& operator=(const ProgramFonts&) = delete;

    // The families the loaded files brought in.
    QStringList families() const;
    // How many of the font files were loaded.
    int loadedCount() const { return int(ids_.size()); }
    // The font table's ids of the loaded files.
    const QList<int>& ids() const { return ids_; }

    // The file names, in the order they are loaded.
    static QStringList fileNames();

private:
    QList<int> ids_;
};
