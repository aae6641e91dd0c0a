/*
 * Keeps slip numbers as text: the characters that are not digits form a prefix, and the digits
 * form a decimal number that is raised or lowered one digit at a time, so numbers of any length
 * work. The localNumbering switch in the program ini file decides where the numbers live: the ini
 * file itself, or the RFishNos row with key 1. takeSharedNumber only runs inside the caller's open
 * transaction, where it reads that row with the dialect's lock clause and writes the increment
 * back. setStartNumber stores one less than the typed number, so the next increment gives the
 * typed value.
 */
#include "sales/slip_numbering.h"

#include "core/errors.h"
#include "core/ini_file.h"
#include "core/interaction.h"
#include "store/sql_dialect.h"
#include "store/store.h"
#include "store/text_widths.h"
#include "store/transaction.h"

#include <optional>

namespace {

const QString kSection = QStringLiteral("fish");
const QString kLocalOn = QStringLiteral("bollocal");
const QString kLocalNumber = QStringLiteral("localno");
const QString kCaption = QStringLiteral("تغيير دادن شماره شروع فیش ها");
const QString kPrompt = QStringLiteral("تنظيم شماره شروع فیش ها - شماره مورد نظر را وارد کنيد");
constexpr int kCounterKey = 1;
const QString kNumberCaption = QStringLiteral("شماره فیش");

// Keeps at least one digit, so "007" becomes "7" and "000" becomes "0"; a text with no digits at
// all also gives "0".
QString withoutLeadingZeros(QString digits) {
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

// Decimal text arithmetic, so a number of any length keeps every digit.
QString plusOne(QString digits) {
    // Works from the last digit: a digit below 9 is raised and the carry stops there; each 9 turns
    // to 0 and the carry moves left, e.g. "129" -> "130".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    // The carry ran past the first digit, so every digit was 9 (or the text was empty): a 1 is put
    // in front, "99" -> "100", "" -> "1".
    return QLatin1Char('1') + digits;
}

// digits holds a number of at least 1 without leading zeros.
QString minusOne(QString digits) {
    // Borrows from the right: each 0 becomes 9 until a non-zero digit is lowered; "100" gives
    // "099", which the trim below turns into "99".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('0')) {
            digits[i] = QChar(digits[i].unicode() - 1);
            break;
        }
        digits[i] = QLatin1Char('9');
    }
    return withoutLeadingZeros(digits);
}

QString latinDigit(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return QString(c);
    // Extended Arabic-Indic digits U+06F0..U+06F9 map to '0'..'9' by their offset; any other
    // character gives an empty text, which the caller treats as part of the prefix.
    if (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9)
        return QString(QChar(u'0' + (c.unicode() - 0x06F0)));
    return QString();
}

} // namespace

namespace SlipNumbers {

NumberText splitNumberText(const QString& text) {
    NumberText split;
    QString digits;
    // Characters that are not digits go into the prefix wherever they stand, so "2A50" gives
    // prefix "A" and number "250".
    for (QChar c : text) {
        const QString d = latinDigit(c);
        if (d.isEmpty())
            split.prefix += c;
        else
            digits += d;
    }
    // hasDigits is taken before the zeros are stripped, because number is "0" both for no digits
    // and for all zeros; startValue relies on it to tell these cases apart.
    split.hasDigits = !digits.isEmpty();
    split.number = withoutLeadingZeros(digits);
    return split;
}

QString nextNumber(const QString& stored) {
    const NumberText split = splitNumberText(stored);
    // A missing counter row reads as "0", so the first shared number taken is "1".
    return split.prefix + plusOne(split.number);
}

QString startValue(const QString& typed) {
    const QString text = typed.trimmed();
    // The length is checked on the trimmed text, before Persian digits are converted.
    if (text.size() > kMaxLength)
        throw Refusal(unexpectedErrorText(
            QStringLiteral("شماره فیش حداکثر %1 نویسه می تواند داشته باشد").arg(kMaxLength)));
    const NumberText split = splitNumberText(text);
    if (!split.hasDigits)
        throw Refusal(unexpectedErrorText(QStringLiteral("شماره وارد شده هیچ رقمی ندارد")));
    // Zero is refused here because minusOne needs a number of at least 1.
    if (split.number == QLatin1String("0"))
        throw Refusal(unexpectedErrorText(QStringLiteral("شماره شروع فیش ها باید بزرگتر از صفر باشد")));
    return split.prefix + minusOne(split.number);
}

} // namespace SlipNumbers

