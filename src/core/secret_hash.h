// secret_hash.h — salted one-way hashes of passwords (Argon2id through libsodium).
#pragma once

#include <QString>

// hash() and verify() throw HashingError (core/errors.h) when the library cannot start or the
// memory a hash needs is refused.
namespace SecretHash {
// A salted hash of the password as given (Persian digits already made Latin by the caller);
// an empty password gives an empty text, which means "no password".
QString hash(const QString& password);
// True when the typed text matches the stored hash; an empty stored value matches only an empty
// text. A stored value that is not a hash never matches here (see isHash).
bool verify(const QString& stored, const QString& typed);
// True for a value written by hash(); false for a legacy plain password.
bool isHash(const QString& stored);
} // namespace SecretHash
