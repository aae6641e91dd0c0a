// Key rules of date and number fields, judged on text, caret and selection alone.
#include "core/key_rules.h"

#include <QTest>

namespace {

// Builds the plain edit state the filters work on; selectionLength 0 means no selection, so the
// caret alone decides where a key acts.
EditText field(const QString& text, int caret, int selectionStart = 0, int selectionLength = 0) {
    EditText e;
    e.text = text;
    e.caret = caret;
    e.selectionStart = selectionStart;
    e.selectionLength = selectionLength;
    return e;
}

// Modifiers are kept as plain ints so they fit int test columns; each test turns them back with
// Qt::KeyboardModifiers.
constexpr int kNone = int(Qt::NoModifier);
constexpr int kShift = int(Qt::ShiftModifier);
constexpr int kCtrl = int(Qt::ControlModifier);
constexpr int kPad = int(Qt::KeypadModifier);

} // namespace

// The filters under test are free functions on text, caret and selection, so no widget is needed.
class TstKeyRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dateKeys_data();
    void dateKeys();
    void numberKeys_data();
    void numberKeys();
    void grouping_data();
    void grouping();
    void shiftQuote_data();
    void shiftQuote();
};

// A date field is the fixed mask ____/__/__ where _ marks an empty digit place; the slashes never
// move while keys fill and clear the digit places.
void TstKeyRules::dateKeys_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    // Keys are applied one after another with the same modifiers; only the last key's accepted
    // flag is compared.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("accepted"); // of the last key
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");

    const QString empty = QStringLiteral("____/__/__");
    // Digits typed into an empty or fully selected field fill the day first, then the month, then
    // the year, so these eight keys give 1402/07/15 with the caret at 4, the end of the year.
    const QList<int> day15month07year1402{Qt::Key_1, Qt::Key_5, Qt::Key_0, Qt::Key_7,
                                          Qt::Key_1, Qt::Key_4, Qt::Key_0, Qt::Key_2};
    QTest::newRow("all selected, day then month then year")
        << empty << 10 << 0 << 10 << day15month07year1402 << kNone << true << "1402/07/15" << 4;
    QTest::newRow("a selected full date is typed over")
        << "1399/01/01" << 10 << 0 << 10 << day15month07year1402 << kNone << true << "1402/07/15" << 4;
    // Backspace at 8 removes the 7 before the slash and each later digit moves one place left
    // across it: month 01, day 5_, caret 6.
    QTest::newRow("backspace after the second slash")
        << "1402/07/15" << 8 << 0 << 0 << QList<int>{Qt::Key_Backspace} << kNone << true << "1402/01/5_" << 6;
    // Likewise backspace at 5 removes the 2 of the year and 0,7,1,5 shift left to 1400/71/5_,
    // caret 3; the result need not be a valid date.
    QTest::newRow("backspace after the first slash")
        << "1402/07/15" << 5 << 0 << 0 << QList<int>{Qt::Key_Backspace} << kNone << true << "1400/71/5_" << 3;
    // Delete at 7 skips the slash and removes the 1 of the day, leaving the caret at 8 past the
    // slash.
    QTest::newRow("delete before the second slash")
        << "1402/07/15" << 7 << 0 << 0 << QList<int>{Qt::Key_Delete} << kNone << true << "1402/07/5_" << 8;
    // Keys with no effect are still reported as accepted.
    QTest::newRow("delete at the end does nothing")
        << "1402/07/15" << 10 << 0 << 0 << QList<int>{Qt::Key_Delete} << kNone << true << "1402/07/15" << 10;
    QTest::newRow("backspace at the start does nothing")
        << "1402/07/15" << 0 << 0 << 0 << QList<int>{Qt::Key_Backspace} << kNone << true << "1402/07/15" << 0;
    // Backspace over the whole field restores the empty mask and puts the caret at 8, where typing
    // starts with the day.
    QTest::newRow("backspace with all selected empties the field")
        << "1402/07/15" << 10 << 0 << 10 << QList<int>{Qt::Key_Backspace} << kNone << true << empty << 8;
    QTest::newRow("digit just before the first slash does nothing")
        << "1402/07/1_" << 4 << 0 << 0 << QList<int>{Qt::Key_5} << kNone << true << "1402/07/1_" << 4;
    // The digit goes in at the caret and the day's 1 moves into the empty place after it, giving
    // 31; with no empty place left, as in the next row, the digit is dropped but still accepted.
    QTest::newRow("digit pushes the day's digit right")
        << "1402/07/1_" << 8 << 0 << 0 << QList<int>{Qt::Key_3} << kNone << true << "1402/07/31" << 9;
    QTest::newRow("digit with no empty place after it")
        << "1402/07/15" << 8 << 0 << 0 << QList<int>{Qt::Key_3} << kNone << true << "1402/07/15" << 8;
    // A selected month is cleared to empty places and the digit goes in at the selection start,
    // caret just after it at 6.
    QTest::newRow("digit over a selected month")
        << "1402/07/15" << 7 << 5 << 2 << QList<int>{Qt::Key_1} << kNone << true << "1402/1_/15" << 6;
    // A selection across a slash only clears its digits 2 and 0; nothing shifts, the slash stays
    // and the caret goes to the selection start 3.
    QTest::newRow("backspace over a selection across a slash")
        << "1402/07/15" << 6 << 3 << 3 << QList<int>{Qt::Key_Backspace} << kNone << true << "140_/_7/15" << 3;
    // With the month full, a digit at its end goes to the first year place, following the day,
    // month, year order.
    QTest::newRow("after the month comes the year")
        << "____/12/05" << 7 << 0 << 0 << QList<int>{Qt::Key_1} << kNone << true << "1___/12/05" << 1;
    QTest::newRow("numeric pad digit")
        << empty << 8 << 0 << 0 << QList<int>{Qt::Key_7} << kPad << true << "____/__/7_" << 9;
    // The key code of a Persian digit lands as the Latin digit in expected.
    QTest::newRow("Persian digit key")
        << empty << 8 << 0 << 0 << QList<int>{0x06F5} << kNone << true << "____/__/5_" << 9;
    // Keys the date filter does not handle come back unaccepted with the edit untouched.
    QTest::newRow("a letter is not handled")
        << "1402/07/1_" << 8 << 0 << 0 << QList<int>{Qt::Key_A} << kNone << false << "1402/07/1_" << 8;
    QTest::newRow("ctrl with a digit is not handled")
        << "1402/07/1_" << 8 << 0 << 0 << QList<int>{Qt::Key_3} << kCtrl << false << "1402/07/1_" << 8;
}

