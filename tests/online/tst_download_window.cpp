// The download window: it cannot be closed while the package comes in, then shows its success or
// the error with its text, and closes.
#include "online/package_signature.h"
#include "online/ui/download_window.h"
#include "online/update_download.h"
#include "support/local_http_server.h"
#include "support/scripted_interaction.h"
#include "support/zip_builder.h"

#include <QFile>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// One data-driven slot runs the whole window twice: once with a signed package and once with an
// unsigned one.
class TstDownloadWindow : public QObject {
    Q_OBJECT
private slots:
    void showsTheOutcome_data();
    void showsTheOutcome();
};

// The panel column names the widget that must become visible when the download ends.
void TstDownloadWindow::showsTheOutcome_data() {
    QTest::addColumn<bool>("signedPackage");
    QTest::addColumn<QString>("panel");
    QTest::newRow("signed") << true << u"pnlSuccess"_s;
    QTest::newRow("unsigned") << false << u"pnlError"_s;
}

void TstDownloadWindow::showsTheOutcome() {
    QFETCH(bool, signedPackage);
    QFETCH(QString, panel);
    QTemporaryDir home;
    // A one-file ZIP. The same bytes are served and, in the signed row, also signed.
    const QByteArray package = ZipBuilder().file("tablora", "new program").build();
    // The package is written to disk because sign takes a file path.
    QFile f(home.filePath(u"p.zip"_s));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(package);
    f.close();
    const PackageSignature::KeyPair maker = PackageSignature::generateKeys();
    // The unsigned row sends an empty signature, which must end in the error panel.
    const QString signature = signedPackage ? PackageSignature::sign(f.fileName(), maker.secretKey) : QString();
    LocalHttpServer server;
    server.answer(u"/res105.zip"_s, {200, package});

    QNetworkAccessManager network;
    ScriptedInteraction ui;
    // QPointer turns null when the window deletes itself, which the last step waits for. The
    // window has no parent and is handed the UpdateDownload.
    QPointer<TfrmAutoDownload> window =
        new TfrmAutoDownload(new UpdateDownload(network, home.path(), maker.publicKey), ui, nullptr);
    window->show();
    // Starts from the served URL and the signature, with no features, for version 10.5.
    window->startingDownload(VersionDetails{server.url(u"/res105.zip"_s).toString(), signature, {}}, u"10.5"_s);
    // While the package comes in the window stays, and says why.
    QVERIFY(!window->close());
    QCOMPARE(ui.shown, QStringList{u"نرم افزار در حال دانلود ميباشد، لطفا صبر نماييد."_s});

    QTRY_VERIFY_WITH_TIMEOUT(window->findChild<QWidget*>(panel)->isVisible(), 10000);
    // The progress panel is hidden once either outcome panel shows.
    QVERIFY(!window->findChild<QWidget*>(u"pnlProgress"_s)->isVisible());
    if (!signedPackage)
        QVERIFY(window->findChild<QLabel*>(u"lblError"_s)->text().startsWith(u"- پيام خطا:\r\n"_s + SignatureTexts::kUnsigned));
    else
        QCOMPARE(window->findChild<QLabel*>(u"lblProgress"_s)->text(), u"ميزان پيشرفت: 100%"_s);
    // Once the outcome is shown, close is accepted.
    QVERIFY(window->close());
    QTRY_VERIFY(window.isNull()); // it deletes itself, and its download with it
}

QTEST_MAIN(TstDownloadWindow)
#include "tst_download_window.moc"
