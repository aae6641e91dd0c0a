/*
 * Reads the printing, font, charge, switch and text settings from the program ini file, the
 * preference table and files of the program folder, and writes fonts and text files back.
 * loadSettings fills a Settings in a fixed order. It reads the page and printer keys of "prn"
 * first, then the six fonts, whose body size and the top margin serve as defaults for the kitchen
 * keys. It then reads the "app" switches, the preference-table words, the "fish" charges and last
 * the header and footer texts.
 */
#include "core/settings.h"

#include "core/errors.h"
#include "core/ini_file.h"
#include "core/pref_source.h"
#include "core/program_files.h"
#include "core/protected_passwords.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const QString kPrn = QStringLiteral("prn");
const QString kApp = QStringLiteral("app");
const QString kFish = QStringLiteral("fish");

// The ini keys of one font and the defaults used when they are missing; italic, underline and
// strike-out always default to off.
struct FontKeys {
    const char* section;
    const char* name;
    const char* size;
    const char* bold;
    const char* italic;
    const char* underline;
    const char* strikeOut;
    const char* defName;
    int defSize;
    bool defBold;
};

// Rows follow the SettingFont order (FirstHeader, Header, Body, Footer, List, Menu) because the
// enum value indexes the array; the four slip fonts live in "prn", the list and menu fonts in
// "app".
const FontKeys& fontKeys(SettingFont which) {
    static const FontKeys keys[] = {
        {"prn", "fnth1n", "fnth1s", "fnth1b", "fnth1i", "fnth1u", "fnth1t", "tahoma", 12, true},
        {"prn", "fnth2n", "fnth2s", "fnth2b", "fnth2i", "fnth2u", "fnth2t", "arial", 10, false},
        {"prn", "fntbodyn", "fntbodys", "fntbodyb", "fntbodyi", "fntbodyu", "fntbodyt", "arial", 10, true},
        {"prn", "fntfootern", "fntfooters", "fntfooterb", "fntfooteri", "fntfooteru", "fntfootert", "arial", 8, true},
        {"app", "fntlstname", "fntlstsize", "fntlstb", "fntlsti", "fntlstu", "fntlstout", "tahoma", 11, false},
        {"app", "fntmnuname", "fntmnusize", "fntmnub", "fntmnui", "fntmnuu", "fntmnuout", "tahoma", 11, false},
    };
    return keys[static_cast<int>(which)];
}

QFont readFont(const IniFile& ini, const FontKeys& k) {
    const QString section = QString::fromLatin1(k.section);
    QFont font;
    font.setFamily(ini.readString(section, QString::fromLatin1(k.name), QString::fromLatin1(k.defName)));
    const qint64 size = ini.readInt(section, QString::fromLatin1(k.size), k.defSize);
    // The range is checked on the qint64 before the cast, so a stored 0 or 1500 falls back to the
    // row default, for example 12 for the first header.
    font.setPointSize(size > 0 && size < 1000 ? static_cast<int>(size) : k.defSize);
    font.setBold(ini.readBool(section, QString::fromLatin1(k.bold), k.defBold));
    font.setItalic(ini.readBool(section, QString::fromLatin1(k.italic), false));
    font.setUnderline(ini.readBool(section, QString::fromLatin1(k.underline), false));
    font.setStrikeOut(ini.readBool(section, QString::fromLatin1(k.strikeOut), false));
    return font;
}

int readInt(const IniFile& ini, const QString& section, const char* key, int def) {
    // Wraps IniFile's QString-keyed readers so the key tables here can pass plain Latin-1
    // literals.
    return static_cast<int>(ini.readInt(section, QString::fromLatin1(key), def));
}

bool readBool(const IniFile& ini, const QString& section, const char* key, bool def) {
    return ini.readBool(section, QString::fromLatin1(key), def);
}

// The three charges share the "fish" section; unless the ini says otherwise a charge is off,
// percentage-based and 0.
AutoCharge readCharge(const IniFile& ini, const char* enabled, const char* asPercent, const char* value) {
    AutoCharge c;
    c.enabled = readBool(ini, kFish, enabled, false);
    c.asPercent = readBool(ini, kFish, asPercent, true);
    c.value = ini.readFloat(kFish, QString::fromLatin1(value), 0);
    return c;
}

