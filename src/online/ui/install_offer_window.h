// install_offer_window.h — TfrmInstallUpdate: the offer at start-up to install the update that was downloaded, with its change list.
#pragma once

#include <QDialog>

class TfrmInstallUpdate : public QDialog {
    Q_OBJECT
public:
    // Reads "lastDownloadedVersion" of "updateInfo.ini" and "updates/latest_updates.txt" of the
    // program folder. Accepted: install now; rejected (also Escape): later.
    explicit TfrmInstallUpdate(const QString& programFolder, QWidget* parent = nullptr);
};
