/*
 * Turns a periodic report's summary texts into chart points. The rows of the chosen part are
 * walked until the separator row, and each amount is parsed as money and converted to a double. It
 * also refuses the one chart type that has no series.
 */
#include "reports/chart_points.h"

#include "core/errors.h"
#include "core/money.h"

namespace {

const QChar kTatweel(0x0640);

const QString kNoComparison = QStringLiteral("امكان مقايسه براي اين حالت وجود ندارد");

double amountValue(const QString& text) {
    // Money reads the separators and Persian digits the reports window shows, exactly.
    const std::optional<Money> amount = Money::parse(text.trimmed());
    if (!amount)
        throw Refusal(QStringLiteral("مبلغ «%1» براي نمودار عدد نيست").arg(text));
    // Example: if kScale is 100 and the stored value is 123456, the point's value is 1234.56.
    return double(amount->stored()) / double(Money::kScale);
}

} // namespace

std::vector<ChartPoint> chartPoints(const ChartSummary& summary, ChartPart part) {
    std::vector<ChartPoint> points;
    // A negative secondPartStart counts as the first row.
    const int first = part == ChartPart::First ? 0 : std::max(0, summary.secondPartStart);
    for (int row = first; row < summary.amounts.size(); ++row) {
        const QString& amount = summary.amounts.at(row);
        if (amount.startsWith(kTatweel))
            break;
        // labels.value gives an empty label when there are fewer labels than amounts.
        points.push_back({summary.labels.value(row), amountValue(amount)});
    }
    return points;
}

void refuseUndrawableType(ChartType type) {
    if (type == ChartType::Comparison)
        throw Refusal(kNoComparison);
}
