// report_dates.h — ReportDates: asking a report window's dates (a range or every date), starting
// from the range chosen last.
#pragma once

#include "reports/report_conditions.h"

#include <optional>

class QWidget;
class TTools;

class ReportDates {
public:
    // Asks for the dates, the from-date starting at the one chosen last (else the working date).
    // False when cancelled, and nothing changes; otherwise range() is what was chosen.
    bool ask(const TTools& tools, QWidget* parent);
    // The range chosen, or nothing for every date.
    const std::optional<DateRange>& range() const { return range_; }

private:
    QString from_;
    QString to_;
    std::optional<DateRange> range_;
};
