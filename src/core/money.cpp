/*
 * Money holds ten-thousandths of a unit in a qint64. Steps whose intermediate values can pass 64
 * bits run in __int128 and round through divideHalfEven. parse turns text into that scaled
 * integer, and formatted turns it back into text with at most three decimals.
 */
#include "core/money.h"

#include "core/tools.h"

#include <cmath>
#include <limits>

namespace {

// a / b rounded to the nearest integer, halves to the even neighbour (b > 0).
__int128 divideHalfEven(__int128 a, __int128 b) {
    // Division truncates toward zero, so a negative remainder moves q down to the floor. For -7/2
    // this gives q -4 and r 1; -3.5 lies halfway, so the even -4 stays.
    __int128 q = a / b;
    __int128 r = a % b;
    if (r < 0) {
        r += b;
        --q;
    }
    const __int128 twice = 2 * r;
    if (twice > b || (twice == b && (q % 2 != 0)))
        ++q;
    return q;
}

QString groupDigits(const QString& digits) {
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

QString formatted(qint64 stored, bool grouped) {
    // Three decimals shown: round the fourth away, halves to even.
    const __int128 thousandths = divideHalfEven(stored, 10);
    const bool negative = thousandths < 0;
    const unsigned __int128 magnitude = negative ? -thousandths : thousandths;
    const unsigned long long whole = static_cast<unsigned long long>(magnitude / 1000);
    const int fraction = static_cast<int>(magnitude % 1000);
    QString text = QString::number(whole);
    if (grouped)
        text = groupDigits(text);
    if (fraction != 0) {
        // Padded to three places, then trailing zeros are dropped: 50 becomes "050", then "05".
        QString decimals = QStringLiteral("%1").arg(fraction, 3, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += QLatin1Char('.') + decimals;
    }
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace

std::optional<Money> Money::parse(const QString& text) {
    QString s = TTools::ch_m_n(text.trimmed());
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.startsWith(QLatin1Char('-'));
        s.remove(0, 1);
    }
    const int dot = s.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? s : s.left(dot);
    const QString fraction = dot < 0 ? QString() : s.mid(dot + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    for (const QString& part : {whole, fraction})
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
    // At most 18 digits fit toLongLong; the qint64 range is checked after scaling.
    if (whole.size() > 18)
        return std::nullopt;
    __int128 value = whole.isEmpty() ? 0 : whole.toLongLong();
    // Keep every typed decimal, then round once to ten-thousandths.
    __int128 denominator = 1;
    __int128 frac = 0;
    // Thirty decimals keep frac × kScale and the denominator within __int128.
    for (QChar c : fraction.left(30)) {
        frac = frac * 10 + (c.unicode() - u'0');
        denominator *= 10;
    }
    // Example: "2.34565" gives 34565 × 10000 / 100000 = 3456.5, rounded to the even 3456, so 23456
    // is stored.
    __int128 scaled = value * kScale + divideHalfEven(frac * kScale, denominator);
    if (negative)
        scaled = -scaled;
    if (scaled > std::numeric_limits<qint64>::max() || scaled < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return Money(static_cast<qint64>(scaled));
}

Money Money::times(double quantity) const {
    return Money(static_cast<qint64>(std::llround(static_cast<double>(v_) * quantity)));
}

Money Money::percent(double percent) const {
    // The percentage itself is held to four decimals so 9.0 is exactly 90000, never 89999.999.
    const __int128 pct = std::llround(percent * 10000.0);
    // Example: 100 units (1,000,000) at 9 % gives 1,000,000 × 90000 / 10^10 = 9 units, then scaled
    // back to 90000.
    return Money(static_cast<qint64>(divideHalfEven(static_cast<__int128>(v_) * pct, __int128(100) * 10000 * kScale) * kScale));
}

// Example: 25000 (2.5) rounds to the even 2, so 20000.
Money Money::roundedToUnit() const {
    return Money(static_cast<qint64>(divideHalfEven(v_, kScale) * kScale));
}

QString Money::toString() const { return formatted(v_, true); }

QString Money::toPlainString() const { return formatted(v_, false); }
