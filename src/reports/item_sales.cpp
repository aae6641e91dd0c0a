#include "reports/item_sales.h"

#include "core/session.h"
#include "store/data_module.h"
#include "store/dataset_model.h"
#include "store/sql_dialect.h"

#include <QSqlQuery>

namespace {

const QString kSalesTitle = QStringLiteral("فروش روزانه");
const QString kDetailTitle = QStringLiteral("ريز فروش روزانه");
const QString kFrom = QStringLiteral(" از ");
const QString kTo = QStringLiteral(" تا ");
const QString kTable = QStringLiteral("ميز ");

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

ItemSales::ItemSales(TDM& dm, const Session& session) : dm_(dm), session_(session) {}

void ItemSales::requireReportRight() const { requireRight(session_, Right::repfish); }

WhereClause ItemSales::conditionOf(const ItemSalesConditions& conditions) {
    WhereClause where;
    where.addRange(s("tarikh"), conditions.range);
    // A range's slips of one box are found from each listed line's slip (the movements' slip
    // index holds the box), so a month costs the same in a store of any size. Movements of no
    // slip (a deposit, a withdrawal) carry slip number 0: they must not bring in the
    // income/expense entries of no slip, which no box records.
    if (conditions.box)
        where.add(s("EXISTS (SELECT 1 FROM RSanTrans m WHERE m.fid = VTransKala.fid AND m.sid = :sid AND m.fid <> 0)"),
                  {{s(":sid"), *conditions.box}});
    // One table's slips, of the range when there is one (read through the slips' date index).
    if (conditions.table && conditions.range)
        where.add(s("fid IN (SELECT FID FROM RFaktors WHERE tblId = :tblId AND Tarikh >= :tblFrom AND Tarikh <= :tblTo)"),
                  {{s(":tblId"), *conditions.table}, {s(":tblFrom"), conditions.range->from},
                   {s(":tblTo"), conditions.range->to}});
    else if (conditions.table)
        where.add(s("fid IN (SELECT FID FROM RFaktors WHERE tblId = :tblId)"), {{s(":tblId"), *conditions.table}});
    return where;
}

void ItemSales::list(const ItemSalesConditions& conditions) {
    requireReportRight();
    const WhereClause where = conditionOf(conditions);
    DatasetModel& lines = dm_.QTransKala();
    DatasetModel& items = dm_.QTransGrp();
    lines.setSql(s("SELECT * FROM VTransKala") + where.text() + s(" ORDER BY tarikh, saat, fid, tr, IID"), where.values());
    // The server adds money up as numeric, which would reach us as a double: cast back to
    // whole ten-thousandths so large sums stay exact.
    items.setSql(s("SELECT kid, esm, SUM(tedad) AS sumtedad, CAST(SUM(ghymatkol) AS BIGINT) AS summablagh "
                       "FROM VTransKala") + where.text()
                     + s(" GROUP BY kid, esm ORDER BY kid, ") + dm_.Conn().dialect().persianOrder(s("esm")),
                 where.values());
    lines.open();
    items.open();
    last_ = conditions;
    boxName_ = conditions.box ? nameOf(s("SELECT Sname FROM RSandoogh WHERE SID = :id"), *conditions.box) : QString();
    tableName_ = conditions.table ? nameOf(s("SELECT tblName FROM RTables WHERE TID = :id"), *conditions.table) : QString();
}

void ItemSales::refresh() { list(last_); }

QString ItemSales::nameOf(const QString& sql, int id) const {
    return dm_.Conn().scalar(sql, {{s(":id"), id}}).toString();
}

QString ItemSales::describedConditions() const {
    QString text;
    if (last_.range)
        text = last_.range->from == last_.range->to ? QLatin1Char(' ') + last_.range->from
                                                     : kFrom + last_.range->from + kTo + last_.range->to;
    if (last_.box)
        text += QLatin1Char(' ') + boxName_;
    if (last_.table)
        text += QLatin1Char('\n') + kTable + tableName_;
    return text;
}

QString ItemSales::salesTitle() const { return kSalesTitle + describedConditions(); }

QString ItemSales::detailTitle() const { return kDetailTitle + describedConditions(); }
