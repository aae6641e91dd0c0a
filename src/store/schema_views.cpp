// The views of the main database, written once. The few expressions the two stores write
// differently are {terms} that each store fills in (StoreForm::viewTerms).
#include "store/schema_declaration.h"

#include <QByteArray>

namespace Schema {

// A line's amount is price x quantity rounded to a whole ten-thousandth, halves away from zero,
// exactly as the program computes it. The slip number is the slip's own, so a range's lines read
// in slip order need no sorting.
const char* salesLinesHalf() {
    return R"sql(SELECT i.IID AS IID, f.FID AS FID, f.Tarikh AS Tarikh, f.Saat AS saat, f.FNum AS fnum,
       i.KID AS KID, s.Esm AS Esm, i.ghymat AS ghymat, i.tedad AS tedad,
       {lineAmount} AS ghymatkol,
       f.CID AS CID, f.Delivery AS delivery, f.Karbar AS Karbar, 1 AS tr
  FROM RFakItm i
  JOIN RFaktors f ON f.FID = i.FID
  JOIN RSefaresh s ON s.KID = i.KID)sql";
}

// An entry's slip number is looked up by the slip's key: joined instead, the server's planner
// may read every slip to match a month's entries.
const char* salesEntriesHalf() {
    return R"sql(SELECT h.HDID, h.fid, h.tarikh, h.saat, (SELECT f.FNum FROM RFaktors f WHERE f.FID = h.fid),
       -1, h.HDName, -h.mablagh, {oneQuantity},
       -h.mablagh,
       h.cid, h.sharh, h.karbar, 2
  FROM RHazinehDaramad h)sql";
}

namespace {

const char* salesViewText() {
    static const QByteArray text =
        QByteArray("CREATE VIEW VTransKala AS\n") + salesLinesHalf() + "\nUNION ALL\n" + salesEntriesHalf();
    return text.constData();
}

} // namespace

const QList<View>& mainViewDeclarations() {
    static const QList<View> views = {
        // Slip lines and expense/income entries in one list.
        {"VTransKala", salesViewText()},

        {"VSanTrans", R"sql(CREATE VIEW VSanTrans AS
SELECT t.STID AS STID, t.cid AS CID, t.fid AS FID, t.sid AS SID, b.Sname AS SName,
       t.tarikh AS Tarikh, t.saat AS Saat, t.sharh AS Sharh,
       CASE WHEN t.mablagh >= 0 THEN t.mablagh ELSE 0 END AS bed,
       CASE WHEN t.mablagh < 0 THEN -t.mablagh ELSE 0 END AS bes,
       t.karbar AS karbar
  FROM RSanTrans t
  LEFT JOIN RSandoogh b ON b.SID = t.sid)sql"},

        // The ledger of every customer; callers keep one customer's rows with "where cid = :cid".
        // A whole quantity is written without a decimal point ("2", not "2.0"). The slip lines
        // are read from their tables, not through VTransKala, whose expense/income half would be
        // read only to be dropped.
        {"VCustHesabRiz", R"sql(CREATE VIEW VCustHesabRiz AS
SELECT 'فیش'{ofTypeText} AS nov, 0 AS sid, f.FID AS fid, f.CID AS cid, c.Cname AS cname,
       f.Tarikh AS tarikh, f.Saat AS saat,
       {quantityText}
         || ' عدد ' || s.Esm || '-فیش ' || f.FNum AS sharh,
       f.Delivery AS DlvSan, '---'{ofTypeText} AS sandooghID,
       {lineAmount} AS bed, {zeroMoney} AS bes, f.Karbar AS Karbar
  FROM RFakItm i
  JOIN RFaktors f ON f.FID = i.FID
  JOIN RSefaresh s ON s.KID = i.KID
  LEFT JOIN RCust c ON c.CID = f.CID
UNION ALL
SELECT 'نقدي', t.STID, t.fid, t.cid, c.Cname, t.tarikh, t.saat, t.sharh,
       b.Sname, CAST(t.sid AS TEXT),
       CASE WHEN t.mablagh < 0 THEN -t.mablagh ELSE 0 END,
       CASE WHEN t.mablagh >= 0 THEN t.mablagh ELSE 0 END,
       t.karbar
  FROM RSanTrans t
  LEFT JOIN RSandoogh b ON b.SID = t.sid
  LEFT JOIN RCust c ON c.CID = t.cid
UNION ALL
SELECT 'هزينه/درآمد', h.HDID, h.fid, h.cid, c.Cname, h.tarikh, h.saat,
       h.HDName || '-' || h.sharh, '---', '---',
       CASE WHEN h.mablagh < 0 THEN -h.mablagh ELSE 0 END,
       CASE WHEN h.mablagh >= 0 THEN h.mablagh ELSE 0 END,
       h.karbar
  FROM RHazinehDaramad h
  LEFT JOIN RCust c ON c.CID = h.cid)sql"},
    };
    return views;
}

} // namespace Schema
