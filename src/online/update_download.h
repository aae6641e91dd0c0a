// update_download.h — UpdateDownload: streams a new version's package into "updates", checks it is whole and signed by the maker, unpacks it and records it for the install offer.
#pragma once

#include "online/version_details.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

class UpdateDownload : public QObject {
    Q_OBJECT
public:
    UpdateDownload(QNetworkAccessManager& network, QString programFolder, QString publicKey, QObject* parent = nullptr);
    ~UpdateDownload() override;

    // Downloads details.fullDLPath into "updates/" + its clean file name (the bytes go to a
    // ".part" file renamed once whole, so an earlier package is never left half-overwritten),
    // then checks it and records it: "updates/NAME.sig", "updates/latest_updates.txt" and
    // "updateInfo.ini" ("lastFolderName", "lastDownloadedVersion") are written only for a
    // package that arrived whole, carries the maker's signature and unpacked cleanly.
    void start(const VersionDetails& details, const QString& version);

    bool running() const { return reply_ != nullptr; }

signals:
    void began(qint64 expectedBytes);
    void progressed(qint64 receivedBytes, qint64 expectedBytes);
    void succeeded();
    // The text for the window's error panel.
    void failed(const QString& message);

private:
    void onFinished();
    void record();
    void fail(const QString& message);

    QNetworkAccessManager& network_;
    QString programFolder_;
    QString publicKey_;
    VersionDetails details_;
    QString version_;
    QString packagePath_;
    QNetworkReply* reply_ = nullptr;
    std::unique_ptr<QFile> part_;
    qint64 expected_ = -1;
    qint64 received_ = 0;
};

// The change list the last download recorded, as the install offer and Renovo show it: the
// heading "آخرين تغييرات ايجاد شده:" and a "* " line per change; nothing when none was recorded.
QStringList latestChanges(const QString& programFolder);

namespace DownloadTexts {
inline const QString kIncomplete = QStringLiteral("فايل کامل دانلود نشده است");
inline const QString kUnpackFailed = QStringLiteral("خطا در بازگشايي فايل فشرده\r\n");
} // namespace DownloadTexts
