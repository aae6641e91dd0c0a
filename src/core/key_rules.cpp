/*
 * Pure rules that turn one key press plus a field's text, caret and selection into whether the key
 * was taken and the field's next state. The date rules keep the ten-character "____/__/__" mask,
 * with slashes fixed at places 4 and 7 and digits sliding between the other places. The number
 * rules apply a key but leave "," where it was; groupThousands then rebuilds the separators and
 * carries the caret over. Every changed field comes back without a selection.
 */
#include "core/key_rules.h"

namespace {

// A key with Ctrl, Alt or Meta is a shortcut: dateKeyFilter reads no digit from it, and
// numberKeyFilter refuses it.
constexpr Qt::KeyboardModifiers kChordModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool isSlashPlace(int i) { return i == 4 || i == 7; }

// Only exact masks pass: ten characters, "/" at 4 and 7, and every other place a digit or "_".
bool isDateMask(const QString& t) {
    if (t.size() != 10 || t.at(4) != QLatin1Char('/') || t.at(7) != QLatin1Char('/'))
        return false;
    for (int i = 0; i < 10; ++i)
        if (!isSlashPlace(i) && t.at(i) != QLatin1Char('_') && !(t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9')))
            return false;
    return true;
}

// Removes the digit at place `at`: every later digit place takes the next one's value and the
// last place becomes empty.
void removeDatePlace(QString& t, int at) {
    // Example: "1234/56/78" with at 2 gives "1245/67/8_". Digits move back across the slashes, so
    // month digits can enter the year. at must be a digit place.
    int previous = at;
    for (int i = at + 1; i < 10; ++i) {
        if (isSlashPlace(i))
            continue;
        t[previous] = t.at(i);
        previous = i;
    }
    t[previous] = QLatin1Char('_');
}

EditText withoutSelection(QString text, int caret) {
    EditText e;
    e.text = std::move(text);
    e.caret = caret;
    return e;
}

// The edit after the selection (or nothing) was replaced by `inserted`.
EditText replaceSelection(const EditText& e, const QString& inserted) {
    // Example: "12345" with selection start 1 and length 2, inserted "9", gives "1945" with the
    // caret at 2.
    const int at = e.hasSelection() ? e.selectionStart : e.caret;
    const int removed = e.hasSelection() ? e.selectionLength : 0;
    QString t = e.text;
    t.replace(at, removed, inserted);
    return withoutSelection(t, at + int(inserted.size()));
}

bool onlyShift(Qt::KeyboardModifiers m) {
    return (m & (Qt::ShiftModifier | kChordModifiers)) == Qt::ShiftModifier;
}

} // namespace

int digitOfKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key - Qt::Key_0;
    if (key >= 0x06F0 && key <= 0x06F9) // Persian digits
        return key - 0x06F0;
    if (key >= 0x0660 && key <= 0x0669) // Arabic-Indic digits
        return key - 0x0660;
    return -1;
}

KeyOutcome dateKeyFilter(const EditText& edit, int key, Qt::KeyboardModifiers modifiers) {
    // Only digits are cancelled by a chord; Backspace and Delete are handled whatever the
    // modifiers.
    const int digit = (modifiers & kChordModifiers) ? -1 : digitOfKey(key);
    const bool backspace = key == Qt::Key_Backspace;
    const bool del = key == Qt::Key_Delete;
    if (!backspace && !del && digit < 0)
        return {false, edit};

    EditText e = edit;
    // The field always holds the mask; anything else is read as an empty date.
    if (!isDateMask(e.text)) {
        // Caret 8 is the first day place, where typing begins.
        e = withoutSelection(kEmptyDateMask, 8);
    } else if (e.hasSelection() && e.selectionStart == 0 && e.selectionLength >= 10) {
        // Backspace starts at 9 so that removing place 8 leaves the caret at 8, as Delete and
        // digits do.
        e = withoutSelection(kEmptyDateMask, backspace ? 9 : 8);
    } else if (e.hasSelection()) {
        // "1234/56/78" with places 5..7 selected becomes "1234/__/78" with the caret at 5.
        // Backspace and Delete stop there, and a digit is then typed at 5.
        QString t = e.text;
        const int end = qMin(10, e.selectionStart + e.selectionLength);
        for (int i = e.selectionStart; i < end; ++i)
            if (!isSlashPlace(i))
                t[i] = QLatin1Char('_');
        e = withoutSelection(t, e.selectionStart);
        if (backspace || del)
            return {true, e};
    }

    QString t = e.text;
    int caret = qBound(0, e.caret, 10);
    if (backspace) {
        if (caret == 0)
            return {true, e};
        // Just after a slash, Backspace removes the place before it: caret 5 removes place 3.
        if (caret == 5 || caret == 8)
            --caret;
        removeDatePlace(t, caret - 1);
        return {true, withoutSelection(t, caret - 1)};
    }
    if (del) {
        if (caret == 10)
            return {true, e};
        // Just before a slash, Delete removes the place after it: caret 4 removes place 5.
        if (caret == 4 || caret == 7)
            ++caret;
        removeDatePlace(t, caret);
        return {true, withoutSelection(t, caret)};
    }

    // A digit: after the day comes the month, after the month the year.
    if (caret == 4)
        return {true, e};
    // Two day digits leave the caret at 10, so the next digit goes to 5. After the month the caret
    // jumps from 7 to 0, and at 4 the full year takes no more.
    if (caret == 7)
        caret = 0;
    else if (caret == 10)
        caret = 5;
    const int blank = int(t.indexOf(QLatin1Char('_'), caret));
    if (blank < 0)
        return {true, e};
    int to = blank;
    // Digits from the caret to the first blank shift one place right, over the slashes, so the
    // digit is inserted rather than overwritten: "1234/5_/__" with caret 3 and key 9 gives
    // "1239/45/__".
    while (to > caret) {
        int from = to - 1;
        if (isSlashPlace(from))
            --from;
        t[to] = t.at(from);
        to = from;
    }
    t[caret] = QChar(u'0' + digit);
    return {true, withoutSelection(t, caret + 1)};
}

KeyOutcome numberKeyFilter(const EditText& edit, int key, Qt::KeyboardModifiers modifiers, int maxDigits,
                           bool allowDecimal) {
    const KeyOutcome refused{false, edit};
    const QString& t = edit.text;
    const bool selected = edit.hasSelection();
    const int at = selected ? edit.selectionStart : edit.caret;
    const bool keypad = modifiers & Qt::KeypadModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (modifiers & kChordModifiers)
        return refused; // also stops pasting and cutting with the keyboard

    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (t.isEmpty())
            return refused;
        if (selected)
            return {true, replaceSelection(edit, QString())};
        int caret = edit.caret;
        QString out = t;
        if (key == Qt::Key_Backspace) {
            // Backspace just after "," removes the digit before it instead.
            if (caret > 0 && t.at(caret - 1) == QLatin1Char(','))
                --caret;
            if (caret > 0) {
                out.remove(caret - 1, 1);
                --caret;
            }
        } else {
            if (caret < t.size() && t.at(caret) == QLatin1Char(','))
                ++caret;
            if (caret < t.size())
                out.remove(caret, 1);
        }
        return {true, withoutSelection(out, caret)};
    }

