// The version check and the package download against a server of the test's own on 127.0.0.1:
// newer, equal and garbage versions, the details, and packages whole, short, failed, unsigned,
// tampered or unsafe to unpack.
#include "core/ini_file.h"
#include "online/last_version.h"
#include "online/package_signature.h"
#include "online/update_download.h"
#include "support/local_http_server.h"
#include "support/scripted_interaction.h"
#include "support/zip_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The version query path on the local server.
const QString kVersionPath = u"/lastver.php?softn=res"_s;
// The details file, fetched only after a newer version is accepted.
const QString kDetailsPath = u"/updates_res/last_ver_det_res.txt"_s;

// Returns an empty array when the file is missing.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Both slots start a local server, point the code at its URL, and answer dialogs through
// ScriptedInteraction.
class TstUpdateCheck : public QObject {
    Q_OBJECT
private slots:
    void versionCheck_data();
    void versionCheck();
    void download_data();
    void download();
};

// The running version is 10.49, since that same number gives the up-to-date text.
void TstUpdateCheck::versionCheck_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("shown");      // the one text shown or asked; empty: nothing
    QTest::addColumn<bool>("downloadWanted");
    const QString upToDate = LastVersionTexts::kUpToDate;
    const QString question = u"نسخه جديدتر نرم افزار برروي اينترنت قرار دارد\r\nآيا مايل به دريافت اين نسخه مي باشيد؟\r\nنسخه: "_s;
    QTest::newRow("same version") << 200 << QByteArray("10.49") << false << false << upToDate << false;
    // A trailing newline in the reply is ignored, and silent mode shows nothing when the program
    // is up to date.
    QTest::newRow("same version, silent") << 200 << QByteArray("10.49\n") << true << false << QString() << false;
    // A difference at the fifth decimal does not count as newer, while 10.491 below does.
    QTest::newRow("below the last step") << 200 << QByteArray("10.49001") << false << false << upToDate << false;
    // A reply that is not a number is treated as up to date, not as an error.
    QTest::newRow("garbage") << 200 << QByteArray("<html>oops</html>") << false << false << upToDate << false;
    QTest::newRow("newer, declined") << 200 << QByteArray("10.491") << false << false << question + u"10.491"_s << false;
    // The question shows the parsed number, so 10.50 appears as 10.5.
    QTest::newRow("newer, wanted") << 200 << QByteArray("10.50") << false << true << question + u"10.5"_s << true;
    // Silent mode still asks when a newer version exists. It hides only the up-to-date and error
    // texts.
    QTest::newRow("newer, wanted, silent") << 200 << QByteArray("11") << true << true << question + u"11"_s << true;
    QTest::newRow("server error") << 500 << QByteArray("down") << false << false << u"خطا در به روز رساني\n\r"_s << false;
    QTest::newRow("server error, silent") << 500 << QByteArray("down") << true << false << QString() << false;
}

void TstUpdateCheck::versionCheck() {
    QFETCH(int, status);
    QFETCH(QByteArray, version);
    QFETCH(bool, silent);
    QFETCH(bool, yes);
    QFETCH(QString, shown);
    QFETCH(bool, downloadWanted);
    LocalHttpServer server;
    server.answer(kVersionPath, {status, version});
    // The features run f1, f2, f4. Reading stops at the missing f3, so f4 never appears.
    server.answer(kDetailsPath, {200, "[gen]\nfullDLPath=http://127.0.0.1/pkg/res105.zip\nsignature=SIG\n"
                                      "[features]\nf1=چاپ سريعتر\nf2=second\nf4=never read\n"});
    QTemporaryDir home;
    QNetworkAccessManager network;
    ScriptedInteraction ui;
    // The scripted answer to the one yes/no question.
    ui.answers = {yes};
    TLastVer check(network, UpdateSource{server.url(), server.url(), {}}, home.path(), ui, silent);
    QSignalSpy finished(&check, &TLastVer::finished);
    QSignalSpy wanted(&check, &TLastVer::downloadWanted);
    check.start();
    // finished is emitted in every row, whether or not the download is wanted.
    QVERIFY(finished.wait(10000));

    QCOMPARE(ui.shown.size(), shown.isEmpty() ? 0 : 1);
    if (!shown.isEmpty())
        QVERIFY2(ui.shown.first().startsWith(shown), qPrintable(ui.shown.first()));
    QCOMPARE(wanted.size(), downloadWanted ? 1 : 0);
    // The details file is requested only when the download is wanted.
    QCOMPARE(server.asked().contains(kDetailsPath), downloadWanted);
    if (downloadWanted) {
        const auto details = wanted.first().at(0).value<VersionDetails>();
        QCOMPARE(details.fullDLPath, u"http://127.0.0.1/pkg/res105.zip"_s);
        QCOMPARE(details.signature, u"SIG"_s);
        QCOMPARE(details.features, (QStringList{u"چاپ سريعتر"_s, u"second"_s}));
        // A marker file is written in the home folder when the download is wanted.
        QVERIFY(QFileInfo::exists(home.filePath(u"tmp_auto_up.txt"_s)));
    }
}

