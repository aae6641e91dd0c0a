// fonts.h — the font substitutions that stand in for the program's Windows font names on Debian.
#pragma once

// The families the windows ask for, mapped to the Debian fonts that draw them:
// "Traditional Arabic" -> Amiri, else Noto Naskh Arabic; "B Titr" -> Titr.
// Fonts loaded from the program folder under the asked-for names still come first.
// The program calls it at start-up and the tests call it too, so text is measured alike.
void installFontSubstitutions();

// The family name every window of the program writes its text in.
inline constexpr const char* kWindowFontFamily = "Traditional Arabic";