    const bool hasSign = t.contains(QLatin1Char('-')) || t.contains(QLatin1Char('+'));
    QChar sign;
    // Keypad plus, Shift with Plus, or Shift with main-row "=" types "+". Keypad minus, or
    // main-row minus without Shift, types "-".
    if (key == Qt::Key_Plus && (keypad || shift))
        sign = QLatin1Char('+');
    else if (key == Qt::Key_Equal && shift && !keypad)
        sign = QLatin1Char('+');
    else if (key == Qt::Key_Minus && (keypad || !shift))
        sign = QLatin1Char('-');
    if (!sign.isNull()) {
        // A sign goes only at place 0, and next to an existing sign only when a selection is
        // replaced.
        if (hasSign && !selected)
            return refused;
        if (at != 0)
            return refused;
        return {true, replaceSelection(edit, QString(sign))};
    }

    if (key == Qt::Key_Period || (key == Qt::Key_Comma && keypad)) {
        if (t.contains(QLatin1Char('.')) || !allowDecimal)
            return refused;
        // What stays after the point becomes the decimals: at most three, or four counting a ",".
        const int after = int(t.size()) - (selected ? edit.selectionStart + edit.selectionLength : edit.caret);
        if (after > (t.contains(QLatin1Char(',')) ? 4 : 3))
            return refused;
        return {true, replaceSelection(edit, QStringLiteral("."))};
    }

