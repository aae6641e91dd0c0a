/*
 * Converts between typed and displayed forms of dates and numbers, supplies the working date and
 * the clock time, and finds the program folder. Date checks report each refusal through the
 * Interaction they are given. Date shifts and number parsing throw Refusal with the texts kBadDate
 * and kBadNumber, which badDateText and badNumberText also hand out. Contoir reads the clock on
 * every call unless a working date was set with setVirtualdate. Number text is always read and
 * written with "." as the decimal mark and "," between thousands, whatever the locale.
 */
#include "core/tools.h"

#include "core/clock.h"
#include "core/errors.h"
#include "core/interaction.h"
#include "core/jalali.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

const QString kDateCaption = QStringLiteral("تاريخ");
const QString kBadDate = QStringLiteral("تاريخ وارد شده درست نمي باشد");
const QString kBadMonth = QStringLiteral("ماه وارد شده درست نمي باشد");
const QString kBadDay = QStringLiteral("روز وارد شده درست نمي باشد");
const QString kBadNumber = QStringLiteral("عدد وارد شده درست نمي باشد");

// Typed text that means no number yet. The number readers turn it into zero instead of refusing
// it.
bool isZeroText(const QString& s) {
    return s.isEmpty() || s == QLatin1String("-") || s == QLatin1String("+");
}

