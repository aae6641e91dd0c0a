/*
 * Filters the fixed tab order by two rights: tanzimatK shows the users tab, tanzimat shows the
 * four other program tabs, and the card terminal tab needs neither.
 */
#include "settings/settings_tabs.h"

std::vector<SettingsTab> visibleSettingsTabs(const RightSet& rights) {
    const bool program = rights.has(Right::tanzimat);
    const bool users = rights.has(Right::tanzimatK);
    std::vector<SettingsTab> tabs;
    for (const SettingsTab tab : {SettingsTab::Messages, SettingsTab::Users, SettingsTab::Print, SettingsTab::SidePrinter,
                                  SettingsTab::Archive, SettingsTab::CardTerminal}) {
        const bool shown = tab == SettingsTab::CardTerminal || (tab == SettingsTab::Users ? users : program);
        if (shown)
            tabs.push_back(tab);
    }
    return tabs;
}
