/*
 * Builds the menu list's SELECT statements from one base and decides its row colours, without
 * running any query. Both builders share baseSql, which joins the groups, optionally keeps only
 * in-stock rows, and always orders by tartib first. The second sort key comes from the sort choice
 * or from a checked column name. Name fields sort through the dialect's Persian ordering.
 */
#include "catalogue/menu_rules.h"

#include "store/sql_dialect.h"

namespace {

QString s(const char* latin) { return QString::fromLatin1(latin); }

// With inStockOnly and ByCode the result ends in "where moojodi>0 order by tartib, kid".
QString baseSql(bool inStockOnly) {
    QString sql = s("select * from RSefaresh a left outer join RGroupes b on a.idDeGroupe = b.GID");
    if (inStockOnly)
        sql += s(" where moojodi>0");
    return sql + s(" order by tartib, ");
}

// Text fields sort in Persian order; numbers as they are.
QString orderTerm(const SqlDialect& dialect, const QString& field) {
    const QString f = field.toLower();
    if (f == QLatin1String("esm") || f == QLatin1String("nomdegroupe"))
        return dialect.persianOrder(f);
    return f;
}

} // namespace

namespace MenuRules {

std::optional<QColor> stockRowColour(double moojodi, double had, bool stockControl, const QColor& lowStock) {
    // Equal counts already count as low: stock 5 with minimum 5 is coloured, stock 6 with minimum
    // 5 is not.
    if (stockControl && had >= moojodi)
        return lowStock;
    return std::nullopt;
}

QColor slipLowStockColour() {
    // 8421631 as the system stores colours (blue, green, red): a light red.
    return QColor(255, 128, 128);
}

QString menuSortLabel(MenuSort sort) {
    switch (sort) {
    case MenuSort::ByName: return QStringLiteral("نام");
    case MenuSort::ByCode: return QStringLiteral("كد");
    case MenuSort::ByStock: return QStringLiteral("موجودي");
    }
    return QString();
}

QString filteredMenuSql(const SqlDialect& dialect, bool inStockOnly, MenuSort sort) {
    switch (sort) {
    case MenuSort::ByCode: return baseSql(inStockOnly) + s("kid");
    case MenuSort::ByStock: return baseSql(inStockOnly) + s("moojodi");
    case MenuSort::ByName: break;
    }
    return baseSql(inStockOnly) + orderTerm(dialect, s("esm"));
}

const QStringList& sortableMenuFields() {
    static const QStringList fields = {s("KID"), s("Esm"), s("ghymat"), s("moojodi"),
                                       s("had"), s("tartib"), s("nomDeGroupe")};
    return fields;
}

// Matching ignores case, but the list's own spelling goes into orderTerm, so "ESM" gives esm in
// Persian order and "GHYMAT" gives plain ghymat.
std::optional<QString> columnSortedMenuSql(const SqlDialect& dialect, bool inStockOnly, const QString& field) {
    // Only a field of the fixed list reaches the statement: a column title never writes SQL.
    for (const QString& known : sortableMenuFields())
        if (known.compare(field, Qt::CaseInsensitive) == 0)
            return baseSql(inStockOnly) + orderTerm(dialect, known);
    return std::nullopt;
}

} // namespace MenuRules
