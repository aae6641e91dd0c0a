// settings.h — the settings the program works with after login and after the settings dialog:
// printing, slip charges, fonts, slip header and footer, the "app" switches, printer item lists.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class IniFile;
class PrefSource;

// One automatic charge line of a slip (service, discount, delivery).
struct AutoCharge {
    bool enabled = false;
    bool asPercent = true; // value is a percentage of the slip, otherwise an amount
    double value = 0;
};

struct PrintSettings {
    int pageWidthMm = 100;        // "pgw"
    int pageHeightMm = 100;       // "pgh"
    int leftMarginMm = 3;         // "leftm"
    int rightMarginMm = 3;        // "rightm"
    int topMarginMm = 5;          // "topm"
    int bottomMarginMm = 5;       // "bottm"
    int orientation = 0;          // "pgoriention": 0 portrait, 1 landscape
    int cashPrinter = 0;          // "prnsan": printer index of the cash desk
    int cashCopies = 1;           // "prnsancpy"
    bool askCashPrinter = false;  // "prnsancpy" written as -1: ask printer and copies at every print
    int kitchenPrinter = 0;       // "prnkitchen"
    int kitchenCopies = 1;        // "prnkitchencpy"
    int printer3 = -1;            // "prn3": -1 = none
    int printer3Copies = 1;       // "prn3cpy"
    int printer4 = -1;            // "prn4": -1 = none
    int printer4Copies = 1;       // "prn4cpy"
    // The queue each printer number was chosen for ("prnsanname", "prnkitchenname", "prn3name",
    // "prn4name"); empty when the number was stored without one.
    QString cashPrinterName;
    QString kitchenPrinterName;
    QString printer3Name;
    QString printer4Name;
    int dateFontSize = 11;        // "fineDateSize"
    bool previewLists = false;    // "prw"
    bool headerLines = false;     // "HeaderL"
    bool horizontalLines = false; // "HorL"
    bool verticalLines = false;   // "VerL"
    bool areaLines = true;        // "AreaL"
    bool shadedTitles = true;     // "Shape"
    int kitchenFontSize = 10;     // "fntsizekit": the body font's size when not set
    int kitchenTopMarginMm = 5;   // "tmargkit": the top margin when not set
    bool choosePrinterEveryTime = false; // "selprnevery"
};

// Switches of the "app" section that the program reads.
struct AppSwitches {
    int securityLevel = 0;             // "Sec_u", 0 to 3
    bool checkItemStock = true;        // "Checkmj"
    bool rawMaterialWarning = false;   // "chkrawmj2"
    bool colourRawMaterialItems = false; // "chkrawmj3"
    bool checkRawMaterials = false;    // on when either of the two above is
    int menuRowHeight = 0;             // "RowH": 0 = the grid's own
    QString archiveFolder;             // "baypath": the folder "Baygani" of the program folder when not set
    bool useProductionFormulas = false; // "usePF"
};

struct Settings {
    PrintSettings print;
    AppSwitches app;

    QString moneyWord;   // "moneytype" of the preference table
    QString namePrefix;  // "preName" of the preference table
    bool leftAlignedMenu = false; // "leftalign"
    bool deletePasswordSet = false; // whether "passfordel" holds a password (never the password)

    AutoCharge service;  // "addsrv", "asdarsad", "asval"
    AutoCharge discount; // "addtakh", "atdarsad", "atval"
    AutoCharge delivery; // "adddlv", "addarsad", "adval"

    QString headerText; // "Header_u.txt"
    QString footerText; // "Footer_u.txt"

    QFont firstHeaderFont;
    QFont headerFont;
    QFont bodyFont;
    QFont footerFont;
    QFont listFont;
    QFont menuFont;
};

// Reads every setting above into `into`. The header and footer texts are read from the program
// folder as UTF-8; a text file that cannot be read leaves the text `into` already holds. The
// caller gives an ini file read afresh (IniFile::reload) when another program may have written it.
void loadSettings(const IniFile& programIni, const PrefSource& prefTable, const QString& programFolder,
                  Settings& into);
// The "app" switches alone; the main window reads them before the database is open.
AppSwitches readAppSwitches(const IniFile& programIni, const QString& programFolder);

// The six fonts, each kept as six keys of the program ini file (name, size, bold, italic,
// underline, strike-out), with their defaults where a key is missing.
enum class SettingFont { FirstHeader, Header, Body, Footer, List, Menu };
QFont readSettingFont(const IniFile& programIni, SettingFont which);
// Writes the six keys; FileError when the file cannot be written.
void writeSettingFont(IniFile& programIni, SettingFont which, const QFont& font);

// A whole UTF-8 text file of the program folder (a leading byte-order mark dropped); nothing
// when it is missing or cannot be read.
std::optional<QString> readUtf8Text(const QString& path);
// Writes the file whole or not at all; FileError when it cannot be written.
void writeUtf8Text(const QString& path, const QString& text);

// The item codes each extra printer prints; an empty list means no restriction.
struct PrinterItemLists {
    QStringList kitchen; // "memk"
    QStringList printer3; // "mem3"
    QStringList printer4; // "mem4"
};

// A list file with more than one line whose first line is not "-3" gives all its lines, the
// first included; any other file, or none, gives an empty list.
PrinterItemLists loadPrinterItemLists(const QString& programFolder);
// The lines of an item-code file as stored (either line break; blank lines at the end dropped);
// nothing when the file is missing or cannot be read.
std::optional<QStringList> readPrinterItemFile(const QString& path);
