/*
 * Reads the update addresses and public key from section update of the program's ini file. Each
 * service address is derived from the site or download address by replacing its path.
 */
#include "online/update_source.h"

#include "core/ini_file.h"

#include <QUrlQuery>

namespace {

const QString kSection = QStringLiteral("update");

// The address with `path` in place of its own; empty when the address is not set.
QUrl at(const QUrl& base, const QString& path) {
    // An unset base gives an empty URL that callers can test. Otherwise only the path changes, so
    // any path of the configured address is replaced.
    if (base.isEmpty())
        return QUrl();
    QUrl url = base;
    url.setPath(path);
    return url;
}

} // namespace

UpdateSource UpdateSource::fromIni(const IniFile& programIni) {
    return UpdateSource{QUrl(programIni.readString(kSection, QStringLiteral("site"))),
                        QUrl(programIni.readString(kSection, QStringLiteral("downloads"))),
                        programIni.readString(kSection, QStringLiteral("publicKey"))};
}

QUrl UpdateSource::versionUrl() const {
    QUrl url = at(site, QStringLiteral("/lastver.php"));
    if (!url.isEmpty())
        url.setQuery(QUrlQuery{{QStringLiteral("softn"), QStringLiteral("res")}});
    return url;
}

QUrl UpdateSource::detailsUrl() const {
    return at(downloads, QStringLiteral("/updates_res/last_ver_det_res.txt"));
}

QUrl UpdateSource::changesUrl() const {
    return at(site, QStringLiteral("/upRes.html"));
}

QUrl UpdateSource::commentUrl() const {
    return at(site, QStringLiteral("/php-lib/insert-comment.php"));
}

QUrl UpdateSource::commentsPageUrl() const {
    QUrl url = at(site, QStringLiteral("/resIntro.html"));
    if (!url.isEmpty())
        url.setFragment(QStringLiteral("comments-section"));
    return url;
}
