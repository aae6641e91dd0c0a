#include "devices/plugin_library.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <memory>

namespace {

// Every plug-in bound in this process, by absolute path. Libraries are never unloaded: a device's
// callbacks may still be on their way when a window lets go of it.
QMutex& boundLock() {
    static QMutex lock;
    return lock;
}

bool isBareFileName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u"..";
}

} // namespace

const PluginLibrary& PluginLibrary::bind(const QString& programFolder, const QString& fileName,
                                         const QStringList& exports) {
    // The name comes from a setting: it names a file of the program folder, never a path elsewhere.
    if (!isBareFileName(fileName))
        throw PluginLoadError(PluginTexts::kNotLoaded, QStringLiteral("not a file name: %1").arg(fileName));
    const QString path = QDir(programFolder).absoluteFilePath(fileName);

    static std::map<QString, std::unique_ptr<PluginLibrary>> byPath;
    QMutexLocker locker(&boundLock());
    QLibrary library(path); // the same handle again once loaded; QLibrary never unloads by itself
    std::unique_ptr<PluginLibrary>& plugin = byPath[path];
    if (!plugin) {
        if (!QFileInfo(path).isFile() || !library.load()) {
            const QString reason = QFileInfo(path).isFile() ? library.errorString() : QStringLiteral("no such file: ") + path;
            byPath.erase(path);
            throw PluginLoadError(PluginTexts::kNotLoaded, reason);
        }
        plugin.reset(new PluginLibrary(path));
    }
    for (const QString& name : exports) {
        const std::string key = name.toStdString();
        if (plugin->exports_.count(key))
            continue;
        const QFunctionPointer f = library.resolve(key.c_str());
        if (!f)
            throw PluginLoadError(PluginTexts::kMissingExport + name, library.errorString());
        plugin->exports_.emplace(key, f);
    }
    return *plugin;
}

PluginLibrary::Export PluginLibrary::exportNamed(const char* name) const {
    QMutexLocker locker(&boundLock());
    const auto found = exports_.find(name);
    return found == exports_.end() ? nullptr : found->second;
}
