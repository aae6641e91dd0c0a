// fonts.h — the family every window writes its text in, and the substitutions behind it.
#pragma once

#include "core/font_substitutions.h"

// The family name every window of the program writes its text in.
inline constexpr const char* kWindowFontFamily = "Traditional Arabic";
