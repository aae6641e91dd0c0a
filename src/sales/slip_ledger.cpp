/*
 * Records, changes and removes sales slips, together with the cash-box movements and
 * expense/income rows tied to them, keeping item lines, charge rows, cash movements, box balances,
 * stock counters and raw-material stock in step. The row writers and the slip methods refuse to
 * run unless a transaction is already open on the main store. authoriseDelete must run before that
 * transaction opens, and its token is required by DelFish. A change is a DelFish followed by a
 * NewFish, and both lock the shared rows in the same order, stock counters by item code and then
 * the cash box, so two saves never wait on each other in a circle. Service, delivery and tax
 * charges are stored negated, while the discount is stored as shown; loadSlip reverses this.
 */
#include "sales/slip_ledger.h"

#include "core/errors.h"
#include "core/ini_file.h"
#include "core/interaction.h"
#include "core/protected_passwords.h"
#include "core/session.h"
#include "core/tools.h"
#include "store/log_chain.h"
#include "store/sql_dialect.h"
#include "store/store.h"
#include "store/text_widths.h"
#include "store/transaction.h"

#include <QSqlQuery>
#include <cmath>
#include <map>

namespace {

// Charge lines are recognised only by exact equality with these names, and the discount is the one
// charge whose stored sign and effect on the total differ from the others.
const QString kDiscount = QStringLiteral("تخفیف");
const QString kService = QStringLiteral("سرویس");
const QString kDelivery = QStringLiteral("تحویل");
const QString kTax = QStringLiteral("ارزش افزوده");

const QString kSlipWord = QStringLiteral("فیش ");          // before the number in a charge row's description
const QString kIssueWord = QStringLiteral("صدور فیش ");         // the slip's cash movement
const QString kPasswordPrompt = QStringLiteral("کلمه عبور را وارد کنيد");
const QString kWrongPassword = QStringLiteral("کلمه عبور اشتباه مي باشد");
const QString kNoSuchSlip = QStringLiteral("امکان حذف فیش مورد نظر وجود ندارد");
const QString kRemoved = QStringLiteral("حذف ");
const QString kCountWord = QStringLiteral(" عدد ");
const QString kOfSlip = QStringLiteral(" فیش ");
const QString kRaised = QStringLiteral("افزايش ");
const QString kLowered = QStringLiteral("کاهش ");
const QString kAmountWord = QStringLiteral(" مبلغ:");
const QString kByWord = QStringLiteral(" به ميزان ");
const QString kChangeNov = QStringLiteral("تغيير");

const QString kCashOfSlip = QStringLiteral("براي تغيير دادن مبلغ نقدي مورد نظر \r\nاز طريق فیش مربوطه عمل کنيد");
const QString kPaymentKind = QStringLiteral("پرداختي");
const QString kReceiptKind = QStringLiteral("دريافتي");
const QString kAmountLabelStart = QStringLiteral("مبلغ ");
const QString kAmountLabelEnd = QStringLiteral(" مورد نظر را وارد كنيد");
const QString kZeroAmount = QStringLiteral("مبلغ وارد شده صفر يا منفي مي باشد");
const QString kDeleteCashOfSlip = QStringLiteral("براي حذف کردن مبلغ نقدي مورد نظر \r\nاز طريق فیش مربوطه عمل کنيد");
const QString kLogBox = QStringLiteral("کد صندوق:");
const QString kLogAmount = QStringLiteral("مبلغ:");
const QString kLogPaid = QStringLiteral("پرداخت");
const QString kLogReceived = QStringLiteral("دريافت");
const QString kLogDescription = QStringLiteral("شرح:");
const QString kChargeOfSlip = QStringLiteral("براي تغيير دادن هزينه مورد نظر \r\nاز طريق فیش مربوطه عمل کنيد");
const QString kChargeLabel = QStringLiteral("مبلغ  مورد نظر را وارد كنيد");
const QString kZeroAmountGoOn = QStringLiteral("مبلغ وارد شده صفر يا منفي مي باشد\r\nآيا ادامه مي دهيد؟");
const QString kDeleteChargeOfSlip = QStringLiteral("براي حذف کردن هزينه مورد نظر \r\nاز طريق فیش مربوطه عمل کنيد");
const QString kLogChargeName = QStringLiteral("نام هزينه/درآمد:");
const QString kErrorCaption = QStringLiteral("--  **  --");
const QString kNoBox = QStringLiteral("صندوق مورد نظر را انتخاب كنيد");
const QString kDescriptionCaption = QStringLiteral("شرح");
// Another workstation removed the row meanwhile.
const QString kRowGone = QStringLiteral("رديف مورد نظر يافت نشد");

// The daily consumption row of a raw material.
const QString kDayRow = QStringLiteral("__:__:__");


// Builds QStrings from the Latin-1 SQL and key literals used throughout.
QString s(const char* latin) { return QString::fromLatin1(latin); }
// Money columns hold the stored integer form and are read back through Money::fromStored.
Money moneyAt(const QSqlQuery& q, int column) { return Money::fromStored(q.value(column).toLongLong()); }
Money absolute(Money m) { return m < Money() ? -m : m; }

// Returns a pointer into lines to the first item line with that kid, or to the first charge line
// with that name, or nullptr; the pointer is valid only while lines is unchanged.
const WorkingLine* findLine(const std::vector<WorkingLine>& lines, bool item, int kid, const QString& esm) {
    for (const WorkingLine& l : lines) {
        if (item && l.mj() && l.kid == kid)
            return &l;
        if (!item && !l.mj() && l.esm == esm)
            return &l;
    }
    return nullptr;
}

} // namespace

