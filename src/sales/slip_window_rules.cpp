/*
 * Pure helpers for the slip window that need no widgets. They decide whether a released key opens
 * the customer chooser, build the captions of the three automatic charge options, check a typed
 * quantity and join the date line. A last helper reads the stored footer messages from RMess,
 * ordered by tartib and then MessID.
 */
#include "sales/slip_window_rules.h"

#include "core/tools.h"
#include "store/store.h"

#include <QSqlQuery>

namespace SlipWindowRules {

bool opensCustomerChooser(int key, Qt::KeyboardModifiers modifiers) {
    // Only the four standard modifiers are kept, so flags such as the keypad bit never count as a
    // held modifier.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
        // A modifier alone is never typing, whatever else is held.
        return false;
    default:
        break;
    }
    // With any modifier held, every other key opens the chooser, arrows and F-keys included:
    // Ctrl+Left returns true.
    if (held != Qt::NoModifier)
        return true;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_CapsLock:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_NumLock:
        return false;
    default:
        break;
    }
    return !(key >= Qt::Key_F1 && key <= Qt::Key_F12);
}

QString automaticOptionCaption(AutoOption option, double value) {
    // 'g' with 15 significant digits drops trailing zeros, so 10 prints as 10 and 12.5 as 12.5.
    const QString number = QString::number(value, 'g', 15);
    switch (option) {
    case AutoOption::Service:
        return QStringLiteral("سرويس به ميزان ") + number + QStringLiteral(" درصد/ريال/تومان به فیش اضافه شود");
    case AutoOption::Delivery:
        return QStringLiteral("تحويل به ميزان ") + number + QStringLiteral(" درصد/ريال/تومان به فیش اضافه شود");
    case AutoOption::Discount:
        return QStringLiteral("تخفيف به ميزان ") + number + QStringLiteral(" درصد/ريال/تومان از فیش کسر شود");
    }
    return QString();
}

bool isQuantityText(const QString& text) {
    return TTools::isFloatNumber(text.trimmed());
}

QString dateLine(const QString& date, const QString& time) {
    return date + QStringLiteral(" - ") + time;
}

} // namespace SlipWindowRules

std::vector<SlipMessage> readSlipMessages(Store& store) {
    std::vector<SlipMessage> out;
    QSqlQuery q = store.exec(QStringLiteral("SELECT MessID, MessTxt FROM RMess ORDER BY tartib, MessID"));
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString()});
    return out;
}
