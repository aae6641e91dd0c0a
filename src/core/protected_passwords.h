// protected_passwords.h — the delete and date-change passwords of the program ini file, kept as
// salted hashes.
#pragma once

#include <QString>

class IniFile;

enum class ProtectedPassword {
    Delete, // asked before stored slips and movements are deleted or changed
    Date,   // asked before the working date is changed
};

// Stores a salted hash of the password (Persian digits made Latin first); an empty text removes
// the password. Failure to write: FileError.
void storeProtectedPassword(IniFile& programIni, ProtectedPassword which, const QString& plain);
// Whether a password is set. The password itself never leaves the ini file.
bool hasProtectedPassword(const IniFile& programIni, ProtectedPassword which);
// Whether the typed text is the password; true when none is set. Reads the file afresh. A
// password an older version left in the clear is compared as it stands and then replaced by its
// hash straight away (a failed rewrite leaves it for the next check and does not change the answer).
bool checkProtectedPassword(IniFile& programIni, ProtectedPassword which, const QString& typed);
// Replaces any password left in the clear by its hash; start-up calls it. Failure: FileError.
void hashLegacyProtectedPasswords(IniFile& programIni);
// Whether a date-change password is set (read at start-up and after the settings dialog).
bool loadDatePassword(const IniFile& programIni);
