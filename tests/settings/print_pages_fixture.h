// print_pages_fixture.h — a fresh program folder with its store, ini files and Pref_Mng table for
// the print and slip settings pages, and every value of both pages as text for comparing.
#pragma once

#include "core/ini_file.h"
#include "core/pref_mng.h"
#include "core/program_files.h"
#include "settings/page_stores.h"
#include "settings/print_page_values.h"
#include "settings/side_page_values.h"
#include "store/pref_table.h"
#include "store/schema.h"
#include "support/test_store.h"

#include <QDir>
#include <QMap>
#include <memory>

// Members are built in the order they are declared, and each one after folder is made from those
// above it, so this order must be kept: ini and prefs need folder, prefTable needs the installed
// schema, and stores is built from all four.
struct PrintPagesFixture {
    explicit PrintPagesFixture(TestStore& t)
        : folder(t.home()), ini(QDir(folder).filePath(ProgramFiles::kProgramIni)), prefs(folder),
          // the table is made before the page reads it
          prefTable((Schema::installMain(t.store()), t.store())), stores{ini, prefs, prefTable, folder} {}

    // Joins a file name onto the program folder, so path of a name such as "a.ini" gives the
    // folder followed by "/a.ini".
    QString path(QLatin1StringView name) const { return QDir(folder).filePath(name); }

    QString folder;
    IniFile ini;
    TPrefMng prefs;
    TPrefMngTbl prefTable;
    // Built last from ini, prefs, prefTable and folder, so it must stay declared after them.
    PageStores stores;
};

// The chained arg calls fill %1 with the family, %2 with the point size and %3 to %6 with one
// letter per style, a dash where it is off; a 10-point bold font of family Sans gives
// "Sans/10/b---". QFont reports a point size of -1 when the size was set in pixels.
inline QString fontText(const QFont& f) {
    return QStringLiteral("%1/%2/%3%4%5%6")
        .arg(f.family())
        .arg(f.pointSize())
        .arg(f.bold() ? "b" : "-", f.italic() ? "i" : "-", f.underline() ? "u" : "-", f.strikeOut() ? "s" : "-");
}

// Uses the choice as an index into the three names, so it expects the enum's values to be 0, 1 and
// 2 in that order; "only" with codes "12,14" gives "only:12,14".
inline QString codeText(const PrinterCodeList& l) {
    const char* choice[] = {"none", "only", "allBut"};
    return QString::fromLatin1(choice[static_cast<int>(l.choice)]) + QLatin1Char(':') + l.codes;
}

// Every value the two pages show, by a short name.
inline QMap<QString, QString> shownValues(const PrintPageValues& p, const SidePageValues& s) {
    // Turns a flag into "1" or "0", so each check box compares as one character.
    auto b = [](bool v) { return QString::fromLatin1(v ? "1" : "0"); };
    QMap<QString, QString> m{
        {"pgw", p.pageWidth}, {"pgh", p.pageHeight}, {"rightm", p.rightMargin}, {"leftm", p.leftMargin},
        {"topm", p.topMargin}, {"bottm", p.bottomMargin}, {"orientation", QString::number(p.orientation)},
        {"prw", b(p.preview)}, {"HeaderL", b(p.headerLines)}, {"HorL", b(p.horizontalLines)},
        {"VerL", b(p.verticalLines)}, {"AreaL", b(p.areaLines)}, {"Shape", b(p.shadedTitles)},
        {"moneytype", p.moneyType}, {"userCode", b(p.printCustomerUserCode)}, {"poem", b(p.printPoem)},
        {"logo", p.logoPath}, {"header", p.header.text}, {"footer", p.footer.text},
        {"memk", codeText(p.codeLists[0])}, {"mem3", codeText(p.codeLists[1])}, {"mem4", codeText(p.codeLists[2])},
        {"Checkmj", b(s.checkStock)}, {"chkrawmj", b(s.rawMaterials)}, {"chkrawmj2", b(s.rawMaterialWarning)},
        {"chkrawmj3", b(s.colourRawMaterialItems)}, {"leftalign", b(s.leftAlignedMenu)},
        {"listFont", fontText(s.listFont)}, {"menuFont", fontText(s.menuFont)},
        {"fntsizekit", s.kitchenFontSize}, {"tmargkit", s.kitchenTopMargin}, {"selprnevery", b(s.choosePrinterEveryTime)},
        {"passfordel", b(s.deletePassword.stored)}, {"passforTarikh", b(s.datePassword.stored)},
        {"preName", s.namePrefix}, {"CAskPrice", b(s.askPrice)}, {"style", s.style}};
    // Each of the four printers gives two entries, its index under its own name and its copies
    // under that name plus "cpy"; the second printer gives "prnkitchen" and "prnkitchencpy". The
    // page values must hold at least four printers.
    const char* prints[] = {"prnsan", "prnkitchen", "prn3", "prn4"};
    for (int i = 0; i < 4; ++i) {
        m.insert(QString::fromLatin1(prints[i]), QString::number(p.printers[i].index));
        m.insert(QString::fromLatin1(prints[i]) + QStringLiteral("cpy"), p.printers[i].copies);
    }
    // The four page fonts, in this order, each under its own key and in fontText form.
    const char* fonts[] = {"fnth1", "fnth2", "fntbody", "fntfooter"};
    for (int i = 0; i < 4; ++i)
        m.insert(QString::fromLatin1(fonts[i]), fontText(p.fonts[i]));
    // Each charge becomes one text: the enabled flag, the percent flag, a slash, then the value,
    // so an enabled charge that is not a percent, with value 5000, gives "10/5000".
    const std::pair<const char*, const ChargeValues*> charges[] = {
        {"service", &s.service}, {"discount", &s.discount}, {"delivery", &s.delivery}};
    for (const auto& [name, c] : charges)
        m.insert(QString::fromLatin1(name), b(c->enabled) + b(c->percent) + QLatin1Char('/') + c->value);
    return m;
}
