/*
 * Fills the data module's QLogDels list from RLogs, filtered by date, after checking the session's
 * deletion-log right. The statement is set on the list itself, so refresh only reopens it and
 * repeats the last listing.
 */
#include "reports/deletion_log.h"

#include "core/session.h"
#include "store/data_module.h"
#include "store/dataset_model.h"


namespace {

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

DeletionLog::DeletionLog(TDM& dm, const Session& session) : dm_(dm), session_(session) {}

void DeletionLog::requireLogRight() const { requireRight(session_, Right::Dels); }

void DeletionLog::listLines(const std::optional<DateRange>& range) {
    requireLogRight();
    WhereClause where;
    where.addRange(s("tarikh"), range);
    DatasetModel& list = dm_.QLogDels();
    // The WHERE text and its bound values come from the same WhereClause, so they stay in step;
    // the dates are bound as values, not spliced into the SQL.
    list.setSql(s("SELECT Akey, tarikh, saat, nov, sharh, Karbar FROM RLogs") + where.text() + s(" ORDER BY tarikh, saat"),
                where.values());
    list.open();
}

void DeletionLog::refresh() {
    requireLogRight();
    dm_.QLogDels().reopen();
}