namespace ChargeItem {
// These accessors give the rest of the program the exact names the ledger stores and compares, so
// a slip total and a saved charge row agree on which line is the discount.
QString discount() { return kDiscount; }
QString service() { return kService; }
QString delivery() { return kDelivery; }
QString tax() { return kTax; }
} // namespace ChargeItem

// connBuySell may be nullptr, in which case raw materials are never moved; every writer uses the
// session's user name and clock.
SlipLedger::SlipLedger(Store& conn, Store* connBuySell, const Session& session, Interaction& ui, IniFile& programIni,
                       LedgerSettings settings)
    : conn_(conn), connBuySell_(connBuySell), session_(session), ui_(ui), programIni_(programIni),
      settings_(settings) {}

// Raw materials move only when the setting asks for it and a second store was given.
bool SlipLedger::rawMaterialsMove() const { return settings_.rawMaterialDeduction && connBuySell_ != nullptr; }

// The working date and time come from the session's tools, and a session without them is a program
// error rather than a refusal.
QString SlipLedger::today() const {
    if (!session_.tools)
        throw ProgramError(unexpectedErrorText(s("the session has no working date")));
    return session_.tools->Contoir();
}

QString SlipLedger::now() const {
    if (!session_.tools)
        throw ProgramError(unexpectedErrorText(s("the session has no clock")));
    return session_.tools->Time24hour();
}

QString SlipLedger::user() const { return session_.userName; }

// Each single-row writer calls this first, so a write outside a caller's transaction throws before
// any SQL runs.
void SlipLedger::requireTransaction() const {
    if (!conn_.inTransaction())
        throw StoreError(s("the ledger writes only inside the caller's transaction"));
}

// Formats a quantity with at most six decimals and no trailing zeros. For example, 2.5 becomes
// "2.500000" and then "2.5"; 3.0 becomes "3." and then "3"; and -0.0 ends as "-0", which is
// returned as "0".
QString SlipLedger::plainNumber(double value) {
    QString text = QString::number(value, 'f', 6);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? s("0") : text;
}

// ---- single rows ----

void SlipLedger::UpdateSandoogh(int SID, Money delta, const QString& Sharh, int CustID, int FishID,
                                const QString& tarikh, const QString& saat, bool InsSanTras) {
    requireTransaction();
    // A signed amount bound as a value: "minus a negative amount" is simply a larger balance.
    QSqlQuery q = conn_.exec(s("UPDATE RSandoogh SET SMoojodi = SMoojodi + :d WHERE SID = :s"),
                             {{s(":d"), delta}, {s(":s"), SID}});
    // When no row is updated, the box code matched nothing, and the movement is refused instead of
    // being recorded against a box that does not exist.
    if (q.numRowsAffected() == 0)
        throw Refusal(kNoBox);
    // NewFish passes false because it has already inserted the slip's movement itself and only
    // needs the balance moved here.
    if (InsSanTras)
        insertSanTrans(CustID, FishID, SID, tarikh, saat, Sharh, delta, user());
}

void SlipLedger::insertSanTrans(int cid, int fid, int sid, const QString& tarikh, const QString& saat,
                                const QString& sharh, Money mablagh, const QString& karbar) {
    requireTransaction();
    // The description and user name are fitted to their column widths through TextWidths before
    // they are bound.
    conn_.exec(s("INSERT INTO RSanTrans (cid, fid, sid, tarikh, saat, sharh, mablagh, karbar) "
                 "VALUES (:c, :f, :s, :t, :h, :d, :m, :k)"),
               {{s(":c"), cid}, {s(":f"), fid}, {s(":s"), sid}, {s(":t"), tarikh}, {s(":h"), saat},
                {s(":d"), TextWidths::fitted(conn_, s("RSanTrans"), s("sharh"), sharh)}, {s(":m"), mablagh},
                {s(":k"), TextWidths::fitted(conn_, s("RSanTrans"), s("karbar"), karbar)}});
}

