/*
 * Binds the caller-ID plug-in named in the program's settings and turns it into a table of device
 * functions. The file name and the settings text both come from the CallerId section of the
 * program's ini. PluginLibrary::bind is handed the whole export list, so each later
 * plugin.function call asks for an export already looked up. The interface version is checked
 * first, then the plug-in's setup runs with the absolute program folder and the settings, and only
 * after both succeed are the eleven device exports copied out.
 */
#include "devices/callerid/caller_library.h"

#include "core/ini_file.h"
#include "devices/plugin_library.h"

#include <QDir>
#include <QStringList>

namespace {

// Turns an ASCII literal into a QString.
QString s(const char* latin) { return QString::fromLatin1(latin); }

// The exports of the interface in the order they are looked up: the first missing one is named.
const QStringList& callerExports() {
    // A function-local static, so the list is built once on first use and shared by every load.
    static const QStringList names = {
        s("GetNewAnswer"), s("GetCallerID"), s("GetDialNumber"), s("GetRing"),
        s("GetLineDisconnect"), s("GetAnswer"), s("GetHockOff"), s("GetDeviceConnect"),
        s("GetHockOn"), s("GetMissedCall"), s("GetDeviceDisConnect"),
        // Ours, after the device's own: the interface version and the setup.
        s("CallerDeviceApiVersion"), s("CallerDeviceSetup")};
    return names;
}

} // namespace

QString CallerIdSettings::libraryFileName(const IniFile& programIni) {
    // kDefaultLibrary is the fallback handed to readString; surrounding blanks are removed so a
    // padded value still names the file.
    return programIni.readString(kSection, kLibraryKey, kDefaultLibrary).trimmed();
}

QByteArray CallerIdSettings::pluginSettings(const IniFile& programIni) {
    QByteArray lines;
    // Each key gives one line, e.g. key "Library" with value "x.so" gives "library=x.so\n"; only
    // the key is lower-cased, and the value is passed as stored.
    for (const QString& key : programIni.keys(kSection))
        lines += key.toLower().toUtf8() + '=' + programIni.readString(kSection, key).toUtf8() + '\n';
    return lines;
}

CallerDeviceFunctions LoadCallerIdLibrary(const QString& programFolder, const IniFile& programIni) {
    const QString fileName = CallerIdSettings::libraryFileName(programIni);
    const PluginLibrary& plugin = PluginLibrary::bind(programFolder, fileName, callerExports());

    const auto version = plugin.function<CallerDeviceApiVersionFn>("CallerDeviceApiVersion")();
    if (version != CALLER_DEVICE_API_VERSION)
        throw PluginLoadError(PluginTexts::kNotLoaded,
                              s("%1 is for interface version %2, not %3").arg(fileName).arg(version).arg(CALLER_DEVICE_API_VERSION));

    // Zero-filled, so a plug-in that writes nothing still leaves an empty text.
    char message[CALLER_DEVICE_TEXT_SIZE] = {};
    const QByteArray folder = QDir(programFolder).absolutePath().toUtf8();
    const QByteArray settings = CallerIdSettings::pluginSettings(programIni);
    if (plugin.function<CallerDeviceSetupFn>("CallerDeviceSetup")(folder.constData(), settings.constData(), message,
                                                                   sizeof message) != 0) {
        // The plug-in may fill the whole buffer, so the last byte is forced to NUL to keep
        // fromUtf8 inside it.
        message[sizeof message - 1] = '\0';
        throw PluginLoadError(QString::fromUtf8(message).trimmed(), s("setup of %1 failed").arg(fileName));
    }

    CallerDeviceFunctions f;
    f.GetNewAnswer = plugin.function<GetNewAnswerFn>("GetNewAnswer");
    f.GetCallerID = plugin.function<GetCallerIDFn>("GetCallerID");
    f.GetDialNumber = plugin.function<GetDialNumberFn>("GetDialNumber");
    f.GetRing = plugin.function<GetRingFn>("GetRing");
    f.GetLineDisconnect = plugin.function<GetLineDisconnectFn>("GetLineDisconnect");
    f.GetAnswer = plugin.function<GetAnswerFn>("GetAnswer");
    f.GetHockOff = plugin.function<GetHockOffFn>("GetHockOff");
    f.GetDeviceConnect = plugin.function<GetDeviceConnectFn>("GetDeviceConnect");
    f.GetHockOn = plugin.function<GetHockOnFn>("GetHockOn");
    f.GetMissedCall = plugin.function<GetMissedCallFn>("GetMissedCall");
    f.GetDeviceDisConnect = plugin.function<GetDeviceDisConnectFn>("GetDeviceDisConnect");
    return f;
}
