#include "core/program_version.h"

#include "core/errors.h"
#include "core/tools.h"

#include <cmath>

namespace {

// Far beyond any real version; a larger value is a damaged text, not a version.
constexpr double kLargestVersion = 1e12;

} // namespace

qint64 versionNumber(const QString& text) {
    double version = 0;
    try {
        version = TTools::MyStrFloat(text);
    } catch (const Refusal&) {
        return 0;
    }
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const double fixed = std::nearbyint(version * 10000.0);
    if (!(std::abs(fixed) < kLargestVersion))
        return 0;
    return static_cast<qint64>(fixed);
}

QString versionText(qint64 tenThousandths) {
    const bool negative = tenThousandths < 0;
    const qint64 magnitude = negative ? -tenThousandths : tenThousandths;
    QString decimals = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
    while (decimals.size() > 2 && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / 10000) + QLatin1Char('.')
           + decimals;
}

QString versionDecimalText(qint64 tenThousandths) {
    QString text = versionText(tenThousandths);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}