void SlipLedger::insertHazDar(int CustID, int FishID, const QString& HDName, const QString& Tarikh,
                              const QString& Saat, const QString& Sharh, Money Mablagh, const QString& User) {
    requireTransaction();
    conn_.exec(s("INSERT INTO RHazinehDaramad (cid, fid, HDName, tarikh, saat, sharh, mablagh, karbar) "
                 "VALUES (:c, :f, :n, :t, :h, :d, :m, :k)"),
               {{s(":c"), CustID}, {s(":f"), FishID},
                {s(":n"), TextWidths::fitted(conn_, s("RHazinehDaramad"), s("HDName"), HDName)}, {s(":t"), Tarikh},
                {s(":h"), Saat}, {s(":d"), TextWidths::fitted(conn_, s("RHazinehDaramad"), s("sharh"), Sharh)},
                {s(":m"), Mablagh}, {s(":k"), TextWidths::fitted(conn_, s("RHazinehDaramad"), s("karbar"), User)}});
}

int SlipLedger::insertFaktor(const QString& tarikh, const QString& saat, const QString& fnum, int cid,
                             const QString& delivery, Money ghymatkoly, const QString& karbar, int tblId) {
    requireTransaction();
    // RETURNING FID gives back the new slip's key from the insert itself, without a second query.
    QSqlQuery q = conn_.exec(s("INSERT INTO RFaktors (Tarikh, Saat, FNum, CID, Delivery, Ghymatkoly, Karbar, tblId) "
                               "VALUES (:t, :h, :n, :c, :d, :g, :k, :b) RETURNING FID"),
                             {{s(":t"), tarikh}, {s(":h"), saat}, {s(":n"), fnum}, {s(":c"), cid},
                              {s(":d"), TextWidths::fitted(conn_, s("RFaktors"), s("Delivery"), delivery)}, {s(":g"), ghymatkoly},
                              {s(":k"), TextWidths::fitted(conn_, s("RFaktors"), s("Karbar"), karbar)}, {s(":b"), tblId}});
    if (!q.next())
        throw StoreError(s("the new slip's code was not returned"));
    return q.value(0).toInt();
}

void SlipLedger::insertFakItm(int fid, int kid, Money ghymat, double tedad) {
    requireTransaction();
    conn_.exec(s("INSERT INTO RFakItm (FID, KID, ghymat, tedad) VALUES (:f, :k, :g, :t)"),
               {{s(":f"), fid}, {s(":k"), kid}, {s(":g"), ghymat}, {s(":t"), tedad}});
}

// quantity is signed: NewFish passes minus the quantity sold to consume materials, and DelFish
// passes the returned quantity to restore them. For example, with 0.2 of a material per portion
// and 3 portions sold, need is -0.6, anbar's tedad drops by 0.6 and the day row's tedad grows by
// 0.6.
void SlipLedger::moveRawStock(int foodID, const QString& tarikh, const QString& /*saat*/, double quantity) {
    if (!rawMaterialsMove())
        return;
    requireTransaction();
    Store& bs = *connBuySell_;
    // The material stock lives in the second store, so its writes must be inside a transaction
    // there too, or a failed save could leave stock moved for a slip that was never kept.
    if (!bs.inTransaction())
        throw StoreError(s("raw materials move only inside the caller's transaction on both databases"));
    struct Need { int rawID; double amount; };
    std::vector<Need> formula;
    {
        // The production formula is read from the main store in rawID order, so every save locks
        // the materials in the same order.
        QSqlQuery q = conn_.exec(s("SELECT rawID, amount FROM RProduce WHERE foodID = :f ORDER BY rawID"),
                                 {{s(":f"), foodID}});
        while (q.next())
            formula.push_back({q.value(0).toInt(), q.value(1).toDouble()});
    }
    for (const Need& n : formula) {
        const double need = n.amount * quantity;
        // Locking the material's stock row first makes every slip that uses it wait its turn, so
        // the day's consumption row is never created twice.
        QSqlQuery stock = bs.exec(s("SELECT ghymat FROM anbar WHERE cod = :c") + bs.dialect().forUpdate(),
                                  {{s(":c"), n.rawID}});
        // A formula naming a material that has no stock row refuses the whole save; the message
        // names the material code and the food.
        if (!stock.next()) {
            const QString food = conn_.scalar(s("SELECT Esm FROM RSefaresh WHERE KID = :k"), {{s(":k"), foodID}}).toString();
            throw Refusal(QStringLiteral("ماده خام با کد %1 (در فرمول توليد %2) در انبار يافت نشد")
                              .arg(n.rawID)
                              .arg(food));
        }
        // The material's current price is kept only for a day row that has to be created below.
        const Money price = moneyAt(stock, 0);
        bs.exec(s("UPDATE anbar SET tedad = tedad + :n WHERE cod = :c"), {{s(":n"), need}, {s(":c"), n.rawID}});
        // Each material has at most one consumption row per date, marked by kDayRow in the time
        // column; the lock taken above stops two saves from both finding it absent and both
        // inserting it.
        QSqlQuery day = bs.exec(s("SELECT id FROM rtrans WHERE tarikh = :t AND saat = :h AND kid = :k ORDER BY id"),
                                {{s(":t"), tarikh}, {s(":h"), kDayRow}, {s(":k"), n.rawID}});
        if (day.next()) {
            const int id = day.value(0).toInt();
            bs.exec(s("UPDATE rtrans SET tedad = tedad - :n WHERE id = :i"), {{s(":n"), need}, {s(":i"), id}});
        } else {
            bs.exec(s("INSERT INTO rtrans (kid, tarikh, saat, tedad, ghymat, sharh) VALUES (:k, :t, :h, :n, :g, :d)"),
                    {{s(":k"), n.rawID}, {s(":t"), tarikh}, {s(":h"), kDayRow}, {s(":n"), -need}, {s(":g"), price},
                     {s(":d"), QString()}});
        }
    }
}

