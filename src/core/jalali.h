// jalali.h — conversion between Gregorian and Jalali (Solar Hijri) dates, and the date text.
#pragma once

#include <QDate>
#include <QString>
#include <compare>
#include <optional>

// A Jalali calendar date. A default-made one (year 0) is "no date".
struct JalaliDate {
    int year = 0;
    int month = 0;
    int day = 0;

    bool isValid() const { return year != 0; }
    auto operator<=>(const JalaliDate&) const = default;
};

// The years the break-year table covers; outside them no date is given.
inline constexpr int kFirstJalaliYear = 1;
inline constexpr int kLastJalaliYear = 3177;

// True when Esfand of year y has 30 days (false outside the covered years).
bool isLeapJalaliYear(int y);
// Days in month m of year y: 31 for months 1 to 6, 30 for 7 to 11, 29 or 30 for 12; 0 when invalid.
int jalaliMonthLength(int y, int m);
bool isValidJalali(int y, int m, int d);

// An invalid JalaliDate when the date lies outside the covered years.
JalaliDate toJalali(const QDate& date);
// An invalid QDate when y/m/d is not a real Jalali date.
QDate toGregorian(int y, int m, int d);
inline QDate toGregorian(const JalaliDate& j) { return toGregorian(j.year, j.month, j.day); }

// "yyyy/mm/dd": four-digit year, two-digit month and day.
QString jalaliText(const JalaliDate& j);
// Reads exactly "yyyy/mm/dd" with Latin digits; nothing unless it is a real Jalali date.
std::optional<JalaliDate> parseJalaliText(const QString& text);
