// settings_tabs.h — the tabs of the settings dialog and which of them a user's rights show.
#pragma once

#include "core/session.h"

#include <vector>

// In the dialog's order.
enum class SettingsTab {
    Messages,     // slip footer messages and row descriptions
    Users,        // users, their rights and pictures
    Print,        // paper, printers, fonts, header and footer
    SidePrinter,  // slip entry options, list fonts, passwords, charges, style
    Archive,      // archiving and archive viewing
    CardTerminal, // the card terminal's settings
};

// The tabs a user with these rights sees, in the dialog's order: the users tab with the users
// right, the four program tabs with the settings right, the card terminal's always.
std::vector<SettingsTab> visibleSettingsTabs(const RightSet& rights);
