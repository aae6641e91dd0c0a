/*
 * Answers table lookups and occupancy changes with single SQL statements on RTables (and on
 * RFaktors for a slip's table), holding only references to the store and the session. Occupancy
 * lives in tblDesc as "open" or "close", and every status word shown is derived from it through
 * tableStatusWord. openTable and closeTable overwrite the state, while claimTable and releaseTable
 * go through changeDesc, a conditional update that needs a transaction already open on the store.
 * A missing table is reported as a Refusal naming its code, except by the name lookups, which use
 * their own text or the unknown status.
 */
#include "sales/tables.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/session.h"
#include "core/tools.h"
#include "store/dataset_rules.h"
#include "store/sql_dialect.h"
#include "store/store.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

// Used when a name matches no table; the by-code text below gets the code appended by
// refuseMissing, so code 7 ends in "7".
const QString kNotFoundByName = QStringLiteral("ميز مورد نظر يافت نشد\r\nپنجره فیش را بسته مجددا سعي نماييد");
const QString kNotFoundByCode = QStringLiteral("ميز مورد نظر يافت نشد\r\nکد ميز: ");
const QString kFree = QStringLiteral("آزاد");
const QString kOccupied = QStringLiteral("اشغال");
const QString kUnknown = QStringLiteral("---");

// The two stored values of tblDesc; claimTable and releaseTable match them exactly, so a row
// holding any other value is neither claimed nor released.
const QString kOpen = QStringLiteral("open");
const QString kClose = QStringLiteral("close");

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

TableService::TableService(Store& store, const Session& session) : store_(store), session_(session) {}

// Only the exact "close" reads as free: an empty or unexpected tblDesc shows as occupied.
QString TableService::tableStatusWord(const QString& tblDesc) { return tblDesc == kClose ? kFree : kOccupied; }

QString TableService::unknownTableStatus() { return kUnknown; }

void TableService::refuseMissing(int tblId) { throw Refusal(kNotFoundByCode + QString::number(tblId)); }

std::vector<TableRow> TableService::tables() const {
    // The ORDER BY expression comes from the store's dialect rather than a plain column sort.
    QSqlQuery q = store_.exec(s("SELECT TID, tblName, tblDesc FROM RTables ORDER BY ")
                              + store_.dialect().persianOrder(s("tblName")));
    std::vector<TableRow> rows;
    while (q.next()) {
        TableRow row;
        row.TID = q.value(0).toInt();
        row.tblName = q.value(1).toString();
        row.tblDesc = q.value(2).toString();
        row.tblCalcStatus = tableStatusWord(row.tblDesc);
        rows.push_back(row);
    }
    return rows;
}

int TableService::getTableId(const QString& tblName) const {
    // An empty name returns 0 without a query, so it is never refused.
    if (tblName.isEmpty())
        return 0;
    // Names are stored with Latin digits; a typed "۵" means table "5".
    const QVariant tid = store_.scalar(s("SELECT TID FROM RTables WHERE tblName = :n"),
                                       {{s(":n"), TTools::convertNumsToEng(tblName)}});
    // An invalid QVariant means no row matched the converted name.
    if (!tid.isValid())
        throw Refusal(kNotFoundByName);
    return tid.toInt();
}

QString TableService::getTableName(int tblId) const {
    // A missing table gives an invalid QVariant, whose toString() is empty.
    return store_.scalar(s("SELECT tblName FROM RTables WHERE TID = :t"), {{s(":t"), tblId}}).toString();
}

QString TableService::getTableStatus(const QString& tblName) const {
    const QVariant desc = store_.scalar(s("SELECT tblDesc FROM RTables WHERE tblName = :n"),
                                        {{s(":n"), TTools::convertNumsToEng(tblName)}});
    // Unlike getTableId, an empty name is queried like any other and normally ends as "---".
    return desc.isValid() ? tableStatusWord(desc.toString()) : kUnknown;
}

