// page_stores.h — where the print and slip settings pages keep their values.
#pragma once

#include <QString>

class IniFile;
class TPrefMng;
class TPrefMngTbl;

struct PageStores {
    IniFile& programIni;     // "prn", "app" and "fish"
    TPrefMng& prefs;         // "configFile.ini"
    TPrefMngTbl& prefTable;  // the Pref_Mng table of the main database
    QString programFolder;   // the text and item-code files
};
