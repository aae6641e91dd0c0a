// update_source.h — UpdateSource: the maker's site and download server, and whose signature updates must carry, from section [update] of tablora.ini.
#pragma once

#include <QString>
#include <QUrl>

class IniFile;

struct UpdateSource {
    QUrl site;         // the maker's web site: the version number and the change page
    QUrl downloads;    // the download server: the version details
    QString publicKey; // the maker's Ed25519 public key, base64; without it nothing is installed

    // Keys "site", "downloads" and "publicKey"; the addresses are empty until set.
    static UpdateSource fromIni(const IniFile& programIni);

    QUrl versionUrl() const; // the latest version as plain text
    QUrl detailsUrl() const; // the version details (ini text)
    QUrl changesUrl() const; // the page of changes, for the browser
    QUrl commentUrl() const; // where a comment is posted
    QUrl commentsPageUrl() const; // the page of other users' comments, for the browser
};

// The texts of an update source that is not set.
namespace UpdateSourceTexts {
inline const QString kNoAddress = QStringLiteral("نشاني سايت به روز رساني در تنظيمات تعيين نشده است");
}
