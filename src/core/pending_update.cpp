#include "core/pending_update.h"

#include "core/errors.h"
#include "core/ini_file.h"
#include "core/program_files.h"
#include "core/program_version.h"
#include "core/tools.h"

#include <QDir>
#include <cmath>

namespace {

// Far beyond any real version; a larger value is a damaged file, not an update.
constexpr double kLargestVersion = 1e12;

qint64 downloadedVersion(const QString& programFolder) {
    const IniFile info(QDir(programFolder).filePath(ProgramFiles::kUpdateInfo));
    const QString text = info.readString(QStringLiteral("gen"), QStringLiteral("lastDownloadedVersion"),
                                         QStringLiteral("0"));
    double version = 0;
    try {
        version = TTools::MyStrFloat(text);
    } catch (const Refusal&) {
        return 0;
    }
    const double fixed = std::round(version * 10000.0);
    if (!(std::abs(fixed) < kLargestVersion))
        return 0;
    return static_cast<qint64>(fixed);
}

} // namespace

std::optional<qint64> pendingUpdateVersion(const QString& programFolder) {
    const qint64 version = downloadedVersion(programFolder);
    if (version > kProgramVersion)
        return version;
    return std::nullopt;
}

QString pendingUpdateNotice(qint64 version) {
    return QStringLiteral("ویرایش %1 دریافت شده و آماده نصب است").arg(versionText(version));
}
