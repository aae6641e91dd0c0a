#include "reports/sales_statements.h"

#include "store/schema_declaration.h"
#include "store/schema_statements.h"

namespace {

QString s(const char* latin) { return QString::fromLatin1(latin); }

// The columns a half of the list names its slip and date by.
struct Half {
    const char* slip;
    const char* date;
    bool linesHalf;
};
constexpr Half kLines{"f.FID", "f.Tarikh", true};
constexpr Half kEntries{"h.fid", "h.tarikh", false};

WhereClause conditionOf(const Half& half, const ItemSalesConditions& conditions) {
    const QString slip = QLatin1String(half.slip);
    WhereClause where;
    where.addRange(QLatin1String(half.date), conditions.range);
    // Movements of no slip (a deposit, a withdrawal) carry slip number 0: they must not bring in
    // the entries of no slip, which no box records.
    if (conditions.box)
        where.add(s("EXISTS (SELECT 1 FROM RSanTrans m WHERE m.fid = ") + slip + s(" AND m.sid = :sid AND m.fid <> 0)"),
                  {{s(":sid"), *conditions.box}});
    // The lines half has its slip joined; an entry's slip is looked up by its key.
    if (conditions.table)
        where.add(half.linesHalf ? s("f.tblId = :tblId")
                                 : s("EXISTS (SELECT 1 FROM RFaktors t WHERE t.FID = h.fid AND t.tblId = :tblId)"),
                  {{s(":tblId"), *conditions.table}});
    if (conditions.slipsOnly && !half.linesHalf)
        where.add(slip + s(" <> 0"));
    return where;
}

void append(std::vector<Binding>& to, const WhereClause& where) {
    to.insert(to.end(), where.values().begin(), where.values().end());
}

} // namespace

SalesStatement salesListStatement(StoreKind kind, const ItemSalesConditions& conditions) {
    const WhereClause lines = conditionOf(kLines, conditions);
    const WhereClause entries = conditionOf(kEntries, conditions);
    SalesStatement statement;
    statement.sql = Schema::inStoreForm(Schema::salesLinesHalf(), kind) + lines.text() + s("\nUNION ALL\n")
                    + Schema::inStoreForm(Schema::salesEntriesHalf(), kind) + entries.text()
                    + s("\nORDER BY Tarikh, saat, FID, tr, IID");
    append(statement.values, lines);
    append(statement.values, entries);
    return statement;
}

SalesStatement perItemTotalsStatement(StoreKind kind, const ItemSalesConditions& conditions) {
    const WhereClause lines = conditionOf(kLines, conditions);
    const WhereClause entries = conditionOf(kEntries, conditions);
    // The server adds money up as numeric, which would reach us as a double: cast back to whole
    // ten-thousandths so large sums stay exact.
    const QString text = s("SELECT g.kid AS kid, s.Esm AS esm, g.sumtedad AS sumtedad, g.summablagh AS summablagh FROM "
                           "(SELECT i.KID AS kid, SUM(i.tedad) AS sumtedad, CAST(SUM({lineAmount}) AS BIGINT) AS summablagh "
                           "FROM RFakItm i JOIN RFaktors f ON f.FID = i.FID")
                         + lines.text()
                         + s(" GROUP BY i.KID) g JOIN RSefaresh s ON s.KID = g.kid\nUNION ALL\n"
                             "SELECT -1, h.HDName, SUM({oneQuantity}), CAST(SUM(-h.mablagh) AS BIGINT) "
                             "FROM RHazinehDaramad h")
                         + entries.text()
                         + s(" GROUP BY h.HDName");
    SalesStatement statement;
    statement.sql = Schema::inStoreForm(text.toUtf8().constData(), kind);
    append(statement.values, lines);
    append(statement.values, entries);
    return statement;
}
