// periodic_reports.h — PeriodicReports: the four two-column summaries of what was sold (per month,
// per item in money, per item in numbers, per table), over a range of dates or every date.
#pragma once

#include "core/money.h"
#include "reports/chart_summary.h"
#include "reports/report_conditions.h"
#include "reports/two_column_print.h"

#include <optional>
#include <variant>
#include <vector>

class Store;
struct Session;

// In the order they are offered.
enum class PeriodicReport {
    MonthlySales,  // "فروش ماهانه": slip totals per month
    ItemSales,     // "جزييات فروش": money per item, entries of no slip left out
    ItemQuantities, // "ميزان فروش": numbers sold per item, income/expense entries one each
    TableSales,    // "فروش ميزها": slip totals per table
};

// A sum of money, or a number of things sold.
using PeriodicAmount = std::variant<Money, double>;

struct PeriodicRow {
    QString label;         // the month, the item's or the table's name
    PeriodicAmount amount;
};

struct PeriodicResult {
    QString name;          // the report's name, the window's heading
    std::vector<PeriodicRow> rows; // ordered by label
    QString totalCaption;  // "مجموع" or "تعداد کل فروش"
    PeriodicAmount total;
    bool partsEnabled = false; // the chart may show one part of it
};

// With thousands separators; numbers without trailing zeros, at most three decimals.
QString amountText(const PeriodicAmount& amount);

// Every report needs the reports right (Refusal without it). Each is one grouped statement.
class PeriodicReports {
public:
    // Both outlive the service.
    PeriodicReports(Store& store, const Session& session);

    // The reports' names, in the order of PeriodicReport.
    static QStringList reportNames();

    PeriodicResult build(PeriodicReport report, const std::optional<DateRange>& range) const;

    // What the chart draws. Refusal "هيچ اطلاعاتي براي رسم نمودار وجود ندارد" when there is no row.
    static ChartSummary chartSummary(const PeriodicResult& result);
    // The two-column print: the heading, then " - از " first " تا " second when there is a range.
    static TwoColumnPrint printOf(const PeriodicResult& result, const std::optional<DateRange>& range);

private:
    Store& store_;
    const Session& session_;
};
