// The embedded store's schema. Money is INTEGER (ten-thousandths of the currency unit), quantities
// REAL, dates VARCHAR(10) and times VARCHAR(8). AUTOINCREMENT keeps a deleted key from ever being
// handed out again. No column carries a collation, so the plain sqlite3 tool can read the file.
#include "store/schema_scripts.h"

namespace Schema::Scripts {

const char* const kSqliteMain = R"sql(
CREATE TABLE IF NOT EXISTS RGroupes (
    GID INTEGER PRIMARY KEY AUTOINCREMENT,
    nomDeGroupe VARCHAR(80) NOT NULL,
    photo INTEGER DEFAULT 1
);
CREATE UNIQUE INDEX IF NOT EXISTS IX_Groupes ON RGroupes (nomDeGroupe);

CREATE TABLE IF NOT EXISTS RSefaresh (
    KID INTEGER PRIMARY KEY AUTOINCREMENT,
    Esm VARCHAR(50),
    ghymat INTEGER DEFAULT 0,
    moojodi REAL DEFAULT 0,
    had REAL DEFAULT 0,
    tartib INTEGER DEFAULT 1,
    idDeGroupe INTEGER DEFAULT 1
);
CREATE INDEX IF NOT EXISTS IX_RSefaresh_Esm ON RSefaresh (Esm);

CREATE TABLE IF NOT EXISTS RTables (
    TID INTEGER PRIMARY KEY AUTOINCREMENT,
    tblName VARCHAR(50) NOT NULL,
    tblDesc VARCHAR(50) DEFAULT 'close'
);
CREATE UNIQUE INDEX IF NOT EXISTS IX_uqtbl ON RTables (tblName);

-- CID and tblId hold 0 for "none", so they carry no foreign key.
CREATE TABLE IF NOT EXISTS RFaktors (
    FID INTEGER PRIMARY KEY AUTOINCREMENT,
    Tarikh VARCHAR(10),
    Saat VARCHAR(8),
    FNum VARCHAR(25),
    CID INTEGER DEFAULT 0,
    Delivery VARCHAR(50),
    Ghymatkoly INTEGER DEFAULT 0,
    Karbar VARCHAR(50),
    tblId INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS IX_RFaktors_Tarikh ON RFaktors (Tarikh);
CREATE INDEX IF NOT EXISTS IX_RFaktors_CID ON RFaktors (CID);
CREATE INDEX IF NOT EXISTS IX_RFaktors_tblId ON RFaktors (tblId);

-- A line belongs to its slip: deleting the slip takes its lines with it, so no line is ever
-- left without a slip. An item that slips still use cannot be deleted.
CREATE TABLE IF NOT EXISTS RFakItm (
    IID INTEGER PRIMARY KEY AUTOINCREMENT,
    FID INTEGER REFERENCES RFaktors (FID) ON DELETE CASCADE,
    KID INTEGER REFERENCES RSefaresh (KID),
    ghymat INTEGER,
    tedad REAL
);
CREATE INDEX IF NOT EXISTS IX_RFakItm_FID ON RFakItm (FID);
CREATE INDEX IF NOT EXISTS IX_RFakItm_KID ON RFakItm (KID);

CREATE TABLE IF NOT EXISTS RFishNos (
    akey INTEGER PRIMARY KEY AUTOINCREMENT,
    fishno VARCHAR(25)
);

CREATE TABLE IF NOT EXISTS RCust (
    CID INTEGER PRIMARY KEY AUTOINCREMENT,
    Cname VARCHAR(50),
    Cphone VARCHAR(50),
    CAddr VARCHAR(255),
    userCode VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS IX_RCust_Cphone ON RCust (Cphone);

CREATE TABLE IF NOT EXISTS RSandoogh (
    SID INTEGER PRIMARY KEY AUTOINCREMENT,
    Sname VARCHAR(25),
    SMoojodi INTEGER DEFAULT 0
);

-- sid carries no foreign key: archived opening balances are written against box 1 whatever
-- boxes exist.
CREATE TABLE IF NOT EXISTS RSanTrans (
    STID INTEGER PRIMARY KEY AUTOINCREMENT,
    cid INTEGER DEFAULT 0,
    fid INTEGER DEFAULT 0,
    sid INTEGER,
    tarikh VARCHAR(10),
    saat VARCHAR(8),
    sharh VARCHAR(100),
    mablagh INTEGER DEFAULT 0,
    karbar VARCHAR(50)
);
CREATE INDEX IF NOT EXISTS IX_RSanTrans_fid ON RSanTrans (fid);
CREATE INDEX IF NOT EXISTS IX_RSanTrans_cid ON RSanTrans (cid);
CREATE INDEX IF NOT EXISTS IX_RSanTrans_sid ON RSanTrans (sid);
CREATE INDEX IF NOT EXISTS IX_RSanTrans_tarikh ON RSanTrans (tarikh);

CREATE TABLE IF NOT EXISTS RHazinehDaramad (
    HDID INTEGER PRIMARY KEY AUTOINCREMENT,
    cid INTEGER DEFAULT 0,
    fid INTEGER DEFAULT 0,
    HDName VARCHAR(50),
    tarikh VARCHAR(10),
    saat VARCHAR(8),
    sharh VARCHAR(100),
    mablagh INTEGER DEFAULT 0,
    karbar VARCHAR(50)
);
CREATE INDEX IF NOT EXISTS IX_RHazinehDaramad_fid ON RHazinehDaramad (fid);
CREATE INDEX IF NOT EXISTS IX_RHazinehDaramad_cid ON RHazinehDaramad (cid);
CREATE INDEX IF NOT EXISTS IX_RHazinehDaramad_tarikh ON RHazinehDaramad (tarikh);

CREATE TABLE IF NOT EXISTS RMess (
    MessID INTEGER PRIMARY KEY AUTOINCREMENT,
    MessTxt VARCHAR(100),
    checked INTEGER DEFAULT 0,
    tartib SMALLINT DEFAULT 0
);

-- sharh is wider than the 200 characters a log text needs, so a long expense description never
-- makes a deletion fail on its log line.
CREATE TABLE IF NOT EXISTS RLogs (
    Akey INTEGER PRIMARY KEY AUTOINCREMENT,
    tarikh VARCHAR(10),
    saat VARCHAR(8),
    nov VARCHAR(5),
    sharh VARCHAR(255),
    Karbar VARCHAR(50)
);
CREATE INDEX IF NOT EXISTS IX_RLogs_tarikh ON RLogs (tarikh);

CREATE TABLE IF NOT EXISTS ROpenClose (
    akey INTEGER PRIMARY KEY AUTOINCREMENT,
    theDate VARCHAR(10),
    theTime VARCHAR(8),
    cashID INTEGER REFERENCES RSandoogh (SID),
    cashStatus INTEGER,
    res1 INTEGER,
    res2 REAL,
    res3 VARCHAR(20),
    res4 REAL
);
CREATE INDEX IF NOT EXISTS IX_ROpenClose_Date ON ROpenClose (cashID, theDate);

CREATE TABLE IF NOT EXISTS RPoems (
    pID INTEGER PRIMARY KEY AUTOINCREMENT,
    pText VARCHAR(255) NOT NULL
);

-- rawID names a material of the companion database, which no key can reach.
CREATE TABLE IF NOT EXISTS RProduce (
    FID INTEGER PRIMARY KEY AUTOINCREMENT,
    foodID INTEGER NOT NULL REFERENCES RSefaresh (KID) ON DELETE CASCADE,
    rawID INTEGER NOT NULL,
    amount REAL NOT NULL CHECK (amount > 0)
);
CREATE INDEX IF NOT EXISTS IX_RProduce_foodID ON RProduce (foodID);

CREATE TABLE IF NOT EXISTS Pref_Mng (
    tbl_id INTEGER PRIMARY KEY AUTOINCREMENT,
    akey VARCHAR(20),
    aValue VARCHAR(255)
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_PrefKey ON Pref_Mng (akey);

-- The views are rebuilt on every installation so a changed definition always takes effect.
DROP VIEW IF EXISTS VCustHesabRiz;
DROP VIEW IF EXISTS VSanTrans;
DROP VIEW IF EXISTS VTransKala;

-- Slip lines and expense/income entries in one list. A line's amount is price x quantity rounded
-- to a whole ten-thousandth, halves away from zero, exactly as the program computes it.
CREATE VIEW VTransKala AS
SELECT i.IID AS IID, i.FID AS FID, f.Tarikh AS Tarikh, f.Saat AS saat, f.FNum AS fnum,
       i.KID AS KID, s.Esm AS Esm, i.ghymat AS ghymat, i.tedad AS tedad,
       CAST(round(i.ghymat * i.tedad) AS INTEGER) AS ghymatkol,
       f.CID AS CID, f.Delivery AS delivery, f.Karbar AS Karbar, 1 AS tr
  FROM RFakItm i
  JOIN RFaktors f ON f.FID = i.FID
  JOIN RSefaresh s ON s.KID = i.KID
UNION ALL
SELECT h.HDID, h.fid, h.tarikh, h.saat, f.FNum,
       -1, h.HDName, -h.mablagh, 1.0,
       -h.mablagh,
       h.cid, h.sharh, h.karbar, 2
  FROM RHazinehDaramad h
  LEFT JOIN RFaktors f ON f.FID = h.fid;

CREATE VIEW VSanTrans AS
SELECT t.STID AS STID, t.cid AS CID, t.fid AS FID, t.sid AS SID, b.Sname AS SName,
       t.tarikh AS Tarikh, t.saat AS Saat, t.sharh AS Sharh,
       CASE WHEN t.mablagh >= 0 THEN t.mablagh ELSE 0 END AS bed,
       CASE WHEN t.mablagh < 0 THEN -t.mablagh ELSE 0 END AS bes,
       t.karbar AS karbar
  FROM RSanTrans t
  LEFT JOIN RSandoogh b ON b.SID = t.sid;

-- The ledger of every customer; callers keep one customer's rows with "where cid = :cid".
-- A whole quantity is written without a decimal point ("2", not "2.0").
CREATE VIEW VCustHesabRiz AS
SELECT 'فیش' AS nov, 0 AS sid, v.FID AS fid, v.CID AS cid, c.Cname AS cname,
       v.Tarikh AS tarikh, v.saat AS saat,
       CASE WHEN v.tedad = CAST(v.tedad AS INTEGER) THEN CAST(CAST(v.tedad AS INTEGER) AS TEXT)
            ELSE CAST(v.tedad AS TEXT) END
         || ' عدد ' || v.Esm || '-فیش ' || v.fnum AS sharh,
       v.delivery AS DlvSan, '---' AS sandooghID,
       v.ghymatkol AS bed, 0 AS bes, v.Karbar AS Karbar
  FROM VTransKala v
  LEFT JOIN RCust c ON c.CID = v.CID
 WHERE v.FID <> 0 AND v.KID <> -1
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
  LEFT JOIN RCust c ON c.CID = h.cid;
)sql";

// Rights are INTEGER 0/1 on both stores; a new user has none until they are given.
const char* const kSqliteUsers = R"sql(
CREATE TABLE IF NOT EXISTS TUNames (
    UID INTEGER PRIMARY KEY AUTOINCREMENT,
    Esm VARCHAR(50),
    Passw VARCHAR(255),
    Aks BLOB,
    Sve INTEGER NOT NULL DEFAULT 0 CHECK (Sve IN (0, 1)),
    lod INTEGER NOT NULL DEFAULT 0 CHECK (lod IN (0, 1)),
    mnu INTEGER NOT NULL DEFAULT 0 CHECK (mnu IN (0, 1)),
    newfish INTEGER NOT NULL DEFAULT 0 CHECK (newfish IN (0, 1)),
    repfish INTEGER NOT NULL DEFAULT 0 CHECK (repfish IN (0, 1)),
    san INTEGER NOT NULL DEFAULT 0 CHECK (san IN (0, 1)),
    repsan INTEGER NOT NULL DEFAULT 0 CHECK (repsan IN (0, 1)),
    mooshtarak INTEGER NOT NULL DEFAULT 0 CHECK (mooshtarak IN (0, 1)),
    tanzimat INTEGER NOT NULL DEFAULT 0 CHECK (tanzimat IN (0, 1)),
    tarikh INTEGER NOT NULL DEFAULT 0 CHECK (tarikh IN (0, 1)),
    hazf INTEGER NOT NULL DEFAULT 0 CHECK (hazf IN (0, 1)),
    setmj INTEGER NOT NULL DEFAULT 0 CHECK (setmj IN (0, 1)),
    Dels INTEGER NOT NULL DEFAULT 0 CHECK (Dels IN (0, 1)),
    reports INTEGER NOT NULL DEFAULT 0 CHECK (reports IN (0, 1)),
    tanzimatK INTEGER NOT NULL DEFAULT 0 CHECK (tanzimatK IN (0, 1)),
    production INTEGER NOT NULL DEFAULT 0 CHECK (production IN (0, 1)),
    tblMng INTEGER NOT NULL DEFAULT 0 CHECK (tblMng IN (0, 1))
);
)sql";

} // namespace Schema::Scripts
