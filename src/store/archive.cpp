/*
 * Archives the store up to a cut-off date in two parts. The Archiving functions serve the dialog
 * that leads up to it: they turn the entered date into the cut-off, ask for confirmation, propose
 * and complete the archive file name, and ask before an existing file is replaced. Archiver then
 * removes undated slips and writes the whole store to the archive file. Inside one transaction it
 * moves every dated row up to the cut-off out of the live store, writing summary slips and opening
 * rows in their place, and finally shrinks the store.
 */
#include "store/archive.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/session.h"
#include "core/tools.h"
#include "store/backup.h"
#include "store/log_chain.h"
#include "store/maintenance.h"
#include "store/sql_dialect.h"
#include "store/store.h"
#include "store/transaction.h"

#include <QFile>
#include <QSqlQuery>
#include <vector>

namespace {

QString s(const char* latin) { return QString::fromLatin1(latin); }

const QString kBadDate = QStringLiteral("تاريخ وارد شده صحيح نمي باشد");
const QString kConfirmStart = QStringLiteral("کليه اطلاعات بايگاني خواهند شد\r\nو اطلاعات تا پايان  ");
const QString kConfirmEnd = QStringLiteral("فقط از طريق فايل بايگاني قابل مشاهده مي باشند") + QStringLiteral("\r\n") + QStringLiteral("آيا ادامه مي دهيد؟");
const QString kReplaceFile = QStringLiteral("فايل مورد نظر در اين مسير وجود دارد آيا حذف شود؟");
const QString kUndatedSlips = QStringLiteral("خطايي در فشرده سازي پيش آمد\r\nکد خطا 1004");
const QString kArchiveFileFailed = QStringLiteral("خطا در ذخيره سازي\r\nکد خطا 1005\r\n");
const QString kCannotReplace = QStringLiteral("امکان تهيه بايگاني با نام وارد شده وجود ندارد\r\nنام فايل بايگاني را تغيير دهيد");
const QString kArchiveUser = QStringLiteral("بايگاني");
const QString kOpeningText = QStringLiteral("مانده از قبل تا ");
// The box the opening rows are written against, whatever boxes exist.
constexpr int kOpeningBox = 1;

// Returns the key below which new rows are numbered. A smallest key of 5 gives 0, so the first new
// row gets -1; a smallest key of -3, left by an earlier archive, gives -3, so the first new row
// gets -4.
qint64 startBelow(Store& conn, const QString& sql) {
    const qint64 least = conn.scalar(sql).toLongLong(); // an empty table reads 0
    return least <= 0 ? least : 0;
}

} // namespace

namespace Archiving {

QString cutOffDate(StoreKind kind, const QString& entered) {
    // The embedded store always passes 3 to sb_t, while the server store passes the day of the
    // month read from the last two characters, for example 17 for a date ending in /17. A Refusal
    // from sb_t is replaced by one carrying the bad-date text.
    const QString date = TTools::convertNumsToEng(entered).trimmed();
    try {
        if (kind == StoreKind::Embedded)
            return TTools::sb_t(date, 3);
        return TTools::sb_t(date, date.right(2).toInt());
    } catch (const Refusal&) {
        throw Refusal(kBadDate);
    }
}

bool confirm(const QString& cutOff, Interaction& ui) {
    return ui.ask(QString(), kConfirmStart + cutOff + QStringLiteral(" ") + kConfirmEnd, MessageKind::Question);
}

QString proposedName(const QString& cutOff) { return QString(cutOff).remove(QLatin1Char('/')); }

// The extension is matched without case: with the embedded store, "a.MDB" is kept as it is and "a"
// becomes "a.mdb".
QString archiveFileName(StoreKind kind, const QString& chosen) {
    const QString ext = kind == StoreKind::Embedded ? s(".mdb") : s(".brs");
    return chosen.endsWith(ext, Qt::CaseInsensitive) ? chosen : chosen + ext;
}

bool mayWrite(const QString& file, Interaction& ui) {
    return !QFile::exists(file) || ui.ask(QString(), kReplaceFile, MessageKind::Question);
}

} // namespace Archiving

