// money.h — a fixed-point amount of money: ten-thousandths of the currency unit in 64 bits.
#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

class Money {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Money() = default;
    // From the integer a store column holds.
    static constexpr Money fromStored(qint64 tenThousandths) { return Money(tenThousandths); }
    // From whole currency units.
    static constexpr Money fromUnits(qint64 units) { return Money(units * kScale); }
    // From typed or stored text: Persian digits, "," separators and a leading sign accepted;
    // an empty text, "-" or "+" is zero; more than four decimals round half to even.
    // Nothing when the text is not a number or does not fit.
    static std::optional<Money> parse(const QString& text);

    constexpr qint64 stored() const { return v_; }
    constexpr bool isZero() const { return v_ == 0; }

    constexpr Money operator+(Money o) const { return Money(v_ + o.v_); }
    constexpr Money operator-(Money o) const { return Money(v_ - o.v_); }
    constexpr Money operator-() const { return Money(-v_); }
    Money& operator+=(Money o) { v_ += o.v_; return *this; }
    Money& operator-=(Money o) { v_ -= o.v_; return *this; }
    constexpr auto operator<=>(const Money&) const = default;

    // Price × quantity, rounded to a whole ten-thousandth (halves away from zero, as the stores'
    // views compute it, so a line and its sum in a report always agree).
    Money times(double quantity) const;
    // percent % of this amount, rounded to a whole currency unit with halves to the even unit.
    Money percent(double percent) const;
    // Rounded to a whole currency unit, halves to the even unit.
    Money roundedToUnit() const;

    // "1,234,567" or "-1,234.5": "," every three digits and "." whatever the locale, at most three
    // decimals (halves to even), no trailing zeros.
    QString toString() const;
    // The same as a plain number without separators ("1234.5"), for editing.
    QString toPlainString() const;

private:
    constexpr explicit Money(qint64 v) : v_(v) {}
    qint64 v_ = 0;
};
