// side_page_values.cpp — reads and writes the side settings page.
#include "settings/side_page_values.h"

#include "core/ini_file.h"
#include "core/pref_mng.h"
#include "core/protected_passwords.h"
#include "core/settings.h"
#include "core/tools.h"
#include "core/visual_styles.h"
#include "store/pref_table.h"

namespace {

// Sections of the program INI: prn for kitchen print options, app for stock checks and style, fish
// for menu alignment and the charges.
const QString kPrn = QStringLiteral("prn");
const QString kApp = QStringLiteral("app");
const QString kFish = QStringLiteral("fish");
QString k(const char* latin) { return QString::fromLatin1(latin); }

// One automatic charge's three INI keys in the fish section and the SidePageValues member it maps
// to, so reading and writing loop over the three charges through one table.
struct ChargeKeys {
    const char* enabled;
    const char* percent;
    const char* value;
    ChargeValues SidePageValues::*values;
};
const std::array<ChargeKeys, 3> kCharges{{
    {"addsrv", "asdarsad", "asval", &SidePageValues::service},
    {"addtakh", "atdarsad", "atval", &SidePageValues::discount},
    {"adddlv", "addarsad", "adval", &SidePageValues::delivery},
}};

ChargeValues shownCharge(const AutoCharge& c) {
    // Fifteen significant digits show a stored 12.5 as "12.5" and 1000000 as "1000000", with no
    // exponent or trailing zeros.
    return {c.enabled, c.asPercent, QString::number(c.value, 'g', 15)};
}

// remove takes precedence over typed text; with remove unset and an empty box nothing is written,
// so the stored password stays.
void writePassword(IniFile& ini, ProtectedPassword which, const PasswordEdit& edit) {
    if (edit.remove)
        storeProtectedPassword(ini, which, QString());
    else if (!edit.typed.isEmpty())
        storeProtectedPassword(ini, which, edit.typed);
}

} // namespace

const QStringList& chargeKinds() {
    static const QStringList list{QStringLiteral("درصد"), QStringLiteral("ريال/تومان")};
    return list;
}

SidePageValues readSidePage(const PageStores& stores) {
    const IniFile& ini = stores.programIni;
    Settings inUse;
    // Most values come from the settings as the program loads them, so the page shows the defaults
    // the program uses; the raw-materials switch is read straight from the INI with false as its
    // default.
    loadSettings(ini, stores.prefTable, stores.programFolder, inUse);

    SidePageValues v;
    v.checkStock = inUse.app.checkItemStock;
    v.rawMaterials = ini.readBool(kApp, k("chkrawmj"), false);
    v.rawMaterialWarning = inUse.app.rawMaterialWarning;
    v.colourRawMaterialItems = inUse.app.colourRawMaterialItems;
    v.leftAlignedMenu = inUse.leftAlignedMenu;
    v.listFont = inUse.listFont;
    v.menuFont = inUse.menuFont;
    v.kitchenFontSize = QString::number(inUse.print.kitchenFontSize);
    v.kitchenTopMargin = QString::number(inUse.print.kitchenTopMarginMm);
    v.choosePrinterEveryTime = inUse.print.choosePrinterEveryTime;
    v.deletePassword.stored = hasProtectedPassword(ini, ProtectedPassword::Delete);
    v.datePassword.stored = hasProtectedPassword(ini, ProtectedPassword::Date);
    v.namePrefix = inUse.namePrefix;
    v.askPrice = stores.prefs.getAskPrice();
    v.service = shownCharge(inUse.service);
    v.discount = shownCharge(inUse.discount);
    v.delivery = shownCharge(inUse.delivery);
    // Matching ignores case and keeps the spelling from VisualStyles::names(); a stored name that
    // matches none leaves style empty.
    const QString style = ini.readString(kApp, k("app_style"), VisualStyles::defaultName());
    for (const QString& name : VisualStyles::names())
        if (name.compare(style, Qt::CaseInsensitive) == 0)
            v.style = name;
    return v;
}

void writeSidePage(const SidePageValues& v, PageStores& stores) {
    // Everything typed is checked first, so a refusal leaves every file as it was.
    const qint64 kitchenFontSize = TTools::mystrint(v.kitchenFontSize);
    const qint64 kitchenTopMargin = TTools::mystrint(v.kitchenTopMargin);
    // Parsed values are kept by kCharges position, so the write loop below stores numbers in the
    // same order rather than the typed text.
    std::array<double, 3> chargeValues{};
    for (std::size_t i = 0; i < kCharges.size(); ++i)
        chargeValues[i] = TTools::MyStrFloat((v.*kCharges[i].values).value);

    IniFile& ini = stores.programIni;
    // Writes go to three stores: askPrice through prefs, the name prefix into prefTable, and the
    // rest into the program INI.
    stores.prefs.saveAskPrice(v.askPrice);
    ini.writeBool(kApp, k("Checkmj"), v.checkStock);
    ini.writeBool(kApp, k("chkrawmj"), v.rawMaterials);
    ini.writeBool(kApp, k("chkrawmj2"), v.rawMaterialWarning);
    ini.writeBool(kApp, k("chkrawmj3"), v.colourRawMaterialItems);
    writeSettingFont(ini, SettingFont::List, v.listFont);
    writeSettingFont(ini, SettingFont::Menu, v.menuFont);
    ini.writeBool(kFish, k("leftalign"), v.leftAlignedMenu);
    ini.writeInt(kPrn, k("fntsizekit"), kitchenFontSize);
    ini.writeInt(kPrn, k("tmargkit"), kitchenTopMargin);
    ini.writeBool(kPrn, k("selprnevery"), v.choosePrinterEveryTime);
    writePassword(ini, ProtectedPassword::Delete, v.deletePassword);
    stores.prefTable.writeString(QString::fromLatin1(PrefKeys::kPreName), v.namePrefix);
    writePassword(ini, ProtectedPassword::Date, v.datePassword);
    for (std::size_t i = 0; i < kCharges.size(); ++i) {
        const ChargeKeys& keys = kCharges[i];
        ini.writeBool(kFish, k(keys.enabled), (v.*keys.values).enabled);
        ini.writeBool(kFish, k(keys.percent), (v.*keys.values).percent);
        ini.writeFloat(kFish, k(keys.value), chargeValues[i]);
    }
    // An empty style, meaning the stored name matched no known style, leaves app_style untouched.
    if (!v.style.isEmpty())
        ini.writeString(kApp, k("app_style"), v.style);
}