SlipNumbering::SlipNumbering(Store& store, IniFile& programIni) : store_(store), ini_(programIni) {}

QString SlipNumbering::commandCaption() { return kCaption; }
QString SlipNumbering::commandPrompt() { return kPrompt; }

bool SlipNumbering::localNumbering() const {
    // The file is reloaded first, so the switch reflects the file as it is now and not an earlier
    // read.
    ini_.reload();
    return ini_.readBool(kSection, kLocalOn, false);
}

void SlipNumbering::setLocalNumbering(bool on) { ini_.writeBool(kSection, kLocalOn, on); }

QString SlipNumbering::lastNumber() const {
    if (localNumbering())
        return ini_.readString(kSection, kLocalNumber, QStringLiteral("1"));
    return readCounter(false);
}

QString SlipNumbering::readCounter(bool locked) const {
    // When locked, the dialect's forUpdate clause is added, so the row stays held for the rest of
    // the caller's transaction.
    const QString sql = QStringLiteral("SELECT fishno FROM RFishNos WHERE akey = :k")
                        + (locked ? store_.dialect().forUpdate() : QString());
    QSqlQuery q = store_.exec(sql, {{QStringLiteral(":k"), kCounterKey}});
    if (!q.next())
        return QStringLiteral("0");
    return q.value(0).toString();
}

void SlipNumbering::writeCounter(const QString& value) {
    // A counter grown a digit past its column is refused on both stores alike.
    TextWidths::check(store_, QStringLiteral("RFishNos"), {{QStringLiteral("fishno"), kNumberCaption, value}});
    QSqlQuery q = store_.exec(QStringLiteral("UPDATE RFishNos SET fishno = :v WHERE akey = :k"),
                              {{QStringLiteral(":v"), value}, {QStringLiteral(":k"), kCounterKey}});
    // Zero affected rows means no row has key 1; the insert below puts one back with the same
    // value.
    if (q.numRowsAffected() > 0)
        return;
    // The counter row is gone (a store damaged by hand): it is made again with the value.
    store_.exec(QStringLiteral("INSERT INTO RFishNos (akey, fishno) VALUES (:k, :v)"),
                {{QStringLiteral(":k"), kCounterKey}, {QStringLiteral(":v"), value}});
    // The row was inserted with an explicit akey, so the dialect is then asked to move the table's
    // identity for akey past it.
    store_.dialect().advanceIdentity(store_, QStringLiteral("RFishNos"), QStringLiteral("akey"));
}

QString SlipNumbering::takeSharedNumber() {
    // Outside a transaction, the lock and the write would not be tied to the slip's save, so the
    // call is refused before anything is read.
    if (!store_.inTransaction())
        throw StoreError(QStringLiteral("a slip number is taken inside the saving transaction"));
    const QString number = SlipNumbers::nextNumber(readCounter(true));
    writeCounter(number);
    return number;
}

void SlipNumbering::recordLocalNumber(const QString& number) { ini_.writeString(kSection, kLocalNumber, number); }

void SlipNumbering::setStartNumber(const QString& typed) {
    const QString value = SlipNumbers::startValue(typed);
    if (localNumbering()) {
        ini_.writeString(kSection, kLocalNumber, value);
        return;
    }
    // A transaction the caller already has open is used as it is; otherwise one is opened here,
    // and it is committed only after writeCounter returns.
    std::optional<Transaction> own;
    if (!store_.inTransaction())
        own.emplace(store_);
    writeCounter(value);
    if (own)
        own->commit();
}

bool SlipNumbering::runStartNumberCommand(Interaction& ui) {
    const auto typed = ui.askText(kCaption, kPrompt, false);
    // Cancelling and entering only blanks both return false, and nothing is stored.
    if (!typed || typed->trimmed().isEmpty())
        return false;
    setStartNumber(*typed);
    return true;
}
