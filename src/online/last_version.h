// last_version.h — TLastVer: asks the maker's site for the latest version and, when it is newer and the user wants it, fetches its details for the download.
#pragma once

#include "online/update_source.h"
#include "online/version_details.h"

#include <QObject>
#include <functional>

class Interaction;
class QNetworkAccessManager;

// The version number the site answers, as ten-thousandths (0 when it is not a number), or the
// error. Shared by the check and by the command that opens the change page.
struct LatestVersion {
    bool ok = false;
    qint64 number = 0;
    QString error;
    bool newer() const;
};
void fetchLatestVersion(QNetworkAccessManager& network, const UpdateSource& source, QObject* context,
                        std::function<void(const LatestVersion&)> done);

class TLastVer : public QObject {
    Q_OBJECT
public:
    // Silent: the up-to-date message and the error messages are not shown (the timer's check).
    TLastVer(QNetworkAccessManager& network, UpdateSource source, QString programFolder, Interaction& ui,
             bool bolSilence, QObject* parent = nullptr);

    // Runs the check once; `finished` follows whatever happened.
    void start();

signals:
    // The user wants the newer version: its details and its number as decimal text.
    void downloadWanted(const VersionDetails& details, const QString& version);
    void finished();

private:
    void onVersion(const LatestVersion& latest);
    void fail(const QString& error);

    QNetworkAccessManager& network_;
    UpdateSource source_;
    QString programFolder_;
    Interaction& ui_;
    bool bolSilence_;
};

namespace LastVersionTexts {
inline const QString kUpToDate = QStringLiteral("شما از آخرين نسخه نرم افزار استفاده مينماييد.");
}
