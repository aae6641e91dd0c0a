/*
 * Builds every settings page with the services of the current run, hands the pages to the
 * preferences dialog, runs it modally and then has the main window reload its settings. The page
 * callbacks capture locals by reference, among them the QPointer to the dialog, so they rely on
 * this function's frame while the dialog runs. The dialog lives in an inner block and is destroyed
 * before the reload.
 */
#include "app/shell/settings_opening.h"

#include "app/shell/app_context.h"
#include "app/shell/main_window.h"
#include "core/tools.h"
#include "settings/ui/pos_settings_page.h"
#include "settings/page_stores.h"
#include "settings/receipt_sayings.h"
#include "settings/ui/archive_page.h"
#include "settings/ui/messages_page.h"
#include "settings/ui/poems_window.h"
#include "settings/ui/pref_dialog.h"
#include "settings/ui/print_page.h"
#include "settings/ui/side_page.h"
#include "settings/ui/users_page.h"
#include "store/backup.h"
#include "store/connection_sequence.h"
#include "store/data_module.h"
#include "store/store.h"

#include <QPointer>

void openSettingsDialog(Tfrmmain& window, AppContext& context, std::optional<SettingsTab> startTab, QWidget* over) {
    const Session& session = context.session();
    const QString folder = context.tools().ApplicationPath();
    // Stays null until the dialog exists. The sayings window and the archive callback read it, and
    // QPointer becomes null once the dialog is destroyed.
    QPointer<TRfrmPref> shown;

    const PageStores stores{context.programIni(), context.prefs(), context.dm().prefs(), folder};
    auto* side = new SidePage(stores, context.stores().kind == StoreKind::Server, context.ui());
    auto* print = new PrintPage(stores, context.printers(), *side, context.ui(), [&context, &shown] {
        ReceiptSayings sayings(context.dm().Conn());
        TfrmPoems::showSayings(sayings, shown);
    });

    ArchiveServices archive;
    archive.conn = [&context]() -> Store& { return context.dm().Conn(); };
    archive.makeBackUp = [&context] { return TBackUp::getBackUpInstance(context.dm().Conn()); };
    archive.session = &session;
    archive.programIni = &context.programIni();
    archive.programFolder = folder;
    archive.ui = &context.ui();
    archive.viewArchive = [&window, &shown](const std::function<std::unique_ptr<Store>(Session&)>& open,
                                            const QString& path) {
        // The pages keep their values in the live store: they close before the archive takes its place.
        if (shown)
            shown->done(QDialog::Accepted);
        window.viewArchive(open, path);
    };
    archive.endProgram = [&window] { window.requestExit(); };
    TTools& tools = context.tools();
    auto* archivePage = new ArchivePage(archive, [&tools] { return tools.Contoir(); },
                                        [&window] { return window.viewedArchive(); });

    TRfrmPref::Pages pages{
        {SettingsTab::Messages, new MessagesPage(context.dm(), session, folder, context.ui())},
        {SettingsTab::Users, new UsersPage(context.dm(), session, context.ui())},
        {SettingsTab::Print, print},
        {SettingsTab::SidePrinter, side},
        {SettingsTab::Archive, archivePage},
        {SettingsTab::CardTerminal, new PosSettingsPage(PosPreferences(folder), context.ui())},
    };
    {
        // The dialog's parent is over, or the main window when over is null. When the user's
        // rights hide the asked start tab, the function returns without showing anything and
        // without reloading settings.
        TRfrmPref dialog(session.rights, std::move(pages), startTab, over ? over : &window);
        shown = &dialog;
        if (startTab && !dialog.shows(*startTab))
            return;
        dialog.exec();
    }
    window.reloadSettings();
}
