// print_page_values.cpp — reads and writes the print settings page: the "prn" keys, the printers,
// the fonts, the preferences, the header and footer files and the item-code files.
#include "settings/print_page_values.h"

#include "core/ini_file.h"
#include "core/pref_mng.h"
#include "core/program_files.h"
#include "core/settings.h"
#include "core/tools.h"
#include "reports/printer_settings.h"
#include "store/pref_table.h"

#include <QDir>

namespace {

const QString kPrn = QStringLiteral("prn");
QString k(const char* latin) { return QString::fromLatin1(latin); }

// This order matches the brace list that fills v.fonts and the loop that writes them.
constexpr std::array<SettingFont, 4> kFonts{SettingFont::FirstHeader, SettingFont::Header, SettingFont::Body,
                                            SettingFont::Footer};
// The index into kCodePrinters is also the index into v.codeLists.
constexpr std::array<CodePrinter, 3> kCodePrinters{CodePrinter::Kitchen, CodePrinter::Third, CodePrinter::Fourth};

// The paper and margin keys in the order of the page's boxes.
struct NumberBox {
    const char* key;
    QString PrintPageValues::*box;
};
// This order matches paperInUse in readPrintPage and paper in writePrintPage.
const std::array<NumberBox, 6> kPaperBoxes{{
    {"pgw", &PrintPageValues::pageWidth},
    {"pgh", &PrintPageValues::pageHeight},
    {"rightm", &PrintPageValues::rightMargin},
    {"leftm", &PrintPageValues::leftMargin},
    {"topm", &PrintPageValues::topMargin},
    {"bottm", &PrintPageValues::bottomMargin},
}};

struct FlagBox {
    const char* key;
    bool PrintPageValues::*flag;
};
// These flags are written to the ini from this table but read from the in-use PrintSettings
// fields.
const std::array<FlagBox, 6> kFlags{{
    {"prw", &PrintPageValues::preview},
    {"HeaderL", &PrintPageValues::headerLines},
    {"HorL", &PrintPageValues::horizontalLines},
    {"VerL", &PrintPageValues::verticalLines},
    {"AreaL", &PrintPageValues::areaLines},
    {"Shape", &PrintPageValues::shadedTitles},
}};

// A stored queue name wins and is looked up by name; indexOf gives -1 when it is no longer listed.
// Without a name, the stored number is used when it lies inside the list. keepStored marks a
// stored printer that cannot be shown: for example, a queue missing from numbered with stored
// number 2 gives index -1 and keepStored true, and writePrintPage then leaves that entry alone.
PrinterChoice shownPrinter(const IniFile& ini, const PrintRole& role, const QStringList& numbered) {
    const StoredPrinter stored = storedPrinter(ini, role);
    PrinterChoice choice;
    choice.copies = ini.readString(kPrn, role.copiesKey, QString::number(stored.copies));
    if (!stored.queue.isEmpty())
        choice.index = static_cast<int>(numbered.indexOf(stored.queue));
    else if (stored.number < numbered.size())
        choice.index = stored.number;
    if (choice.index < -1)
        choice.index = -1;
    choice.keepStored = choice.index < 0 && stored.number >= 0;
    return choice;
}

// A missing file gives the default PageText. A file that exists but cannot be read as UTF-8 gives
// readable false and empty text.
PageText readPageText(const QString& path) {
    PageText t;
    if (!QFile::exists(path))
        return t;
    const std::optional<QString> text = readUtf8Text(path);
    t.readable = text.has_value();
    t.text = text.value_or(QString());
    return t;
}

// A file that was missing or unreadable is written only when the user edited the text, so
// untouched files are never created or blanked.
void writePageText(const QString& path, const PageText& t) {
    if (t.readable || t.edited)
        writeUtf8Text(path, t.text);
}

} // namespace

QString askCopiesText() { return QStringLiteral("-1"); }

const QStringList& moneyTypes() {
    static const QStringList list{QStringLiteral("ريال"), QStringLiteral("تومان")};
    return list;
}

const QStringList& orientations() {
    static const QStringList list{QStringLiteral("Portrait"), QStringLiteral("LandScape")};
    return list;
}