// ---- slips ----

int SlipLedger::NewFish(const NewSlip& slip, const std::vector<WorkingLine>& lines,
                        const std::function<QString()>& finalNumber) {
    // The header is written first so that every item line, charge row and movement can carry the
    // new FID.
    requireTransaction();
    const int FID = insertFaktor(slip.tarikh, slip.saat, slip.FNum, slip.CustID, slip.Delivery, slip.ghymatkoly, user(),
                                 slip.tblId);
    // Stock counters are moved once per item, in item order, so two saves lock them in the same
    // order and never wait for each other in a circle.
    std::map<int, double> sold;
    // Item lines become RFakItm rows; every other line becomes a charge row described by the slip
    // word and the slip number.
    for (const WorkingLine& line : lines) {
        if (line.mj()) {
            insertFakItm(FID, line.kid, line.ghymat, line.tedad);
            sold[line.kid] += line.tedad;
        } else {
            // The discount is stored as its positive price and the other charges negated. For
            // example, a 500 service line is stored as -500 and a 200 discount as 200, so the
            // stored amounts subtract from a total the same way.
            const Money amount = line.esm == kDiscount ? line.ghymat : -line.ghymat;
            insertHazDar(slip.CustID, FID, line.esm, slip.tarikh, slip.saat, kSlipWord + slip.FNum, amount, user());
        }
    }
    // Tas marks a settled slip; an unsettled one still gets its movement, but with amount 0 and no
    // change to the box balance.
    const Money intoBox = slip.Tas ? slip.ghymatkoly : Money();
    // Every slip gets exactly one cash movement, settled or not, which is the rule LedgerCheck
    // verifies.
    insertSanTrans(slip.CustID, FID, slip.SanID, slip.tarikh, slip.saat, kIssueWord + slip.FNum, intoBox, user());
    // std::map iterates by item code, so counters are updated once per item in ascending kid
    // order, whatever order the lines are in.
    for (const auto& [kid, tedad] : sold) {
        // The menu stock counter moves only when stock checking is on, while raw materials follow
        // their own setting inside moveRawStock.
        if (settings_.checkItemStock)
            conn_.exec(s("UPDATE RSefaresh SET moojodi = moojodi - :t WHERE KID = :k"), {{s(":t"), tedad}, {s(":k"), kid}});
        moveRawStock(kid, slip.tarikh, slip.saat, -tedad);
    }
    // The rows every save shares come last, the counter (in finalNumber) before the box, so
    // their locks are held only for these few statements and the commit, and every save takes
    // them in the same order as DelFish (items, then the box).
    if (finalNumber) {
        // finalNumber is called only after the stock writes, and giveNumber runs only when its
        // result differs from the provisional number written so far.
        const QString number = finalNumber();
        if (number != slip.FNum)
            giveNumber(FID, number);
    }
    // The box balance moves by the same amount as the movement inserted above; false stops a
    // second movement row from being written.
    UpdateSandoogh(slip.SanID, intoBox, QString(), slip.CustID, FID, slip.tarikh, slip.saat, false);
    return FID;
}

// The slip number is embedded in the descriptions of the slip's charge rows and its cash movement,
// so all three are rewritten together.
void SlipLedger::giveNumber(int FID, const QString& FNum) {
    conn_.exec(s("UPDATE RFaktors SET FNum = :n WHERE FID = :f"), {{s(":n"), FNum}, {s(":f"), FID}});
    conn_.exec(s("UPDATE RHazinehDaramad SET sharh = :d WHERE fid = :f"),
               {{s(":d"), TextWidths::fitted(conn_, s("RHazinehDaramad"), s("sharh"), kSlipWord + FNum)}, {s(":f"), FID}});
    conn_.exec(s("UPDATE RSanTrans SET sharh = :d WHERE fid = :f"),
               {{s(":d"), TextWidths::fitted(conn_, s("RSanTrans"), s("sharh"), kIssueWord + FNum)}, {s(":f"), FID}});
}

