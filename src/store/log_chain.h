// log_chain.h — the deletion log (RLogs) as a tamper-evident chain: the one place that writes a
// log line, with its link to the line before, and the walk that finds the first broken link.
#pragma once

#include <QString>
#include <optional>

class Store;

namespace LogChain {

// One line of the log as the operation that deleted or changed something composed it.
struct Entry {
    QString tarikh;
    QString saat;
    QString nov;
    QString sharh;
    QString Karbar;
};

// Writes the line (texts cut to their columns) with its link: hex SHA-256 of the previous
// line's link followed by the line's columns, each as its length and UTF-8 bytes (a missing value
// distinctly), so no two different lines read the same; the first line follows the empty link.
// Inside the caller's write transaction; the previous link is read under a lock held until that
// transaction ends, so two workstations never both follow the same line.
void append(Store& store, const Entry& entry);

// The key (Akey) of the first line, in key order, whose link does not follow from the line
// before: an edited, removed or reordered line, or a line whose link was emptied after the chain
// began. Lines before the first linked one were written before the chain existed and are its
// start; after archiving, the first kept line follows from the last removed one's link, which is
// kept for it. Nothing when the chain is whole. Failures to read: StoreError.
std::optional<qint64> firstBrokenLink(Store& store);

// Archiving: removes the run of lines from the first up to the last dated lastDate or earlier
// (a later or undated line ends the run) and keeps the last removed line's link as the start the
// kept lines follow from. Inside the caller's write transaction.
void removeLinesUpTo(Store& store, const QString& lastDate);

} // namespace LogChain
