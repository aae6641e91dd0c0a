// sales_world.h — test fixture of the sales reports: three slips over two months, two cash boxes,
// two tables, an expense entry on a slip and one of no slip, written as the ledger writes them.
//
//   slip A 1402/04/20 12:00  table "باغ"    box 1  کباب 2 × 100,000, نوشابه 1 × 20,000          = 220,000
//   slip B 1402/05/01 13:00  table "ایوان"  box 2  کباب 1 × 100,000, چای 3 × 5,000, پیک -10,000 = 105,000
//   entry  1402/05/05 10:00  no slip             خرید نان -30,000 (box 1 has a deposit of no slip that day)
//   slip C 1402/05/10 09:30  no table      box 1  نوشابه 2 × 20,000, چای 0.5 × 5,000          =  42,500
#pragma once

#include "../sales/workstations.h"
#include "core/clock.h"
#include "core/money.h"
#include "core/settings.h"
#include "reports/print_choice.h"
#include "reports/report_output.h"
#include "reports/ui/report_print.h"
#include "store/data_module.h"

#include <QSqlQuery>
#include <QTemporaryDir>

// Builds a small sales ledger in a test store for the report tests, and separately bundles the
// pieces that print reports as PDF files. The constructor installs the main store's tables, then
// adds a second cash box, two tables, three menu items, three slips with their lines, two expense
// entries and box movements through the helpers, keeping each new row's id in a field. Every
// helper runs one parameterised insert through the store; slip also writes the slip's total as a
// movement into its box, so each slip puts money into a box. The calls must keep their order,
// because later inserts use ids that earlier ones return. PdfPrinting builds its members in
// declaration order, each from the ones above it.
struct SalesWorld {
    static QString str(const char* text) { return QString::fromUtf8(text); }
    static QString s(const char* latin) { return QString::fromLatin1(latin); }

    // install runs in the initialiser of store, the first member declared, so the tables exist
    // before day and dm are built and before the body's inserts; day is the date of slip C, the
    // last slip written.
    explicit SalesWorld(TestStore& t) : store(install(t.store())), day(str("1402/05/10")), dm(store, store, nullptr) {
        // box1 is the smallest SID present just after install, so this relies on install leaving
        // at least one cash box; slips A and C and the deposit of no slip go into it.
        box1 = store.scalar(s("SELECT MIN(SID) FROM RSandoogh")).toInt();
        // The second box starts with SMoojodi 0; RETURNING hands its SID back through insert.
        box2 = insert(s("INSERT INTO RSandoogh (Sname, SMoojodi) VALUES (:n, 0) RETURNING SID"),
                      {{s(":n"), str("صندوق دوم")}});
        // Named in the reverse order of their numbers.
        garden = insert(s("INSERT INTO RTables (tblName, tblDesc) VALUES (:n, 'close') RETURNING TID"), {{s(":n"), str("باغ")}});
        porch = insert(s("INSERT INTO RTables (tblName, tblDesc) VALUES (:n, 'close') RETURNING TID"), {{s(":n"), str("ایوان")}});
        // Prices are given in whole units and turned into Money, the same way slip totals, line
        // prices and entry amounts are stored below.
        kebab = item("کباب", 100000);
        soda = item("نوشابه", 20000);
        tea = item("چای", 5000);

        // The total is passed by hand, not summed from the lines: 2 × 100,000 + 1 × 20,000 =
        // 220,000, so a changed line needs a changed total.
        slipA = slip("1402/04/20", "12:00:00", "1", garden, box1, 220000);
        line(slipA, kebab, 100000, 2);
        line(slipA, soda, 20000, 1);
        // 100,000 + 3 × 5,000 = 115,000, less the 10,000 of the entry written below, gives the
        // 105,000 passed here.
        slipB = slip("1402/05/01", "13:00:00", "2", porch, box2, 105000);
        line(slipB, kebab, 100000, 1);
        line(slipB, tea, 5000, 3);
        // The entry's amount is stored as given, positive, and tied to slip B by its FID.
        entry(slipB, "پیک", "1402/05/01", "13:00:00", 10000);
        // A fid of 0 ties the entry to no slip.
        entry(0, "خرید نان", "1402/05/05", "10:00:00", 30000);
        // A deposit of 50,000 into box 1 with fid 0, on the day of the slipless entry.
        movement(0, box1, "1402/05/05", 50000);
        // A table of 0 leaves slip C without a table; 2 × 20,000 + 0.5 × 5,000 = 42,500.
        slipC = slip("1402/05/10", "09:30:00", "3", 0, box1, 42500);
        line(slipC, soda, 20000, 2);
        line(slipC, tea, 5000, 0.5);
    }
    // Static, so the initialiser can call it before the object exists; it hands back the same
    // store so the reference member binds to it.
    static Store& install(Store& s) {
        installMainStore(s);
        return s;
    }

