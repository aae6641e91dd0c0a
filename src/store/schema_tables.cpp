// The tables of the main, users and companion databases, each declared once for both stores.
#include "store/schema_declaration.h"

namespace Schema {

Column Column::primaryKey() const {
    Column c = *this;
    c.isPrimaryKey = true;
    return c;
}
Column Column::required() const {
    Column c = *this;
    c.isRequired = true;
    return c;
}
Column Column::defaults(const char* expression) const {
    Column c = *this;
    c.defaultValue = expression;
    return c;
}
Column Column::refersTo(const char* target) const {
    Column c = *this;
    c.reference = target;
    return c;
}
Column Column::mustSatisfy(const QString& check) const {
    Column c = *this;
    c.condition = check;
    return c;
}

namespace {

Column key(const char* name) { return {name, ColumnType::Key}; }
Column integer(const char* name) { return {name, ColumnType::Integer}; }
Column smallInteger(const char* name) { return {name, ColumnType::SmallInteger}; }
Column money(const char* name) { return {name, ColumnType::Money}; }
Column quantity(const char* name) { return {name, ColumnType::Quantity}; }
Column text(const char* name, int width) { return {name, ColumnType::Text, width}; }
Column fixedText(const char* name, int width) { return {name, ColumnType::FixedText, width}; }
Column date(const char* name) { return text(name, 10); }
Column time(const char* name) { return text(name, 8); }
Column bytes(const char* name) { return {name, ColumnType::Bytes}; }
Column moment(const char* name) { return {name, ColumnType::Moment}; }

Index index(const char* name, const char* columns) { return {name, columns}; }
Index uniqueIndex(const char* name, const char* columns) { return {name, columns, true}; }

// A user right: 0 or 1, none until given.
Column right(const char* name) {
    return integer(name).required().defaults("0").mustSatisfy(QLatin1String(name) + QLatin1String(" IN (0, 1)"));
}

} // namespace

const QList<Table>& mainTableDeclarations() {
    static const QList<Table> tables = {
        {"RGroupes",
         {key("GID"), text("nomDeGroupe", 80).required(), integer("photo").defaults("1")},
         {uniqueIndex("IX_Groupes", "nomDeGroupe")}},

        {"RSefaresh",
         {key("KID"), text("Esm", 50), money("ghymat").defaults("0"), quantity("moojodi").defaults("0"),
          quantity("had").defaults("0"), integer("tartib").defaults("1"), integer("idDeGroupe").defaults("1")},
         {index("IX_RSefaresh_Esm", "Esm")}},

        {"RTables",
         {key("TID"), text("tblName", 50).required(), text("tblDesc", 50).defaults("'close'")},
         {uniqueIndex("IX_uqtbl", "tblName")}},

        // CID and tblId hold 0 for "none", so they carry no foreign key.
        {"RFaktors",
         {key("FID"), date("Tarikh"), time("Saat"), text("FNum", 25), integer("CID").defaults("0"),
          text("Delivery", 50), money("Ghymatkoly").defaults("0"), text("Karbar", 50),
          integer("tblId").defaults("0")},
         // The customer list sums every customer's slips from the customer index alone. A range's
         // slips come out of the date index already in the order the lists show them.
         {index("IX_RFaktors_Tarikh_Saat", "Tarikh, Saat"), index("IX_RFaktors_CID", "CID, Ghymatkoly"),
          index("IX_RFaktors_tblId", "tblId")}},

        // A line belongs to its slip: deleting the slip takes its lines with it, so no line is
        // ever left without a slip. An item that slips still use cannot be deleted.
        {"RFakItm",
         {key("IID"), integer("FID").refersTo("RFaktors (FID) ON DELETE CASCADE"),
          integer("KID").refersTo("RSefaresh (KID)"), money("ghymat"), quantity("tedad")},
         // The reports read a range's lines from this index alone, slip by slip, each slip's
         // lines in the order they were written.
         {index("IX_RFakItm_FID_IID", "FID, IID, KID, ghymat, tedad"), index("IX_RFakItm_KID", "KID")}},

        {"RFishNos", {key("akey"), text("fishno", 25)}},

        {"RCust",
         {key("CID"), text("Cname", 50), text("Cphone", 50), text("CAddr", 255), text("userCode", 20)},
         {index("IX_RCust_Cphone", "Cphone")}},

        {"RSandoogh", {key("SID"), text("Sname", 25), money("SMoojodi").defaults("0")}},

        // sid carries no foreign key: archived opening balances are written against box 1
        // whatever boxes exist.
        {"RSanTrans",
         {key("STID"), integer("cid").defaults("0"), integer("fid").defaults("0"), integer("sid"), date("tarikh"),
          time("saat"), text("sharh", 100), money("mablagh").defaults("0"), text("karbar", 50)},
         // One box's movements over a range of dates are read through the box and date together;
         // the customer list sums every customer's movements from the customer index alone; the
         // slip report and item sales of one box look up each listed slip's box from the slip index
         // alone.
         {index("IX_RSanTrans_fid_sid", "fid, sid"), index("IX_RSanTrans_cid", "cid, mablagh"),
          index("IX_RSanTrans_sid_tarikh", "sid, tarikh"), index("IX_RSanTrans_tarikh", "tarikh")}},

        {"RHazinehDaramad",
         {key("HDID"), integer("cid").defaults("0"), integer("fid").defaults("0"), text("HDName", 50),
          date("tarikh"), time("saat"), text("sharh", 100), money("mablagh").defaults("0"), text("karbar", 50)},
         // The customer list sums the entries of no slip per customer from the slip index alone; a
         // range's entries come out of the date index in the order the sales lists show them.
         {index("IX_RHazinehDaramad_fid", "fid, cid, mablagh"), index("IX_RHazinehDaramad_cid", "cid"),
          index("IX_RHazinehDaramad_tarikh_saat", "tarikh, saat, fid")}},

        {"RMess",
         {key("MessID"), text("MessTxt", 100), integer("checked").defaults("0"),
          smallInteger("tartib").defaults("0")}},

        // sharh is wider than the 200 characters a log text needs, so a long expense description
        // never makes a deletion fail on its log line. chain links each line to the one before
        // (log_chain.h); it is empty on lines written before the chain existed.
        {"RLogs",
         {key("Akey"), date("tarikh"), time("saat"), text("nov", 5), text("sharh", 255), text("Karbar", 50),
          text("chain", 64)},
         {index("IX_RLogs_tarikh", "tarikh")}},

        {"ROpenClose",
         {key("akey"), date("theDate"), time("theTime"), integer("cashID").refersTo("RSandoogh (SID)"),
          integer("cashStatus"), integer("res1"), quantity("res2"), text("res3", 20), quantity("res4")},
         {index("IX_ROpenClose_Date", "cashID, theDate")}},

        {"RPoems", {key("pID"), text("pText", 255).required()}},

        // rawID names a material of the companion database, which no key can reach.
        {"RProduce",
         {key("FID"), integer("foodID").required().refersTo("RSefaresh (KID) ON DELETE CASCADE"),
          integer("rawID").required(), quantity("amount").required().mustSatisfy(QStringLiteral("amount > 0"))},
         {index("IX_RProduce_foodID", "foodID")}},

        {"Pref_Mng",
         {key("tbl_id"), text("akey", 20), text("aValue", 255)},
         {uniqueIndex("ix_PrefKey", "akey")}},

        // The outcome of each transaction that spans this database and the companion one:
        // whoever records it first (the committing workstation, or the recovery of a crashed
        // one) decides, so a transaction is never settled two ways. The embedded store takes
        // part in no such transaction.
        {"tablora_decisions",
         {text("gid", 100).primaryKey(), fixedText("outcome", 1).required(), text("workstation", 20).required(),
          moment("decided").required().defaults("now()")},
         {},
         true},
    };
    return tables;
}

const QList<Table>& usersTableDeclarations() {
    // A new user has no right until it is given.
    static const QList<Table> tables = {
        {"TUNames",
         {key("UID"), text("Esm", 50), text("Passw", 255), bytes("Aks"), right("Sve"),
          right("lod"), right("mnu"), right("newfish"),
          right("repfish"), right("san"), right("repsan"),
          right("mooshtarak"), right("tanzimat"),
          right("tarikh"), right("hazf"), right("setmj"),
          right("Dels"), right("reports"),
          right("tanzimatK"), right("production"),
          right("tblMng")}},
    };
    return tables;
}

const QList<const char*>& retiredMainIndexes() {
    // Replaced by wider indexes that serve the same lookups and also give the lists their order.
    static const QList<const char*> names = {"IX_RFaktors_Tarikh", "IX_RFakItm_FID_lines", "IX_RHazinehDaramad_tarikh"};
    return names;
}

const QList<Table>& companionTableDeclarations() {
    // The part of the companion accounting database the program uses: raw materials and their
    // movements.
    static const QList<Table> tables = {
        {"anbar",
         {integer("cod").primaryKey(), text("kala", 100), text("gooroh", 50), text("vahed1", 20),
          quantity("saghf").defaults("0"), money("ghymat").defaults("0"), quantity("tedad").defaults("0")}},

        // Stock control looks up one row per material and day.
        {"rtrans",
         {key("id"), integer("kid"), date("tarikh"), time("saat"), quantity("tedad"), money("ghymat"),
          text("sharh", 100)},
         {index("ix_rtrans_tarikh", "tarikh"), index("ix_rtrans_kid_tarikh", "kid, tarikh")}},
    };
    return tables;
}

} // namespace Schema
