// caller_library.h — LoadCallerIdLibrary: binds the caller-ID plug-in named by the settings and sets it up; CallerDeviceFunctions: its exports.
#pragma once

#include "devices/callerid/caller_device_api.h"

#include <QString>

class IniFile;

// The exports of the bound caller-ID plug-in.
struct CallerDeviceFunctions {
    GetNewAnswerFn GetNewAnswer = nullptr;
    GetCallerIDFn GetCallerID = nullptr;
    GetDialNumberFn GetDialNumber = nullptr;
    GetRingFn GetRing = nullptr;
    GetLineDisconnectFn GetLineDisconnect = nullptr;
    GetAnswerFn GetAnswer = nullptr;
    GetHockOffFn GetHockOff = nullptr;
    GetDeviceConnectFn GetDeviceConnect = nullptr;
    GetHockOnFn GetHockOn = nullptr;
    GetMissedCallFn GetMissedCall = nullptr;
    GetDeviceDisConnectFn GetDeviceDisConnect = nullptr;
};

// Where the plug-in is chosen: section "CallerId" of tablora.ini. "Library" is the plug-in's
// file name in the program folder; every key of the section goes to the plug-in's setup.
namespace CallerIdSettings {
inline const QString kSection = QStringLiteral("CallerId");
inline const QString kLibraryKey = QStringLiteral("Library");
inline const QString kDefaultLibrary = QStringLiteral("callerid_simulator.so");
// The plug-in's file name as the settings give it.
QString libraryFileName(const IniFile& programIni);
// The section's keys as "key=value" lines, keys in lower case, for the plug-in's setup.
QByteArray pluginSettings(const IniFile& programIni);
} // namespace CallerIdSettings

// Binds the plug-in of the program folder named by the settings (once per process and file: a
// bound plug-in stays loaded) and sets it up. A missing or unloadable file is
// "فايل يافت نشد يا امکان بارگزاري وجود ندارد"; the first missing export "خطا در بارگزاري متد\r\n"
// followed by its name; a plug-in of another interface version is a file that cannot be used;
// a setup that fails gives the plug-in's own text. All are PluginLoadError.
CallerDeviceFunctions LoadCallerIdLibrary(const QString& programFolder, const IniFile& programIni);
