// Packages install only with the maker's signature: signed, unsigned, tampered, wrong key, no key.
#include "online/package_signature.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// One data-driven slot signs a package, applies one change, then checks whether verify passes or
// which refusal it throws.
class TstPackageSignature : public QObject {
    Q_OBJECT
private slots:
    void onlyTheMakersUntouchedPackagePasses_data();
    void onlyTheMakersUntouchedPackagePasses();
};

// change names the step applied between signing and checking. refusal is the expected start of the
// thrown text.
void TstPackageSignature::onlyTheMakersUntouchedPackagePasses_data() {
    QTest::addColumn<QString>("change"); // what happens between signing and checking
    QTest::addColumn<QString>("refusal"); // empty: the package passes
    QTest::newRow("untouched") << u"none"_s << QString();
    QTest::newRow("a byte changed") << u"tamper"_s << SignatureTexts::kBadSignature;
    QTest::newRow("a byte added") << u"append"_s << SignatureTexts::kBadSignature;
    QTest::newRow("another maker's key") << u"other key"_s << SignatureTexts::kBadSignature;
    QTest::newRow("no signature") << u"unsigned"_s << SignatureTexts::kUnsigned;
    QTest::newRow("signature not base64") << u"garbage signature"_s << SignatureTexts::kBadSignature;
    QTest::newRow("no public key set") << u"no key"_s << SignatureTexts::kNoPublicKey;
    QTest::newRow("key of the wrong length") << u"short key"_s << SignatureTexts::kBadSignature;
    QTest::newRow("package gone") << u"remove"_s << SignatureTexts::kBadSignature;
}

void TstPackageSignature::onlyTheMakersUntouchedPackagePasses() {
    QFETCH(QString, change);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    const QString package = dir.filePath(u"res105.zip"_s);
    QFile f(package);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // "PK package bytes " is 17 bytes, so the file holds 170000 bytes and offset 70000 lies well
    // inside it.
    f.write(QByteArray("PK package bytes ").repeated(10000));
    f.close();

    const PackageSignature::KeyPair maker = PackageSignature::generateKeys();
    QString signature = PackageSignature::sign(package, maker.secretKey);
    QString publicKey = maker.publicKey;
    if (change == u"tamper" || change == u"append") {
        QVERIFY(f.open(QIODevice::ReadWrite));
        if (change == u"tamper") {
            // Overwrites one byte in the middle. The size stays the same, yet the signature no
            // longer matches.
            f.seek(70000);
            f.write("X");
        } else {
            // Adds one byte at the end, showing that a change in length alone is caught.
            f.seek(f.size());
            f.write("\n");
        }
        f.close();
    } else if (change == u"other key") {
        // Uses the public key of a second key pair, which the maker's signature does not match.
        publicKey = PackageSignature::generateKeys().publicKey;
    } else if (change == u"unsigned") {
        signature.clear();
    } else if (change == u"garbage signature") {
        signature = u"not a signature at all!"_s;
    } else if (change == u"no key") {
        // A key made only of spaces counts as no key, which gives a different refusal from a wrong
        // key.
        publicKey = u"  "_s;
    } else if (change == u"short key") {
        // Valid Base64 that decodes to 16 bytes. The key is present but the wrong length, so it is
        // refused as a bad signature rather than as no key.
        publicKey = QString::fromLatin1(QByteArray(16, 'k').toBase64());
    } else if (change == u"remove") {
        // A missing file gives the bad-signature refusal, not a separate one.
        QVERIFY(QFile::remove(package));
    }

    // verify returns normally on success and throws Refusal otherwise, and each path is checked
    // against the row.
    try {
        PackageSignature::verify(package, signature, publicKey);
        QVERIFY2(refusal.isEmpty(), "a refused package passed");
    } catch (const Refusal& r) {
        QVERIFY2(!refusal.isEmpty(), qPrintable(r.message()));
        QVERIFY2(r.message().startsWith(refusal), qPrintable(r.message()));
    }
}

QTEST_GUILESS_MAIN(TstPackageSignature)
#include "tst_package_signature.moc"
