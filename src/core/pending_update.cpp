/*
 * Compares the version last recorded as downloaded in the program folder's update info file with
 * kProgramVersion, and words the notice for a newer one.
 */
#include "core/pending_update.h"

#include "core/ini_file.h"
#include "core/program_files.h"
#include "core/program_version.h"

#include <QDir>

namespace {

qint64 downloadedVersion(const QString& programFolder) {
    const IniFile info(QDir(programFolder).filePath(ProgramFiles::kUpdateInfo));
    // "0" when the key is absent, which is never newer.
    return versionNumber(info.readString(QStringLiteral("gen"), QStringLiteral("lastDownloadedVersion"),
                                         QStringLiteral("0")));
}

} // namespace

std::optional<qint64> pendingUpdateVersion(const QString& programFolder) {
    const qint64 version = downloadedVersion(programFolder);
    // An equal or older download gives nothing.
    if (version > kProgramVersion)
        return version;
    return std::nullopt;
}

QString pendingUpdateNotice(qint64 version) {
    return QStringLiteral("ویرایش %1 دریافت شده و آماده نصب است").arg(versionText(version));
}
