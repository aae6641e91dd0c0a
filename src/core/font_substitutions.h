// font_substitutions.h — the font substitutions that stand in for the program's Windows font names
// on Debian, for the windows and for printing.
#pragma once

// The families the program asks for, mapped to the Debian fonts that draw them:
// "Traditional Arabic" -> Amiri, else Noto Naskh Arabic; "B Titr" -> Titr; and for the Persian
// text of the print fonts ("tahoma", "arial", "Times New Roman", whose Debian stand-ins have no
// Arabic letters) DejaVu Sans, compact enough for narrow receipt paper, so a receipt never falls back to
// whichever Persian font the system happens to find first.
// Fonts loaded from the program folder under the asked-for names still come first.
// The programs call it at start-up and the tests call it too, so text is measured alike.
void installFontSubstitutions();