    // Returns the statement's single result as an int, which the callers get from a RETURNING
    // clause as the new row's id.
    int insert(const QString& sql, Bindings values) { return store.scalar(sql, values).toInt(); }
    int item(const char* name, qint64 price) {
        return insert(s("INSERT INTO RSefaresh (Esm, ghymat) VALUES (:n, :p) RETURNING KID"),
                      {{s(":n"), str(name)}, {s(":p"), Money::fromUnits(price)}});
    }
    // Writes the slip with CID 0, an empty Delivery and the cashier as Karbar, then moves its
    // total into the box on the slip's date, so a slip and its box movement are never written
    // apart.
    int slip(const char* tarikh, const char* saat, const char* fnum, int table, int box, qint64 total) {
        const int fid = insert(s("INSERT INTO RFaktors (Tarikh, Saat, FNum, CID, Delivery, Ghymatkoly, Karbar, tblId) "
                                 "VALUES (:t, :h, :n, 0, '', :g, :k, :b) RETURNING FID"),
                               {{s(":t"), s(tarikh)}, {s(":h"), s(saat)}, {s(":n"), s(fnum)},
                                {s(":g"), Money::fromUnits(total)}, {s(":k"), str("صندوقدار")}, {s(":b"), table}});
        movement(fid, box, tarikh, total);
        return fid;
    }
    // The quantity is a double so a line can hold part of an item, as slip C's half tea does.
    void line(int fid, int kid, qint64 price, double quantity) {
        store.exec(s("INSERT INTO RFakItm (FID, KID, ghymat, tedad) VALUES (:f, :k, :g, :t)"),
                   {{s(":f"), fid}, {s(":k"), kid}, {s(":g"), Money::fromUnits(price)}, {s(":t"), quantity}});
    }
    void entry(int fid, const char* name, const char* tarikh, const char* saat, qint64 amount) {
        store.exec(s("INSERT INTO RHazinehDaramad (cid, fid, HDName, tarikh, saat, sharh, mablagh, karbar) "
                     "VALUES (0, :f, :n, :t, :h, '', :m, :k)"),
                   {{s(":f"), fid}, {s(":n"), str(name)}, {s(":t"), s(tarikh)}, {s(":h"), s(saat)},
                    {s(":m"), Money::fromUnits(amount)}, {s(":k"), str("صندوقدار")}});
    }
    // Every movement is stamped 12:00:00, whatever the time of the slip it follows.
    void movement(int fid, int box, const char* tarikh, qint64 amount) {
        store.exec(s("INSERT INTO RSanTrans (cid, fid, sid, tarikh, saat, sharh, mablagh, karbar) "
                     "VALUES (0, :f, :s, :t, '12:00:00', '', :m, :k)"),
                   {{s(":f"), fid}, {s(":s"), box}, {s(":t"), s(tarikh)}, {s(":m"), Money::fromUnits(amount)},
                    {s(":k"), str("صندوقدار")}});
    }

    Store& store;
    WorkingDay day;
    TDM dm;
    // The ids stay 0 until the constructor fills them; 0 is also what the helpers take as no slip
    // and no table.
    int box1 = 0, box2 = 0, garden = 0, porch = 0, kebab = 0, soda = 0, tea = 0, slipA = 0, slipB = 0, slipC = 0;
};

// The run's printing pieces over PDF files, on one printer.
struct PdfPrinting {
    QTemporaryDir dir;
    Settings settings;
    // The fixed time keeps whatever is printed from the clock the same on every run.
    FixedClock clock{QDateTime(QDate(2023, 8, 1), QTime(12, 30, 15))};
    TTools tools{clock, QString()};
    // One printer, so any printer choice can only end on it.
    FixedPrinterCatalogue printers{{QStringLiteral("desk")}};
    CashPrinterChoice choice{settings.print};
    PdfReportOutput output{dir.path()};
    // Declared last because it is built from settings, choice, printers, output and tools, which
    // must already exist; dir likewise comes before output, which writes into its path.
    ListPrinting printing{settings, choice, printers, output, tools};
};
