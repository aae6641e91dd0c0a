/*
 * Lists slip lines and per-item totals into two data-module lists, with statements built for the
 * connected store's kind. The conditions, box name and table name are remembered for refresh and
 * for print titles. Every public call that reads data checks the slip report right first.
 */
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

void ItemSales::list(const ItemSalesConditions& conditions) {
    requireReportRight();
    // The store kind picks the SQL dialect of both statements.
    const StoreKind kind = dm_.Conn().kind();
    const SalesStatement listed = salesListStatement(kind, conditions);
    const SalesStatement perItem = perItemTotalsStatement(kind, conditions);
    DatasetModel& lines = dm_.QTransKala();
    DatasetModel& items = dm_.QTransGrp();
    lines.setSql(listed.sql, listed.values);
    // The per-item statement is wrapped in a subquery so that ordering by item id and then by
    // name, through the dialect's Persian ordering expression, can be added whatever its own
    // shape.
    items.setSql(s("SELECT kid, esm, sumtedad, summablagh FROM (") + perItem.sql + s(") t ORDER BY kid, ")
                     + dm_.Conn().dialect().persianOrder(s("esm")),
                 perItem.values);
    // Both statements are set before either list is opened.
    lines.open();
    items.open();
    // Stored only after both opens return, so a throwing open keeps the earlier conditions for
    // refresh.
    last_ = conditions;
    // Names are looked up once here, so titles built later do not query the store.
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
