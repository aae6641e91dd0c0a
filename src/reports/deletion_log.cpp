#include "reports/deletion_log.h"

#include "core/session.h"
#include "store/data_module.h"
#include "store/dataset_model.h"

#include <vector>

namespace {

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

DeletionLog::DeletionLog(TDM& dm, const Session& session) : dm_(dm), session_(session) {}

void DeletionLog::requireLogRight() const { requireRight(session_, Right::Dels); }

void DeletionLog::listLines(const LogConditions& conditions) {
    requireLogRight();
    std::vector<Binding> values;
    QString where;
    if (conditions.from && conditions.to) {
        where = s(" WHERE tarikh >= :from AND tarikh <= :to");
        values.push_back({s(":from"), *conditions.from});
        values.push_back({s(":to"), *conditions.to});
    }
    DatasetModel& list = dm_.QLogDels();
    list.setSql(s("SELECT Akey, tarikh, saat, nov, sharh, Karbar FROM RLogs") + where + s(" ORDER BY tarikh, saat"),
                values);
    list.open();
}

void DeletionLog::refresh() {
    requireLogRight();
    dm_.QLogDels().reopen();
}
