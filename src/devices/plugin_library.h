// plugin_library.h — PluginLibrary: a device plug-in, a shared library loaded by its file name from the program folder, with its exports looked up by name.
#pragma once

#include "core/errors.h"

#include <QString>
#include <QStringList>
#include <map>
#include <string>

// A plug-in that could not be bound. The message is the Persian text the user sees; detail()
// holds the system's own reason, for a log.
class PluginLoadError : public Refusal {
public:
    PluginLoadError(const QString& message, QString detail) : Refusal(message), detail_(std::move(detail)) {}
    const QString& detail() const { return detail_; }

private:
    QString detail_;
};

class PluginLibrary {
public:
    // The plug-in `fileName` of `programFolder` with every export of `exports` looked up, in
    // that order. Bound once per process and file: a plug-in, once loaded, stays loaded, and
    // binding it again gives the same library. A name with a folder in it, a missing file or one
    // that does not load is "فايل يافت نشد يا امکان بارگزاري وجود ندارد"; the first missing
    // export is "خطا در بارگزاري متد\r\n" followed by its name. Both are PluginLoadError.
    static const PluginLibrary& bind(const QString& programFolder, const QString& fileName,
                                     const QStringList& exports);

    // The export looked up when the library was bound; nullptr for a name that was not asked for.
    template <typename Function>
    Function function(const char* name) const {
        return reinterpret_cast<Function>(exportNamed(name));
    }

    const QString& path() const { return path_; }

private:
    using Export = void (*)();
    explicit PluginLibrary(QString path) : path_(std::move(path)) {}
    Export exportNamed(const char* name) const;

    QString path_;
    std::map<std::string, Export> exports_;
};

// The texts of a plug-in that cannot be bound.
namespace PluginTexts {
inline const QString kNotLoaded = QStringLiteral("فايل يافت نشد يا امکان بارگزاري وجود ندارد");
inline const QString kMissingExport = QStringLiteral("خطا در بارگزاري متد\r\n");
} // namespace PluginTexts
