// archive.h — archiving up to a date: the movements up to the cut-off date are kept in an archive
// file and leave the live store, which keeps one summary slip per month and, on request, one
// opening row per customer with a balance.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

enum class StoreKind;
class Interaction;
class Store;
class TBackUp;
struct Session;

namespace Archiving {

// The last day archived for the date entered (Persian digits taken): the embedded store keeps the
// last three days out of the archive, the server store cuts at the end of the previous month.
// Refusal for a text that is not a real date.
QString cutOffDate(StoreKind kind, const QString& entered);
// Asks whether everything up to the cut-off date may be archived; true for Yes.
bool confirm(const QString& cutOff, Interaction& ui);
// The name proposed for the archive file: the cut-off date without its slashes.
QString proposedName(const QString& cutOff);
// The archive file for a chosen name: ".mdb" (embedded) or ".brs" (server) added unless it is there.
QString archiveFileName(StoreKind kind, const QString& chosen);
// When the file exists, asks whether it may be replaced; true when it may be written.
bool mayWrite(const QString& file, Interaction& ui);

} // namespace Archiving

class Archiver {
public:
    // conn: the main store; backup writes the archive file and shrinks the store.
    Archiver(Store& conn, TBackUp& backup, const Session& session);

    struct Outcome {
        int monthlySlips = 0;
        int openingRows = 0;
    };

    // Writes the whole store to archiveFile, then in one transaction removes every slip, line,
    // charge, log line, cash session and cash movement dated cutOff or earlier, adds one summary
    // slip per archived month and, with withBalances, one opening row per customer whose balance
    // up to cutOff is not 0; then shrinks the store. Refusal in archive viewing. A failure before
    // the transaction (StoreError or FileError with its coded text) leaves the data untouched; a
    // failure inside it rolls everything back (StoreError) and the archive file stays.
    Outcome archiveUpTo(const QString& cutOff, bool withBalances, const QString& archiveFile);

private:
    struct Balance {
        QVariant cid;
        qint64 mondeh;
    };

    void prepareStore();
    void makeArchiveFile(const QString& file);
    Outcome moveOut(const QString& cutOff, bool withBalances);
    int addMonthlySlips(const QString& cutOff);
    // Every customer's balance up to cutOff that is not 0, customers in name order.
    std::vector<Balance> balancesUpTo(const QString& cutOff);
    int addOpeningRows(const QString& cutOff, const std::vector<Balance>& openings);

    Store& conn_;
    TBackUp& backup_;
    const Session& session_;
};
