/*
 * Lists slips into the handed-in dataset model and sums their Ghymatkoly with a second query built
 * from the same WhereClause text and bindings, so the total is taken under the listed rows'
 * condition. listSlips checks the right, then the filter, and only then builds the condition. It
 * remembers the filter once the list has opened, and refresh and title replay that remembered
 * filter. A refused filter throws before anything is read or remembered.
 */
#include "reports/slip_report.h"

#include "core/errors.h"
#include "core/session.h"
#include "store/dataset_model.h"
#include "store/store.h"

#include <QSqlQuery>

namespace {

const QString kTitle = QStringLiteral("گزارش فیش ها");
const QString kFrom = QStringLiteral(" از ");
const QString kTo = QStringLiteral(" تا ");
const QString kCustomers = QStringLiteral(" مشترکين");
const QString kWalkIns = QStringLiteral(" متفرقه");
const QString kNoKind = QStringLiteral("حداقل يکي از گزينه هاي فیش هاي مشترکين يا متفرقه بايستي انتخاب شود");
const QString kNoBox = QStringLiteral("صندوق مورد نظر را انتخاب نماييد");

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

SlipReport::SlipReport(DatasetModel& list, const Session& session) : list_(list), session_(session) {}

void SlipReport::checkFilter(const SlipReportFilter& filter) {
    // Neither kind would otherwise list every slip, the opposite of what was asked.
    if (!filter.customers && !filter.walkIns)
        throw Refusal(kNoKind);
    if (filter.onlyBox && !filter.box)
        throw Refusal(kNoBox);
}

QString SlipReport::titleOf(const SlipReportFilter& filter) {
    QString title = kTitle;
    // A single day adds one date; a span adds both ends with the from and to words between them,
    // as in from A to B.
    if (filter.range)
        title += filter.range->from == filter.range->to ? s(" ") + filter.range->from
                                                        : kFrom + filter.range->from + kTo + filter.range->to;
    if (filter.onlyBox)
        title += s(" ") + filter.boxName;
    // A kind is named only when just one is chosen; with both chosen nothing is added, and
    // checkFilter has already refused the case where neither is chosen.
    if (filter.customers != filter.walkIns)
        title += filter.customers ? kCustomers : kWalkIns;
    return title;
}

WhereClause SlipReport::conditionOf(const SlipReportFilter& filter) {
    WhereClause where;
    where.addRange(s("RFaktors.Tarikh"), filter.range);
    // A correlated test reads the movements of the listed slips only, through their slip index,
    // rather than every movement the box ever had.
    if (filter.onlyBox && filter.box)
        where.add(s("EXISTS (SELECT 1 FROM RSanTrans m WHERE m.fid = RFaktors.FID AND m.sid = :sid)"),
                  {{s(":sid"), *filter.box}});
    // Customers are slips with a nonzero CID and walk-ins those with CID 0; with both chosen no
    // condition is added.
    if (filter.customers != filter.walkIns)
        where.add(filter.customers ? s("RFaktors.CID <> 0") : s("RFaktors.CID = 0"));
    return where;
}

std::optional<Money> SlipReport::listSlips(const SlipReportFilter& filter) {
    // This right is checked on every listing, refresh included, before the filter is checked.
    requireRight(session_, Right::repfish);
    checkFilter(filter);
    const WhereClause where = conditionOf(filter);
    list_.setSql(s("SELECT RFaktors.*, RTables.tblName FROM RFaktors LEFT JOIN RTables ON RFaktors.tblId = RTables.TID")
                     + where.text() + s(" ORDER BY RFaktors.Tarikh, RFaktors.Saat, RFaktors.FID"),
                 where.values());
    list_.open();
    last_ = filter;
    QSqlQuery q = list_.store()->exec(s("SELECT SUM(Ghymatkoly) FROM RFaktors") + where.text(), where.values());
    // SUM over no rows gives NULL, which is reported as no total rather than as zero.
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return Money::fromStored(q.value(0).toLongLong());
}

std::optional<Money> SlipReport::refresh() {
    if (!last_)
        return std::nullopt;
    return listSlips(*last_);
}
