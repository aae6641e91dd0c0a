// slip_numbering.h — slip numbers: the number text rule, the shared counter RFishNos, this
// workstation's local numbering, and the start-number command.
#pragma once

#include <QString>

class IniFile;
class Interaction;
class Store;

namespace SlipNumbers {

// A number text split character by character: the characters that are not digits, in order, and
// the digits (Persian digits count), in order, read as a whole number.
struct NumberText {
    QString prefix;
    QString number; // Latin digits without leading zeros; "0" when the text has no digit
    bool hasDigits = false;
};
NumberText splitNumberText(const QString& text);

// The increment of a number text: the prefix followed by n + 1 ("125" -> "126", "A12" -> "A13").
QString nextNumber(const QString& stored);

// The value to store so that the next slip receives the typed number: the prefix followed by
// n − 1 ("250" -> "249", "A250" and "2A50" -> "A249"). Refusal (the generic error text with the
// reason) for a text without digits, a number below 1 or a text longer than a slip number.
QString startValue(const QString& typed);

// The longest slip number text.
inline constexpr int kMaxLength = 25;

} // namespace SlipNumbers

class SlipNumbering {
public:
    // store: the main database; programIni: where local numbering and its last number live.
    SlipNumbering(Store& store, IniFile& programIni);

    // Local numbering of this workstation ("fish"/"bollocal"), the hidden command's check mark.
    bool localNumbering() const;
    void setLocalNumbering(bool on);

    // The last number issued: "fish"/"localno" (default "1") with local numbering, else the
    // shared counter's value ("0" when the counter row is missing).
    QString lastNumber() const;
    // The number proposed for a new slip: the increment of the last one.
    QString proposedNumber() const { return SlipNumbers::nextNumber(lastNumber()); }

    // Takes the next number of the shared counter inside the caller's write transaction: reads the
    // counter row locked against other workstations, stores its increment and returns it.
    // Without an open transaction: StoreError.
    QString takeSharedNumber();
    // Local numbering: records the number a saved slip used ("fish"/"localno").
    void recordLocalNumber(const QString& number);

    // Stores the start value of a typed number (the ini file with local numbering, else the shared
    // counter). Refusal for a bad text, and then nothing is stored.
    void setStartNumber(const QString& typed);

    // "تعيين شماره شروع فيش ها": asks the number and stores it. False when the user cancelled or
    // gave nothing. Refusal as setStartNumber.
    bool runStartNumberCommand(Interaction& ui);

    static QString commandCaption();
    static QString commandPrompt();

private:
    QString readCounter(bool locked) const;
    void writeCounter(const QString& value);

    Store& store_;
    IniFile& ini_;
};