// Refuses during archive viewing. When a delete password is set it must be typed correctly, and
// the right to delete is then not consulted. Without a password the right is required, except for
// a table slip change. The settings file is reloaded first so the current password setting is
// used.
DeleteAuthorisation SlipLedger::authoriseDelete(DeleteExemption exemption) {
    if (conn_.inTransaction())
        throw StoreError(s("the delete password is asked before the transaction opens"));
    if (session_.archiveViewing)
        throw Refusal(noDeleteRightText());
    programIni_.reload();
    if (hasProtectedPassword(programIni_, ProtectedPassword::Delete)) {
        const std::optional<QString> typed = ui_.askText(QString(), kPasswordPrompt, true);
        // A cancelled or empty answer is refused like a wrong one, and only the first 255
        // characters are checked.
        if (!typed || typed->isEmpty() || !checkProtectedPassword(programIni_, ProtectedPassword::Delete, typed->left(255)))
            throw Refusal(kWrongPassword);
    } else if (!session_.rights.has(Right::hazf) && exemption != DeleteExemption::TableSlipChange) {
        throw Refusal(noDeleteRightText());
    }
    // The token can only be obtained through this method, so reaching the line below is what
    // grants it.
    DeleteAuthorisation granted;
    granted.granted_ = true;
    return granted;
}