std::optional<QString> TableService::descOf(int tblId) const {
    QSqlQuery q = store_.exec(s("SELECT tblDesc FROM RTables WHERE TID = :t"), {{s(":t"), tblId}});
    // Returning nothing separates a missing table from one whose tblDesc is empty.
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

bool TableService::isTableOpen(int tblId) const {
    const auto desc = descOf(tblId);
    if (!desc)
        refuseMissing(tblId);
    // Only the exact "open" returns true, whereas tableStatusWord treats anything but "close" as
    // occupied.
    return *desc == kOpen;
}

void TableService::setDesc(int tblId, const QString& desc) {
    QSqlQuery q = store_.exec(s("UPDATE RTables SET tblDesc = :d WHERE TID = :t"), {{s(":d"), desc}, {s(":t"), tblId}});
    // Zero affected rows is reported as a missing table.
    if (q.numRowsAffected() < 1)
        refuseMissing(tblId);
}

void TableService::openTable(int tblId) { setDesc(tblId, kOpen); }

void TableService::closeTable(int tblId) { setDesc(tblId, kClose); }

int TableService::getTblIdFromFId(int fishId) const {
    // toInt() of an invalid or NULL value is 0, so a missing slip and a slip without a table both
    // give 0.
    return store_.scalar(s("SELECT tblId FROM RFaktors WHERE FID = :f"), {{s(":f"), fishId}}).toInt();
}

bool TableService::changeDesc(int tblId, const QString& from, const QString& to) {
    // The conditional change is tied to the caller's commit or rollback, so a failed save also
    // undoes the claim.
    if (!store_.inTransaction())
        throw StoreError(s("a table's occupancy is changed conditionally only inside the caller's transaction"));
    // One statement reads and changes the row: on PostgreSQL a second workstation's update waits
    // for the first to finish and then finds the state changed; on SQLite the write lock
    // taken when the transaction began keeps everyone else out.
    QSqlQuery q = store_.exec(s("UPDATE RTables SET tblDesc = :to WHERE TID = :t AND tblDesc = :from"),
                              {{s(":to"), to}, {s(":t"), tblId}, {s(":from"), from}});
    if (q.numRowsAffected() > 0)
        return true;
    // Nothing changed: a second read tells a missing table (Refusal) from one already in another
    // state (false).
    if (!descOf(tblId))
        refuseMissing(tblId);
    return false;
}

bool TableService::claimTable(int tblId) { return changeDesc(tblId, kClose, kOpen); }

bool TableService::releaseTable(int tblId) { return changeDesc(tblId, kOpen, kClose); }

std::optional<int> TableService::latestSlipOfTable(int tblId) const {
    // The working date comes from session_.tools->Contoir(), so a session without tools cannot
    // answer.
    if (!session_.tools)
        throw ProgramError(s("the session has no working date"));
    // Two slips of one table saved within the same second share their time: the later code wins.
    const QVariant fid = store_.scalar(
        s("SELECT FID FROM RFaktors WHERE Tarikh = :d AND tblId = :t ORDER BY Saat DESC, FID DESC LIMIT 1"),
        {{s(":d"), session_.tools->Contoir()}, {s(":t"), tblId}});
    if (!fid.isValid())
        return std::nullopt;
    return fid.toInt();
}

QStringList TableService::generatedTableNames(int n) {
    QStringList names;
    if (n <= 0)
        return names;
    // Width is n's digit count but at least 2: n = 9 gives "01".."09", n = 100 gives "001".."100".
    const int width = std::max<int>(2, QString::number(n).size());
    for (int i = 1; i <= n; ++i)
        names << QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
    return names;
}

std::vector<int> TableService::generateTables(int n, Interaction& ui) {
    std::vector<int> added;
    if (n <= 0)
        return added;
    // Checked after the n <= 0 return, so a non-positive count returns empty even without the
    // right.
    if (!session_.mayManageTables())
        throw Refusal(noDeleteRightText());
    // Each name is saved by its own saveTable call; a Refusal is shown and the loop goes on,
    // keeping the tables saved before it, while any other exception leaves the loop.
    for (const QString& name : generatedTableNames(n)) {
        try {
            added.push_back(DatasetRules::saveTable(store_, DatasetRules::TableRecord{std::nullopt, name}).TID);
        } catch (const Refusal& r) {
            ui.inform(QString(), r.message(), MessageKind::Error);
        }
    }
    return added;
}

bool TableService::deleteTable(int tblId, Interaction& ui) {
    // The right passed is mayDeleteOrChange, not the management right generateTables checks;
    // DatasetRules asks the confirmations through ui.
    return DatasetRules::deleteTable(store_, tblId, session_.mayDeleteOrChange(), ui);
}
