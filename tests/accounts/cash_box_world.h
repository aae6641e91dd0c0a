// cash_box_world.h — test fixture of the cash boxes: a fresh store with its base box, the data
// module, the cash ledger and sessions, and the box service, for a user on a fixed day and time.
#pragma once

#include "../sales/workstations.h"
#include "accounts/cash_boxes.h"
#include "core/ini_file.h"
#include "core/money.h"
#include "sales/cash_sessions.h"
#include "sales/slip_ledger.h"
#include "store/data_module.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"

#include <QDir>
#include <QSqlQuery>

// Members are built in the order they are declared here, not the order of the initializer list, so
// ui (declared before ledger) already exists when ledger receives it; moving ui below ledger would
// hand the ledger an unbuilt object.
struct CashBoxWorld {
    static inline const QString kToday = QStringLiteral("1402/05/10");
    static inline const QString kNow = QStringLiteral("12:30:15"); // the fixed clock
    static inline const QString kUser = QStringLiteral("صندوقدار");

    // store is bound through install(), so the main schema is in place before day, dm, ledger,
    // sessions and boxes are built on it.
    explicit CashBoxWorld(TestStore& t)
        : test(t), store(install(t.store())), day(kToday, kUser), dm(store, store, nullptr),
          ini(QDir(t.home()).filePath(QStringLiteral("tablora.ini"))),
          ledger(store, nullptr, day.session, ui, ini, {}), sessions(store, day.session),
          boxes(dm, day.session, ledger, sessions) {
        // The lowest existing SID is taken as the base box; a NULL result (empty table) would
        // convert to 0.
        box = store.scalar(QStringLiteral("SELECT MIN(SID) FROM RSandoogh")).toInt();
        box2 = addBox(QStringLiteral("صندوق دوم"), 0);
        // Opened only after box2 is inserted, so the shared box list shows both boxes from the
        // start.
        dm.QSandoogh().open();
    }
    // Returns its argument so the schema can be installed from inside the member initializer list.
    static Store& install(Store& s) {
        installMainStore(s);
        return s;
    }

    // The balance is given in whole units and converted by Money::fromUnits; RETURNING hands back
    // the new SID.
    int addBox(const QString& name, qint64 units) {
        return store.scalar(QStringLiteral("INSERT INTO RSandoogh (Sname, SMoojodi) VALUES (:n, :m) RETURNING SID"),
                            {{QStringLiteral(":n"), name}, {QStringLiteral(":m"), Money::fromUnits(units)}})
            .toInt();
    }
    // Writes the balance with no matching movement row, which stands in for money that reached the
    // box without the box service.
    void setBalance(int sid, qint64 units) {
        store.exec(QStringLiteral("UPDATE RSandoogh SET SMoojodi = :m WHERE SID = :s"),
                   {{QStringLiteral(":m"), Money::fromUnits(units)}, {QStringLiteral(":s"), sid}});
    }
    // A movement written directly, as another program part would have.
    void addMovement(int sid, const QString& tarikh, const QString& saat, qint64 units, const QString& sharh = {}) {
        // cid and fid are written as 0 and karbar as kUser, which is what the movement() helper of
        // the box tests expects.
        store.exec(QStringLiteral("INSERT INTO RSanTrans (cid, fid, sid, tarikh, saat, sharh, mablagh, karbar) "
                                  "VALUES (0, 0, :s, :t, :h, :d, :m, :k)"),
                   {{QStringLiteral(":s"), sid}, {QStringLiteral(":t"), tarikh}, {QStringLiteral(":h"), saat},
                    {QStringLiteral(":d"), sharh}, {QStringLiteral(":m"), Money::fromUnits(units)},
                    {QStringLiteral(":k"), kUser}});
    }
    // Reads the raw stored integer, the counterpart of the fromUnits conversion used when writing.
    Money balance(int sid) {
        return Money::fromStored(
            store.scalar(QStringLiteral("SELECT SMoojodi FROM RSandoogh WHERE SID = :s"), {{QStringLiteral(":s"), sid}})
                .toLongLong());
    }
    qint64 count(const QString& sql, Bindings values = {}) { return store.scalar(sql, values).toLongLong(); }
    // The box's movements as "bed bes cid fid date time user description", oldest first.
    QStringList movements(int sid) {
        QStringList rows;
        // ORDER BY STID gives insertion order, not date order.
        QSqlQuery q = store.exec(QStringLiteral("SELECT bed, bes, CID, FID, Tarikh, Saat, karbar, Sharh FROM VSanTrans "
                                                "WHERE SID = :s ORDER BY STID"),
                                 {{QStringLiteral(":s"), sid}});
        while (q.next()) {
            // bed and bes come first as plain money text, e.g. a deposit of 100000 gives "100000
            // 0".
            QStringList fields{Money::fromStored(q.value(0).toLongLong()).toPlainString(),
                               Money::fromStored(q.value(1).toLongLong()).toPlainString()};
            // Columns 2 to 7 are CID, FID, Tarikh, Saat, karbar and Sharh, in the SELECT's order.
            for (int i = 2; i < 8; ++i)
                fields << q.value(i).toString();
            rows << fields.join(u' ');
        }
        return rows;
    }
    // The box's openings (1) and closings (-1), oldest first.
    QList<int> sessionRows(int sid) {
        QList<int> rows;
        QSqlQuery q = store.exec(QStringLiteral("SELECT cashStatus FROM ROpenClose WHERE cashID = :c ORDER BY akey"),
                                 {{QStringLiteral(":c"), sid}});
        while (q.next())
            rows << q.value(0).toInt();
        return rows;
    }

    TestStore& test;
    Store& store;
    // Holds the session (whose rights the tests replace) and the tools whose virtual date setDay
    // changes.
    WorkingDay day;
    TDM dm;
    IniFile ini;
    // Scripted answers to the services' questions; tests fill ui.answers before a call that asks.
    ScriptedInteraction ui;
    SlipLedger ledger;
    CashSessions sessions;
    CashBoxes boxes;
    // The base box found at construction; box2 is the second box added by the constructor with a
    // zero balance.
    int box = 0;
    int box2 = 0;
};
