// announcer_rules.h — the announcer's number box and list of previous announcements: what a key, a step and an announcement do to them.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace AnnouncerRules {
inline constexpr int kLargest = 999;
inline constexpr int kRemembered = 15;

// The box text after the digit key d: a box of three characters starts a new number.
QString typedDigit(const QString& box, int d);
// The box read as a whole number (Persian digits count); nothing when it is not one.
std::optional<int> wholeNumber(const QString& box);
// One more than the box (a box that is no number counts as 0); nothing above the largest number.
std::optional<QString> stepUp(const QString& box);
// One less than the box; nothing below 1.
std::optional<QString> stepDown(const QString& box);
// The list of previous announcements, newest first, after announcing number: a number already
// there keeps its place, and the list never holds more than kRemembered.
QStringList remembered(QStringList list, const QString& number);
} // namespace AnnouncerRules