Archiver::Archiver(Store& conn, TBackUp& backup, const Session& session)
    : conn_(conn), backup_(backup), session_(session) {}

Archiver::Outcome Archiver::archiveUpTo(const QString& cutOff, bool withBalances, const QString& archiveFile) {
    if (session_.archiveViewing)
        throw Refusal(archiveViewingRefusalText());
    // The archive file is written after the undated slips are gone and before anything is moved
    // out, so it holds every row that moveOut then removes.
    prepareStore();
    makeArchiveFile(archiveFile);
    const Outcome outcome = moveOut(cutOff, withBalances);
    backup_.shrinkDB();
    return outcome;
}

void Archiver::prepareStore() {
    try {
        Transaction tx(conn_);
        conn_.exec(s("DELETE FROM RFaktors WHERE Tarikh IS NULL"));
        tx.commit();
    } catch (const StoreError& e) {
        throw StoreError(kUndatedSlips, e.code());
    }
    // Slip numbers are never given out twice (the key counters only climb, and a line cannot
    // outlive its slip), so no placeholder slip is needed before the store shrinks.
    backup_.shrinkDB();
}

void Archiver::makeArchiveFile(const QString& file) {
    // An existing file is removed first so that saveTo starts afresh, and a file that cannot be
    // removed asks for another name. A ProgramError from saveTo becomes a FileError made of the
    // coded text followed by the error's own message.
    if (QFile::exists(file) && !QFile::remove(file))
        throw FileError(kCannotReplace);
    try {
        backup_.saveTo(file);
    } catch (const ProgramError& e) {
        throw FileError(kArchiveFileFailed + e.message());
    }
}

Archiver::Outcome Archiver::moveOut(const QString& cutOff, bool withBalances) {
    const QString d = s(":d");
    Transaction tx(conn_);
    // The balances are read before anything goes: they are what the opening rows carry on.
    const std::vector<Balance> balances = withBalances ? balancesUpTo(cutOff) : std::vector<Balance>();
    // Lines go first, found through their slips, because addMonthlySlips deletes those slips and
    // the lines could not be matched afterwards.
    conn_.exec(s("DELETE FROM RFakItm WHERE FID IN (SELECT FID FROM RFaktors WHERE Tarikh <= :d)"), {{d, cutOff}});
    Outcome outcome;
    outcome.monthlySlips = addMonthlySlips(cutOff);
    conn_.exec(s("DELETE FROM RHazinehDaramad WHERE tarikh <= :d"), {{d, cutOff}});
    LogChain::removeLinesUpTo(conn_, cutOff);
    conn_.exec(s("DELETE FROM ROpenClose WHERE theDate <= :d"), {{d, cutOff}});
    // A box without archived movements keeps its balance (its sum counts 0, never nothing).
    conn_.exec(s("UPDATE RSandoogh SET SMoojodi = SMoojodi - COALESCE((SELECT SUM(t.mablagh) FROM RSanTrans t "
                 "WHERE t.sid = RSandoogh.SID AND t.tarikh <= :d), 0)"),
               {{d, cutOff}});
    // Movements are deleted only after the box update above has summed them. The opening rows are
    // added after this deletion because their date 0000/00/00 sorts before any cut-off, so this
    // deletion would remove them too.
    conn_.exec(s("DELETE FROM RSanTrans WHERE tarikh <= :d"), {{d, cutOff}});
    outcome.openingRows = addOpeningRows(cutOff, balances);
    tx.commit();
    return outcome;
}

