// program_version.h — the program's version, as compared with stored versions and as shown.
#pragma once

#include <QString>

// 10.49 as ten-thousandths, the form every stored version is compared in.
inline constexpr int kProgramVersion = 104900;

// A version in ten-thousandths as the user reads it: at least two decimals ("10.49", "10.5012").
QString versionText(qint64 tenThousandths);
