/*
 * Asks for a date range and remembers the last one: OK stores it, Yes clears it for every date,
 * and any other answer changes nothing.
 */
#include "reports/ui/report_dates.h"

#include "core/ui/date_range_dialog.h"
#include "core/ui/modal_result.h"

bool ReportDates::ask(const TTools& tools, QWidget* parent) {
    QString from = from_;
    QString to = to_;
    const int answer = askDateRange(from, to, tools, from_, parent);
    if (answer == ModalResult::OK) {
        from_ = from;
        to_ = to;
        range_ = DateRange{from, to};
        return true;
    }
    if (answer == ModalResult::Yes) {
        range_.reset();
        return true;
    }
    return false;
}
