// tablora_main.cpp — the program's entry: working date, legacy text files, fonts, number format,
// pending update, the main window, the data module and the services of the run, then the message
// loop; one orderly way out.
#include "app/shell/app_context.h"
#include "app/shell/main_window.h"
#include "core/errors.h"
#include "core/clock.h"
#include "core/font_files.h"
#include "core/ini_file.h"
#include "core/legacy_text_files.h"
#include "core/pending_update.h"
#include "core/program_files.h"
#include "core/tools.h"
#include "core/ui/dialog_interaction.h"
#include "core/ui/fonts.h"
#include "core/ui/guarded_application.h"
#include "core/working_date.h"
#include "online/ui/install_offer_window.h"
#include "sales/spanning_transaction.h"
#include "store/connection_sequence.h"
#include "store/data_module.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QTextStream>
#include <QTimer>
#include <clocale>

namespace {

// What the system shows as the program's own name (task bar, window list).
const QString kApplicationTitle = QStringLiteral("D E D O D E Z  E D");
// For test and screenshot scripts: after the window is shown and the login is done, close it
// through the normal exit sequence, without the backup offer (nobody is there to answer it).
const QString kQuitAfterShow = QStringLiteral("--quit-after-show");

// Numbers are read and written with "." for decimals and "," for thousands, whatever the
// machine's regional settings say.
void useProgramNumberFormat() {
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");
}

// Starts Renovo from the programs' folder, telling it the program folder; the reason when it
// cannot be started.
QString startInstaller(const QString& folder) {
    QProcess installer;
    installer.setProgram(QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("renovo")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TABLORA_HOME"), folder);
    installer.setProcessEnvironment(environment);
    return installer.startDetached() ? QString() : installer.errorString();
}

} // namespace

int main(int argc, char** argv) {
    // Whatever an event handler lets through is reported at the event loop's edge.
    GuardedApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    installFontSubstitutions();
    DialogInteraction ui;
    // Every object below is released in reverse order on every way out, the fonts among the last;
    // nothing calls exit().
    try {
        const QStringList arguments = QApplication::arguments();
        const QString folder = TTools::resolveProgramFolder(arguments);
        SystemClock clock;
        TTools tools(clock, folder);
        WorkingDate::fixAtEntry(tools);

        const QStringList notConverted = convertLegacyTextFiles(folder);
        if (!notConverted.isEmpty())
            ui.inform(QString(), notConverted.join(QLatin1Char('\n')), MessageKind::Error);

        ProgramFonts fonts(folder);
        useProgramNumberFormat();

        // A downloaded update is offered before anything else opens: the installer replaces this
        // program's files, so the program ends once the installer is started.
        if (const auto pending = pendingUpdateVersion(folder)) {
            QTextStream(stderr) << "tablora: " << pendingUpdateNotice(*pending) << Qt::endl;
            if (!arguments.contains(kQuitAfterShow) && TfrmInstallUpdate(folder).exec() == QDialog::Accepted) {
                if (const QString failure = startInstaller(folder); !failure.isEmpty())
                    ui.inform(QString(), QStringLiteral("خطايي در روند برنامه پيش آمد\r") + failure, MessageKind::Error);
                else
                    return 0;
            }
        }

        QApplication::setApplicationDisplayName(kApplicationTitle);

        IniFile programIni(QDir(folder).filePath(ProgramFiles::kProgramIni));
        Tfrmmain frmmain(tools, programIni);

        DialogInteraction storeUi(&frmmain);
        OpenStores stores = DMCreateSec(folder, storeUi);
        if (!stores.conn || !stores.userConn)
            return 1; // the reason has been shown
        // Halves of a save that a crash or power cut left prepared are settled before any new sale.
        SpanningTransaction::recoverPreparedHalves(*stores.conn, stores.connBuySell.get(), workstationId(programIni));
        TDM dm(*stores.conn, *stores.userConn, stores.connBuySell.get());
        dm.openNeededDataSets(tools.Contoir());
        AppContext context(stores, dm, frmmain.session(), frmmain.settings(), frmmain.prefs(), programIni, tools,
                           storeUi, &frmmain);
        frmmain.attachContext(context);

        frmmain.showMainWindow();
        if (arguments.contains(kQuitAfterShow) && !frmmain.exitRequested())
            QTimer::singleShot(0, &frmmain, &Tfrmmain::requestExit);
        const int status = app.exec();
        // The windows holding the data module and the services go before they do.
        frmmain.closeStoreWindows();
        return status;
    } catch (const FatalStartupError& e) {
        ui.inform(QString(), e.message(), MessageKind::Error);
    } catch (const ProgramError& e) {
        ui.inform(QString(), unexpectedErrorText(e.message()), MessageKind::Error);
    }
    return 1;
}
