#include "core/protected_passwords.h"

#include "core/errors.h"
#include "core/ini_file.h"
#include "core/secret_hash.h"
#include "core/tools.h"

namespace {

const QString kSection = QStringLiteral("app");

QString keyOf(ProtectedPassword which) {
    return which == ProtectedPassword::Delete ? QStringLiteral("passfordel") : QStringLiteral("passforTarikh");
}

// Persian digits as Latin ones, so "۱۲۳" and "123" are the same password.
QString latinDigits(const QString& text) {
    return TTools::convertNumsToEng(text);
}

// Rewrites a value left in the clear as its hash.
void replaceLegacy(IniFile& ini, ProtectedPassword which, const QString& stored) {
    ini.writeString(kSection, keyOf(which), SecretHash::hash(latinDigits(stored)));
}

} // namespace

void storeProtectedPassword(IniFile& programIni, ProtectedPassword which, const QString& plain) {
    programIni.writeString(kSection, keyOf(which), SecretHash::hash(latinDigits(plain)));
}

bool hasProtectedPassword(const IniFile& programIni, ProtectedPassword which) {
    return !programIni.readString(kSection, keyOf(which)).isEmpty();
}

bool checkProtectedPassword(IniFile& programIni, ProtectedPassword which, const QString& typed) {
    programIni.reload();
    const QString stored = programIni.readString(kSection, keyOf(which));
    if (stored.isEmpty())
        return true;
    const QString given = latinDigits(typed);
    if (SecretHash::isHash(stored))
        return SecretHash::verify(stored, given);
    // Left in the clear by an older version: answer from it, and hash it whatever was typed.
    const QString plain = latinDigits(stored);
    try {
        replaceLegacy(programIni, which, stored);
    } catch (const FileError&) {
        // The folder cannot be written now; the next check tries again.
    }
    return plain == given;
}

void hashLegacyProtectedPasswords(IniFile& programIni) {
    programIni.reload();
    for (ProtectedPassword which : {ProtectedPassword::Delete, ProtectedPassword::Date}) {
        const QString stored = programIni.readString(kSection, keyOf(which));
        if (!stored.isEmpty() && !SecretHash::isHash(stored))
            replaceLegacy(programIni, which, stored);
    }
}

bool loadDatePassword(const IniFile& programIni) {
    return hasProtectedPassword(programIni, ProtectedPassword::Date);
}
