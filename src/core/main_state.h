// main_state.h — the main window's texts (caption, title, version labels) and the rules that
// decide which whole-program commands are visible, checked or enabled.
#pragma once

#include <QString>

namespace MainState {

// The product name the caption starts with.
QString captionPrefix();
// prefix + " - " + working date + "    -    " + user name.
QString caption(const QString& workingDate, const QString& userName);
// The title label: aDate + " - " + aUsername, or aDate alone when there is no user name.
QString fill_lblTlt(const QString& aDate, const QString& aUsername);
// "ويرايش 10.49A" on the embedded store, "...S" on the server store (the large panel).
QString versionLabel(bool embeddedStore);
// "و. 10.49A" / "و. 10.49S" (the collapsed panel).
QString shortVersionLabel(bool embeddedStore);

// The production menu and its commands, as the data module sets them after it connects.
struct ProductionMenu {
    bool visible = false;       // "فرمول توليد": the companion file exists and the store is the server store
    bool autoReduction = false; // check mark of "کنترل موجودي با استفاده از فرمول توليد"
    bool remainder = true;      // "باقي مانده" enabled: only while automatic stock control is off
};
ProductionMenu productionMenu(bool companionFile, bool serverStore, bool autoStockControl);

// The start-up date question is asked at security level 0 only.
bool asksDateAtStartUp(int securityLevel);
// The "تغيير تاريخ" submenu is hidden from security level 2 on.
bool dateMenuVisible(int securityLevel);

} // namespace MainState
