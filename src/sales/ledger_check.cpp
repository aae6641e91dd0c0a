/*
 * Checks a store's ledger by running a fixed series of read-only queries, each of which returns
 * the rows that break one rule, and turns every row found into one readable sentence in a single
 * list. In order, the checks cover: slips whose number of cash movements is not one, movements
 * whose amount differs from their slip's total, boxes whose balance differs from the sum of their
 * movements, movements naming a missing box, and slip totals that differ from the sales view. They
 * then look for rows pointing at missing slips and for prepared transactions left in the main
 * store and, when given, the companion store. Amounts are read in their stored integer form and
 * formatted through Money.
 */
#include "sales/ledger_check.h"

#include "core/money.h"
#include "store/store.h"
#include "store/sql_dialect.h"

#include <QSqlQuery>

namespace {

QString s(const char* latin) { return QString::fromLatin1(latin); }
// Stored amounts are integers in Money's stored units; converting them through Money makes the
// messages show amounts as the program displays them.
QString money(const QVariant& v) { return Money::fromStored(v.toLongLong()).toString(); }

void preparedLeft(Store& store, const QString& which, QStringList& out) {
    // The dialect supplies the list of prepared transaction ids; each one gives its own line,
    // naming the database it was found in.
    for (const QString& gid : store.dialect().preparedTransactions(store))
        out << QStringLiteral("prepared transaction %1 left in the %2 database").arg(gid, which);
}

} // namespace

namespace LedgerCheck {

QStringList violations(Store& main, Store* companion) {
    QStringList out;
    {
        // The monthly summary slips archiving leaves (keys below 1) stand for slips whose
        // movements and lines went into the archive.
        QSqlQuery q = main.exec(s("SELECT f.FID, f.FNum, COUNT(t.STID) FROM RFaktors f LEFT JOIN RSanTrans t ON t.fid = f.FID "
                                  "WHERE f.FID > 0 GROUP BY f.FID, f.FNum HAVING COUNT(t.STID) <> 1 ORDER BY f.FID"));
        while (q.next())
            out << QStringLiteral("slip %1 (number %2) has %3 cash movements")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    }
    {
        // A movement of 0 marks an unsettled slip, so only non-zero movements that differ from the
        // slip total are reported.
        QSqlQuery q = main.exec(s("SELECT f.FID, f.FNum, f.Ghymatkoly, t.mablagh FROM RFaktors f JOIN RSanTrans t ON t.fid = f.FID "
                                  "WHERE t.mablagh <> f.Ghymatkoly AND t.mablagh <> 0 ORDER BY f.FID, t.STID"));
        while (q.next())
            out << QStringLiteral("slip %1 (number %2) moves %3 into its cash box but totals %4")
                       .arg(q.value(0).toString(), q.value(1).toString(), money(q.value(3)), money(q.value(2)));
    }
    {
        // The LEFT JOIN with COALESCE treats a box with no movements as summing to 0, so such a
        // box is reported only when its balance is not 0.
        QSqlQuery q = main.exec(s("SELECT b.SID, b.SMoojodi, COALESCE(m.total, 0) FROM RSandoogh b "
                                  "LEFT JOIN (SELECT sid, SUM(mablagh) AS total FROM RSanTrans GROUP BY sid) m ON m.sid = b.SID "
                                  "WHERE b.SMoojodi <> COALESCE(m.total, 0) ORDER BY b.SID"));
        while (q.next())
            out << QStringLiteral("cash box %1 holds %2 but its movements add up to %3")
                       .arg(q.value(0).toString(), money(q.value(1)), money(q.value(2)));
    }
    {
        // A movement whose sid matches no box comes back with a NULL box key from the LEFT JOIN.
        QSqlQuery q = main.exec(s("SELECT t.STID, t.sid FROM RSanTrans t LEFT JOIN RSandoogh b ON b.SID = t.sid "
                                  "WHERE b.SID IS NULL ORDER BY t.STID"));
        while (q.next())
            out << QStringLiteral("cash movement %1 is in missing cash box %2").arg(q.value(0).toString(), q.value(1).toString());
    }
    {
        // The sales view adds item lines and charge lines with the signs a slip total has.
        QSqlQuery q = main.exec(s("SELECT f.FID, f.FNum, f.Ghymatkoly, COALESCE(v.total, 0) FROM RFaktors f "
                                  "LEFT JOIN (SELECT FID, SUM(ghymatkol) AS total FROM VTransKala GROUP BY FID) v ON v.FID = f.FID "
                                  "WHERE f.FID > 0 AND f.Ghymatkoly <> COALESCE(v.total, 0) ORDER BY f.FID"));
        while (q.next())
            out << QStringLiteral("slip %1 (number %2) totals %3 but its lines and charges add up to %4")
                       .arg(q.value(0).toString(), q.value(1).toString(), money(q.value(2)), money(q.value(3)));
    }
    // The three orphan checks share one message shape: each query returns the row's own key and
    // the slip key it names. Charge rows and movements with fid 0 belong to no slip and are
    // excluded.
    const struct {
        const char* sql;
        const char* what;
    } orphans[] = {
        {"SELECT i.IID, i.FID FROM RFakItm i LEFT JOIN RFaktors f ON f.FID = i.FID WHERE f.FID IS NULL ORDER BY i.IID",
         "item line"},
        {"SELECT h.HDID, h.fid FROM RHazinehDaramad h LEFT JOIN RFaktors f ON f.FID = h.fid "
         "WHERE h.fid <> 0 AND f.FID IS NULL ORDER BY h.HDID",
         "charge row"},
        {"SELECT t.STID, t.fid FROM RSanTrans t LEFT JOIN RFaktors f ON f.FID = t.fid "
         "WHERE t.fid <> 0 AND f.FID IS NULL ORDER BY t.STID",
         "cash movement"},
    };
    // Each orphan query runs on its own and adds its rows in key order, so the output order is
    // stable between runs.
    for (const auto& o : orphans) {
        QSqlQuery q = main.exec(QString::fromLatin1(o.sql));
        while (q.next())
            out << QStringLiteral("%1 %2 points at missing slip %3")
                       .arg(QLatin1String(o.what), q.value(0).toString(), q.value(1).toString());
    }
    // The main store is always checked; the companion store is checked only when a pointer is
    // passed.
    preparedLeft(main, s("main"), out);
    if (companion)
        preparedLeft(*companion, s("companion"), out);
    return out;
}

} // namespace LedgerCheck