PrintPageValues readPrintPage(const PageStores& stores, const QStringList& numbered) {
    const IniFile& ini = stores.programIni;
    Settings inUse;
    loadSettings(ini, stores.prefTable, stores.programFolder, inUse);
    const PrintSettings& p = inUse.print;

    PrintPageValues v;
    const std::array<int, 6> paperInUse{p.pageWidthMm, p.pageHeightMm, p.rightMarginMm,
                                        p.leftMarginMm, p.topMarginMm, p.bottomMarginMm};
    // Boxes show the raw "prn" strings as typed, falling back to the in-use numbers when a key is
    // absent.
    for (std::size_t i = 0; i < kPaperBoxes.size(); ++i)
        v.*kPaperBoxes[i].box = ini.readString(kPrn, k(kPaperBoxes[i].key), QString::number(paperInUse[i]));
    // An orientation outside the two known names shows as no choice (-1).
    v.orientation = p.orientation >= 0 && p.orientation < orientations().size() ? p.orientation : -1;
    for (std::size_t i = 0; i < printRoles().size(); ++i)
        v.printers[i] = shownPrinter(ini, printRoles()[i], numbered);

    v.preview = p.previewLists;
    v.headerLines = p.headerLines;
    v.horizontalLines = p.horizontalLines;
    v.verticalLines = p.verticalLines;
    v.areaLines = p.areaLines;
    v.shadedTitles = p.shadedTitles;

    v.moneyType = inUse.moneyWord;
    v.printCustomerUserCode = stores.prefs.getPrintUserCustCode();
    v.printPoem = stores.prefs.getPrintPoem();
    v.logoPath = stores.prefs.getLogoPath();

    const QDir folder(stores.programFolder);
    v.header = readPageText(folder.filePath(ProgramFiles::kHeaderText));
    v.footer = readPageText(folder.filePath(ProgramFiles::kFooterText));
    v.fonts = {inUse.firstHeaderFont, inUse.headerFont, inUse.bodyFont, inUse.footerFont};
    for (std::size_t i = 0; i < kCodePrinters.size(); ++i)
        v.codeLists[i] = readPrinterCodeList(stores.programFolder, kCodePrinters[i]);
    return v;
}

void writePrintPage(const PrintPageValues& v, PageStores& stores, const QStringList& numbered) {
    // Everything typed is checked first, so a refusal leaves every file as it was.
    std::array<qint64, 6> paper{};
    for (std::size_t i = 0; i < kPaperBoxes.size(); ++i)
        paper[i] = TTools::mystrint(v.*kPaperBoxes[i].box);
    std::array<qint64, 4> copies{};
    for (std::size_t i = 0; i < copies.size(); ++i)
        copies[i] = TTools::mystrint(v.printers[i].copies);
    // Code lists whose choice is None are not checked, since their codes are not used.
    for (const PrinterCodeList& list : v.codeLists)
        if (list.choice != CodeChoice::None)
            checkedCodes(list.codes);

    for (std::size_t i = 0; i < kCodePrinters.size(); ++i)
        writePrinterCodeList(stores.programFolder, kCodePrinters[i], v.codeLists[i]);

    IniFile& ini = stores.programIni;
    for (std::size_t i = 0; i < kPaperBoxes.size(); ++i)
        ini.writeInt(kPrn, k(kPaperBoxes[i].key), paper[i]);
    // No orientation choice (-1) is stored as 0, Portrait.
    ini.writeInt(kPrn, k("pgoriention"), std::max(v.orientation, 0));
    for (std::size_t i = 0; i < printRoles().size(); ++i) {
        const PrintRole& role = printRoles()[i];
        // A kept printer leaves its stored entries as they were, but its copies count is still
        // written.
        if (!v.printers[i].keepStored)
            storePrinter(ini, role, v.printers[i].index, numbered);
        ini.writeInt(kPrn, role.copiesKey, copies[i]);
    }
    for (const FlagBox& flag : kFlags)
        ini.writeBool(kPrn, k(flag.key), v.*flag.flag);
    for (std::size_t i = 0; i < kFonts.size(); ++i)
        writeSettingFont(ini, kFonts[i], v.fonts[i]);

    // The money word goes to the main database's Pref_Mng table; the other preferences go through
    // the preferences manager.
    stores.prefTable.writeString(QString::fromLatin1(PrefKeys::kMoneyType), v.moneyType);
    stores.prefs.savePrintUserCustCode(v.printCustomerUserCode);
    stores.prefs.savePrintPoem(v.printPoem);
    stores.prefs.saveLogoPath(v.logoPath);

    const QDir folder(stores.programFolder);
    writePageText(folder.filePath(ProgramFiles::kHeaderText), v.header);
    writePageText(folder.filePath(ProgramFiles::kFooterText), v.footer);
}
