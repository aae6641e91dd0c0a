// pos_amount.h — the amount a payment window charges: read from the slip's text and turned into whole rials for the terminal.
#pragma once

#include "core/money.h"

#include <QString>

namespace PosAmount {

// The typed or shown amount (Persian digits and "," allowed); a Refusal when it is no number.
Money read(const QString& text);
// amount × unit rials, rounded to a whole rial with halves to the even neighbour; a Refusal when
// it does not fit.
qint64 inRials(Money amount, int unit);
// The rials as the request library takes them: a Refusal, before anything is sent, when the
// amount is beyond what one request can carry.
int forRequest(qint64 rials);

} // namespace PosAmount