// A whole UTF-8 text file; keeps `text` when the file cannot be read.
void readText(const QString& path, QString& text) {
    if (const std::optional<QString> read = readUtf8Text(path))
        text = *read;
}

QStringList readItemList(const QString& path) {
    const QStringList lines = readPrinterItemFile(path).value_or(QStringList());
    // A file counts only with at least two lines and a first line other than "-3". A one-line
    // file, or one starting with "-3", gives an empty list, which means no restriction.
    if (lines.size() > 1 && lines.first().trimmed() != QLatin1String("-3"))
        return lines;
    return {};
}

} // namespace

void loadSettings(const IniFile& ini, const PrefSource& prefTable, const QString& programFolder, Settings& into) {
    PrintSettings& p = into.print;
    p.pageWidthMm = readInt(ini, kPrn, "pgw", 100);
    p.pageHeightMm = readInt(ini, kPrn, "pgh", 100);
    p.leftMarginMm = readInt(ini, kPrn, "leftm", 3);
    p.rightMarginMm = readInt(ini, kPrn, "rightm", 3);
    p.topMarginMm = readInt(ini, kPrn, "topm", 5);
    p.bottomMarginMm = readInt(ini, kPrn, "bottm", 5);
    p.orientation = readInt(ini, kPrn, "pgoriention", 0);
    p.cashPrinter = readInt(ini, kPrn, "prnsan", 0);
    p.cashCopies = readInt(ini, kPrn, "prnsancpy", 1);
    // A stored copy count of -1 is a flag, not a count: it turns on the question at print time.
    // The count is then reset so that later code never sees -1 copies.
    p.askCashPrinter = p.cashCopies == -1;
    if (p.askCashPrinter)
        p.cashCopies = 1; // the question starts from one copy
    p.kitchenPrinter = readInt(ini, kPrn, "prnkitchen", 0);
    p.kitchenCopies = readInt(ini, kPrn, "prnkitchencpy", 1);
    p.printer3 = readInt(ini, kPrn, "prn3", -1);
    p.printer3Copies = readInt(ini, kPrn, "prn3cpy", 1);
    p.printer4 = readInt(ini, kPrn, "prn4", -1);
    p.printer4Copies = readInt(ini, kPrn, "prn4cpy", 1);
    p.cashPrinterName = ini.readString(kPrn, QStringLiteral("prnsanname"), QString());
    p.kitchenPrinterName = ini.readString(kPrn, QStringLiteral("prnkitchenname"), QString());
    p.printer3Name = ini.readString(kPrn, QStringLiteral("prn3name"), QString());
    p.printer4Name = ini.readString(kPrn, QStringLiteral("prn4name"), QString());
    p.dateFontSize = readInt(ini, kPrn, "fineDateSize", 11);
    p.previewLists = readBool(ini, kPrn, "prw", false);
    p.headerLines = readBool(ini, kPrn, "HeaderL", false);
    p.horizontalLines = readBool(ini, kPrn, "HorL", false);
    p.verticalLines = readBool(ini, kPrn, "VerL", false);
    p.areaLines = readBool(ini, kPrn, "AreaL", true);
    p.shadedTitles = readBool(ini, kPrn, "Shape", true);
    p.choosePrinterEveryTime = readBool(ini, kPrn, "selprnevery", false);

    // The fonts are read before the kitchen keys because the body font's point size is the default
    // kitchen font size.
    into.firstHeaderFont = readSettingFont(ini, SettingFont::FirstHeader);
    into.headerFont = readSettingFont(ini, SettingFont::Header);
    into.bodyFont = readSettingFont(ini, SettingFont::Body);
    into.footerFont = readSettingFont(ini, SettingFont::Footer);
    into.listFont = readSettingFont(ini, SettingFont::List);
    into.menuFont = readSettingFont(ini, SettingFont::Menu);

    p.kitchenFontSize = readInt(ini, kPrn, "fntsizekit", into.bodyFont.pointSize());
    // The kitchen top margin defaults to the general top margin just read, e.g. 5 when neither key
    // is set.
    p.kitchenTopMarginMm = readInt(ini, kPrn, "tmargkit", p.topMarginMm);

    into.app = readAppSwitches(ini, programFolder);

    into.moneyWord = prefTable.readString(QStringLiteral("moneytype"), QStringLiteral("تومان"));
    into.namePrefix = prefTable.readString(QStringLiteral("preName"), QString());
    into.leftAlignedMenu = readBool(ini, kFish, "leftalign", false);
    // Only whether a delete password exists is kept here; the hash itself stays in the ini file.
    into.deletePasswordSet = hasProtectedPassword(ini, ProtectedPassword::Delete);

    into.service = readCharge(ini, "addsrv", "asdarsad", "asval");
    into.discount = readCharge(ini, "addtakh", "atdarsad", "atval");
    into.delivery = readCharge(ini, "adddlv", "addarsad", "adval");

    const QDir folder(programFolder);
    readText(folder.filePath(ProgramFiles::kHeaderText), into.headerText);
    readText(folder.filePath(ProgramFiles::kFooterText), into.footerText);
}

