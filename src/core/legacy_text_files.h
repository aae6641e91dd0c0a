// legacy_text_files.h — one-time conversion of the program folder's old text files (Windows
// Arabic code page) to UTF-8 copies with Persian yeh and kaf.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Bytes in the Windows Arabic code page (windows-1256) as text.
QString decodeWindows1256(const QByteArray& bytes);
// Arabic yeh (U+064A) and kaf (U+0643) replaced by the Persian letters (U+06CC, U+06A9).
QString withPersianLetters(QString text);

// For "fitmdesc", "Header.txt", "Footer.txt" and "CmbDlv": when the converted copy ("fitmdesc_u",
// "Header_u.txt", "Footer_u.txt", "CmbDlv_u") does not exist and the source does, writes the
// source's text as UTF-8 with Persian letters under the converted name. An existing copy is never
// touched again; a missing source leaves its copy missing, so a source put in later is still
// converted. Returns one Persian line per file that could not be converted (nothing half-written
// remains); an empty list when all went well.
QStringList convertLegacyTextFiles(const QString& programFolder);
