// ledger_world.h — test fixtures for the slip ledger and the save: a store with a small menu, a cash box, a customer and tables; a companion database on the server; scripted card terminal and printer.
#pragma once

#include "core/ini_file.h"
#include "core/money.h"
#include "sales/slip_devices.h"
#include "sales/slip_ledger.h"
#include "store/schema.h"
#include "store/store.h"
#include "store/working_lines.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"
#include "workstations.h"

#include <QDir>
#include <QSqlQuery>
#include <QTest>
#include <memory>

// Shorthand used for every price and amount in these fixtures, so they are written in whole units
// rather than as Money values.
inline Money units(qint64 u) { return Money::fromUnits(u); }

// Builds a working line for a menu item from its kid. The price goes through units, so
// itemLine(kebab, name, 2, 120000) carries tedad 2 and a ghymat of 120000 units. No line total is
// stored on the line.
inline WorkingLine itemLine(int kid, const QString& esm, double tedad, qint64 price) {
    WorkingLine l;
    l.kid = kid;
    l.esm = esm;
    l.tedad = tedad;
    l.ghymat = units(price);
    return l;
}

// Builds a charge line. kid is -1 rather than any item key, and tedad is fixed at 1, so the line's
// amount is its ghymat alone.
inline WorkingLine chargeLine(const QString& esm, qint64 amount) {
    WorkingLine l;
    l.kid = -1;
    l.esm = esm;
    l.tedad = 1;
    l.ghymat = units(amount);
    return l;
}

// The working date every fixture uses.
inline QString workingDate() { return QStringLiteral("1402/05/10"); }

// Holds one populated store for a test. It keeps the keys of the rows it made in its int fields,
// so tests refer to cash boxes, items, the customer and the tables by key rather than by name.
struct LedgerWorld {
    // Members are initialised in declaration order, so test and store are bound before day and
    // ini. ini is a file in the test's home folder.
    explicit LedgerWorld(TestStore& t)
        : test(t), store(t.store()), day(workingDate()), ini(QDir(t.home()).filePath(QStringLiteral("tablora.ini"))) {
        // The schema must be installed before any insert below. box takes the lowest SID already
        // in RSandoogh afterwards; if there is no row, MIN gives NULL and toInt yields 0.
        installMainStore(store);
        box = store.scalar(QStringLiteral("SELECT MIN(SID) FROM RSandoogh")).toInt();
        // The second box starts at a zero balance, which footprint reads back alongside the first
        // box.
        box2 = insertReturning(QStringLiteral("INSERT INTO RSandoogh (Sname, SMoojodi) VALUES (:n, 0) RETURNING SID"),
                               {{QStringLiteral(":n"), QStringLiteral("صندوق دوم")}});
        // The stock values 50, 50 and 100 are the starting quantities that stock() later reads
        // back to see what a save took off.
        kebab = addItem(QStringLiteral("کباب"), 120000, 50);
        pizza = addItem(QStringLiteral("پیتزا"), 95000, 50);
        soda = addItem(QStringLiteral("نوشابه"), 15000, 100);
        // The tax charge item is stored like a menu item, with price 0 and stock 1; its key is not
        // kept.
        addItem(ChargeItem::tax(), 0, 1);
        // The customer's key is kept so tests can attach slips to a known customer row.
        customer = insertReturning(QStringLiteral("INSERT INTO RCust (Cname, Cphone) VALUES (:n, :p) RETURNING CID"),
                                   {{QStringLiteral(":n"), QStringLiteral("علی رضایی")}, {QStringLiteral(":p"), QStringLiteral("0912")}});
        table1 = addTable(QStringLiteral("01"));
        table2 = addTable(QStringLiteral("02"));
    }

    // Runs an INSERT ending in RETURNING and gives back the first column of its returned row as an
    // int.
    int insertReturning(const QString& sql, Bindings values) {
        QSqlQuery q = store.exec(sql, values);
        q.next();
        return q.value(0).toInt();
    }
    // The price is bound as a Money value built by units, while the stock is bound as a plain
    // double into moojodi.
    int addItem(const QString& name, qint64 price, double stock) {
        return insertReturning(QStringLiteral("INSERT INTO RSefaresh (Esm, ghymat, moojodi) VALUES (:e, :g, :m) RETURNING KID"),
                               {{QStringLiteral(":e"), name}, {QStringLiteral(":g"), units(price)}, {QStringLiteral(":m"), stock}});
    }
    // Every table starts with tblDesc 'close'. footprint counts the tables whose tblDesc is
    // 'open', so a fresh world counts zero.
    int addTable(const QString& name) {
        return insertReturning(QStringLiteral("INSERT INTO RTables (tblName, tblDesc) VALUES (:n, 'close') RETURNING TID"),
                               {{QStringLiteral(":n"), name}});
    }

