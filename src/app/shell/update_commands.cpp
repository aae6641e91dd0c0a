/*
 * Wires the two update commands. The first is a self-deleting version check whose download request
 * opens a download window. The second is a one-off latest-version fetch that either opens the
 * changes page or reports the result to the user.
 */
#include "app/shell/update_commands.h"

#include "core/interaction.h"
#include "core/ui/busy_cursor.h"
#include "online/last_version.h"
#include "online/ui/download_window.h"
#include "online/update_download.h"
#include "online/update_source.h"

#include <QDesktopServices>
#include <QWidget>
#include <memory>

void startVersionCheck(QWidget* mainWindow, QNetworkAccessManager& network, const QString& programFolder,
                       const IniFile& programIni, Interaction& ui, bool silent) {
    const UpdateSource source = UpdateSource::fromIni(programIni);
    auto* check = new TLastVer(network, source, programFolder, ui, silent, mainWindow);
    // The handler copies the folder and the source but holds network and ui by reference, so both
    // must outlive it. Because mainWindow is the connection's context, the connection goes away
    // when mainWindow is destroyed.
    QObject::connect(check, &TLastVer::downloadWanted, mainWindow,
                     [mainWindow, &network, &ui, programFolder, source](const VersionDetails& details, const QString& version) {
                         auto* download = new UpdateDownload(network, programFolder, source.publicKey);
                         auto* window = new TfrmAutoDownload(download, ui, mainWindow);
                         window->show();
                         window->startingDownload(details, version);
                     });
    // The check is parented to the main window and deletes itself once it reports finished.
    QObject::connect(check, &TLastVer::finished, check, &QObject::deleteLater);
    check->start();
}

void showUpdateChanges(QWidget* mainWindow, QNetworkAccessManager& network, const IniFile& programIni,
                       Interaction& ui) {
    const UpdateSource source = UpdateSource::fromIni(programIni);
    // The hourglass stays until the site has answered.
    auto busy = std::make_shared<BusyCursor>();
    fetchLatestVersion(network, source, mainWindow, [&ui, source, busy](const LatestVersion& latest) mutable {
        // Dropping the captured pointer before any message lets the hourglass go while the user
        // reads. mutable is what allows the captured copy to be reset.
        busy.reset();
        const QString caption = QStringLiteral("به روز رساني");
        if (!latest.ok)
            ui.inform(caption, QStringLiteral("خطا، اتصال اينترنت را بررسي نماييد\n\r") + latest.error, MessageKind::Error);
        else if (latest.newer())
            QDesktopServices::openUrl(source.changesUrl());
        else
            ui.inform(caption, LastVersionTexts::kUpToDate, MessageKind::Information);
    });
}
