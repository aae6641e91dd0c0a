/*
 * Drives one package download to its recorded result. start prepares "updates" and a truncated
 * .part file, then streams the reply's pieces into that file and reports progress. onFinished
 * decides whether the bytes arrived whole, verifies the signature, renames the part file to the
 * package name, unpacks it and records the signature, change list and update info. Each failure
 * goes through fail, which deletes any part file still held and emits failed.
 */
#include "online/update_download.h"

#include "core/errors.h"
#include "core/ini_file.h"
#include "core/program_files.h"
#include "online/file_sys_mng.h"
#include "online/package_signature.h"
#include "online/unzip_mng.h"
#include "online/zip_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

namespace {

// Used as the transfer timeout: Qt aborts the reply when no data moves for 100 seconds.
constexpr int kPackageTimeoutMs = 100000;
const QString kChangesFile = QStringLiteral("latest_updates.txt");

void writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw FileError(QStringLiteral("%1: %2").arg(path, f.errorString()));
}

} // namespace

UpdateDownload::UpdateDownload(QNetworkAccessManager& network, QString programFolder, QString publicKey,
                               QObject* parent)
    : QObject(parent), network_(network), programFolder_(std::move(programFolder)), publicKey_(std::move(publicKey)) {}

UpdateDownload::~UpdateDownload() {
    // A running reply is detached from this object before it is aborted, so its finished signal
    // cannot reach onFinished on an object being destroyed.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
    if (part_)
        part_->remove();
}

void UpdateDownload::start(const VersionDetails& details, const QString& version) {
    details_ = details;
    version_ = version;
    try {
        const QString updates = QDir(programFolder_).filePath(QStringLiteral("updates")) + u'/';
        TFileSysMng::createDirectory(updates);
        packagePath_ = updates + packageFileName(details.fullDLPath);
        part_ = std::make_unique<QFile>(packagePath_ + QStringLiteral(".part"));
        if (!part_->open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw FileError(QStringLiteral("%1: %2").arg(part_->fileName(), part_->errorString()));
    } catch (const ProgramError& e) {
        return fail(e.message());
    }

    QNetworkRequest request{QUrl(details.fullDLPath)};
    request.setTransferTimeout(kPackageTimeoutMs);
    reply_ = network_.get(request);
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        // Without a Content-Length header expected_ stays -1, which onFinished treats as not
        // whole.
        expected_ = length.isValid() ? length.toLongLong() : -1;
        emit began(expected_);
    });
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        const QByteArray piece = reply_->readAll();
        // After a short write the reply is aborted; finished still follows, and its file-error
        // check turns this into a failure.
        if (part_->write(piece) != piece.size()) {
            reply_->abort();
            return;
        }
        received_ += piece.size();
        emit progressed(received_, expected_);
    });
    connect(reply_, &QNetworkReply::finished, this, &UpdateDownload::onFinished);
}

void UpdateDownload::onFinished() {
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->deleteLater();
    // reply_ is cleared first so that running() reports false, while deletion waits because the
    // reply's last bytes are still read here.
    const QByteArray rest = reply->readAll();
    part_->write(rest);
    received_ += rest.size();
    const bool written = part_->flush() && part_->error() == QFileDevice::NoError;
    part_->close();
    // A connection that ends early is a package that did not arrive whole, whatever the network
    // calls it; whole means the server said how much it would send and all of it came.
    const bool cutShort = expected_ >= 0 && received_ < expected_;
    // The network's own error text is used unless the connection broke after some bytes came. For
    // example, 400 of 1000 bytes with a reset falls through to the incomplete message instead.
    if (reply->error() != QNetworkReply::NoError && !(cutShort && received_ > 0))
        return fail(reply->errorString());
    // Only an exact count passes: an unknown length, a failed write and 1001 of 1000 bytes all
    // fail as incomplete.
    if (!written || expected_ < 0 || received_ != expected_)
        return fail(DownloadTexts::kIncomplete);
    try {
        PackageSignature::verify(part_->fileName(), details_.signature, publicKey_);
        // The signature is checked on the part file before the old package is removed, so a
        // download that fails the check never replaces it.
        QFile::remove(packagePath_);
        if (!part_->rename(packagePath_))
            throw FileError(QStringLiteral("%1: %2").arg(packagePath_, part_->errorString()));
        part_.reset();
        try {
            TUnZipMng(packagePath_).doUnzip();
        } catch (const ProgramError& e) {
            // The prefix makes the error panel present the message as an unpacking failure.
            throw ProgramError(DownloadTexts::kUnpackFailed + e.message());
        }
        record();
    } catch (const ProgramError& e) {
        return fail(e.message());
    }
    emit succeeded();
}

void UpdateDownload::record() {
    writeWhole(packagePath_ + QStringLiteral(".sig"), details_.signature.toLatin1() + '\n');
    QByteArray changes;
    for (const QString& line : details_.features)
        changes += line.toUtf8() + '\n';
    writeWhole(QFileInfo(packagePath_).absolutePath() + u'/' + kChangesFile, changes);
    IniFile info(QDir(programFolder_).filePath(ProgramFiles::kUpdateInfo));
    info.writeString(QStringLiteral("gen"), QStringLiteral("lastFolderName"), TUnZipMng(packagePath_).getUnzipFolderPath());
    info.writeString(QStringLiteral("gen"), QStringLiteral("lastDownloadedVersion"), version_);
}

void UpdateDownload::fail(const QString& message) {
    if (part_) {
        part_->close();
        part_->remove();
        part_.reset();
    }
    emit failed(message);
}

QStringList latestChanges(const QString& programFolder) {
    QFile file(QDir(programFolder).filePath(QStringLiteral("updates/") + kChangesFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines{QStringLiteral("آخرين تغييرات ايجاد شده:")};
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        lines << QStringLiteral("* ") + line.trimmed();
    return lines;
}
