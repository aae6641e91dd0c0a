#include "core/jalali.h"

#include <iterator>

namespace {

// Jalali years in which the 33-year leap pattern restarts, so that Nowruz follows the
// astronomical vernal equinox; between them the pattern is plain arithmetic.
constexpr int kBreaks[] = {-61, 9,    38,   199,  426,  686,  756,  818,  1111, 1181,
                           1210, 1635, 2060, 2097, 2192, 2262, 2324, 2394, 2456, 3178};

struct YearStart {
    bool leap;
    QDate nowruz; // the Gregorian date of 1 Farvardin
};

// Where year jy begins and whether it is leap. jy must lie in the covered years.
YearStart yearStart(int jy) {
    const int gy = jy + 621;
    int leapJ = -14; // leap days counted since the first break
    int jp = kBreaks[0];
    int jump = 0;
    for (std::size_t i = 1; i < std::size(kBreaks); ++i) {
        const int jm = kBreaks[i];
        jump = jm - jp;
        if (jy < jm)
            break;
        leapJ += jump / 33 * 8 + (jump % 33) / 4;
        jp = jm;
    }
    int n = jy - jp; // years since the last break
    leapJ += n / 33 * 8 + (n % 33 + 3) / 4;
    if (jump % 33 == 4 && jump - n == 4)
        ++leapJ;
    const int leapG = gy / 4 - (gy / 100 + 1) * 3 / 4 - 150;
    const int march = 20 + leapJ - leapG;
    if (jump - n < 6)
        n = n - jump + (jump + 4) / 33 * 33;
    int leap = ((n + 1) % 33 - 1) % 4;
    if (leap == -1)
        leap = 4;
    return {leap == 0, QDate(gy, 3, 1).addDays(march - 1)};
}

bool covered(int y) { return y >= kFirstJalaliYear && y <= kLastJalaliYear; }

int dayOfYearOffset(int m) { return m <= 7 ? (m - 1) * 31 : 186 + (m - 7) * 30; }

} // namespace

bool isLeapJalaliYear(int y) { return covered(y) && yearStart(y).leap; }

int jalaliMonthLength(int y, int m) {
    if (!covered(y) || m < 1 || m > 12)
        return 0;
    if (m <= 6)
        return 31;
    if (m <= 11)
        return 30;
    return isLeapJalaliYear(y) ? 30 : 29;
}

bool isValidJalali(int y, int m, int d) { return d >= 1 && d <= jalaliMonthLength(y, m); }

JalaliDate toJalali(const QDate& date) {
    if (!date.isValid())
        return {};
    int jy = date.year() - 621;
    if (jy > kLastJalaliYear)
        jy = kLastJalaliYear; // only the tail of the last covered year can still match
    if (jy < kFirstJalaliYear)
        return {};
    YearStart start = yearStart(jy);
    qint64 k = start.nowruz.daysTo(date);
    if (k < 0) {
        if (--jy < kFirstJalaliYear)
            return {};
        start = yearStart(jy);
        k = start.nowruz.daysTo(date);
    }
    if (k >= (start.leap ? 366 : 365))
        return {};
    if (k < 186)
        return {jy, int(k / 31) + 1, int(k % 31) + 1};
    k -= 186;
    return {jy, int(k / 30) + 7, int(k % 30) + 1};
}

QDate toGregorian(int y, int m, int d) {
    if (!isValidJalali(y, m, d))
        return {};
    return yearStart(y).nowruz.addDays(dayOfYearOffset(m) + d - 1);
}

QString jalaliText(const JalaliDate& j) {
    return QStringLiteral("%1/%2/%3")
        .arg(j.year, 4, 10, QLatin1Char('0'))
        .arg(j.month, 2, 10, QLatin1Char('0'))
        .arg(j.day, 2, 10, QLatin1Char('0'));
}

std::optional<JalaliDate> parseJalaliText(const QString& text) {
    if (text.size() != 10 || text.at(4) != QLatin1Char('/') || text.at(7) != QLatin1Char('/'))
        return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return std::nullopt;
    const JalaliDate j{text.left(4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt()};
    if (!isValidJalali(j.year, j.month, j.day))
        return std::nullopt;
    return j;
}
