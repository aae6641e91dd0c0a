// deletion_log.h — DeletionLog: listing the deletion and change log over a range of dates.
#pragma once

#include "reports/report_conditions.h"

#include <optional>

class TDM;
struct Session;

// The log window works through here; the list is the data module's QLogDels, ordered by date
// and time. Every command needs the deletion-log right (Refusal without it).
class DeletionLog {
public:
    // Both outlive the service.
    DeletionLog(TDM& dm, const Session& session);

    // Lists the lines of the range, or of every date without one, and remembers it.
    void listLines(const std::optional<DateRange>& range);
    // Reads the list again as last listed (the data module's own statement before any listing).
    void refresh();

private:
    void requireLogRight() const;

    TDM& dm_;
    const Session& session_;
};
