/*
 * Builds four grouped sales summaries and turns them into chart data and a two-column print. build
 * checks the reports right, gets one SQL statement from statementOf, runs it through the Store,
 * and collects rows of label and amount while keeping a running total. Each statement returns the
 * amount in column 0 and the label in column 1, and build reads them in that order. The
 * PeriodicReport values must follow the order of reportNames, because build looks a report's name
 * up by the enum's value. amountText formats money and quantities for both chartSummary and
 * printOf.
 */
#include "reports/periodic_reports.h"

#include "core/errors.h"
#include "core/session.h"
#include "reports/sales_statements.h"
#include "store/sql_dialect.h"
#include "store/store.h"

#include <QLocale>
#include <QSqlQuery>

namespace {

const QString kMonthly = QStringLiteral("فروش ماهانه");
const QString kItemSales = QStringLiteral("جزييات فروش");
const QString kItemQuantities = QStringLiteral("ميزان فروش");
const QString kTableSales = QStringLiteral("فروش ميزها");
const QString kTotal = QStringLiteral("مجموع");
const QString kQuantityTotal = QStringLiteral("تعداد کل فروش");
const QString kNothingToChart = QStringLiteral("هيچ اطلاعاتي براي رسم نمودار وجود ندارد");
const QString kFrom = QStringLiteral(" - از ");
const QString kTo = QStringLiteral(" تا ");

// Builds the QString form of a Latin-1 SQL fragment.
QString s(const char* latin) { return QString::fromLatin1(latin); }

// The statement of a report: the amount first, the label second, ordered by the label. Money is
// cast back to whole ten-thousandths: the server adds it up as numeric, which would reach us as
// a double and lose the last units of large sums.
SalesStatement statementOf(PeriodicReport report, const std::optional<DateRange>& range, StoreKind kind,
                      const SqlDialect& dialect) {
    // Only the monthly and table reports use this clause; the item reports pass their range
    // through ItemSalesConditions.
    WhereClause where;
    switch (report) {
    case PeriodicReport::MonthlySales:
        where.addRange(s("Tarikh"), range);
        // The month is the first seven characters of the date text, and the statement groups and
        // orders by that same expression.
        return {s("SELECT CAST(SUM(Ghymatkoly) AS BIGINT), substr(Tarikh, 1, 7) FROM RFaktors") + where.text()
                    + s(" GROUP BY substr(Tarikh, 1, 7) ORDER BY substr(Tarikh, 1, 7)"),
                where.values()};
    case PeriodicReport::ItemSales:
    case PeriodicReport::ItemQuantities: {
        // Entries of no slip are no sales; as quantities they count once each under their names.
        ItemSalesConditions conditions;
        conditions.range = range;
        // Entries of no slip are left out only for ItemSales; ItemQuantities keeps them.
        conditions.slipsOnly = report == PeriodicReport::ItemSales;
        const SalesStatement perItem = perItemTotalsStatement(kind, conditions);
        // The outer select picks the money or the quantity column of the per-item statement, and
        // kid follows the name in the ordering so that rows with the same name keep a fixed order;
        // build never reads the third column.
        return {s(report == PeriodicReport::ItemSales ? "SELECT summablagh, esm, kid FROM (" : "SELECT sumtedad, esm, kid FROM (")
                    + perItem.sql + s(") t ORDER BY ") + dialect.persianOrder(s("esm")) + s(", kid"),
                perItem.values};
    }
    case PeriodicReport::TableSales:
        // Added up per table before the names are joined.
        where.addRange(s("Tarikh"), range);
        // The inner join drops any total whose tblId has no row in RTables.
        return {s("SELECT t.total, b.tblName, b.TID FROM (SELECT tblId, CAST(SUM(Ghymatkoly) AS BIGINT) AS total "
                  "FROM RFaktors")
                    + where.text() + s(" GROUP BY tblId) t JOIN RTables b ON b.TID = t.tblId ORDER BY ")
                    + dialect.persianOrder(s("b.tblName")) + s(", b.TID"),
                where.values()};
    }
    // None of the four report values reaches this line.
    return {};
}

QString quantityText(double quantity) {
    QString text = QLocale(QLocale::English, QLocale::UnitedStates).toString(quantity, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? s("0") : text;
}

} // namespace

QString amountText(const PeriodicAmount& amount) {
    if (const Money* money = std::get_if<Money>(&amount))
        return money->toString();
    return quantityText(std::get<double>(amount));
}

PeriodicReports::PeriodicReports(Store& store, const Session& session) : store_(store), session_(session) {}

QStringList PeriodicReports::reportNames() { return {kMonthly, kItemSales, kItemQuantities, kTableSales}; }

PeriodicResult PeriodicReports::build(PeriodicReport report, const std::optional<DateRange>& range) const {
    // The right is checked before any statement runs.
    requireRight(session_, Right::reports);
    PeriodicResult result;
    result.name = reportNames().at(int(report));
    const bool quantities = report == PeriodicReport::ItemQuantities;
    result.totalCaption = quantities ? kQuantityTotal : kTotal;
    // Only the table report does not let the chart show one part.
    result.partsEnabled = report != PeriodicReport::TableSales;

    const SalesStatement statement = statementOf(report, range, store_.kind(), store_.dialect());
    QSqlQuery q = store_.exec(statement.sql, statement.values);
    Money moneyTotal;
    double quantityTotal = 0;
    while (q.next()) {
        PeriodicRow row;
        row.label = q.value(1).toString();
        if (quantities) {
            // Quantities are read as doubles; money comes back as whole stored units because the
            // statements cast it to BIGINT.
            const double quantity = q.value(0).toDouble();
            quantityTotal += quantity;
            row.amount = quantity;
        } else {
            const Money money = Money::fromStored(q.value(0).toLongLong());
            moneyTotal += money;
            row.amount = money;
        }
        result.rows.push_back(std::move(row));
    }
    // The total holds the same variant type as the rows, so amountText formats it the same way.
    result.total = quantities ? PeriodicAmount(quantityTotal) : PeriodicAmount(moneyTotal);
    return result;
}

ChartSummary PeriodicReports::chartSummary(const PeriodicResult& result) {
    // An empty result cannot be charted, but printOf still accepts it and prints only the total
    // line.
    if (result.rows.empty())
        throw Refusal(kNothingToChart);
    ChartSummary chart;
    chart.reportName = result.name;
    for (const PeriodicRow& row : result.rows) {
        chart.labels << row.label;
        chart.amounts << amountText(row.amount);
    }
    chart.partsEnabled = result.partsEnabled;
    return chart;
}

TwoColumnPrint PeriodicReports::printOf(const PeriodicResult& result, const std::optional<DateRange>& range) {
    TwoColumnPrint print;
    print.title = result.name;
    // E.g. a range from A to B makes the title name + kFrom + A + kTo + B.
    if (range)
        print.title += kFrom + range->from + kTo + range->to;
    for (const PeriodicRow& row : result.rows) {
        print.labels << row.label;
        print.values << amountText(row.amount);
    }
    print.rightSummary = result.totalCaption;
    print.leftSummary = amountText(result.total);
    return print;
}
