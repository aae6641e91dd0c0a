/*
 * Charges a card through the payment window shown over the active window; only a Paid result
 * counts, and only then is its reference returned.
 */
#include "devices/cardpos/ui/payment_window_terminal.h"

#include "devices/cardpos/ui/payment_window.h"

#include <QApplication>

CardPayment PaymentWindowTerminal::pay(Money, const QString& amountText, const QString& saleId) {
    const auto window = TFrmPCPosReq::createPOSForm(QApplication::activeWindow(), amountText, saleId, prefs_, ui_);
    const bool paid = window->showPayment() == TFrmPCPosReq::Paid;
    return CardPayment{paid, paid ? window->reference() : QString()};
}
