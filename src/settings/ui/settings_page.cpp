#include "settings/ui/settings_page.h"

// Anchors the class's virtual table in one object file.
SettingsPage::~SettingsPage() = default;
