/*
 * Turns passwords into salted Argon2 hash strings with libsodium and checks typed text against
 * them. hash() and verify() start the library once through ensureSodium. Each passes the
 * password's UTF-8 bytes to libsodium and wipes that buffer before returning. isHash tells a
 * stored hash from a legacy clear value by its prefix alone, and verify refuses any value that
 * prefix check rejects.
 */
#include "core/secret_hash.h"

#include "core/errors.h"

#include <QByteArray>
#include <sodium.h>

namespace {

void ensureSodium() {
    // The function-local static runs sodium_init only on the first call; a failed start is
    // remembered, so every later call throws as well.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw HashingError(QStringLiteral("کتابخانه رمزنگاري (libsodium) آماده به کار نشد؛ کلمه عبور بررسي نمي شود"));
}

} // namespace

QString SecretHash::hash(const QString& password) {
    if (password.isEmpty())
        return QString();
    ensureSodium();
    QByteArray plain = password.toUtf8();
    // The buffer holds the NUL-terminated encoded hash, which is plain ASCII, so fromLatin1 below
    // reads it unchanged.
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str(out, plain.constData(), static_cast<unsigned long long>(plain.size()),
                                     crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    if (rc != 0)
        // The only way it fails: the memory the hash needs was refused.
        throw HashingError(QStringLiteral("حافظه لازم براي رمزنگاري کلمه عبور فراهم نشد"));
    return QString::fromLatin1(out);
}

bool SecretHash::verify(const QString& stored, const QString& typed) {
    if (stored.isEmpty())
        return typed.isEmpty();
    if (!isHash(stored))
        return false;
    ensureSodium();
    const QByteArray hashed = stored.toLatin1();
    QByteArray plain = typed.toUtf8();
    const bool ok = crypto_pwhash_str_verify(hashed.constData(), plain.constData(),
                                             static_cast<unsigned long long>(plain.size())) == 0;
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    return ok;
}

bool SecretHash::isHash(const QString& stored) {
    // Argon2id as written by hash(); Argon2i hashes verify the same way.
    return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}
