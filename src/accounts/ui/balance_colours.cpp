/*
 * Maps the sign of a balance to one of two fixed colours: negative to creditColour, zero or
 * positive to debitColour. Cells leave a zero balance unpainted.
 */
#include "accounts/ui/balance_colours.h"

#include "core/money.h"

QColor creditColour() { return QColor(0xFF, 0xC8, 0xC8); }

QColor debitColour() { return QColor(0xC8, 0xDC, 0xFF); }

std::optional<QColor> balanceCellColour(const Money& balance) {
    if (balance == Money())
        return std::nullopt;
    return balanceBoxColour(balance);
}

QColor balanceBoxColour(const Money& balance) { return balance < Money() ? creditColour() : debitColour(); }
