// balance_colours.h — the colours a customer's balance is shown in: light red when the restaurant
// owes the customer, light blue when the customer owes the restaurant.
#pragma once

#include <QColor>
#include <optional>

class Money;

// What the customer list paints a balance cell with: nothing for a zero balance.
std::optional<QColor> balanceCellColour(const Money& balance);
// What the ledger paints its balance box with: light blue for zero too.
QColor balanceBoxColour(const Money& balance);
// The two colours themselves, for the legend.
QColor creditColour();
QColor debitColour();
