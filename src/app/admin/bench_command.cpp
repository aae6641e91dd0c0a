/*
 * Benchmarks slip saves and read paths on a fresh program folder. It seeds the demo restaurant and
 * 50,000 customers, then works at three history sizes: none, 10,000 slips and a large count. At
 * each size, HistoryLoader writes slips with batched multi-row inserts, the store is checkpointed,
 * each read path is timed by its median, and slips are saved through the demo cashier's save
 * service. Each block of service saves is written again by Floor with bare prepared statements,
 * which gives the lower bound. On the server store it also times one and four concurrent
 * workstations. Progress goes to err, and the table and verdicts go to out.
 */
#include "app/admin/bench_command.h"

#include "app/admin/bench_reports.h"
#include "accounts/cash_boxes.h"
#include "accounts/customers.h"
#include "app/admin/bench_workstations.h"
#include "app/admin/demo_command.h"
#include "app/admin/opening_hours.h"
#include "core/ini_file.h"
#include "core/program_files.h"
#include "core/session.h"
#include "reports/item_sales.h"
#include "reports/periodic_reports.h"
#include "reports/slip_report.h"
#include "sales/cash_sessions.h"
#include "sales/slip_entry.h"
#include "sales/slip_ledger.h"
#include "sales/spanning_transaction.h"
#include "store/connection_sequence.h"
#include "store/data_module.h"
#include "store/dataset_model.h"
#include "store/store.h"
#include "store/transaction.h"
#include "store/sql_dialect.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace {

// s wraps Latin-1 literals. u decodes the UTF-8 literals holding the Persian words.
QString s(const char* latin) { return QString::fromLatin1(latin); }
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// A busy restaurant's day: the history grows by days of this many slips, so a day's list is
// the same size at every history.
constexpr int kSlipsPerDay = 400;
// The customer whose balance is read has this many slips at the 10,000-slip history and after.
constexpr int kRegularSlips = 100;
// The middle measuring point. It also bounds where the regular customer's slips are drawn (see
// draw).
constexpr qint64 kMidHistory = 10000;
// Saves are measured in alternating blocks of the service and the floor, so a slow moment of the
// disk falls on both alike.
constexpr int kBlock = 25;
// Slips per multi-row statement: SQLite looks named values up one by one through the whole
// list, so a much longer statement costs more than it saves.
constexpr int kSlipsPerStatement = 4;
// The customer list is read with this many customers; the slips go to the demo's first ones.
constexpr int kCustomers = 50000;
// Customers per INSERT statement in addCustomersUpTo.
constexpr int kCustomersPerStatement = 50;
// The customer lists read every customer and sum every slip: fewer repetitions keep the run sane.
constexpr int kListReads = 5;
// A report over a year reads a year of slips (146,000 at the large history) on every run.
constexpr int kReportReads = 10;

// kSlipWord and kIssueWord come before the slip number in the descriptions of charge rows and cash
// movements. kLoader is the user name on loaded rows, while Floor writes its own user name.
const char* const kSlipWord = "فیش ";
const char* const kIssueWord = "صدور فیش ";
const char* const kLoader = "بارگذاری";