int Archiver::addMonthlySlips(const QString& cutOff) {
    struct Month {
        QString month;
        qint64 total;
    };
    std::vector<Month> months;
    // Slips are grouped by the first seven characters of their date, the year and month. Each
    // group gives one summary slip dated the first of its month, for customer 0, with the archive
    // user and the month's total.
    QSqlQuery q = conn_.exec(s("SELECT substr(Tarikh, 1, 7), SUM(Ghymatkoly) FROM RFaktors WHERE Tarikh <= :d "
                               "GROUP BY substr(Tarikh, 1, 7) ORDER BY 1"),
                             {{s(":d"), cutOff}});
    while (q.next())
        months.push_back({q.value(0).toString(), q.value(1).toLongLong()});
    conn_.exec(s("DELETE FROM RFaktors WHERE Tarikh <= :d"), {{s(":d"), cutOff}});
    // Summary slips take keys below every other slip's, so they never meet a number the key
    // counter gives out.
    qint64 key = startBelow(conn_, s("SELECT COALESCE(MIN(FID), 0) FROM RFaktors"));
    for (const Month& m : months)
        conn_.exec(s("INSERT INTO RFaktors (FID, Tarikh, Saat, FNum, CID, Delivery, Ghymatkoly, Karbar) "
                     "VALUES (:f, :t, :h, :n, 0, :v, :s, :k)"),
                   {{s(":f"), --key},
                    {s(":t"), m.month + QStringLiteral("/01")},
                    {s(":h"), s("00:00:00")},
                    {s(":n"), s("0")},
                    {s(":v"), s("")},
                    {s(":s"), m.total},
                    {s(":k"), kArchiveUser}});
    return int(months.size());
}

std::vector<Archiver::Balance> Archiver::balancesUpTo(const QString& cutOff) {
    std::vector<Balance> balances;
    // A customer's balance is the slip totals minus the cash movements minus the charges with fid
    // 0, all up to the cut-off; for example, slips of 500 and a movement of 200 give 300.
    QSqlQuery q = conn_.exec(
        s("SELECT c.CID, "
          "COALESCE((SELECT SUM(-t.mablagh) FROM RSanTrans t WHERE t.cid = c.CID AND t.tarikh <= :d1), 0) + "
          "COALESCE((SELECT SUM(f.Ghymatkoly) FROM RFaktors f WHERE f.CID = c.CID AND f.Tarikh <= :d2), 0) + "
          "COALESCE((SELECT SUM(-h.mablagh) FROM RHazinehDaramad h WHERE h.cid = c.CID AND h.fid = 0 AND h.tarikh <= :d3), 0) "
          "FROM RCust c ORDER BY ") +
            conn_.dialect().persianOrder(s("c.Cname")) + s(", c.CID"),
        {{s(":d1"), cutOff}, {s(":d2"), cutOff}, {s(":d3"), cutOff}});
    while (q.next())
        if (const qint64 mondeh = q.value(1).toLongLong(); mondeh != 0)
            balances.push_back({q.value(0), mondeh});
    return balances;
}

int Archiver::addOpeningRows(const QString& cutOff, const std::vector<Balance>& openings) {
    qint64 key = startBelow(conn_, s("SELECT COALESCE(MIN(STID), 0) FROM RSanTrans"));
    qint64 moved = 0;
    for (const Balance& o : openings) {
        // Each opening row on kOpeningBox carries the balance negated: the 300 above becomes a row
        // of -300, so after archiving the customer's balance again reads 300, from this row alone.
        conn_.exec(s("INSERT INTO RSanTrans (STID, cid, fid, sid, tarikh, saat, sharh, mablagh, karbar) "
                     "VALUES (:i, :c, 0, :b, :t, :h, :r, :m, :k)"),
                   {{s(":i"), --key},
                    {s(":c"), o.cid},
                    {s(":b"), kOpeningBox},
                    {s(":t"), s("0000/00/00")},
                    {s(":h"), s("00:00:00")},
                    {s(":r"), kOpeningText + cutOff},
                    {s(":m"), -o.mondeh},
                    {s(":k"), kArchiveUser}});
        // moved ends as the sum of the amounts inserted, -300 for the single customer above, and
        // the box balance changes by exactly that sum.
        moved -= o.mondeh;
    }
    // The opening rows are movements of their box like any other: its balance is their sum too.
    if (moved != 0)
        conn_.exec(s("UPDATE RSandoogh SET SMoojodi = SMoojodi + :m WHERE SID = :b"),
                   {{s(":m"), moved}, {s(":b"), kOpeningBox}});
    return int(openings.size());
}