void TstUpdateCheck::download_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error"); // start of the failure's text; empty: success
    QTest::newRow("whole and signed") << u"good"_s << QString();
    QTest::newRow("short") << u"short"_s << DownloadTexts::kIncomplete;
    QTest::newRow("no length") << u"no length"_s << DownloadTexts::kIncomplete;
    // The 404 row accepts any failure text: an empty prefix always matches, and the check further
    // down only demands that a message exists.
    QTest::newRow("error page") << u"404"_s << QString();
    QTest::newRow("unsigned") << u"unsigned"_s << SignatureTexts::kUnsigned;
    QTest::newRow("tampered") << u"tampered"_s << SignatureTexts::kBadSignature;
    QTest::newRow("no public key") << u"no key"_s << SignatureTexts::kNoPublicKey;
    QTest::newRow("signed but escaping") << u"slip"_s << DownloadTexts::kUnpackFailed;
    QTest::newRow("signed but a crc error") << u"crc"_s << DownloadTexts::kUnpackFailed + u"CRC Error in \"tablora\"."_s;
}

void TstUpdateCheck::download() {
    QFETCH(QString, kind);
    QFETCH(QString, error);
    const bool success = kind == u"good";
    // A normal package: an executable program file and a help page.
    QByteArray package = ZipBuilder()
                             .add({"tablora", "new program", true, 0100755})
                             .file("help/index.htm", "<html>new</html>")
                             .build();
    // A signed package whose entry climbs out of the unpack folder.
    if (kind == u"slip")
        package = ZipBuilder().file("../../evil", "x").build();
    else if (kind == u"crc")
        package = ZipBuilder().add({"tablora", "new program", true, 0100755, true}).build();

    QTemporaryDir home;
    const PackageSignature::KeyPair maker = PackageSignature::generateKeys();
    // Signed from a copy on disk because sign takes a path, so the signature covers exactly the
    // bytes that are served.
    writeFile(home.filePath(u"signing.zip"_s), package);
    QString signature = PackageSignature::sign(home.filePath(u"signing.zip"_s), maker.secretKey);
    if (kind == u"unsigned")
        signature.clear();
    LocalHttpServer server;
    LocalHttpServer::Answer answer{200, package};
    if (kind == u"short")
        answer.claimedLength = package.size() + 100;
    else if (kind == u"no length")
        answer.claimedLength = -2;
    else if (kind == u"404")
        answer.status = 404;
    else if (kind == u"tampered")
        answer.body[answer.body.size() - 30] ^= 1; // inside the directory: still a package, not the signed one
    server.answer(u"/pkg/res105.zip"_s, answer);

    // An earlier package of the same name stays until a new one is whole and signed.
    QDir(home.path()).mkpath(u"updates"_s);
    writeFile(home.filePath(u"updates/res105.zip"_s), "earlier package");
    QNetworkAccessManager network;
    // The "no key" row passes an empty public key.
    UpdateDownload download(network, home.path(), kind == u"no key" ? QString() : maker.publicKey);
    QSignalSpy succeeded(&download, &UpdateDownload::succeeded);
    QSignalSpy failed(&download, &UpdateDownload::failed);
    QSignalSpy progressed(&download, &UpdateDownload::progressed);
    // Two features, which are written one per line to latest_updates.txt on success.
    download.start(VersionDetails{server.url(u"/pkg/res105.zip"_s).toString(), signature, {u"f one"_s, u"f two"_s}},
                   u"10.5"_s);
    // Exactly one of the two signals must arrive, within twenty seconds.
    QTRY_VERIFY_WITH_TIMEOUT(succeeded.size() + failed.size() == 1, 20000);

    const IniFile info(home.filePath(u"updateInfo.ini"_s));
    if (success) {
        QVERIFY(!progressed.isEmpty());
        // The earlier package has been replaced by the downloaded bytes.
        QCOMPARE(readFile(home.filePath(u"updates/res105.zip"_s)), package);
        QCOMPARE(readFile(home.filePath(u"updates/res105/tablora"_s)), QByteArray("new program"));
        QVERIFY(QFileInfo(home.filePath(u"updates/res105/tablora"_s)).isExecutable());
        QCOMPARE(readFile(home.filePath(u"updates/latest_updates.txt"_s)), QByteArray("f one\nf two\n"));
        // The signature is kept beside the package in a .sig file. It is trimmed here, since a
        // line end may follow it.
        QCOMPARE(readFile(home.filePath(u"updates/res105.zip.sig"_s)).trimmed(), signature.toLatin1());
        QCOMPARE(info.readString(u"gen"_s, u"lastDownloadedVersion"_s), u"10.5"_s);
        // The recorded folder ends with a slash, the same form TUnZipMng returns.
        QCOMPARE(info.readString(u"gen"_s, u"lastFolderName"_s), home.filePath(u"updates/res105/"_s));
        return;
    }
    // A failure emits failed exactly once, carrying the message.
    QCOMPARE(failed.size(), 1);
    const QString message = failed.first().at(0).toString();
    QVERIFY2(message.startsWith(error), qPrintable(message));
    QVERIFY(!message.isEmpty());
    // Nothing is offered for installation, and no half package is left.
    QVERIFY(!info.hasKey(u"gen"_s, u"lastDownloadedVersion"_s));
    // No .part file remains after a failure.
    QVERIFY(!QFileInfo::exists(home.filePath(u"updates/res105.zip.part"_s)));
    QVERIFY(!QFileInfo::exists(home.filePath(u"updates/latest_updates.txt"_s)));
    // Only the slip and crc rows pass the signature check and then fail at unpacking, so the
    // earlier package is not checked for them.
    if (kind != u"slip" && kind != u"crc")
        QCOMPARE(readFile(home.filePath(u"updates/res105.zip"_s)), QByteArray("earlier package"));
    // The escaping entry of the slip row wrote nothing into the home folder.
    QVERIFY(!QFileInfo::exists(home.filePath(u"evil"_s)));
}

QTEST_GUILESS_MAIN(TstUpdateCheck)
#include "tst_update_check.moc"
