// slip_report.h — SlipReport: the slips of a range of dates (or of every date), only those paid
// into one cash box or only customers' or walk-in slips, with their total and the report's title.
#pragma once

#include "core/money.h"
#include "reports/report_conditions.h"

#include <QString>
#include <optional>

class DatasetModel;
struct Session;

// What the slip report lists besides the dates.
struct SlipReportFilter {
    std::optional<DateRange> range; // nothing: every date
    bool onlyBox = false;           // only the slips paid into `box`
    std::optional<int> box;
    QString boxName;
    bool customers = true; // customers' slips (a customer code)
    bool walkIns = true;   // walk-in slips (no customer)
};

// The list is the one handed in (the data module's QFaktors in the program): every slip with its
// table's name, by date, time and code. The total is read by its own statement under the same
// condition, so no search of the grid changes it. Every command needs the slip-report right.
class SlipReport {
public:
    // Both outlive the service; the list reads from its own store.
    SlipReport(DatasetModel& list, const Session& session);

    // Refusal when no kind of slip is chosen, or when only one box's slips are asked for without
    // a box; nothing is read then.
    static void checkFilter(const SlipReportFilter& filter);
    // "گزارش فیش ها" with the dates, the box and the kind of slips.
    static QString titleOf(const SlipReportFilter& filter);

    // Lists the slips (after checkFilter) and remembers the filter; their total, nothing when
    // there are none.
    std::optional<Money> listSlips(const SlipReportFilter& filter);
    // Lists again as last listed; nothing listed yet lists nothing.
    std::optional<Money> refresh();
    // The title of the last listing.
    QString title() const { return last_ ? titleOf(*last_) : QString(); }

private:
    static WhereClause conditionOf(const SlipReportFilter& filter);

    DatasetModel& list_;
    const Session& session_;
    std::optional<SlipReportFilter> last_;
};