// Removes a slip and everything tied to it, logging under Nov what changed. When CLNewRecs holds a
// new version and bolDelAll is false, only differences from it are logged; otherwise every line is
// logged as removed.
DeletedSlip SlipLedger::DelFish(const DeleteAuthorisation& authorisation, int FID, const QString& Nov, bool bolDelAll,
                                const std::vector<WorkingLine>* CLNewRecs) {
    if (!authorisation.granted())
        throw ProgramError(unexpectedErrorText(s("a slip is deleted only after authoriseDelete")));
    // Keys below 1 are the monthly summary slips that archiving leaves, and these can never be
    // deleted here.
    if (FID <= 0)
        throw Refusal(kNoSuchSlip);
    requireTransaction();

    // The header is locked first: a second workstation deleting the same slip waits here and
    // then finds it gone, instead of reversing its cash movement a second time.
    DeletedSlip gone;
    {
        QSqlQuery h = conn_.exec(s("SELECT FID, Tarikh, Saat, FNum, CID, tblId FROM RFaktors WHERE FID = :f")
                                     + conn_.dialect().forUpdate(),
                                 {{s(":f"), FID}});
        if (!h.next())
            throw Refusal(kNoSuchSlip);
        gone.FID = h.value(0).toInt();
        gone.tarikh = h.value(1).toString();
        gone.saat = h.value(2).toString();
        gone.FNum = h.value(3).toString();
        gone.CID = h.value(4).toInt();
        gone.tblId = h.value(5).toInt();
    }
    const std::vector<WorkingLine> noLines;
    // Without new lines to compare against, every old line is looked up in an empty list and is
    // logged as removed.
    const std::vector<WorkingLine>& newLines = CLNewRecs ? *CLNewRecs : noLines;

    // Cash movements go; their balances go back last, after the items, in the order NewFish
    // locks them (items, then the box), so a change and a new slip never wait in a circle.
    struct Movement { int sid; Money mablagh; };
    std::vector<Movement> movements;
    {
        // The movements are remembered before their rows are deleted, because the box balances are
        // reversed only at the end.
        QSqlQuery q = conn_.exec(s("SELECT sid, mablagh FROM RSanTrans WHERE fid = :f ORDER BY STID"), {{s(":f"), FID}});
        while (q.next())
            movements.push_back({q.value(0).toInt(), moneyAt(q, 1)});
        conn_.exec(s("DELETE FROM RSanTrans WHERE fid = :f"), {{s(":f"), FID}});
    }

    // Item lines: stock and raw materials come back; the log tells what went.
    {
        struct Item { int kid; QString esm; double tedad; };
        std::vector<Item> items;
        QSqlQuery q = conn_.exec(s("SELECT i.KID, s.Esm, i.tedad FROM RFakItm i JOIN RSefaresh s ON s.KID = i.KID "
                                   "WHERE i.FID = :f ORDER BY i.IID"),
                                 {{s(":f"), FID}});
        while (q.next())
            items.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble()});
        // Quantities are summed per item code in a map, so an item on two lines is returned once
        // and counters are visited in ascending kid order.
        std::map<int, double> returned;
        for (const Item& item : items) {
            returned[item.kid] += item.tedad;
            const QString tail = kCountWord + item.esm + kOfSlip + gone.FNum;
            // With bolDelAll set, no comparison is made and every line is logged as removed, even
            // during a change.
            const WorkingLine* now = bolDelAll ? nullptr : findLine(newLines, true, item.kid, QString());
            if (!now) {
                writeLog(Nov, kRemoved + plainNumber(item.tedad) + tail);
                continue;
            }
            // A positive difference means the new version holds less. For example, 5 old and 3 new
            // gives d = 2, logged as lowered by 2; a difference under 1e-9 is treated as no
            // change.
            const double d = item.tedad - now->tedad;
            if (std::abs(d) < 1e-9)
                continue;
            writeLog(Nov, (d > 0 ? kLowered : kRaised) + plainNumber(std::abs(d)) + tail);
        }
        // In a change the new version's items are counted down right after this, by NewFish.
        // Their counters are locked here too, in one pass in item order with the old ones: two
        // passes (old items, then new ones) could lock in a circle with another save.
        std::map<int, double> counters = returned;
        // emplace does not overwrite: an item only in the new version enters with 0, so its
        // counter row is updated by 0 and locked in the same pass without its stock changing.
        if (CLNewRecs)
            for (const WorkingLine& l : *CLNewRecs)
                if (l.mj())
                    counters.emplace(l.kid, 0.0);
        for (const auto& [kid, tedad] : counters) {
            if (settings_.checkItemStock)
                conn_.exec(s("UPDATE RSefaresh SET moojodi = moojodi + :t WHERE KID = :k"),
                           {{s(":t"), tedad}, {s(":k"), kid}});
            // Raw materials come back only for items the old slip actually held.
            if (returned.count(kid))
                moveRawStock(kid, gone.tarikh, gone.saat, tedad);
        }
        // The lines go in a change too, so no line of the old version is left behind.
        conn_.exec(s("DELETE FROM RFakItm WHERE FID = :f"), {{s(":f"), FID}});
    }

    // Charge lines.
    {
        struct Charge { QString name; QString sharh; Money mablagh; };
        std::vector<Charge> charges;
        QSqlQuery q = conn_.exec(s("SELECT HDName, sharh, mablagh FROM RHazinehDaramad WHERE fid = :f ORDER BY HDID"),
                                 {{s(":f"), FID}});
        while (q.next())
            charges.push_back({q.value(0).toString(), q.value(1).toString(), moneyAt(q, 2)});
        for (const Charge& c : charges) {
            const QString head = c.name + QLatin1Char(' ') + c.sharh;
            // Charge rows are matched to new lines by name, since they carry no item code.
            const WorkingLine* now = bolDelAll ? nullptr : findLine(newLines, false, -1, c.name);
            if (!now) {
                writeLog(Nov, kRemoved + head + kAmountWord + absolute(c.mablagh).toPlainString());
                continue;
            }
            // The stored amount is compared as an absolute value with the new on-screen price. For
            // example, a service stored as -500 against a new 300 gives d = 200, logged as lowered
            // by 200.
            const Money d = absolute(c.mablagh) - now->ghymat;
            if (d.isZero())
                continue;
            writeLog(Nov, (d > Money() ? kLowered : kRaised) + head + kByWord + absolute(d).toPlainString());
        }
        conn_.exec(s("DELETE FROM RHazinehDaramad WHERE fid = :f"), {{s(":f"), FID}});
    }

    // The header goes after all its child rows.
    conn_.exec(s("DELETE FROM RFaktors WHERE FID = :f"), {{s(":f"), FID}});
    // Balance only, and a box deleted since then is no reason to keep the slip.
    for (const Movement& m : movements)
        conn_.exec(s("UPDATE RSandoogh SET SMoojodi = SMoojodi - :d WHERE SID = :s"),
                   {{s(":d"), m.mablagh}, {s(":s"), m.sid}});
    // The deleted slip's date, time, number, customer and table are returned for the caller.
    return gone;
}

