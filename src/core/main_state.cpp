/*
 * Builds the main window's caption, title and version texts from fixed strings, the working date,
 * the user name and kProgramVersion. It also holds small rules that map settings and the security
 * level to menu states.
 */
#include "core/main_state.h"

#include "core/program_version.h"

namespace {

// "A" for the embedded store and "S" otherwise, appended to the version number.
QString storeLetter(bool embeddedStore) {
    return embeddedStore ? QStringLiteral("A") : QStringLiteral("S");
}

} // namespace

namespace MainState {

QString captionPrefix() {
    return QStringLiteral("صدور فیش رستوران تابلورا");
}

QString caption(const QString& workingDate, const QString& userName) {
    return captionPrefix() + QStringLiteral(" - ") + workingDate + QStringLiteral("    -    ") + userName;
}

QString fill_lblTlt(const QString& aDate, const QString& aUsername) {
    return aUsername.isEmpty() ? aDate : aDate + QStringLiteral(" - ") + aUsername;
}

QString versionLabel(bool embeddedStore) {
    return QStringLiteral("ويرايش ") + versionText(kProgramVersion) + storeLetter(embeddedStore);
}

QString shortVersionLabel(bool embeddedStore) {
    return QStringLiteral("و. ") + versionText(kProgramVersion) + storeLetter(embeddedStore);
}

ProductionMenu productionMenu(bool companionFile, bool serverStore, bool autoStockControl) {
    ProductionMenu menu;
    menu.visible = companionFile && serverStore;
    // autoReduction and remainder are always opposites.
    menu.autoReduction = autoStockControl;
    menu.remainder = !autoStockControl;
    return menu;
}

bool asksDateAtStartUp(int securityLevel) { return securityLevel == 0; }

// Levels 0 and 1, and any negative level, show it.
bool dateMenuVisible(int securityLevel) { return securityLevel < 2; }

} // namespace MainState
