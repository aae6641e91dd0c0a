// program_version.h — the program's version, as compared with stored versions and as shown.
#pragma once

#include <QString>

// 10.49 as ten-thousandths, the form every stored version is compared in.
inline constexpr int kProgramVersion = 104900;

// A version text as ten-thousandths: read as a decimal number (Persian digits and a "," point
// taken), times 10000, rounded half to even. A text that is not a number, or one too large to be
// a version, is 0, which is never newer than anything.
qint64 versionNumber(const QString& text);

// A version in ten-thousandths as a plain decimal, without trailing zeros ("10.5", "11"): the
// form the downloaded version is recorded in.
QString versionDecimalText(qint64 tenThousandths);

// A version in ten-thousandths as the user reads it: at least two decimals ("10.49", "10.5012").
QString versionText(qint64 tenThousandths);