// Reads a slip without locking it, rebuilding the working lines as the window shows them and
// summing the slip total from the stored rows.
LoadedSlip SlipLedger::loadSlip(int Fid) {
    LoadedSlip slip;
    {
        // The LEFT JOIN lets a slip with no matching table row still load, with an empty table
        // name.
        QSqlQuery h = conn_.exec(s("SELECT f.FID, f.FNum, f.CID, f.Delivery, f.tblId, f.Tarikh, f.Saat, t.tblName "
                                   "FROM RFaktors f LEFT JOIN RTables t ON t.TID = f.tblId WHERE f.FID = :f"),
                                 {{s(":f"), Fid}});
        if (!h.next())
            throw Refusal(kNoSuchSlip);
        slip.FID = h.value(0).toInt();
        slip.FNum = h.value(1).toString();
        slip.CID = h.value(2).toInt();
        slip.Delivery = h.value(3).toString();
        slip.tblId = h.value(4).toInt();
        slip.tarikh = h.value(5).toString();
        slip.saat = h.value(6).toString();
        slip.tblName = h.value(7).toString();
    }
    {
        QSqlQuery q = conn_.exec(s("SELECT i.KID, s.Esm, i.tedad, i.ghymat FROM RFakItm i JOIN RSefaresh s ON s.KID = i.KID "
                                   "WHERE i.FID = :f ORDER BY i.IID"),
                                 {{s(":f"), Fid}});
        while (q.next()) {
            WorkingLine l;
            l.kid = q.value(0).toInt();
            l.esm = q.value(1).toString();
            l.tedad = q.value(2).toDouble();
            l.ghymat = moneyAt(q, 3);
            // Item lines add their line total, which is the price times the quantity through
            // ghymatkol.
            slip.total += l.ghymatkol();
            slip.lines.push_back(l);
        }
    }
    {
        QSqlQuery q = conn_.exec(s("SELECT HDName, mablagh FROM RHazinehDaramad WHERE fid = :f ORDER BY HDID"),
                                 {{s(":f"), Fid}});
        while (q.next()) {
            WorkingLine l;
            l.kid = -1;
            l.esm = q.value(0).toString();
            l.tedad = 1;
            const Money mablagh = moneyAt(q, 1);
            // The stored sign makes every charge add -mablagh to the total; on screen the
            // discount shows its amount as a positive price.
            l.ghymat = l.esm == kDiscount ? mablagh : -mablagh;
            // Subtracting the stored amount gives the slip total's signs. For example, a service
            // stored as -500 adds 500 and a discount stored as 200 subtracts 200.
            slip.total -= mablagh;
            slip.lines.push_back(l);
        }
    }
    return slip;
}

// Both lists receive the same lines: clfakitm for editing and oldCLFakItm as the version loaded,
// which a later save compares against. The filter is cleared before the lines are replaced.
LoadedSlip SlipLedger::viewfish(int Fid, WorkingLines& clfakitm, WorkingLines& oldCLFakItm) {
    LoadedSlip slip = loadSlip(Fid);
    clfakitm.clearFilter();
    clfakitm.clear();
    oldCLFakItm.clear();
    for (const WorkingLine& l : slip.lines) {
        clfakitm.append(l);
        oldCLFakItm.append(l);
    }
    return slip;
}

// ---- cash movements and expense/income rows outside slips ----

void SlipLedger::writeLog(const QString& Nov, const QString& text) {
    // The log entry is written inside the caller's transaction, so it commits or rolls back
    // together with the change it describes.
    requireTransaction();
    LogChain::append(conn_, {today(), now(), Nov, text, user()});
}

// Edits a cash movement that belongs to no slip; movements of a slip are refused. The stored sign
// decides payment or receipt, and the dialog works on the absolute amount. For example, a stored
// -300 is a payment shown as 300; entering 400 stores -400. Returns false when cancelled or when
// the amount is not positive.
bool SlipLedger::viewnaghd(int STID, int PersonID, AmountDialog& dialog) {
    int sid = 0;
    QString tarikh, saat, sharh;
    Money mablagh;
    {
        QSqlQuery q = conn_.exec(s("SELECT fid, sid, tarikh, saat, sharh, mablagh FROM RSanTrans WHERE STID = :i"),
                                 {{s(":i"), STID}});
        if (!q.next())
            throw Refusal(kRowGone);
        if (q.value(0).toInt() != 0)
            throw Refusal(kCashOfSlip);
        sid = q.value(1).toInt();
        tarikh = q.value(2).toString();
        saat = q.value(3).toString();
        sharh = q.value(4).toString();
        mablagh = moneyAt(q, 5);
    }
    const bool payment = mablagh < Money();
    AmountRequest request;
    request.label = kAmountLabelStart + (payment ? kPaymentKind : kReceiptKind) + kAmountLabelEnd;
    request.showCashBox = true;
    request.cashBox = sid;
    request.description = sharh;
    request.amount = absolute(mablagh);
    const std::optional<AmountAnswer> answer = dialog.askAmount(request);
    if (!answer)
        return false;
    if (answer->amount <= Money()) {
        ui_.inform(QString(), kZeroAmount, MessageKind::Warning);
        return false;
    }
    // The description's width is checked before the transaction opens, so text that is too long is
    // refused before anything is written.
    TextWidths::check(conn_, s("RSanTrans"), {{s("sharh"), kDescriptionCaption, answer->description}});
    try {
        // The old movement is deleted, which reverses its balance, and a replacement is written in
        // the chosen box in the same transaction; the commit happens only after both steps
        // succeed. A ProgramError is shown to the user and then rethrown.
        Transaction tx(conn_);
        delnaghd(STID, kChangeNov);
        UpdateSandoogh(answer->cashBox, payment ? -answer->amount : answer->amount, answer->description, PersonID, 0,
                       tarikh, saat, true);
        tx.commit();
    } catch (const ProgramError& e) {
        ui_.inform(kErrorCaption, e.message(), MessageKind::Error);
        throw;
    }
    return true;
}

