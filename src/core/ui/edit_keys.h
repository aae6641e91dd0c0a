// edit_keys.h — puts the key rules on one-line edit fields: date fields, number fields, text fields.
#pragma once

class QLineEdit;

// A date field "yyyy/mm/dd": left to right, every key through dateKeyFilter, nothing typed,
// pasted or dropped any other way. An empty text becomes the empty mask. The whole date is
// selected when the field gets the focus, so typing starts with the day.
void useDateKeys(QLineEdit& edit);
// A number field: left to right, every key through numberKeyFilter (maxDigits <= 0: no limit),
// nothing pasted or dropped. With grouping, "," separators are put in after every change.
void useNumberKeys(QLineEdit& edit, int maxDigits, bool allowDecimal, bool grouping);
// A free text field that refuses the double quote.
void useShiftQuoteRefusal(QLineEdit& edit);
