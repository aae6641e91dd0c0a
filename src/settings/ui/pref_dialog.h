// pref_dialog.h — TRfrmPref: the settings dialog, a tab per page the user's rights show; it has
// its pages read what they show when it opens and do their part when it closes.
#pragma once

#include "core/session.h"
#include "settings/settings_tabs.h"

#include <QDialog>
#include <optional>
#include <utility>
#include <vector>

class QTabWidget;
class SettingsPage;

class TRfrmPref final : public QDialog {
    Q_OBJECT
public:
    using Pages = std::vector<std::pair<SettingsTab, SettingsPage*>>;

    // The dialog owns every page given. A page whose tab the rights hide is neither shown, nor
    // read, nor closed. startTab: the tab shown first, when the rights show it.
    TRfrmPref(const RightSet& rights, Pages pages, std::optional<SettingsTab> startTab = std::nullopt,
              QWidget* parent = nullptr);

    // Whether the tab is there: its page was given and the rights show it.
    bool shows(SettingsTab tab) const;

    // The caption of a tab.
    static QString tabCaption(SettingsTab tab);

protected:
    // The pages are read before the dialog appears: a message one of them shows while reading
    // must not come while the dialog is being laid out on the screen.
    void setVisible(bool visible) override;

public Q_SLOTS:
    // Every way of closing ends here; the shown pages do their part in tab order and the
    // dialog closes whatever they report.
    void done(int result) override;

private:
    QTabWidget* tabs_;
    std::vector<std::pair<SettingsTab, SettingsPage*>> shown_;
    bool loaded_ = false;
    bool closed_ = false;
};
