// slip_window_rules.h — small rules of the slip window that need no window: which keys open the customer chooser, the automatic options' captions, a typed quantity, the slip's footer messages.
#pragma once

#include <QString>
#include <Qt>
#include <vector>

class Store;

namespace SlipWindowRules {

// A key released in the customer code or name box opens the customer chooser, except Tab,
// Enter, Shift, Ctrl, Alt, Caps Lock, Escape, the arrows, F1 to F12 and Num Lock pressed
// without modifiers.
bool opensCustomerChooser(int key, Qt::KeyboardModifiers modifiers);

enum class AutoOption { Service, Delivery, Discount };
// The caption of an automatic option's menu entry for the value in the settings.
QString automaticOptionCaption(AutoOption option, double value);

// Whether the quantity box holds a number (Persian digits count, one "." allowed).
bool isQuantityText(const QString& text);

// The date line: date + " - " + time.
QString dateLine(const QString& date, const QString& time);

} // namespace SlipWindowRules

// One footer message that can be ticked under a slip.
struct SlipMessage {
    int MessID = 0;
    QString MessTxt;
};
// The stored footer messages in their print order.
std::vector<SlipMessage> readSlipMessages(Store& store);
