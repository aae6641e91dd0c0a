// download_window.h — TfrmAutoDownload: the small window that shows a new version's download, then its success or its error.
#pragma once

#include <QWidget>

class Interaction;
class QLabel;
class QProgressBar;
class UpdateDownload;
struct VersionDetails;

class TfrmAutoDownload : public QWidget {
    Q_OBJECT
public:
    // Placed with its bottom-right corner near `mainWindow`'s; takes the download with it and
    // deletes itself once closed.
    TfrmAutoDownload(UpdateDownload* download, Interaction& ui, QWidget* mainWindow);

    void startingDownload(const VersionDetails& details, const QString& versionFromWeb);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showPanel(QWidget* panel);

    UpdateDownload& download_;
    Interaction& ui_;
    QWidget* progressPanel_;
    QWidget* successPanel_;
    QWidget* errorPanel_;
    QLabel* progressLabel_;
    QLabel* errorLabel_;
    QProgressBar* bar_;
};
