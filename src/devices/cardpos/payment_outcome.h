// payment_outcome.h — PaymentOutcome: what an answer of either terminal kind means for the sale, and what the cashier is told.
#pragma once

#include "core/interaction.h"

#include <QString>

class TPosEventArgs;

struct PaymentOutcome {
    bool paid = false;
    QString reference;  // the terminal's reference of a paid sale, when it gives one
    QString message;    // told to the cashier; empty: nothing to tell
    MessageKind kind = MessageKind::Error;
    QString caption;

    // A response line of the request library: paid only when the line is a purchase answer whose
    // code is the number 0. Anything else, a malformed line included, is not paid and is shown.
    static PaymentOutcome fromResponse(const TPosEventArgs& e);
    // The result code of the sale control, elapsedMs after the sale was started: paid only for
    // "00" or "0".
    static PaymentOutcome fromSaleCode(const QString& code, qint64 elapsedMs);
};
