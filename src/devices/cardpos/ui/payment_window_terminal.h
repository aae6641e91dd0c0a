// payment_window_terminal.h — PaymentWindowTerminal: the card terminal the slip save charges through, by way of the payment window.
#pragma once

#include "devices/cardpos/pos_preferences.h"
#include "sales/slip_devices.h"

class Interaction;
class QWidget;

class PaymentWindowTerminal final : public CardTerminal {
public:
    PaymentWindowTerminal(PosPreferences prefs, Interaction& ui) : prefs_(std::move(prefs)), ui_(ui) {}
    // Shows the payment window of the configured kind over the active window. A window that
    // cannot be made or prepared is a ProgramError with its reason.
    CardPayment pay(Money amount, const QString& amountText, const QString& saleId) override;
    // The settings' switch, read anew for every slip.
    bool inUse() const override { return prefs_.getUsePOS(); }

private:
    PosPreferences prefs_;
    Interaction& ui_;
};
