// deletion_log.h — DeletionLog: listing the deletion and change log over a range of dates.
#pragma once

#include <QString>
#include <optional>

class TDM;
struct Session;

// Which log lines the list shows: a range of dates (both ends included) or every date.
struct LogConditions {
    std::optional<QString> from; // with `to`: a range; neither: every date
    std::optional<QString> to;
};

// The log window works through here; the list is the data module's QLogDels, ordered by date
// and time. Every command needs the deletion-log right (Refusal without it).
class DeletionLog {
public:
    // Both outlive the service.
    DeletionLog(TDM& dm, const Session& session);

    // Lists the lines of the conditions (the search filter is cleared) and remembers them.
    void listLines(const LogConditions& conditions);
    // Reads the list again as last listed (the data module's own statement before any listing).
    void refresh();

private:
    void requireLogRight() const;

    TDM& dm_;
    const Session& session_;
};