void TstKeyRules::dateKeys() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QList<int>, keys);
    QFETCH(int, modifiers);
    QFETCH(bool, accepted);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);

    // Starts unaccepted; each key works on the edit from the previous outcome, so one row can type
    // a whole date.
    KeyOutcome out{false, field(text, caret, selectionStart, selectionLength)};
    for (int key : keys)
        out = dateKeyFilter(out.edit, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(out.accepted, accepted);
    QCOMPARE(out.edit.text, expected);
    QCOMPARE(out.edit.caret, expectedCaret);
}

void TstKeyRules::numberKeys_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // 0 means no limit on digits, as the no limit row shows.
    QTest::addColumn<int>("maxDigits");
    QTest::addColumn<bool>("allowDecimal");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");

    // Refused keys come back unaccepted with text and caret unchanged.
    QTest::newRow("a fourth digit over a limit of three")
        << "123" << 3 << 0 << 0 << int(Qt::Key_4) << kNone << 3 << true << false << "123" << 3;
    // Typing over a selected digit keeps the count at three, so the limit allows it.
    QTest::newRow("a digit over a selected digit at the limit")
        << "123" << 2 << 1 << 1 << int(Qt::Key_9) << kNone << 3 << true << true << "193" << 2;
    // A selected comma is not a digit, so typing over it would make five digits against a limit of
    // four.
    QTest::newRow("a digit over a selected separator at the limit")
        << "1,234" << 2 << 1 << 1 << int(Qt::Key_5) << kNone << 4 << true << false << "1,234" << 2;
    QTest::newRow("no limit")
        << "123" << 3 << 0 << 0 << int(Qt::Key_4) << kNone << 0 << true << true << "1234" << 4;
    QTest::newRow("point refused when decimals are not allowed")
        << "12" << 2 << 0 << 0 << int(Qt::Key_Period) << kNone << 0 << false << false << "12" << 2;
    QTest::newRow("point")
        << "12" << 2 << 0 << 0 << int(Qt::Key_Period) << kNone << 0 << true << true << "12." << 3;
    QTest::newRow("numeric pad point")
        << "12" << 2 << 0 << 0 << int(Qt::Key_Period) << kPad << 0 << true << true << "12." << 3;
    QTest::newRow("a second point")
        << "1.5" << 3 << 0 << 0 << int(Qt::Key_Period) << kNone << 0 << true << false << "1.5" << 3;
    // A point at 1 would leave 2345, four digits, after it, past the three-decimal cap.
    QTest::newRow("point that would leave four decimals")
        << "12345" << 1 << 0 << 0 << int(Qt::Key_Period) << kNone << 0 << true << false << "12345" << 1;
    // Only 234 follows once the comma is not counted, so the point goes in; the comma stays and
    // the caret moves to 2.
    QTest::newRow("point before a separator and three digits")
        << "1,234" << 1 << 0 << 0 << int(Qt::Key_Period) << kNone << 0 << true << true << "1.,234" << 2;
    QTest::newRow("a fourth decimal")
        << "1.234" << 5 << 0 << 0 << int(Qt::Key_5) << kNone << 0 << true << false << "1.234" << 5;
    // Digits before the point are not decimals, so the cap does not stop this one.
    QTest::newRow("a digit before the point of three decimals")
        << "1.234" << 1 << 0 << 0 << int(Qt::Key_5) << kNone << 0 << true << true << "15.234" << 2;
    // A sign is allowed only at position 0 and only once; a selected sign may be typed over with
    // one.
    QTest::newRow("minus at the start")
        << "12" << 0 << 0 << 0 << int(Qt::Key_Minus) << kNone << 0 << true << true << "-12" << 1;
    QTest::newRow("minus away from the start")
        << "12" << 1 << 0 << 0 << int(Qt::Key_Minus) << kNone << 0 << true << false << "12" << 1;
    QTest::newRow("a second minus")
        << "-12" << 0 << 0 << 0 << int(Qt::Key_Minus) << kNone << 0 << true << false << "-12" << 0;
    QTest::newRow("minus over the selected sign")
        << "-12" << 1 << 0 << 1 << int(Qt::Key_Minus) << kNone << 0 << true << true << "-12" << 1;
    QTest::newRow("numeric pad minus")
        << "12" << 0 << 0 << 0 << int(Qt::Key_Minus) << kPad << 0 << true << true << "-12" << 1;
    // Plain and keypad minus count, minus with Shift is refused, and Shift with = gives plus.
    QTest::newRow("the minus key with shift")
        << "12" << 0 << 0 << 0 << int(Qt::Key_Minus) << kShift << 0 << true << false << "12" << 0;
    QTest::newRow("plus from shift and equals")
        << "12" << 0 << 0 << 0 << int(Qt::Key_Equal) << kShift << 0 << true << true << "+12" << 1;
    QTest::newRow("numeric pad plus")
        << "12" << 0 << 0 << 0 << int(Qt::Key_Plus) << kPad << 0 << true << true << "+12" << 1;
    QTest::newRow("equals without shift")
        << "12" << 0 << 0 << 0 << int(Qt::Key_Equal) << kNone << 0 << true << false << "12" << 0;
    // No digit may go before the sign, and digits with Shift are refused.
    QTest::newRow("a digit before the sign")
        << "-12" << 0 << 0 << 0 << int(Qt::Key_5) << kNone << 0 << true << false << "-12" << 0;
    QTest::newRow("a digit with shift")
        << "12" << 2 << 0 << 0 << int(Qt::Key_5) << kShift << 0 << true << false << "12" << 2;
    // The character before the caret is a comma, so backspace steps over it and removes the 1,
    // caret 0; the leading comma left behind is the one the grouping rows drop.
    QTest::newRow("backspace steps over a separator")
        << "1,234" << 2 << 0 << 0 << int(Qt::Key_Backspace) << kNone << 0 << true << true << ",234" << 0;
    // Delete at 1 likewise skips the comma and removes the 2, placing the caret at 2 after the
    // comma.
    QTest::newRow("delete steps over a separator")
        << "1,234" << 1 << 0 << 0 << int(Qt::Key_Delete) << kNone << 0 << true << true << "1,34" << 2;
    // With nothing to remove, backspace is not accepted.
    QTest::newRow("backspace on an empty field")
        << "" << 0 << 0 << 0 << int(Qt::Key_Backspace) << kNone << 0 << true << false << "" << 0;
    QTest::newRow("a letter")
        << "12" << 2 << 0 << 0 << int(Qt::Key_A) << kNone << 0 << true << false << "12" << 2;
    // Ctrl+V is not accepted by this filter.
    QTest::newRow("pasting with ctrl+V")
        << "12" << 2 << 0 << 0 << int(Qt::Key_V) << kCtrl << 0 << true << false << "12" << 2;
    // The key code of a Persian digit is stored as the Latin digit 3.
    QTest::newRow("a Persian digit goes in as a Latin one")
        << "12" << 2 << 0 << 0 << 0x06F3 << kNone << 0 << true << true << "123" << 3;
}

