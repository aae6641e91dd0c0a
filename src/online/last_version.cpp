/*
 * Fetches the latest version number and compares it with the running program's. On a newer one it
 * asks the user, fetches the details, saves them through VersionDetails and emits downloadWanted.
 * Each path of TLastVer ends in exactly one finished, as long as the object lives until the
 * answers come.
 */
#include "online/last_version.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/program_version.h"
#include "online/http_get.h"

namespace {

// 80000 ms: 80 seconds without data before a fetch fails.
constexpr int kVersionTimeoutMs = 80000;
constexpr int kDetailsTimeoutMs = 80000;
const QString kCaption = QStringLiteral("به روز رساني");

} // namespace

bool LatestVersion::newer() const {
    // A failed fetch is never newer, whatever its number.
    return ok && number > kProgramVersion;
}

void fetchLatestVersion(QNetworkAccessManager& network, const UpdateSource& source, QObject* context,
                        std::function<void(const LatestVersion&)> done) {
    httpGet(network, source.versionUrl(), kVersionTimeoutMs, context, [done](const HttpResult& r) {
        done(r.ok ? LatestVersion{true, versionNumber(QString::fromUtf8(r.body).trimmed()), {}}
                  : LatestVersion{false, 0, r.error});
    });
}

TLastVer::TLastVer(QNetworkAccessManager& network, UpdateSource source, QString programFolder, Interaction& ui,
                   bool bolSilence, QObject* parent)
    : QObject(parent), network_(network), source_(std::move(source)), programFolder_(std::move(programFolder)),
      ui_(ui), bolSilence_(bolSilence) {}

void TLastVer::start() {
    fetchLatestVersion(network_, source_, this, [this](const LatestVersion& latest) { onVersion(latest); });
}

void TLastVer::onVersion(const LatestVersion& latest) {
    if (!latest.ok)
        return fail(latest.error);
    if (!latest.newer()) {
        if (!bolSilence_)
            ui_.inform(kCaption, LastVersionTexts::kUpToDate, MessageKind::Information);
        emit finished();
        return;
    }
    const QString version = versionDecimalText(latest.number);
    // The question appears even in silent mode; silence hides only the up-to-date and error
    // messages.
    if (!ui_.ask(kCaption,
                 QStringLiteral("نسخه جديدتر نرم افزار برروي اينترنت قرار دارد\r\nآيا مايل به دريافت اين نسخه مي باشيد؟\r\nنسخه: ") +
                     version,
                 MessageKind::Question)) {
        emit finished();
        return;
    }
    httpGet(network_, source_.detailsUrl(), kDetailsTimeoutMs, this, [this, version](const HttpResult& r) {
        if (!r.ok)
            return fail(r.error);
        try {
            // A ProgramError from saving or reading the details goes through fail, so finished
            // still comes once.
            const VersionDetails details = VersionDetails::saveAndRead(programFolder_, r.body);
            emit downloadWanted(details, version);
            emit finished();
        } catch (const ProgramError& e) {
            fail(e.message());
        }
    });
}

void TLastVer::fail(const QString& error) {
    if (!bolSilence_)
        ui_.inform(kCaption, QStringLiteral("خطا در به روز رساني\n\r") + error, MessageKind::Error);
    emit finished();
}
