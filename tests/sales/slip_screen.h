// slip_screen.h — test fixture: the order slip window over a fixture store, in the fixture's program folder, with what a test reads back.
#pragma once

#include "core/clock.h"
#include "core/pref_mng.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/tools.h"
#include "ledger_world.h"
#include "sales/slip_window_services.h"
#include "sales/ui/slip_window.h"
#include "store/data_module.h"

#include <QTest>
#include <functional>
#include <memory>

// The slip window over a fixture store, in the fixture's program folder.
struct SlipScreen {
    // Members are initialised in declaration order: world comes before services, and the clock
    // before tools, so world.ini, world.ui and the fixed clock exist when they are passed on. With
    // the fixed clock, any time the window writes is known in advance.
    explicit SlipScreen(TestStore& t, Store* companion = nullptr)
        : world(t), clock(QDateTime(QDate(2023, 8, 1), QTime(12, 30, 15))), tools(clock, t.home()), prefs(t.home()),
          dm(t.store(), t.store(), companion), services(dm, session, settings, prefs, world.ini, world.ui) {
        // The virtual date is set to the working date before openNeededDataSets is called with
        // that same date.
        tools.setVirtualdate(workingDate());
        session.userName = QStringLiteral("صندوقدار");
        session.tools = &tools;
        dm.openNeededDataSets(workingDate());
    }
    // Without a printer argument, the window prints through this screen's RecordingPrinter, so
    // tests read printer.calls. A null terminal and an empty stockControl are passed through as
    // they are.
    std::unique_ptr<Tfrmfish> window(SlipPrinter* printing = nullptr, std::function<bool()> stockControl = nullptr,
                                     CardTerminal* terminal = nullptr) {
        SlipWindowContext context{dm,        session, settings, world.ini, prefs, QString(), QStringLiteral("till1"),
                                  printing ? printing : &printer, terminal, std::move(stockControl)};
        auto w = std::make_unique<Tfrmfish>(context, services);
        return w;
    }
    // Opens the window for a new slip and waits until it takes the keys.
    static bool open(Tfrmfish& w) {
        // Returns false if the window does not become active within QTest's default wait.
        w.showNewSlip();
        return QTest::qWaitForWindowActive(&w);
    }
    int slipCount() { return int(world.count(QStringLiteral("SELECT COUNT(*) FROM RFaktors"))); }
    // Takes the highest FID, which is the single slip when a test has saved only one.
    int onlySlip() { return int(world.count(QStringLiteral("SELECT MAX(FID) FROM RFaktors"))); }
    double quantityOn(int fid, int kid) {
        return world.store.scalar(QStringLiteral("SELECT tedad FROM RFakItm WHERE FID = :f AND KID = :k"),
                                  {{QStringLiteral(":f"), fid}, {QStringLiteral(":k"), kid}}).toDouble();
    }
    Money slipTotal(int fid) {
        // Ghymatkoly is read as a stored integer and turned back into Money with fromStored.
        return Money::fromStored(world.count(QStringLiteral("SELECT Ghymatkoly FROM RFaktors WHERE FID = :f"), {{QStringLiteral(":f"), fid}}));
    }
    Money charge(int fid, const QString& name) {
        return Money::fromStored(world.count(QStringLiteral("SELECT mablagh FROM RHazinehDaramad WHERE FID = :f AND HDName = :n"),
                                             {{QStringLiteral(":f"), fid}, {QStringLiteral(":n"), name}}));
    }

    LedgerWorld world;
    FixedClock clock;
    TTools tools;
    Session session;
    TPrefMng prefs;
    Settings settings;
    TDM dm;
    SlipWindowServices services;
    RecordingPrinter printer;
};
