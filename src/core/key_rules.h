// key_rules.h — how a key changes a date, number or text field: pure rules on the field's text, caret and selection.
#pragma once

#include <QString>
#include <Qt>

// What a one-line edit field holds when a key arrives.
struct EditText {
    QString text;
    int caret = 0;           // 0 .. text.size()
    int selectionStart = 0;  // only meaningful when selectionLength > 0
    int selectionLength = 0;

    bool hasSelection() const { return selectionLength > 0; }
    bool operator==(const EditText&) const = default;
};

// What became of a key.
struct KeyOutcome {
    bool accepted = false; // see each rule for what it means
    EditText edit;         // the field after the key; unchanged when the key did nothing
};

// The date field's empty mask: four year places, two month places, two day places.
inline const QString kEmptyDateMask = QStringLiteral("____/__/__");

// The value 0..9 of a key that types a digit: the main row, the numeric pad, and the Persian and
// Arabic-Indic digits a Persian keyboard layout gives; -1 for any other key.
int digitOfKey(int key);

// The date field "yyyy/mm/dd", where "_" is an empty place. Handles Backspace, Delete and the
// digits (not with Ctrl or Alt); accepted tells whether the key was one of those, even when it
// left the text as it was. Digits fill the day, then the month, then the year after the field
// was cleared.
KeyOutcome dateKeyFilter(const EditText& edit, int key, Qt::KeyboardModifiers modifiers);

// A number field: digits, one sign at the front, one "." with at most three decimals, ","
// thousands separators. accepted tells whether the key's character goes in; when it does, the
// returned field holds the key's effect (the separators are not regrouped here). maxDigits <= 0
// means no limit on the count of digits.
KeyOutcome numberKeyFilter(const EditText& edit, int key, Qt::KeyboardModifiers modifiers, int maxDigits,
                           bool allowDecimal);

// The number text with "," before every third digit of its whole part, counted from the right;
// the caret stays after the same characters it stood after. Empty text stays empty.
EditText groupThousands(const QString& text, int caret);

// True when the key is the double quote typed with Shift alone: such keys are refused in free
// text fields. Every other key is accepted.
bool refuseShiftQuote(int key, Qt::KeyboardModifiers modifiers);