    // Reads any single-value query as a 64-bit integer; it is used for counts and for stored money
    // sums alike.
    qint64 count(const QString& sql, Bindings values = {}) { return store.scalar(sql, values).toLongLong(); }
    // SMoojodi holds Money in its stored form, so it is read back with fromStored rather than
    // fromUnits.
    Money balance(int sid) {
        return Money::fromStored(store.scalar(QStringLiteral("SELECT SMoojodi FROM RSandoogh WHERE SID = :s"),
                                              {{QStringLiteral(":s"), sid}}).toLongLong());
    }
    double stock(int kid) {
        return store.scalar(QStringLiteral("SELECT moojodi FROM RSefaresh WHERE KID = :k"), {{QStringLiteral(":k"), kid}}).toDouble();
    }
    QString tableDesc(int tid) {
        return store.scalar(QStringLiteral("SELECT tblDesc FROM RTables WHERE TID = :t"), {{QStringLiteral(":t"), tid}}).toString();
    }
    // Returns the sharh of each RLogs row in Akey order, so tests can compare log entries in
    // sequence.
    QStringList logs() {
        QStringList out;
        QSqlQuery q = store.exec(QStringLiteral("SELECT sharh FROM RLogs ORDER BY Akey"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Rows of slips, lines, charges and movements: what a refused save must leave unchanged.
    QList<qint64> footprint() {
        // The order of the values is fixed: five row counts, then both box balances, the number of
        // open tables, and the fishno of RFishNos row 1. That fixed order lets two footprints be
        // compared element by element.
        QList<qint64> f;
        // RLogs is counted as well, so a refused save that still writes a log line shows up as a
        // change.
        for (const char* table : {"RFaktors", "RFakItm", "RHazinehDaramad", "RSanTrans", "RLogs"})
            f << count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        // Balances go in as stored integers, so a change of any size in either box alters the
        // footprint.
        f << balance(box).stored() << balance(box2).stored()
          << count(QStringLiteral("SELECT COUNT(*) FROM RTables WHERE tblDesc = 'open'"))
          << store.scalar(QStringLiteral("SELECT fishno FROM RFishNos WHERE akey = 1")).toLongLong();
        return f;
    }
    // The ledger's invariants of one slip: one movement carrying the total (0 when unsettled),
    // and lines plus charges adding up to the total.
    bool slipIsConsistent(int fid, bool settled) {
        // Ghymatkoly is read through count, so the total comes back in stored form and is compared
        // with stored sums.
        const qint64 total = count(QStringLiteral("SELECT Ghymatkoly FROM RFaktors WHERE FID = :f"), {{QStringLiteral(":f"), fid}});
        // COALESCE makes a slip with no rows in VTransKala sum to 0 instead of NULL.
        const qint64 lines = count(QStringLiteral("SELECT COALESCE(SUM(ghymatkol), 0) FROM VTransKala WHERE FID = :f"),
                                   {{QStringLiteral(":f"), fid}});
        const qint64 movements = count(QStringLiteral("SELECT COUNT(*) FROM RSanTrans WHERE fid = :f"), {{QStringLiteral(":f"), fid}});
        // The movements are summed as well as counted: a single movement with the wrong amount
        // still fails the check.
        const qint64 moved = count(QStringLiteral("SELECT COALESCE(SUM(mablagh), 0) FROM RSanTrans WHERE fid = :f"),
                                   {{QStringLiteral(":f"), fid}});
        // Example: a total of 255000 whose lines sum to 255000, with one movement of 255000,
        // passes when settled. With settled false, that one movement must be 0 instead. Two
        // movements fail in either case.
        return lines == total && movements == 1 && moved == (settled ? total : 0);
    }

    TestStore& test;
    Store& store;
    // Built from the working date only.
    WorkingDay day;
    IniFile ini;
    // The scripted dialogs shared by anything built on this world, such as the slip window's
    // services.
    ScriptedInteraction ui;
    // These stay 0 until the constructor fills them in.
    int box = 0, box2 = 0, kebab = 0, pizza = 0, soda = 0, customer = 0, table1 = 0, table2 = 0;
};

// A slip's header as the save fills it in: its number and total, the world's first cash box, the
// working day and a time of it.
inline NewSlip slipHeader(const LedgerWorld& w, const QString& number, Money total,
                          const QString& saat = QStringLiteral("12:00:00"), const QString& tarikh = workingDate()) {
    // Only FNum, ghymatkoly, SanID, tarikh and saat are set; every other NewSlip field keeps its
    // default.
    NewSlip slip;
    slip.FNum = number;
    slip.ghymatkoly = total;
    slip.SanID = w.box;
    slip.tarikh = tarikh;
    slip.saat = saat;
    return slip;
}

// The companion accounting database: a database of its own on the test server.
struct Companion {
    // Returns null when the test server gives no database address, so the calling test can stop.
    // When opening the store or installing the companion schema throws ProgramError, the test is
    // first marked failed through qFail, and then null is returned.
    static std::unique_ptr<Companion> create() {
        auto address = TestStore::createServerDatabase();
        if (!address)
            return nullptr;
        auto c = std::make_unique<Companion>();
        c->address = *address;
        try {
            // If installCompanion throws, c already holds the store, and its destructor drops the
            // database when c goes out of scope on return. If openServer throws, store stays null
            // and the destructor returns early.
            c->store = Store::openServer(*address);
            Schema::installCompanion(*c->store);
        } catch (const ProgramError& e) {
            QTest::qFail(qPrintable(QStringLiteral("cannot make the companion database: ") + e.message()), __FILE__, __LINE__);
            return nullptr;
        }
        return c;
    }
    // reset releases this object's connection before dropServerDatabase runs on the same address.
    ~Companion() {
        if (!store)
            return;
        store.reset();
        TestStore::dropServerDatabase(address);
    }
    // saghf is always written as 0, and the price goes through units, as it does for the main
    // store's items.
    void addRaw(int cod, const QString& kala, double tedad, qint64 price) {
        store->exec(QStringLiteral("INSERT INTO anbar (cod, kala, tedad, ghymat, saghf) VALUES (:c, :k, :t, :g, 0)"),
                    {{QStringLiteral(":c"), cod}, {QStringLiteral(":k"), kala}, {QStringLiteral(":t"), tedad},
                     {QStringLiteral(":g"), units(price)}});
    }
    double rawStock(int cod) {
        return store->scalar(QStringLiteral("SELECT tedad FROM anbar WHERE cod = :c"), {{QStringLiteral(":c"), cod}}).toDouble();
    }
    qint64 count(const QString& sql, Bindings values = {}) { return store->scalar(sql, values).toLongLong(); }

    ServerAddress address;
    std::unique_ptr<Store> store;
};

// Declares var and returns from the calling test when create gave null. That covers both a missing
// test server and a setup failure already reported by qFail. Because of the bare return, it can
// only be used in functions returning void.
#define COMPANION(var)                                                                             \
    auto var = Companion::create();                                                                \
    if (!var)                                                                                      \
        return

// Answers card payments from its fields instead of a device. paid chooses approval and unreachable
// makes pay throw ProgramError. Each call is counted, and its amount text and sale id are kept for
// the test to check.
class ScriptedTerminal final : public CardTerminal {
public:
    bool paid = true;
    bool unreachable = false;
    QString reference = QStringLiteral("RRN-778812");
    int calls = 0;
    QString lastAmountText;
    QString lastSaleId;
    // The Money argument is ignored; only amountText is recorded. The fields are recorded before
    // the unreachable throw, so a failing call is still counted.
    CardPayment pay(Money, const QString& amountText, const QString& saleId) override {
        ++calls;
        lastAmountText = amountText;
        lastSaleId = saleId;
        if (unreachable)
            throw ProgramError(QStringLiteral("device not found"));
        // A declined payment carries an empty reference.
        return CardPayment{paid, paid ? reference : QString()};
    }
};

// Records each print request in calls, in order. lastJob holds the job of the most recent request
// of any kind.
class RecordingPrinter final : public SlipPrinter {
public:
    bool customerPrinted = true;
    QStringList calls;
    SlipPrintJob lastJob;
    bool printCustomerSlip(const SlipPrintJob& job) override {
        calls << QStringLiteral("customer");
        lastJob = job;
        // Setting customerPrinted to false makes the customer slip report failure.
        return customerPrinted;
    }
    void printKitchenSlip(const SlipPrintJob& job) override {
        calls << QStringLiteral("kitchen");
        lastJob = job;
    }
    void printItemList(int printer, const SlipPrintJob& job, bool withFooter) override {
        // Example: printer 2 with a footer is recorded as list2+footer, and without one as list2.
        calls << QStringLiteral("list%1%2").arg(printer).arg(withFooter ? "+footer" : "");
        lastJob = job;
    }
};
