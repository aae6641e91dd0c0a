// input_box.h — showInputBox: the one-line question box with its five input kinds.
#pragma once

#include <QString>

class QWidget;

// The input kinds, in this order.
enum sedtformat {
    stext = 0,        // free text (right to left)
    snum_sprator = 1, // number shown with "," thousands separators as it is typed
    snum = 2,         // number without separators
    starikh = 3,      // Jalali date "yyyy/mm/dd", typed through the date mask
    SPassWord = 4,    // hidden text
};

// Asks for one line. maxLength: for stext the longest text (0 = no limit), for the number kinds
// the most digits (0 = no limit). initialText is preset (not for starikh). allowDecimal: whether
// the number kinds take a decimal point.
// result is cleared first and set only when the user confirms: the text with Persian digits made
// Latin and spaces trimmed; for the number kinds "0" when the value is 0. Confirming an empty text
// or a wrong date is refused with a message and the box stays open. True when confirmed.
bool showInputBox(const QString& caption, const QString& prompt, int maxLength, QString& result,
                  const QString& initialText = QString(), sedtformat kind = stext, bool allowDecimal = false,
                  QWidget* parent = nullptr);
