/*
 * Signs and checks update packages with libsodium's Ed25519. The signature covers the 32-byte
 * SHA-256 of the file, not the file itself, so sign and verify both go through fileDigest. Keys
 * and signatures travel as base64 text and are read back by decoded, which insists on the exact
 * byte size.
 */
#include "online/package_signature.h"

#include <QFile>
#include <optional>
#include <sodium.h>

namespace {

void startSodium() {
    // sodium_init answers 1 when already started, so every public call may run it; only a negative
    // answer throws.
    if (sodium_init() < 0)
        throw ProgramError(QStringLiteral("the signature library did not start"));
}

// The file's SHA-256, read in pieces so a large package is never held whole.
QByteArray fileDigest(const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("%1: %2").arg(filePath, file.errorString()));
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    QByteArray piece;
    // The file is read in 65536-byte pieces. An empty read ends the loop both at the end of the
    // file and on a read error, so the error is checked afterwards.
    while (!(piece = file.read(1 << 16)).isEmpty())
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(piece.constData()), piece.size());
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("%1: %2").arg(filePath, file.errorString()));
    QByteArray digest(crypto_hash_sha256_BYTES, Qt::Uninitialized);
    crypto_hash_sha256_final(&state, reinterpret_cast<unsigned char*>(digest.data()));
    return digest;
}

// Base64 text of exactly `size` bytes, or nothing.
std::optional<QByteArray> decoded(const QString& text, qsizetype size) {
    // The text is trimmed first. Any character outside base64 aborts, and a wrong length fails
    // too: 32 bytes for a public key, 64 for a signature or a secret key.
    const auto result = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.size() != size)
        return std::nullopt;
    return result.decoded;
}

} // namespace

PackageSignature::KeyPair PackageSignature::generateKeys() {
    startSodium();
    QByteArray pk(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized);
    QByteArray sk(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pk.data()), reinterpret_cast<unsigned char*>(sk.data()));
    KeyPair keys{QString::fromLatin1(pk.toBase64()), QString::fromLatin1(sk.toBase64())};
    // Only the raw bytes are wiped; the base64 text in keys still carries the secret key.
    sodium_memzero(sk.data(), sk.size());
    return keys;
}

QString PackageSignature::sign(const QString& filePath, const QString& secretKey) {
    startSodium();
    auto sk = decoded(secretKey, crypto_sign_SECRETKEYBYTES);
    if (!sk)
        throw Refusal(QStringLiteral("the secret key is not an Ed25519 secret key"));
    const QByteArray digest = fileDigest(filePath);
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(digest.constData()), digest.size(),
                         reinterpret_cast<const unsigned char*>(sk->constData()));
    sodium_memzero(sk->data(), sk->size());
    return QString::fromLatin1(signature.toBase64());
}

void PackageSignature::verify(const QString& filePath, const QString& signature, const QString& publicKey) {
    startSodium();
    // An empty key is reported before an empty signature, each with its own text, ahead of any
    // decoding.
    if (publicKey.trimmed().isEmpty())
        throw Refusal(SignatureTexts::kNoPublicKey);
    if (signature.trimmed().isEmpty())
        throw Refusal(SignatureTexts::kUnsigned);
    const auto pk = decoded(publicKey, crypto_sign_PUBLICKEYBYTES);
    const auto sig = decoded(signature, crypto_sign_BYTES);
    if (!pk || !sig)
        throw Refusal(SignatureTexts::kBadSignature);
    QByteArray digest;
    try {
        digest = fileDigest(filePath);
    } catch (const FileError& e) {
        // A file that cannot be read becomes a Refusal with the reason appended, so callers catch
        // one type for every reason the package is refused.
        throw Refusal(SignatureTexts::kBadSignature + QStringLiteral("\r\n") + e.message());
    }
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sig->constData()),
                                    reinterpret_cast<const unsigned char*>(digest.constData()), digest.size(),
                                    reinterpret_cast<const unsigned char*>(pk->constData())) != 0)
        throw Refusal(SignatureTexts::kBadSignature);
}
