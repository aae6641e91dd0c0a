// item_sales.h — ItemSales: the lines of the slips (and the income/expense entries) over a range
// of dates, of one cash box or one table, with their totals per item and the titles of their prints.
#pragma once

#include "reports/sales_statements.h"

class TDM;
struct Session;

// The lists are the data module's QTransKala (the lines, by date and time) and QTransGrp (per
// item: kid, esm, sumtedad, summablagh). Every command needs the slip report right (Refusal
// without it).
class ItemSales {
public:
    // Both outlive the service.
    ItemSales(TDM& dm, const Session& session);

    // Lists both under the conditions and remembers them, with the box's and the table's names,
    // for "به روز" and the titles.
    void list(const ItemSalesConditions& conditions);
    // Reads both lists again under the conditions last listed (every date before any listing).
    void refresh();

    // The title of the per-item print: "فروش روزانه", its dates, the box's name and, on a line of
    // its own, the table's.
    QString salesTitle() const;
    // The title of the lines' print: "ريز فروش روزانه" and the same dates, box and table.
    QString detailTitle() const;

private:
    void requireReportRight() const;
    QString nameOf(const QString& sql, int id) const;
    QString describedConditions() const;

    TDM& dm_;
    const Session& session_;
    ItemSalesConditions last_;
    QString boxName_;
    QString tableName_;
};