// Inserts a comma every three digits, counting from the right. For 1000000, commas go in at 4 and
// then 1, giving "1,000,000". For "100", the loop starts at 0 and adds nothing.
QString grouped(qint64 n) {
    QString digits = QString::number(n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

// ---- measurements ----

struct Timings {
    std::vector<double> ms;
    double total() const { return std::accumulate(ms.begin(), ms.end(), 0.0); }
    // Count over total seconds. For example, 3 saves taking 6 ms in all give 500 per second. An
    // empty list gives 0.
    double perSecond() const { return ms.empty() ? 0 : 1000.0 * double(ms.size()) / total(); }
    double mean() const { return ms.empty() ? 0 : total() / double(ms.size()); }
    // A nearest-rank quantile on a sorted copy: index ceil(q·n) − 1, capped at n − 1. With q = 0.5
    // and n = 4, ceil(2) − 1 = 1, the lower middle value. With n = 3, ceil(1.5) − 1 = 1. With q =
    // 0, the index is 0, the fastest run.
    double quantile(double q) const {
        if (ms.empty())
            return 0;
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const size_t at = std::min(sorted.size() - 1, size_t(std::ceil(q * double(sorted.size()))) - (q > 0 ? 1 : 0));
        return sorted[at];
    }
};

// The measurements of one history size. service and floor hold one latency per save, and each
// ReadCost holds a median time and the rows it read.
struct Point {
    qint64 history = 0;
    Timings service;
    Timings floor;
    ReadCost day;
    ReadCost customer;
    ReadCost boxes;
    ReadCost movements;
    ReadCost customers;
    ReadCost balances;
    ReadCost ledgerYear;
    ReadCost ledgerBare;
    std::vector<ReportCosts> reports; // in the order of the benchmark's reports
};

// nsecsElapsed keeps fractions of a millisecond, which sub-millisecond reads need.
double elapsedMs(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// ---- what a saved slip wrote, for the floor to write again ----

struct SlipRows {
    QString tarikh;
    QString saat;
    int cid = 0;
    QString delivery;
    Money total;
    int box = 0;
    bool settle = true;
    std::vector<WorkingLine> lines;
};

// The rows a save writes, with statements prepared once and bound afresh for every slip, one
// transaction per slip: the least the store needs to keep a slip.
class Floor {
public:
    // All statements are prepared once. A prepare failure throws StoreError before any slip is
    // written. RETURNING FID returns the generated code from the header insert itself.
    explicit Floor(Store& store) : store_(store) {
        const QSqlDatabase db = store.database();
        header_ = prepared(db, "INSERT INTO RFaktors (Tarikh, Saat, FNum, CID, Delivery, Ghymatkoly, Karbar, tblId) "
                               "VALUES (:t, :h, :n, :c, :d, :g, :k, 0) RETURNING FID");
        item_ = prepared(db, "INSERT INTO RFakItm (FID, KID, ghymat, tedad) VALUES (:f, :k, :g, :t)");
        charge_ = prepared(db, "INSERT INTO RHazinehDaramad (cid, fid, HDName, tarikh, saat, sharh, mablagh, karbar) "
                               "VALUES (:c, :f, :n, :t, :h, :d, :m, :k)");
        stock_ = prepared(db, "UPDATE RSefaresh SET moojodi = moojodi - :t WHERE KID = :k");
        box_ = prepared(db, "UPDATE RSandoogh SET SMoojodi = SMoojodi + :d WHERE SID = :s");
        movement_ = prepared(db, "INSERT INTO RSanTrans (cid, fid, sid, tarikh, saat, sharh, mablagh, karbar) "
                                 "VALUES (:c, :f, :s, :t, :h, :d, :m, :k)");
        counter_ = prepared(db, "UPDATE RFishNos SET fishno = :n WHERE akey = 1");
    }

    // Writes the slip under the counter's next number; returns the time it took.
    double write(const SlipRows& slip) {
        QElapsedTimer timer;
        timer.start();
        // Every row of a slip, the counter included, is written under one Transaction. commit()
        // comes last, so a StoreError from any statement leaves the function before the commit.
        Transaction tx(store_);
        // The counter is read, increased by one and written back inside the same transaction. The
        // number is stored as text.
        const QString number = QString::number(
            store_.scalar(s("SELECT fishno FROM RFishNos WHERE akey = 1")).toLongLong() + 1);
        run(counter_, {{s(":n"), number}});
        run(header_, {{s(":t"), slip.tarikh}, {s(":h"), slip.saat}, {s(":n"), number}, {s(":c"), slip.cid},
                      {s(":d"), slip.delivery}, {s(":g"), slip.total.stored()}, {s(":k"), u("محک")}});
        // next() reads the returned FID. finish() then releases the result so header_ can run
        // again for the next slip.
        header_.next();
        const int fid = header_.value(0).toInt();
        header_.finish();
        // Quantities are added up per item, so each item's stock is updated once. For example, two
        // lines of item 5 with 1 and 2 give one UPDATE that subtracts 3.
        std::map<int, double> sold;
        for (const WorkingLine& l : slip.lines) {
            if (l.mj()) {
                run(item_, {{s(":f"), fid}, {s(":k"), l.kid}, {s(":g"), l.ghymat.stored()}, {s(":t"), l.tedad}});
                sold[l.kid] += l.tedad;
            } else {
                // The discount line's ghymat is written as it stands, and every other charge is
                // negated. The loader uses the same rule, so both write identical rows.
                const Money amount = l.esm == ChargeItem::discount() ? l.ghymat : -l.ghymat;
                run(charge_, {{s(":c"), slip.cid}, {s(":f"), fid}, {s(":n"), l.esm}, {s(":t"), slip.tarikh},
                              {s(":h"), slip.saat}, {s(":d"), u(kSlipWord) + number}, {s(":m"), amount.stored()},
                              {s(":k"), u("محک")}});
            }
        }
        for (const auto& [kid, tedad] : sold)
            run(stock_, {{s(":t"), tedad}, {s(":k"), kid}});
        // An unsettled slip moves nothing into the box, but it still gets a movement row, carrying
        // zero.
        const Money moved = slip.settle ? slip.total : Money();
        run(box_, {{s(":d"), moved.stored()}, {s(":s"), slip.box}});
        run(movement_, {{s(":c"), slip.cid}, {s(":f"), fid}, {s(":s"), slip.box}, {s(":t"), slip.tarikh},
                        {s(":h"), slip.saat}, {s(":d"), u(kIssueWord) + number}, {s(":m"), moved.stored()},
                        {s(":k"), u("محک")}});
        tx.commit();
        return elapsedMs(timer);
    }

private:
    static QSqlQuery prepared(const QSqlDatabase& db, const char* sql) {
        QSqlQuery q(db);
        // Forward-only results: the floor only writes, or reads one returned value.
        q.setForwardOnly(true);
        if (!q.prepare(QString::fromLatin1(sql)))
            throw StoreError(q.lastError().text());
        return q;
    }
    // Binds by name, runs, and throws StoreError with the native error code on failure.
    static void run(QSqlQuery& q, std::initializer_list<std::pair<QString, QVariant>> values) {
        for (const auto& [name, value] : values)
            q.bindValue(name, value);
        if (!q.exec())
            throw StoreError(q.lastError().text(), q.lastError().nativeErrorCode());
    }

    Store& store_;
    QSqlQuery header_, item_, charge_, stock_, box_, movement_, counter_;
};

// ---- the history, written the fast way ----

// Rows of one table gathered for a multi-row INSERT; every value is bound.
class RowBatch {
public:
    RowBatch(const char* head, int columns) : head_(QString::fromLatin1(head)), columns_(columns) {}
    // Each add must carry exactly `columns` values. flush divides the flat list by columns to
    // count rows, and it pairs values with placeholders by position.
    void add(std::initializer_list<QVariant> values) {
        for (const QVariant& v : values)
            values_.push_back(v);
    }
    void flush(Store& store) {
        if (values_.empty())
            return;
        // Example: with 2 columns and 3 rows added, values_ holds 6 values. The names :v0 to :v5
        // are made, and the statement is "… VALUES (:v0, :v1), (:v2, :v3), (:v4, :v5)".
        const int rows = int(values_.size()) / columns_;
        // names_ only grows, to the largest batch seen, and is reused by every later flush.
        while (names_.size() < values_.size())
            names_.push_back(QStringLiteral(":v%1").arg(names_.size()));
        // Full batches and the last partial one differ only in row count, so only a few texts are
        // ever built.
        QString& sql = statements_[rows];
        if (sql.isEmpty()) {
            sql = head_ + s(" VALUES ");
            for (int r = 0; r < rows; ++r) {
                sql += r ? s(", (") : s("(");
                for (int c = 0; c < columns_; ++c)
                    sql += (c ? s(", ") : QString()) + names_[size_t(r * columns_ + c)];
                sql += QLatin1Char(')');
            }
        }
        std::vector<Binding> bindings;
        bindings.reserve(values_.size());
        for (size_t i = 0; i < values_.size(); ++i)
            bindings.emplace_back(names_[i], values_[i]);
        store.exec(sql, bindings);
        // Only the values are cleared. The names and cached statements serve the next batch.
        values_.clear();
    }

private:
    QString head_;
    int columns_;
    std::vector<QVariant> values_;
    std::vector<QString> names_;
    std::map<int, QString> statements_; // by row count
};

// Slips of days before the save day, most recent first: slip h of the history falls on the
// (1 + h / kSlipsPerDay)-th day back. Each slip is whole as the ledger keeps it: lines, charge
// rows and one cash movement; the boxes' balances and the counter follow at the end of a load.
class HistoryLoader {
public:
    // Customers other than the regular go to others_ so random slips never add to the regular's
    // count. If the regular is the only customer, others_ falls back to it. The fixed seed makes
    // every run draw the same history.
    HistoryLoader(Store& store, const DemoRestaurant::Restaurant& restaurant, int regular, QString saveDay,
                  std::vector<int> tableIds)
        : store_(store), restaurant_(restaurant), regular_(regular), saveDay_(std::move(saveDay)),
          tables_(std::move(tableIds)), random_(20240321) {
        for (const DemoRestaurant::Customer& c : restaurant_.customers)
            if (c.cid != regular_)
                others_.push_back(c.cid);
        if (others_.empty())
            others_.push_back(regular_);
    }

    // The same day dayOf(1) gives: the day of the history's first kSlipsPerDay slips, the most
    // recent one loaded.
    QString readDay() const { return TTools::sb_t(saveDay_, 1); }
    qint64 loaded() const { return loaded_; }

    // Incremental: each call continues from loaded_, so the three points load 0, then 10,000, then
    // the rest. A smaller total does nothing.
    void loadUpTo(qint64 total) {
        if (total <= loaded_)
            return;
        // Slip numbers continue from the counter. FIDs continue from the highest code the store
        // has stored or issued, so the explicit codes written here cannot collide with earlier
        // saves.
        qint64 number = store_.scalar(s("SELECT fishno FROM RFishNos WHERE akey = 1")).toLongLong();
        qint64 fid = nextSlipCode();
        std::map<int, Money> boxes;
        RowBatch headers("INSERT INTO RFaktors (FID, Tarikh, Saat, FNum, CID, Delivery, Ghymatkoly, Karbar, tblId)", 9);
        RowBatch items("INSERT INTO RFakItm (FID, KID, ghymat, tedad)", 4);
        RowBatch charges("INSERT INTO RHazinehDaramad (cid, fid, HDName, tarikh, saat, sharh, mablagh, karbar)", 8);
        RowBatch movements("INSERT INTO RSanTrans (cid, fid, sid, tarikh, saat, sharh, mablagh, karbar)", 8);
        const auto flush = [&] {
            headers.flush(store_);
            items.flush(store_);
            charges.flush(store_);
            movements.flush(store_);
        };
        const QString karbar = u(kLoader);
        // The indexes of a large history do not fit SQLite's small default page cache; a larger
        // one for this connection only changes how fast the load goes, not what it writes.
        QVariant cacheSize;
        if (store_.kind() == StoreKind::Embedded) {
            cacheSize = store_.scalar(s("PRAGMA cache_size"));
            store_.exec(s("PRAGMA cache_size = -262144"));
        }
        while (loaded_ < total) {
            Transaction tx(store_);
            // Transactions of at most 20,000 slips each.
            const qint64 end = std::min(total, loaded_ + 20000);
            for (; loaded_ < end; ++loaded_) {
                const qint64 h = loaded_;
                const QString tarikh = dayOf(1 + int(h / kSlipsPerDay));
                // Slip h falls kSlipsPerDay slots into its day, counting backwards. h = 0 has
                // inDay 399, the latest slot of the most recent day. Its time is the middle of its
                // slot, kOpening + (inDay + 0.5)·kOpenSeconds/400 seconds after midnight. Numbers
                // rise with h while dates go back, so older slips carry higher numbers.
                const int inDay = kSlipsPerDay - 1 - int(h % kSlipsPerDay);
                const QString saat = QTime(0, 0).addSecs(kOpening + int((inDay + 0.5) * kOpenSeconds / kSlipsPerDay))
                                         .toString(s("HH:mm:ss"));
                const QString fnum = QString::number(++number);
                ++fid;
                Slip slip = draw(h);
                headers.add({fid, tarikh, saat, fnum, slip.cid, slip.delivery, slip.total.stored(), karbar, slip.table});
                for (const WorkingLine& l : slip.lines) {
                    if (l.mj()) {
                        items.add({fid, l.kid, l.ghymat.stored(), l.tedad});
                    } else {
                        const Money amount = l.esm == ChargeItem::discount() ? l.ghymat : -l.ghymat;
                        charges.add({slip.cid, fid, l.esm, tarikh, saat, u(kSlipWord) + fnum, amount.stored(), karbar});
                    }
                }
                const Money moved = slip.settle ? slip.total : Money();
                // Box balances are added up in memory and applied once per box at the end, not
                // once per slip.
                boxes[slip.box] += moved;
                movements.add({slip.cid, fid, slip.box, tarikh, saat, u(kIssueWord) + fnum, moved.stored(), karbar});
                // Every kSlipsPerStatement slips, each batch is sent. Header statements then hold
                // 4 rows, while item and charge statements vary with the draws, which is why
                // RowBatch caches by row count. The count uses h across calls, not the slips of
                // this call.
                if ((h + 1) % kSlipsPerStatement == 0)
                    flush();
            }
            // The leftovers are sent before the commit, so every row of a transaction is written
            // inside it.
            flush();
            tx.commit();
        }
        // The measured saves and reads run with the program's own cache.
        if (cacheSize.isValid())
            store_.exec(s("PRAGMA cache_size = ") + QString::number(cacheSize.toLongLong()));
        // The balances, the counter and the FID identity are brought up to date in one transaction
        // after the slips. advanceIdentity runs before any measured save lets the store number a
        // slip.
        Transaction tx(store_);
        for (const auto& [sid, amount] : boxes)
            store_.exec(s("UPDATE RSandoogh SET SMoojodi = SMoojodi + :d WHERE SID = :s"), {{s(":d"), amount}, {s(":s"), sid}});
        store_.exec(s("UPDATE RFishNos SET fishno = :n WHERE akey = 1"), {{s(":n"), QString::number(number)}});
        store_.dialect().advanceIdentity(store_, s("RFaktors"), s("FID"));
        tx.commit();
        // What a server's autovacuum does by itself in the minutes after such a load is done
        // now, not in the middle of the measured saves.
        if (store_.kind() == StoreKind::Server)
            store_.exec(s("VACUUM (ANALYZE)"));
    }

private:
    struct Slip {
        int cid = 0;
        QString delivery;
        int table = 0;
        int box = 0;
        bool settle = true;
        std::vector<WorkingLine> lines;
        Money total;
    };

    // The larger of the highest stored FID and the last code the sequence issued. On the server
    // that comes from the serial's sequence, and on the embedded store from sqlite_sequence. An
    // unused sequence gives null or no row, and then only the stored maximum counts. The caller
    // adds one before each slip.
    qint64 nextSlipCode() {
        qint64 highest = store_.scalar(s("SELECT COALESCE(MAX(FID), 0) FROM RFaktors")).toLongLong();
        const QVariant issued =
            store_.kind() == StoreKind::Server
                ? store_.scalar(s("SELECT pg_sequence_last_value(pg_get_serial_sequence('rfaktors', 'fid')::regclass)"))
                : store_.scalar(s("SELECT seq FROM sqlite_sequence WHERE name = 'RFaktors'"));
        if (issued.isValid() && !issued.isNull())
            highest = std::max(highest, issued.toLongLong());
        return highest;
    }

    // 400 slips share each day, so the date is computed once per day back and kept.
    QString dayOf(int back) {
        auto it = days_.find(back);
        if (it == days_.end())
            it = days_.emplace(back, TTools::sb_t(saveDay_, back)).first;
        return it->second;
    }

    // bounded(100) gives 0 to 99, so this is true with `percent` percent chance.
    bool chance(int percent) { return int(random_.bounded(100)) < percent; }

    // Charge lines carry item code -1 and a quantity of 1.
    void charge(std::vector<WorkingLine>& lines, const QString& name, Money amount) {
        WorkingLine l;
        l.kid = -1;
        l.esm = name;
        l.tedad = 1;
        l.ghymat = amount;
        lines.push_back(l);
    }

    // Draws one to five menu picks. A pick already used is skipped, not redrawn, so a slip has one
    // to five distinct items. Each has quantity 1 three times in four, otherwise 2.
    Slip draw(qint64 h) {
        Slip slip;
        // Slips go to the first box. Delivery slips go to the second, so the restaurant needs at
        // least two boxes for boxes.at(1).
        slip.box = restaurant_.boxes.front();
        const int n = 1 + int(random_.bounded(5));
        std::vector<int> used;
        for (int i = 0; i < n; ++i) {
            const size_t at = random_.bounded(quint64(restaurant_.menu.size()));
            if (std::find(used.begin(), used.end(), int(at)) != used.end())
                continue;
            used.push_back(int(at));
            const DemoRestaurant::MenuEntry& m = restaurant_.menu[at];
            WorkingLine l;
            l.kid = m.kid;
            l.esm = m.esm;
            l.tedad = chance(75) ? 1 : 2;
            l.ghymat = m.price;
            slip.lines.push_back(l);
        }
        // True for h = 7, 107, …, 9907: one slip in every kMidHistory/kRegularSlips = 100, and
        // only below 10,000. That gives the regular exactly 100 slips from the middle point on.
        // Its kind is forced to 1, so it gets a customer slip that is never a delivery.
        const bool regular = h < kMidHistory && h % (kMidHistory / kRegularSlips) == 7;
        const int kind = regular ? 1 : int(random_.bounded(100));
        bool delivery = false, service = false, discount = false;
        // Kinds 45 to 76 are customer slips, and 62 to 76 of those are deliveries. Kinds 77 to 99
        // go to a table when tables exist. Everything else, 0 to 44, is a walk-in with customer 0.
        // Only customer slips may be left unsettled.
        if (regular || (kind >= 45 && kind < 77)) {
            // Only the regular's own slips are counted: the others go to everyone else.
            slip.cid = regular ? regular_ : others_[random_.bounded(quint64(others_.size()))];
            delivery = kind >= 62;
            slip.settle = chance(delivery ? 85 : 75);
            if (delivery) {
                slip.delivery = u("پیک");
                slip.box = restaurant_.boxes.at(1);
            }
        } else if (kind >= 77 && !tables_.empty()) {
            slip.table = tables_[random_.bounded(quint64(tables_.size()))];
        }
        service = chance(35);
        discount = chance(10);
        // The charge lines in the save's order, each on the total before it.
        if (delivery)
            charge(slip.lines, ChargeItem::delivery(), Money::fromUnits(50000));
        if (service)
            charge(slip.lines, ChargeItem::service(), SlipEntry::percentAmount(SlipEntry::slipTotal(slip.lines), 10).value_or(Money()));
        if (discount)
            charge(slip.lines, ChargeItem::discount(), SlipEntry::percentAmount(SlipEntry::slipTotal(slip.lines), 10).value_or(Money()));
        // Tax is added to every slip, on a total that already holds the charges before it.
        charge(slip.lines, ChargeItem::tax(), SlipEntry::percentAmount(SlipEntry::slipTotal(slip.lines), 10).value_or(Money()));
        slip.total = SlipEntry::slipTotal(slip.lines);
        return slip;
    }

    Store& store_;
    const DemoRestaurant::Restaurant& restaurant_;
    int regular_;
    QString saveDay_;
    std::vector<int> tables_;
    std::vector<int> others_;
    QRandomGenerator64 random_;
    qint64 loaded_ = 0;
    std::map<int, QString> days_;
};

// Adds plain customers until the store holds `total`.
void addCustomersUpTo(Store& store, int total) {
    const int have = store.scalar(s("SELECT COUNT(*) FROM RCust")).toInt();
    RowBatch rows("INSERT INTO RCust (Cname, Cphone)", 2);
    Transaction tx(store);
    for (int n = have; n < total; ++n) {
        rows.add({u("مشترک ") + QString::number(n + 1), s("0912") + QString::number(1000000 + n)});
        if ((n + 1) % kCustomersPerStatement == 0)
            rows.flush(store);
    }
    rows.flush(store);
    tx.commit();
}

// The rows of one customer's ledger over the dates, read from the tables with nothing around
// them: the least a ledger read can cost.
int readBareLedger(Store& store, int cid, const QString& from, const QString& to) {
    // Each branch of the UNION has its own names for the same three values. The rows are only
    // counted, not used.
    QSqlQuery q = store.exec(
        s("SELECT f.Tarikh, f.Saat, i.KID, i.ghymat, i.tedad FROM RFakItm i JOIN RFaktors f ON f.FID = i.FID "
          "WHERE f.CID = :c1 AND f.Tarikh >= :f1 AND f.Tarikh <= :t1 "
          "UNION ALL SELECT tarikh, saat, sid, mablagh, 0 FROM RSanTrans WHERE cid = :c2 AND tarikh >= :f2 AND tarikh <= :t2 "
          "UNION ALL SELECT tarikh, saat, HDID, mablagh, 0 FROM RHazinehDaramad "
          "WHERE cid = :c3 AND tarikh >= :f3 AND tarikh <= :t3"),
        {{s(":c1"), cid}, {s(":f1"), from}, {s(":t1"), to}, {s(":c2"), cid}, {s(":f2"), from}, {s(":t2"), to},
         {s(":c3"), cid}, {s(":f3"), from}, {s(":t3"), to}});
    int rows = 0;
    while (q.next())
        ++rows;
    return rows;
}

// The slips of the range added up with nothing around them: the least the slip report can cost.
int slipFloor(Store& store, const DateRange& range) {
    // Only the count, the second column, is returned as the row count. The sum makes the store add
    // up every slip of the range.
    QSqlQuery q = store.exec(s("SELECT SUM(Ghymatkoly), COUNT(*) FROM RFaktors WHERE Tarikh >= :from AND Tarikh <= :to"),
                             {{s(":from"), range.from}, {s(":to"), range.to}});
    return q.next() ? q.value(1).toInt() : 0;
}

// Runs each statement over the range to its end before the next (the server's client reads one
// result at a time) and adds up the rows `read` counts in each.
int overRange(Store& store, const DateRange& range, std::initializer_list<const char*> statements,
              int (*read)(QSqlQuery&)) {
    // Every statement gets the same two bindings. read decides whether a result counts rows or
    // reads a total.
    const std::vector<Binding> values = {{s(":from"), range.from}, {s(":to"), range.to}};
    int rows = 0;
    for (const char* sql : statements) {
        QSqlQuery q = store.exec(QString::fromLatin1(sql), values);
        rows += read(q);
    }
    return rows;
}

// Reads the COUNT(*) in the second column of a one-row aggregate.
int countInSecondColumn(QSqlQuery& q) { return q.next() ? q.value(1).toInt() : 0; }

// The slip lines and the income/expense entries of the range added up with nothing around them:
// the least the reports of lines can cost.
int lineFloor(Store& store, const DateRange& range) {
    return overRange(store, range,
                     {"SELECT SUM(i.ghymat * i.tedad), COUNT(*) FROM RFakItm i JOIN RFaktors f ON f.FID = i.FID "
                      "WHERE f.Tarikh >= :from AND f.Tarikh <= :to",
                      "SELECT SUM(mablagh), COUNT(*) FROM RHazinehDaramad WHERE tarikh >= :from AND tarikh <= :to"},
                     countInSecondColumn);
}

// The slip lines and entries of the range as item sales lists them, read from the tables alone.
int lineRows(Store& store, const DateRange& range) {
    return overRange(store, range,
                     {"SELECT i.*, f.Tarikh, f.Saat, f.FNum, f.CID, f.Delivery, f.Karbar FROM RFakItm i "
                      "JOIN RFaktors f ON f.FID = i.FID WHERE f.Tarikh >= :from AND f.Tarikh <= :to",
                      "SELECT * FROM RHazinehDaramad WHERE tarikh >= :from AND tarikh <= :to"},
                     readEveryValue);
}

// The slip lines of the range added up per item and the entries per name, bare: what grouping
// the rows alone costs the store.
int groupedLineFloor(Store& store, const DateRange& range) {
    return overRange(store, range,
                     {"SELECT i.KID, SUM(i.ghymat * i.tedad), SUM(i.tedad) FROM RFakItm i JOIN RFaktors f "
                      "ON f.FID = i.FID WHERE f.Tarikh >= :from AND f.Tarikh <= :to GROUP BY i.KID",
                      "SELECT HDName, SUM(mablagh), COUNT(*) FROM RHazinehDaramad WHERE tarikh >= :from AND "
                      "tarikh <= :to GROUP BY HDName"},
                     readEveryValue);
}

// The slips of the range as the slip report lists them, read from the table alone.
int slipRows(Store& store, const DateRange& range) {
    QSqlQuery q = store.exec(s("SELECT * FROM RFaktors WHERE Tarikh >= :from AND Tarikh <= :to"),
                             {{s(":from"), range.from}, {s(":to"), range.to}});
    return readEveryValue(q);
}

// ---- the table ----

QString cell(const QString& text, int width = 14) { return text.rightJustified(width); }
// Fixed-point with the given decimals, for the table's cells.
QString number(double value, int decimals) { return QString::number(value, 'f', decimals); }

QString verdict(bool met) { return met ? s("met") : s("MISSED"); }

} // namespace

QString BenchCommand::summary() const {
    return QStringLiteral("measure slip saves and the ledger's read paths on a fresh store, at growing histories");
}

QString BenchCommand::usage() const {
    return QStringLiteral(
        "Usage: tablora-admin [--home DIR] bench [--quick] [--large N] [--saves N] [--reads N] [--together N]\n"
        "\n"
        "Fills the store of a fresh program folder (made by \"init\", without slips) with the demo's\n"
        "restaurant and measures, at an empty history, at 10,000 slips and at a large history:\n"
        "  - slips saved through the save service: throughput and p50/p99 latency;\n"
        "  - the floor: the same rows written with bare prepared statements, one transaction per slip;\n"
        "  - the read paths: a day's slip list, one customer's balance, the cash boxes' balances,\n"
        "    one box's movement report over a month, the list of 50,000 customers without and with\n"
        "    their balances, one customer's ledger over a year and the bare statement of its rows;\n"
        "  - the reports over a month and a year of slips, each beside the bare aggregate statement\n"
        "    over the same rows (its floor): the slip report, item sales and the four periodic reports.\n"
        "On the server store it then measures, at the large history, the slips per second of one\n"
        "workstation and of four saving at once, each on its own connections.\n"
        "The history between the points is written the fast way (multi-row inserts in big\n"
        "transactions); only the measured saves go through the save service. Prints a table and\n"
        "whether the targets are met.\n"
        "\n"
        "  --quick     a large history of 100,000 slips and fewer repetitions\n"
        "  --large N   the large history (default 1,000,000; with --quick 100,000)\n"
        "  --saves N   slips saved per point by the service, and as many by the floor (default 3000)\n"
        "  --reads N   repetitions of each read (default 200)\n"
        "  --together N  slips saved by each workstation of the concurrent runs (default 500; with\n"
        "              --quick 100)\n");
}

int BenchCommand::run(AdminContext& context, const QStringList& arguments) {
    QStringList rest = arguments;
    // A flag without a value, so it is removed before parseOptions.
    const bool quick = rest.removeAll(s("--quick")) > 0;
    const auto options = parseOptions(rest, {s("large"), s("saves"), s("reads"), s("together")});
    // The large history must exceed kMidHistory so the three points grow. Its range is 10,001 to
    // 100,000,000.
    const int large = wholeNumberOption(options, s("large"), quick ? 100000 : 1000000, int(kMidHistory) + 1, 100000000);
    // Enough saves per point that the store's periodic log checkpoints (every few thousand pages)
    // fall into every point in proportion, rather than once or twice by chance.
    const int saves = wholeNumberOption(options, s("saves"), quick ? 300 : 3000, 1, 1000000);
    const int reads = wholeNumberOption(options, s("reads"), quick ? 50 : 200, 1, 1000000);
    const int together = wholeNumberOption(options, s("together"), quick ? 100 : 500, 1, 1000000);

    const QString folder = context.programFolder;
    requireMainLocation(folder);
    QTextStream& out = context.out;
    QTextStream& err = context.err;
    TerminalInteraction ui(err);
    OpenStores stores = DMCreateSec(folder, ui);
    if (!stores.conn || !stores.userConn)
        throw AdminFailure(s("the stores could not be opened"));
    Store& conn = *stores.conn;
    requireMainTables(conn);
    // Refuses any store that already has slips: the history's dates, numbers and counts all assume
    // it starts empty.
    if (conn.scalar(s("SELECT COUNT(*) FROM RFaktors")).toLongLong() > 0)
        throw AdminFailure(QStringLiteral("the store already holds slips; the benchmark adds %1 more, so it runs only on a "
                                          "fresh program folder (tablora-admin --home NEWDIR init)")
                               .arg(grouped(large)));
    IniFile ini(QDir(folder).filePath(ProgramFiles::kProgramIni));
    SpanningTransaction::recoverPreparedHalves(conn, stores.connBuySell.get(), workstationId(ini));

    DemoRestaurant::seedOnce(conn, 2000, 1, ui);
    // The restaurant is loaded before the 50,000 plain customers are added. The history and the
    // cashier therefore draw only from the demo's own customers, and the plain ones only make the
    // customer lists long.
    DemoRestaurant::Restaurant restaurant = DemoRestaurant::load(conn);
    addCustomersUpTo(conn, kCustomers);
    if (restaurant.customers.size() < 2)
        throw AdminFailure(s("the store has too few customers for the benchmark"));
    // One customer is kept for the balance read: only the history gives it slips.
    const int regular = restaurant.customers.front().cid;
    DemoRestaurant::Restaurant forCashier = restaurant;
    forCashier.customers.erase(forCashier.customers.begin());
    DemoCashier cashier(conn, stores.connBuySell.get(), ini, folder, forCashier, 7, ui);

    SystemClock systemClock;
    TTools real(systemClock, folder);
    real.setAccessStore(conn.kind() == StoreKind::Embedded);
    const QString saveDay = real.Contoir();
    std::vector<int> tableIds;
    {
        QSqlQuery q = conn.exec(s("SELECT TID FROM RTables ORDER BY TID"));
        while (q.next())
            tableIds.push_back(q.value(0).toInt());
    }
    HistoryLoader history(conn, restaurant, regular, saveDay, tableIds);
    Floor floor(conn);
    TDM dm(conn, *stores.userConn, stores.connBuySell.get());
    // The dataset module reads the day before the save day. It never sees the measured saves, so
    // the day's list grows only with the history.
    dm.openNeededDataSets(history.readDay());
    dm.setCustomer(regular);
    // The movement report of one box over the month up to the read day, as its window asks it.
    Session reporter;
    reporter.tools = &real;
    SlipLedger reportLedger(conn, nullptr, reporter, ui, ini, {});
    CashSessions reportSessions(conn, reporter);
    CashBoxes cashBoxes(dm, reporter, reportLedger, reportSessions);
    Customers customers(conn, reporter);
    customers.setBalanceList(dm.QCust2());
    const QString yearFrom = TTools::sb_t(history.readDay(), 365);
    MovementConditions month;
    month.from = TTools::sb_t(history.readDay(), 29);
    month.to = history.readDay();
    // The movement report reads the box with the smallest SID.
    month.box = conn.scalar(s("SELECT MIN(SID) FROM RSandoogh")).toInt();

    // The reports over a month and a year up to the read day, each as its window asks it, with
    // its own list so the day's slip list above stays as it is.
    const DateRange reportMonth{*month.from, *month.to};
    const DateRange reportYear{yearFrom, history.readDay()};
    // A separate QFaktors model for the slip report, so reopening it does not change dm's day
    // list.
    DatasetModel slipList(s("QFaktors"));
    slipList.setStore(&conn);
    SlipReport slipReport(slipList, reporter);
    ItemSales itemSales(dm, reporter);
    const PeriodicReports periodic(conn, reporter);
    // Each entry holds a name, the report's own read, its floor, an optional bare read of the
    // rows, and that read's label. Every read returns the rows it produced.
    std::vector<ReportBench> reports = {
        {s("slip report"),
         [&](const DateRange& range) {
             SlipReportFilter filter;
             filter.range = range;
             slipReport.listSlips(filter);
             return slipList.rowCount();
         },
         [&](const DateRange& range) { return slipFloor(conn, range); },
         [&](const DateRange& range) { return slipRows(conn, range); },
         s("the bare statement reading its rows")},
        {s("item sales"),
         [&](const DateRange& range) {
             ItemSalesConditions conditions;
             conditions.range = range;
             itemSales.list(conditions);
             return dm.QTransKala().rowCount();
         },
         [&](const DateRange& range) { return lineFloor(conn, range); },
         [&](const DateRange& range) { return lineRows(conn, range); },
         s("the bare statement reading its rows")},
    };
    // The periodic reports add up slips (per month, per table) or lines (per item).
    struct Periodic {
        const char* name;
        PeriodicReport report;
        bool overLines;
    };
    for (const Periodic& each : {Periodic{"monthly sales", PeriodicReport::MonthlySales, false},
                                 Periodic{"money per item", PeriodicReport::ItemSales, true},
                                 Periodic{"quantities per item", PeriodicReport::ItemQuantities, true},
                                 Periodic{"sales per table", PeriodicReport::TableSales, false}}) {
        // Copied to locals so the lambdas capture values: `each` belongs to the initializer list,
        // which lasts only for the loop.
        const PeriodicReport report = each.report;
        const bool overLines = each.overLines;
        reports.push_back({s(each.name),
                           [&, report](const DateRange& range) { return int(periodic.build(report, range).rows.size()); },
                           [&, overLines](const DateRange& range) {
                               return overLines ? lineFloor(conn, range) : slipFloor(conn, range);
                           },
                           overLines ? std::function<int(const DateRange&)>(
                                           [&](const DateRange& range) { return groupedLineFloor(conn, range); })
                                     : nullptr,
                           overLines ? s("the bare statements grouping its rows") : QString()});
    }

    // Each read's cost is its median over `reads` repetitions. The two full customer lists are
    // capped at kListReads, and the reports at kReportReads.
    const auto measureReads = [&](Point& p) {
        const auto median = [&](const std::function<int()>& read, int repetitions = 0) {
            return medianCost(repetitions ? repetitions : reads, read);
        };
        p.day = median([&] {
            dm.QFaktors().reopen();
            return dm.QFaktors().rowCount();
        });
        // The regular's slip count is taken once, outside the timed read, and reported as that
        // read's rows.
        const int customerSlips =
            conn.scalar(s("SELECT COUNT(*) FROM RFaktors WHERE CID = :c"), {{s(":c"), regular}}).toInt();
        p.customer = median([&] {
            dm.Qsh().reopen();
            return customerSlips;
        });
        p.boxes = median([&] {
            dm.QSandoogh().reopen();
            return dm.QSandoogh().rowCount();
        });
        p.movements = median([&] {
            cashBoxes.listMovements(month);
            return dm.QSanTrans().rowCount();
        });
        p.customers = median([&] {
            dm.QCust().reopen();
            return dm.QCust().rowCount();
        }, std::min(reads, kListReads));
        p.balances = median([&] {
            dm.QCust2().reopen();
            return dm.QCust2().rowCount();
        }, std::min(reads, kListReads));
        // The ledger reads use the year range. The customer is then reset to the plain form, so
        // the next point's balance read runs as this one's did.
        dm.setCustomer(regular, yearFrom, history.readDay());
        p.ledgerYear = median([&] {
            dm.QCustRiz().reopen();
            return dm.QCustRiz().rowCount();
        });
        p.ledgerBare = median([&] { return readBareLedger(conn, regular, yearFrom, history.readDay()); });
        dm.setCustomer(regular);
        for (const ReportBench& report : reports)
            p.reports.push_back(measureReport(report, reportMonth, reportYear, std::min(reads, kReportReads)));
    };
    // Saves run in blocks of kBlock. Each block is timed first through the service, then written
    // again by Floor. The floor's slips are real rows too, so every point adds 2 × saves slips to
    // the store beyond its history.
    const auto measureSaves = [&](Point& p) {
        int second = 0;
        for (int done = 0; done < saves;) {
            const int block = std::min(kBlock, saves - done);
            std::vector<SlipRows> written;
            for (int i = 0; i < block; ++i) {
                // Each save is one second later than the last from opening time, wrapping after
                // kOpenSeconds. `second` restarts at 0 at every point.
                const QTime at = QTime(0, 0).addSecs(kOpening + (second++ % kOpenSeconds));
                cashier.setMoment(saveDay, at);
                DemoCashier::Kind kind = cashier.drawKind();
                if (kind == DemoCashier::Kind::Table)
                    kind = DemoCashier::Kind::WalkIn;
                SlipOnScreen slip = cashier.newSlip(kind);
                SaveResult r;
                QElapsedTimer t;
                t.start();
                // Any outcome other than Saved stops the whole run with AdminFailure.
                if (cashier.saver().save(slip, SaveButton::SaveAndPrint, r) != SlipSave::Outcome::Saved)
                    throw AdminFailure(s("a measured save was not made"));
                // Only the save call is timed, not the drawing of the slip.
                p.service.ms.push_back(elapsedMs(t));
                // A walk-in's empty customer code gives 0 through toInt. cashBox is dereferenced,
                // so every drawn slip must carry a box.
                written.push_back(SlipRows{r.tarikh, r.saat, slip.customerCode.toInt(), slip.delivery, r.total,
                                           *slip.cashBox, slip.settle, r.savedLines});
            }
            for (const SlipRows& rows : written)
                p.floor.ms.push_back(floor.write(rows));
            done += block;
        }
    };

    QString storeName = s("embedded store (SQLite file, WAL, synchronous=FULL)");
    if (conn.kind() == StoreKind::Server)
        storeName = s("server store (PostgreSQL, fsync ") + conn.scalar(s("SHOW fsync")).toString() + s(")");
    err << "Benchmark on the " << storeName << ": " << saves << " saves per point, history up to "
        << grouped(large) << " slips.\n";
    err.flush();

    std::vector<Point> points(3);
    // The history sizes of the three points. loadUpTo(0) writes nothing.
    const qint64 sizes[] = {0, kMidHistory, large};
    QElapsedTimer total;
    total.start();
    for (size_t i = 0; i < points.size(); ++i) {
        QElapsedTimer t;
        t.start();
        history.loadUpTo(sizes[i]);
        if (sizes[i] > 0)
            err << "  history of " << grouped(sizes[i]) << " slips written in " << number(elapsedMs(t) / 1000, 1) << " s\n";
        points[i].history = sizes[i];
        // Every point starts just after a checkpoint, so none of them pays for the writes of
        // the load before it. The server's planner works from statistics its background
        // analysis keeps up with a store that grows day by day; a history written at once is
        // analysed here instead.
        if (conn.kind() == StoreKind::Server) {
            conn.exec(s("ANALYZE"));
            conn.tryExec(s("CHECKPOINT"));
        }
        else
            conn.exec(s("PRAGMA wal_checkpoint(TRUNCATE)"));
        // The reads come first, right after the checkpoint, and the saves follow them.
        measureReads(points[i]);
        measureSaves(points[i]);
        err << "  measured at " << grouped(sizes[i]) << "\n";
        err.flush();
    }

    // Workstations saving at once wait for each other only on the rows every save shares.
    std::vector<WorkstationsRun> concurrent;
    if (conn.kind() == StoreKind::Server) {
        // Concurrent runs happen only on the server store, with a checkpoint before each. Their
        // count is what the final gain check tests for.
        for (int workstations : {1, 4}) {
            conn.tryExec(s("CHECKPOINT"));
            concurrent.push_back(measureWorkstations(folder, forCashier, saveDay, workstations, together));
            err << "  measured " << workstations << " workstation(s) saving at once\n";
            err.flush();
        }
    }

    out << "Slip saves and read paths: " << storeName << "\n";
    // A 40-character label column and 14-character right-aligned cells, one per point.
    out << QString(s("history (slips)")).leftJustified(40);
    for (const Point& p : points)
        out << cell(grouped(p.history));
    out << "\n";
    // row prints one cell per point from a formatter that takes a Point.
    const auto row = [&](const QString& label, auto value) {
        out << label.leftJustified(40);
        for (const Point& p : points)
            out << cell(value(p));
        out << "\n";
    };
    row(s("save service: slips/s"), [](const Point& p) { return number(p.service.perSecond(), 1); });
    row(s("  latency p50 / p99 ms"), [](const Point& p) {
        return number(p.service.quantile(0.5), 2) + s(" / ") + number(p.service.quantile(0.99), 2);
    });
    row(s("floor (bare statements): slips/s"), [](const Point& p) { return number(p.floor.perSecond(), 1); });
    row(s("  latency p50 / p99 ms"), [](const Point& p) {
        return number(p.floor.quantile(0.5), 2) + s(" / ") + number(p.floor.quantile(0.99), 2);
    });
    row(s("service / floor throughput"), [](const Point& p) { return number(p.service.perSecond() / p.floor.perSecond(), 2); });
    // The row counts in the labels come from the largest point.
    row(QStringLiteral("a day's slip list (%1 slips) ms").arg(points.back().day.rows),
        [](const Point& p) { return number(p.day.ms, 3); });
    row(QStringLiteral("a customer's balance (%1 slips) ms").arg(points.back().customer.rows),
        [](const Point& p) { return number(p.customer.ms, 3); });
    row(QStringLiteral("cash boxes' balances (%1 boxes) ms").arg(points.back().boxes.rows),
        [](const Point& p) { return number(p.boxes.ms, 3); });
    row(QStringLiteral("a box's movements over a month (%1 rows) ms").arg(points.back().movements.rows),
        [](const Point& p) { return number(p.movements.ms, 3); });
    row(QStringLiteral("customer list (%1 customers) ms").arg(grouped(points.back().customers.rows)),
        [](const Point& p) { return number(p.customers.ms, 3); });
    row(s("  with every balance ms"), [](const Point& p) { return number(p.balances.ms, 3); });
    row(QStringLiteral("a customer's ledger over a year (%1 rows) ms").arg(points.back().ledgerYear.rows),
        [](const Point& p) { return number(p.ledgerYear.ms, 3); });
    row(s("  the bare statement reading its rows ms"), [](const Point& p) { return number(p.ledgerBare.ms, 3); });
    for (size_t r = 0; r < reports.size(); ++r) {
        const ReportCosts& last = points.back().reports[r];
        row(QStringLiteral("%1 over a month (%2 slips) ms").arg(reports[r].name, grouped(last.month.rows)),
            [r](const Point& p) { return number(p.reports[r].month.ms, 3); });
        row(s("  its floor ms"), [r](const Point& p) { return number(p.reports[r].monthFloor.ms, 3); });
        if (reports[r].bareRows)
            row(s("  ") + reports[r].bareLabel + s(" ms"), [r](const Point& p) { return number(p.reports[r].monthRows.ms, 3); });
        row(QStringLiteral("%1 over a year (%2 slips) ms").arg(reports[r].name, grouped(last.year.rows)),
            [r](const Point& p) { return number(p.reports[r].year.ms, 3); });
        row(s("  its floor ms"), [r](const Point& p) { return number(p.reports[r].yearFloor.ms, 3); });
        if (reports[r].bareRows)
            row(s("  ") + reports[r].bareLabel + s(" ms"), [r](const Point& p) { return number(p.reports[r].yearRows.ms, 3); });
    }

    const Point& empty = points[0];
    const Point& mid = points[1];
    const Point& big = points[2];
    // The lowest service-to-floor throughput ratio over the three points. The start value is only
    // there so the first real ratio replaces it.
    double worstRatio = 1e9;
    for (const Point& p : points)
        worstRatio = std::min(worstRatio, p.service.perSecond() / p.floor.perSecond());
    // Example: a mean save of 4 ms at the large history against 3 ms at empty gives 1.33, which
    // misses the 1.25 limit.
    const double growth = big.service.mean() / empty.service.mean();
    // Read growth compares the large history with 10,000, not with empty, and takes the worst of
    // the four read paths. For example, a day list of 0.8 ms at 10,000 and 1.2 ms at the large
    // history gives 1.5.
    const double readGrowth = std::max({big.day.ms / mid.day.ms, big.customer.ms / mid.customer.ms, big.boxes.ms / mid.boxes.ms,
                                        big.movements.ms / mid.movements.ms});
    const QString bigLabel = grouped(big.history);
    for (const WorkstationsRun& run : concurrent)
        out << QStringLiteral("%1 workstation(s) at once: slips/s").arg(run.workstations).leftJustified(40)
            << cell(number(run.perSecond(), 1)) << "\n";
    out << "Targets:\n";
    out << "  save throughput at least half the floor (lowest " << number(worstRatio, 2) << "): "
        << verdict(worstRatio >= 0.5) << "\n";
    // The floor's own growth shows what the store itself (and the disk under it) adds.
    out << "  per-save cost at " << bigLabel << " within 1.25x of empty (" << number(growth, 2) << "x; the floor "
        << number(big.floor.mean() / empty.floor.mean(), 2) << "x): " << verdict(growth <= 1.25) << "\n";
    out << "  read paths at " << bigLabel << " within 2x of 10,000 (worst " << number(readGrowth, 2) << "x): "
        << verdict(readGrowth <= 2.0) << "\n";
    const double balanceCost = big.balances.ms / big.customers.ms;
    out << "  customer list with balances at " << bigLabel << " within 2x of the list without them ("
        << number(balanceCost, 2) << "x): " << verdict(balanceCost <= 2.0) << "\n";
    const double ledgerCost = big.ledgerYear.ms / big.ledgerBare.ms;
    out << "  a customer's ledger over a year at " << bigLabel << " within 2x of the bare statement ("
        << number(ledgerCost, 2) << "x): " << verdict(ledgerCost <= 2.0) << "\n";
    for (size_t r = 0; r < reports.size(); ++r) {
        const ReportCosts& at = big.reports[r];
        // Each report is judged twice at the large history: against its floor over a month and a
        // year, and against its own month at 10,000.
        const double monthCost = at.month.ms / at.monthFloor.ms;
        const double yearCost = at.year.ms / at.yearFloor.ms;
        const double monthGrowth = at.month.ms / mid.reports[r].month.ms;
        out << "  " << reports[r].name << " over a month and a year at " << bigLabel << " within 2x of the floor ("
            << number(monthCost, 2) << "x, " << number(yearCost, 2) << "x): " << verdict(std::max(monthCost, yearCost) <= 2.0)
            << "\n";
        out << "  " << reports[r].name << " over a month at " << bigLabel << " within 2x of 10,000 ("
            << number(monthGrowth, 2) << "x): " << verdict(monthGrowth <= 2.0) << "\n";
    }
    // Two runs exist only on the server store. The gain is the four-workstation rate over the
    // single one.
    if (concurrent.size() == 2) {
        const double gain = concurrent[1].perSecond() / concurrent[0].perSecond();
        out << "  4 workstations at once save at least 2x the slips/s of one (" << number(gain, 2)
            << "x): " << verdict(gain >= 2.0) << "\n";
    }
    out << "Run time: " << number(elapsedMs(total) / 1000, 1) << " s\n";
    // The exit status is 0 whether or not the targets are met; the verdicts are only printed.
    return 0;
}
