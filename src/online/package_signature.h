// package_signature.h — PackageSignature: the maker's Ed25519 signature over a package's SHA-256, made with the maker's secret key and checked with the public key of the settings.
#pragma once

#include "core/errors.h"

#include <QByteArray>
#include <QString>

class PackageSignature {
public:
    struct KeyPair {
        QString publicKey; // base64, 32 bytes
        QString secretKey; // base64, 64 bytes
    };
    static KeyPair generateKeys();

    // The signature of the file (base64, 64 bytes). Throws FileError for a file that cannot be
    // read, Refusal for a secret key that is not one.
    static QString sign(const QString& filePath, const QString& secretKey);

    // Refusal unless `signature` is the maker's signature of the file under `publicKey`: no key
    // set, a key or signature that is not one, a file changed after signing, an unreadable file.
    static void verify(const QString& filePath, const QString& signature, const QString& publicKey);
};

// The texts of a package that may not be installed.
namespace SignatureTexts {
inline const QString kNoPublicKey = QStringLiteral("کليد عمومي بررسي امضاي آپديت در تنظيمات تعيين نشده است؛ آپديت نصب نميشود");
inline const QString kBadSignature = QStringLiteral("امضاي بسته آپديت معتبر نيست؛ بسته دستکاري شده يا از سوي سازنده نيست و نصب نميشود");
inline const QString kUnsigned = QStringLiteral("بسته آپديت امضا ندارد و نصب نميشود");
} // namespace SignatureTexts
