// settings_opening.h — opening the settings dialog: each page made with the services of the run,
// and the settings the program works with read again once the dialog closes.
#pragma once

#include "settings/settings_tabs.h"

#include <optional>

class AppContext;
class QWidget;
class Tfrmmain;

// Shows the settings dialog over `over` (the main window when null) with the tabs the user's
// rights show. With startTab it opens on that tab, and not at all when that tab is not there for
// this user. Once it closes the main window and the services work with the settings as they now
// stand, without a restart.
void openSettingsDialog(Tfrmmain& window, AppContext& context, std::optional<SettingsTab> startTab = std::nullopt,
                        QWidget* over = nullptr);
