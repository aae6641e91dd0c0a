// plugin_folder.h — a fresh program folder holding a copy of a caller-ID plug-in and its settings, as the program finds them.
#pragma once

#include "core/ini_file.h"
#include "core/program_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Each folder's copy is a library of its own, so every test starts with a plug-in in its first state.
class PluginFolder {
public:
    // Copies `plugin` from `from` (nothing when empty) and names it in the settings as `named`.
    PluginFolder(const QString& from, const QString& plugin, const QString& named)
        : ini_(dir_.filePath(QString(ProgramFiles::kProgramIni))) {
        if (!plugin.isEmpty())
            copied_ = QFile::copy(QDir(from).filePath(plugin), dir_.filePath(named));
        ini_.writeString(QStringLiteral("CallerId"), QStringLiteral("Library"), named);
    }

    bool ready() const { return dir_.isValid() && copied_; }
    QString path() const { return dir_.path(); }
    IniFile& ini() { return ini_; }

private:
    QTemporaryDir dir_;
    IniFile ini_;
    bool copied_ = true;
};