void TstKeyRules::numberKeys() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, maxDigits);
    QFETCH(bool, allowDecimal);
    QFETCH(bool, accepted);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);

    const KeyOutcome out = numberKeyFilter(field(text, caret, selectionStart, selectionLength), key,
                                           Qt::KeyboardModifiers(modifiers), maxDigits, allowDecimal);
    QCOMPARE(out.accepted, accepted);
    QCOMPARE(out.edit.text, expected);
    QCOMPARE(out.edit.caret, expectedCaret);
}

// groupThousands rebuilds the separators and keeps the caret after the same digit it followed.
void TstKeyRules::grouping_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");

    // Two commas go in before the caret at 7, moving it to 9.
    QTest::newRow("seven digits, caret at the end") << "1234567" << 7 << "1,234,567" << 9;
    QTest::newRow("caret after the first digit") << "1234" << 1 << "1,234" << 1;
    // Misplaced commas are dropped and put back every three digits; the caret at the end stays at
    // 5 because the comma count is unchanged.
    QTest::newRow("separator in the wrong place") << "12,34" << 5 << "1,234" << 5;
    // The sign stays in front and digits after the point are not grouped: one comma before the
    // caret moves it from 10 to 11.
    QTest::newRow("sign and decimals") << "-1234.5678" << 10 << "-1,234.5678" << 11;
    QTest::newRow("plus sign, caret at the start") << "+1234567" << 0 << "+1,234,567" << 0;
    // The caret after 1234 ends, in 1,234,567, at 5.
    QTest::newRow("caret in the middle") << "1234567" << 4 << "1,234,567" << 5;
    // A leading comma with no digit before it is removed.
    QTest::newRow("leading separator left after a deletion") << ",234" << 0 << "234" << 0;
    QTest::newRow("only a sign") << "-" << 1 << "-" << 1;
    QTest::newRow("empty") << "" << 0 << "" << 0;
}

void TstKeyRules::grouping() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);
    const EditText out = groupThousands(text, caret);
    QCOMPARE(out.text, expected);
    QCOMPARE(out.caret, expectedCaret);
}

// The rows expect refusal for the double quote and for the apostrophe key with Shift, and none
// without Shift, once Ctrl is added, or for a shifted letter.
void TstKeyRules::shiftQuote_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("refused");
    QTest::newRow("double quote") << int(Qt::Key_QuoteDbl) << kShift << true;
    QTest::newRow("apostrophe key with shift") << int(Qt::Key_Apostrophe) << kShift << true;
    QTest::newRow("apostrophe") << int(Qt::Key_Apostrophe) << kNone << false;
    QTest::newRow("quote key with shift and ctrl") << int(Qt::Key_QuoteDbl) << (kShift | kCtrl) << false;
    QTest::newRow("a capital letter") << int(Qt::Key_A) << kShift << false;
}

void TstKeyRules::shiftQuote() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, refused);
    QCOMPARE(refuseShiftQuote(key, Qt::KeyboardModifiers(modifiers)), refused);
}

// QTEST_APPLESS_MAIN creates no application object; the filters need only plain values.
QTEST_APPLESS_MAIN(TstKeyRules)
#include "tst_key_rules.moc"