    const int digit = digitOfKey(key);
    if (digit < 0)
        return refused;
    // Shift with a main-row digit types a symbol, not the digit.
    if (!keypad && shift && key >= Qt::Key_0 && key <= Qt::Key_9 && onlyShift(modifiers))
        return refused;
    QString digits = t;
    digits.remove(QLatin1Char(','));
    if (const int s = int(digits.indexOf(QLatin1Char('-'))); s >= 0)
        digits.remove(s, 1);
    else if (const int p = int(digits.indexOf(QLatin1Char('+'))); p >= 0)
        digits.remove(p, 1);
    if (const int d = int(digits.indexOf(QLatin1Char('.'))); d >= 0)
        digits.remove(d, 1);
    // At the limit only a replaced selection may add a digit, and not when that selection is a
    // single ",", "." or sign, which frees no digit.
    if (maxDigits > 0 && digits.size() >= maxDigits) {
        const bool overPunctuation = edit.selectionLength == 1 && edit.selectionStart < t.size()
                                     && QStringLiteral(",.+-").contains(t.at(edit.selectionStart));
        if (!selected || overPunctuation)
            return refused;
    }
    if (hasSign && at == 0 && !selected)
        return refused;
    const int dot = int(t.indexOf(QLatin1Char('.')));
    if (dot >= 0 && t.size() - dot - 1 == 3 && at > dot && !selected)
        return refused;
    return {true, replaceSelection(edit, QString(QChar(u'0' + digit)))};
}

EditText groupThousands(const QString& text, int caret) {
    if (text.isEmpty())
        return withoutSelection(text, 0);
    // The caret is kept by counting the characters other than "," before it.
    int kept = 0;
    for (int i = 0; i < qMin(caret, int(text.size())); ++i)
        if (text.at(i) != QLatin1Char(','))
            ++kept;

    QString rest = text;
    QString sign;
    if (rest.startsWith(QLatin1Char('-')) || rest.startsWith(QLatin1Char('+'))) {
        sign = rest.left(1);
        rest.remove(0, 1);
    }
    rest.remove(QLatin1Char(','));
    const int dot = int(rest.indexOf(QLatin1Char('.')));
    const QString tail = dot < 0 ? QString() : rest.mid(dot);
    const QString whole = dot < 0 ? rest : rest.left(dot);
    QString grouped;
    const int n = int(whole.size());
    // "1234567" gets "," before places 1 and 4: "1,234,567".
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += whole.at(i);
    }
    const QString out = sign + grouped + tail;

    int newCaret = 0;
    // Example: "12345" with caret 3 gives "12,345" with caret 4, still after the same "3".
    while (newCaret < out.size() && kept > 0) {
        if (out.at(newCaret) != QLatin1Char(','))
            --kept;
        ++newCaret;
    }
    return withoutSelection(out, newCaret);
}

bool refuseShiftQuote(int key, Qt::KeyboardModifiers modifiers) {
    // The double quote sits on the apostrophe key; some layouts report the key, others the character.
    return (key == Qt::Key_QuoteDbl || key == Qt::Key_Apostrophe) && onlyShift(modifiers);
}
