/*
 * Turns a slip amount into the whole number of rials a terminal takes. read parses the text,
 * inRials scales and rounds, and forRequest narrows the value to 32 bits. Each step throws a
 * Refusal instead of passing on a value it cannot represent.
 */
#include "devices/cardpos/pos_amount.h"

#include "core/errors.h"
#include "core/tools.h"

#include <limits>

namespace {

const QString kTooLarge = QStringLiteral("مبلغ بيش از حد مجاز دستگاه پوز مي باشد");

} // namespace

Money PosAmount::read(const QString& text) {
    const std::optional<Money> amount = Money::parse(text.trimmed());
    if (!amount)
        throw Refusal(TTools::badNumberText());
    return *amount;
}

qint64 PosAmount::inRials(Money amount, int unit) {
    qint64 scaled = 0;
    // Detects overflow of the scaled product before anything is rounded.
    if (__builtin_mul_overflow(amount.stored(), qint64(unit), &scaled))
        throw Refusal(kTooLarge);
    // After rounding, the fraction is zero, so dividing by kScale leaves whole rials.
    return Money::fromStored(scaled).roundedToUnit().stored() / Money::kScale;
}

int PosAmount::forRequest(qint64 rials) {
    if (rials > std::numeric_limits<qint32>::max() || rials < std::numeric_limits<qint32>::min())
        throw Refusal(kTooLarge);
    return int(rials);
}
