// The maker's side of signed updates, run as programs: a key pair, a package signed only when it
// unpacks cleanly, and a signature the public key accepts.
#include "admin_folder.h"
#include "online/package_signature.h"
#include "support/zip_builder.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

class TstAdminPackages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signedPackageVerifiesWithThePrintedKey();
    void packagesThatWouldNotInstallAreNotSigned_data();
    void packagesThatWouldNotInstallAreNotSigned();

private:
    // Writes the bytes to a file named name inside dir and returns its full path. A failed open or
    // a short write stops the whole test program through qFatal, because no later step can run
    // without the file.
    static QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the file");
        return f.fileName();
    }
};

void TstAdminPackages::signedPackageVerifiesWithThePrintedKey() {
    QTemporaryDir dir;
    const QString secret = dir.filePath(u"maker.key"_s);
    const AdminRun keys = admin({u"keygen"_s, u"--secret"_s, secret});
    QVERIFY2(keys.exitCode == 0, qPrintable(keys.err));
    // Masking with the group and other read bits must leave no flags, so keygen writes the secret
    // key file unreadable to anyone but its owner.
    QCOMPARE(QFileInfo(secret).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
    // MultilineOption lets ^ and $ match at each line of keygen's output, so the publicKey line is
    // found wherever it is printed. Capture 1 is the key text up to the first whitespace.
    const auto publicLine = QRegularExpression(u"^publicKey=(\\S+)$"_s, QRegularExpression::MultilineOption).match(keys.out);
    QVERIFY2(publicLine.hasMatch(), qPrintable(keys.out));
    QFile secretFile(secret);
    QVERIFY(secretFile.open(QIODevice::ReadOnly));
    // The trimmed contents of the secret key file must not appear anywhere in stdout.
    QVERIFY(!keys.out.contains(QString::fromLatin1(secretFile.readAll()).trimmed()));
    // The secret key is never overwritten.
    QCOMPARE(admin({u"keygen"_s, u"--secret"_s, secret}).exitCode, 1);

    const QString package = writeFile(dir, u"res105.zip"_s, ZipBuilder().file("tablora", "program").build());
    const AdminRun signedRun = admin({u"sign-package"_s, u"--secret"_s, secret, package});
    QVERIFY2(signedRun.exitCode == 0, qPrintable(signedRun.err));
    QFile sig(package + u".sig"_s);
    QVERIFY(sig.open(QIODevice::ReadOnly));
    const QString signature = QString::fromLatin1(sig.readAll()).trimmed();
    // sign-package prints exactly one line, and it carries the same signature text that it wrote
    // to the .sig file beside the package.
    QCOMPARE(signedRun.lines(), QStringList{u"signature="_s + signature});
    PackageSignature::verify(package, signature, publicLine.captured(1));
}

void TstAdminPackages::packagesThatWouldNotInstallAreNotSigned_data() {
    QTest::addColumn<QByteArray>("archive");
    QTest::newRow("an entry outside the folder") << ZipBuilder().file("../tablora", "program").build();
    QTest::newRow("a crc error") << ZipBuilder().add({"tablora", "program", true, 0100755, true}).build();
    QTest::newRow("not an archive") << QByteArray("plain text");
}

void TstAdminPackages::packagesThatWouldNotInstallAreNotSigned() {
    QFETCH(QByteArray, archive);
    QTemporaryDir dir;
    const QString secret = dir.filePath(u"maker.key"_s);
    // Each data row makes a fresh key in its own temporary folder, so no row depends on another
    // row's files.
    QCOMPARE(admin({u"keygen"_s, u"--secret"_s, secret}).exitCode, 0);
    const QString package = writeFile(dir, u"bad.zip"_s, archive);
    const AdminRun run = admin({u"sign-package"_s, u"--secret"_s, secret, package});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(u"not a package that can be installed"_s), qPrintable(run.err));
    // A rejected archive leaves no .sig file behind, on top of the exit code and the message.
    QVERIFY(!QFileInfo::exists(package + u".sig"_s));
}

QTEST_GUILESS_MAIN(TstAdminPackages)
#include "tst_admin_packages.moc"