void SlipLedger::delnaghd(int STID, const QString& Nov) {
    // The right to delete or change is checked before the transaction requirement and before any
    // row is read.
    if (!session_.mayDeleteOrChange())
        throw Refusal(noDeleteRightText());
    requireTransaction();
    // The row is locked so that two workstations cannot both reverse the same movement.
    QSqlQuery q = conn_.exec(s("SELECT fid, sid, sharh, mablagh FROM RSanTrans WHERE STID = :i") + conn_.dialect().forUpdate(),
                             {{s(":i"), STID}});
    if (!q.next())
        throw Refusal(kRowGone);
    if (q.value(0).toInt() != 0)
        throw Refusal(kDeleteCashOfSlip);
    const int sid = q.value(1).toInt();
    const QString sharh = q.value(2).toString();
    const Money mablagh = moneyAt(q, 3);
    // The log records the box, the amount as paid or received, and the description before the row
    // goes.
    const QString amount = mablagh < Money() ? kLogPaid + absolute(mablagh).toPlainString()
                                             : kLogReceived + mablagh.toPlainString();
    writeLog(Nov, kLogBox + QString::number(sid) + kLogAmount + amount + kLogDescription + sharh);
    // Subtracting the signed amount undoes the movement's effect on the box: a receipt lowers the
    // balance and a payment raises it.
    UpdateSandoogh(sid, -mablagh, QString(), 0, 0, QString(), QString(), false);
    conn_.exec(s("DELETE FROM RSanTrans WHERE STID = :i"), {{s(":i"), STID}});
}

// Edits an expense/income row that belongs to no slip; charge rows of a slip are refused. Unlike
// cash movements, a zero or negative amount is accepted once the user confirms it.
bool SlipLedger::viewHazineh(int HDID, int PersonID, AmountDialog& dialog) {
    QString tarikh, saat, sharh;
    Money mablagh;
    {
        QSqlQuery q = conn_.exec(s("SELECT fid, tarikh, saat, sharh, mablagh FROM RHazinehDaramad WHERE HDID = :i"),
                                 {{s(":i"), HDID}});
        if (!q.next())
            throw Refusal(kRowGone);
        if (q.value(0).toInt() != 0)
            throw Refusal(kChargeOfSlip);
        tarikh = q.value(1).toString();
        saat = q.value(2).toString();
        sharh = q.value(3).toString();
        mablagh = moneyAt(q, 4);
    }
    AmountRequest request;
    request.label = kChargeLabel;
    request.showCashBox = false;
    request.description = sharh;
    request.amount = mablagh;
    const std::optional<AmountAnswer> answer = dialog.askAmount(request);
    if (!answer)
        return false;
    if (answer->amount <= Money() && !ui_.ask(QString(), kZeroAmountGoOn, MessageKind::Question))
        return false;
    TextWidths::check(conn_, s("RHazinehDaramad"), {{s("sharh"), kDescriptionCaption, answer->description}});
    try {
        Transaction tx(conn_);
        delhazineh(HDID, kChangeNov);
        // The replacement row keeps the original date and time, takes PersonID as its customer and
        // has fid 0.
        insertHazDar(PersonID, 0, kDiscount, tarikh, saat, answer->description, answer->amount, user());
        tx.commit();
    } catch (const ProgramError& e) {
        ui_.inform(kErrorCaption, e.message(), MessageKind::Error);
        throw;
    }
    return true;
}

// Deletes an expense/income row that belongs to no slip after logging it. No cash box balance is
// involved, so only the row itself is removed.
void SlipLedger::delhazineh(int HDID, const QString& Nov) {
    if (!session_.mayDeleteOrChange())
        throw Refusal(noDeleteRightText());
    requireTransaction();
    QSqlQuery q = conn_.exec(s("SELECT fid, HDName, sharh, mablagh FROM RHazinehDaramad WHERE HDID = :i")
                                 + conn_.dialect().forUpdate(),
                             {{s(":i"), HDID}});
    if (!q.next())
        throw Refusal(kRowGone);
    if (q.value(0).toInt() != 0)
        throw Refusal(kDeleteChargeOfSlip);
    const QString name = q.value(1).toString();
    const QString sharh = q.value(2).toString();
    const Money mablagh = moneyAt(q, 3);
    // The logged amount is the absolute value, with the row's name and description.
    writeLog(Nov, kLogChargeName + name + kAmountWord + absolute(mablagh).toPlainString() + kLogDescription + sharh);
    conn_.exec(s("DELETE FROM RHazinehDaramad WHERE HDID = :i"), {{s(":i"), HDID}});
}
