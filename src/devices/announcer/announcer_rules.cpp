/*
 * Rules for the announcer's number box and its list of previous numbers, kept free of widgets:
 * each takes the present text or list and returns the new one, or nothing when the step is not
 * allowed.
 */
#include "devices/announcer/announcer_rules.h"

#include "core/tools.h"

namespace AnnouncerRules {

QString typedDigit(const QString& box, int d) {
    const QString digit = QString::number(d);
    // Box "12" with key 3 gives "123"; box "123" with key 4 gives "4".
    return box.size() > 2 ? digit : box + digit;
}

std::optional<int> wholeNumber(const QString& box) {
    bool ok = false;
    const int value = TTools::convertNumsToEng(box).trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<QString> stepUp(const QString& box) {
    const int value = wholeNumber(box).value_or(0);
    // "999" gives nothing; "abc" counts as 0 and gives "1".
    if (value > kLargest - 1)
        return std::nullopt;
    return QString::number(value + 1);
}

std::optional<QString> stepDown(const QString& box) {
    const int value = wholeNumber(box).value_or(0);
    // "1", "0" and a box that is no number all give nothing.
    if (value < 2)
        return std::nullopt;
    return QString::number(value - 1);
}

QStringList remembered(QStringList list, const QString& number) {
    if (list.contains(number))
        return list;
    list.prepend(number);
    // Prepending, then trimming the oldest, keeps the newest kRemembered entries.
    while (list.size() > kRemembered)
        list.removeLast();
    return list;
}

} // namespace AnnouncerRules
