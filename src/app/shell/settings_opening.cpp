#include "app/shell/settings_opening.h"

#include "app/shell/app_context.h"
#include "app/shell/main_window.h"
#include "core/tools.h"
#include "settings/ui/messages_page.h"
#include "settings/ui/pref_dialog.h"
#include "settings/ui/users_page.h"

void openSettingsDialog(Tfrmmain& window, AppContext& context, std::optional<SettingsTab> startTab, QWidget* over) {
    const Session& session = context.session();
    const QString folder = context.tools().ApplicationPath();
    TRfrmPref::Pages pages{
        {SettingsTab::Messages, new MessagesPage(context.dm(), session, folder, context.ui())},
        {SettingsTab::Users, new UsersPage(context.dm(), session, context.ui())},
    };
    {
        TRfrmPref dialog(session.rights, std::move(pages), startTab, over ? over : &window);
        if (startTab && !dialog.shows(*startTab))
            return;
        dialog.exec();
    }
    window.reloadSettings();
}
