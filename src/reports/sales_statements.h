// sales_statements.h — the statements over the sales list (slip lines and income/expense
// entries, the rows of VTransKala). Each condition is put on each half of the list with that
// half's own columns, so a range's rows come out of the date indexes already in the lists' order
// and are added up per item before any name is joined.
#pragma once

#include "reports/report_conditions.h"

#include <optional>

enum class StoreKind;

// What the sales are listed or added up for; every part is optional.
struct ItemSalesConditions {
    std::optional<DateRange> range; // none: every date
    std::optional<int> box;         // only the slips paid into this cash box
    std::optional<int> table;       // only the slips of this table
    bool slipsOnly = false;         // leave out the entries of no slip
};

struct SalesStatement {
    QString sql;
    std::vector<Binding> values;
};

// Every row of the sales list under the conditions, with VTransKala's columns, by date, time and
// slip, a slip's lines before its entries.
SalesStatement salesListStatement(StoreKind kind, const ItemSalesConditions& conditions);
// Per item, unordered: kid, esm, sumtedad, summablagh (whole ten-thousandths). Lines are added up
// per menu item, entries per name under kid -1.
SalesStatement perItemTotalsStatement(StoreKind kind, const ItemSalesConditions& conditions);