AppSwitches readAppSwitches(const IniFile& ini, const QString& programFolder) {
    AppSwitches a;
    a.securityLevel = readInt(ini, kApp, "Sec_u", 0);
    a.checkItemStock = readBool(ini, kApp, "Checkmj", true);
    a.rawMaterialWarning = readBool(ini, kApp, "chkrawmj2", false);
    a.colourRawMaterialItems = readBool(ini, kApp, "chkrawmj3", false);
    // What the settings dialog wrote as "chkrawmj" is not used: either switch above turns it on.
    a.checkRawMaterials = a.rawMaterialWarning || a.colourRawMaterialItems;
    a.menuRowHeight = readInt(ini, kApp, "RowH", 0);
    // Without "baypath" the archive folder is "Baygani" inside the program folder.
    a.archiveFolder =
        ini.readString(kApp, QStringLiteral("baypath"), QDir(programFolder).filePath(QStringLiteral("Baygani")));
    a.useProductionFormulas = readBool(ini, kApp, "usePF", false);
    return a;
}

PrinterItemLists loadPrinterItemLists(const QString& programFolder) {
    const QDir folder(programFolder);
    PrinterItemLists lists;
    lists.kitchen = readItemList(folder.filePath(ProgramFiles::kKitchenItems));
    lists.printer3 = readItemList(folder.filePath(ProgramFiles::kPrinter3Items));
    lists.printer4 = readItemList(folder.filePath(ProgramFiles::kPrinter4Items));
    return lists;
}

QFont readSettingFont(const IniFile& ini, SettingFont which) { return readFont(ini, fontKeys(which)); }

// Writes the same six keys readSettingFont reads. A font sized in pixels has a pointSize of -1,
// which is stored as is and then replaced by the default size on reading.
void writeSettingFont(IniFile& ini, SettingFont which, const QFont& font) {
    const FontKeys& k = fontKeys(which);
    const QString section = QString::fromLatin1(k.section);
    ini.writeString(section, QString::fromLatin1(k.name), font.family());
    ini.writeInt(section, QString::fromLatin1(k.size), font.pointSize());
    ini.writeBool(section, QString::fromLatin1(k.bold), font.bold());
    ini.writeBool(section, QString::fromLatin1(k.italic), font.italic());
    ini.writeBool(section, QString::fromLatin1(k.underline), font.underline());
    ini.writeBool(section, QString::fromLatin1(k.strikeOut), font.strikeOut());
}

std::optional<QString> readUtf8Text(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // An error during readAll gives nothing rather than a partial text.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    QString text = QString::fromUtf8(bytes);
    // U+FEFF is the byte-order mark an editor may put at the start of a UTF-8 file; dropping it
    // keeps it from becoming the text's first character.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

void writeUtf8Text(const QString& path, const QString& text) {
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed open,
    // write or commit leaves the old file in place and throws FileError with the path and the
    // reason.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw FileError(QStringLiteral("فایل %1 نوشته نشد: %2").arg(path, file.errorString()));
}

std::optional<QStringList> readPrinterItemFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Lines are split on LF and a trailing CR is cut, so CRLF and LF files give the same lines.
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast(); // the final line break, and blank lines an editor left at the end
    return lines;
}