// A plain decimal number with "." (an exponent allowed), read the same in every locale.
std::optional<double> strictDouble(const QString& text) {
    // Accepts "1.", ".5" and "+3e2"; refuses "1,000", "1e", "inf" and "nan" before any conversion
    // is tried.
    static const QRegularExpression shape(
        QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    if (!shape.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The C locale makes "." the decimal mark on every system. A value that overflows is refused
    // whether it comes back as not ok or as infinity.
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// sign + digits grouped by three from the right + decimal part as it stands.
QString groupThousands(QString t) {
    // Example: "-1234567.5" gives sign "-", digits "1234567" (n = 7) and decimals ".5". A comma
    // goes before i = 1 and i = 4, so the result is "-1,234,567.5".
    QString sign;
    if (t.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        t.remove(0, 1);
    }
    const int dot = t.indexOf(QLatin1Char('.'));
    const QString decimals = dot < 0 ? QString() : t.mid(dot);
    const QString digits = dot < 0 ? t : t.left(dot);
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return sign + out + decimals;
}

} // namespace

TTools::TTools(const Clock& clock, const QString& programFolder)
    : clock_(clock), applicationPath_(programFolder) {
    // A trailing "/" lets callers add file names directly. An empty folder stays empty.
    if (!applicationPath_.isEmpty() && !applicationPath_.endsWith(QLatin1Char('/')))
        applicationPath_ += QLatin1Char('/');
}

QString TTools::badDateText() { return kBadDate; }
QString TTools::badNumberText() { return kBadNumber; }

QString TTools::todayWithEarlyMorningRule(bool applyRule) const {
    // Example with the rule applied: 03:59:59 and 04:00:00 both give yesterday's date, and
    // 04:00:01 gives today's.
    const QDateTime now = clock_.now();
    QDate day = now.date();
    const QTime t = now.time();
    // Compared to the whole second, as the time text is: 04:00:00.5 still belongs to the night.
    if (applyRule && QTime(t.hour(), t.minute(), t.second()) <= QTime(4, 0, 0))
        day = day.addDays(-1);
    return jalaliText(toJalali(day));
}

QString TTools::Contoir() const {
    if (!FVirtualdate.isEmpty())
        return FVirtualdate;
    // accessStore_ starts false, so the 04:00 rule applies until setAccessStore(true) is called.
    return todayWithEarlyMorningRule(!accessStore_);
}

QString TTools::realContoir() const { return todayWithEarlyMorningRule(true); }

QString TTools::Time24hour() const {
    return clock_.now().time().toString(QStringLiteral("HH:mm:ss"));
}

// The checks run in order: shape, month, day bound, year range, optional year-distance question,
// then the month-12 length. The first failing check shows its text and returns false.
bool TTools::TstTarikh(const QString& TStr, int year_check, Interaction& ui) const {
    if (TStr.isEmpty())
        return false;
    const auto refuse = [&](const QString& text) {
        ui.inform(kDateCaption, text, MessageKind::Error);
        return false;
    };
    // Anything not fully typed as yyyy/mm/dd (blanks, mask placeholders, letters) is refused
    // here rather than failing later on a conversion.
    bool shaped = TStr.size() == 10 && TStr.at(4) == QLatin1Char('/') && TStr.at(7) == QLatin1Char('/');
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        shaped = shaped && TStr.at(i) >= QLatin1Char('0') && TStr.at(i) <= QLatin1Char('9');
    if (!shaped)
        return refuse(kBadDate);

    const int month = TStr.mid(5, 2).toInt();
    if (month < 1 || month > 12)
        return refuse(kBadMonth);
    const int day = TStr.mid(8, 2).toInt();
    // Months 1 to 6 allow 31 days and months 7 to 11 allow 30. Month 12 depends on the year, so it
    // is checked at the end. "1402/07/31" is refused here.
    if (day == 0 || (month <= 6 && day > 31) || (month >= 7 && month <= 11 && day > 30))
        return refuse(kBadDay);
    const int year = TStr.left(4).toInt();
    if (year < kFirstJalaliYear || year > kLastJalaliYear)
        return refuse(kBadDate);

    // With year_check 0 or less there is no question. With year_check 2, a working year of 1403
    // and a typed year of 1399, the user is asked whether to go on.
    if (year_check > 0) {
        const int workingYear = Contoir().left(4).toInt();
        if (std::abs(year - workingYear) > year_check) {
            const QString question = QStringLiteral("اختلاف سال وارد شده(") + QString::number(year) + QStringLiteral(")")
                                     + QStringLiteral("با سال كنوني(") + QString::number(workingYear)
                                     + QStringLiteral(")بسيار زياد است") + QStringLiteral("\r\n")
                                     + QStringLiteral("آيا ادامه دهيم؟");
            if (!ui.ask(kDateCaption, question, MessageKind::Error))
                return false;
        }
    }
    // jalaliMonthLength uses the year, so the last day of month 12 is accepted only in the years
    // where that month has it.
    if (month == 12 && day > jalaliMonthLength(year, 12))
        return refuse(kBadDay);
    return true;
}

QString TTools::sb_t(const QString& tarikh, int day_to_minus) {
    const auto j = parseJalaliText(tarikh);
    if (!j)
        throw Refusal(kBadDate);
    // The count is widened before it is negated, so int's lowest value does not overflow.
    const JalaliDate shifted = toJalali(toGregorian(*j).addDays(-qint64(day_to_minus)));
    // A shift that leaves the range toJalali gives as valid is refused, just like a malformed
    // input date.
    if (!shifted.isValid())
        throw Refusal(kBadDate);
    return jalaliText(shifted);
}

QString TTools::convertNumsToEng(const QString& s) {
    QString out = s;
    // Only U+06F0 to U+06F9 are mapped. Every other character, separators included, is kept as it
    // is.
    for (QChar& c : out)
        if (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9)
            c = QChar(u'0' + (c.unicode() - 0x06F0));
    return out;
}

QString TTools::ch_m_n(const QString& s) {
    QString out = convertNumsToEng(s);
    // After the commas are removed, "," alone counts as empty and gives "0".
    out.remove(QLatin1Char(','));
    return isZeroText(out) ? QStringLiteral("0") : out;
}

QString TTools::ch_n_m(const QString& s) {
    QString t = s;
    // Separators already present are not doubled.
    t.remove(QLatin1Char(','));
    if (isZeroText(t))
        return QStringLiteral("0");
    // Exponent text is rewritten with three decimals before grouping. For example, "1e3" gives
    // "1000.000" and then "1,000.000". Other text is grouped as it stands, without being checked.
    if (t.contains(QLatin1Char('E'), Qt::CaseInsensitive)) {
        const auto v = strictDouble(t);
        if (!v)
            throw Refusal(kBadNumber);
        t = QString::number(*v, 'f', 3);
    }
    return groupThousands(t);
}

QString TTools::ch_n_m(double r) {
    if (!std::isfinite(r))
        throw Refusal(kBadNumber);
    if (r == 0)
        r = 0; // no "-0"
    // Fifteen significant digits keep binary artefacts (0.30000000000000004) out of sight.
    QString t = QString::number(r, 'g', 15);
    // Large or tiny values come out as "1e+20" in the 'g' form, so they are written out in full
    // with three decimals. For example, 1e20 gives "100,000,000,000,000,000,000.000".
    if (t.contains(QLatin1Char('e')))
        t = QString::number(r, 'f', 3);
    return groupThousands(t);
}

double TTools::MyStrFloat(const QString& s) {
    if (isZeroText(s))
        return 0;
    // The zero test looks at the raw text. ch_m_n then maps the digits and removes the commas, so
    // "۱,۲۵۰.۵" reads as 1250.5.
    const auto v = strictDouble(ch_m_n(s));
    if (!v)
        throw Refusal(kBadNumber);
    return *v;
}

qint64 TTools::mystrint(const QString& s) {
    if (isZeroText(s))
        return 0;
    // Only an optional sign followed by digits passes, so "12.0" and "1e3" are refused. toLongLong
    // also fails on a value too big for qint64, and then ok stays false.
    static const QRegularExpression shape(QStringLiteral("^[+-]?\\d+$"));
    const QString t = ch_m_n(s).trimmed();
    bool ok = false;
    const qint64 v = shape.match(t).hasMatch() ? t.toLongLong(&ok) : 0;
    if (!ok)
        throw Refusal(kBadNumber);
    return v;
}

bool TTools::isnum(const QString& str) {
    if (str.isEmpty())
        return false;
    // Signs, spaces and "." all fail, so "-5" is not a number here.
    for (QChar c : convertNumsToEng(str))
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool TTools::isFloatNumber(const QString& str) {
    return strictDouble(convertNumsToEng(str)).has_value();
}

int TTools::mypos(QChar substr, const QString& searchstr) {
    // lastIndexOf returns -1 when the character is absent, which becomes 0.
    return int(searchstr.lastIndexOf(substr)) + 1;
}

QString TTools::resolveProgramFolder(const QStringList& arguments) {
    QString dir;
    // Only the first "--home" is used. "--home" as the last argument, or "--home=" with nothing
    // after it, leaves dir empty and stops startup.
    for (qsizetype i = 0; i < arguments.size() && dir.isEmpty(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--home") || a.startsWith(QLatin1String("--home="))) {
            dir = a == QLatin1String("--home") ? arguments.value(i + 1) : a.mid(7);
            if (dir.isEmpty())
                throw FatalStartupError(QStringLiteral("پوشه برنامه پس از --home داده نشده است"));
        }
    }
    if (dir.isEmpty())
        dir = qEnvironmentVariable("TABLORA_HOME");
    // The executable's folder is used only when an application object exists; otherwise the
    // current directory is used.
    if (dir.isEmpty())
        dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    // cleanPath removes a trailing separator except on the root, so the "/" is added back
    // afterwards.
    QString path = QDir::cleanPath(QDir(dir).absolutePath());
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}
