/*
 * Measures how fast several workstations can save slips at the same moment, with one thread per
 * workstation. Each thread opens its own stores, one start-up at a time, and builds its own
 * DemoCashier. It then waits on a latch until every thread is ready or has failed, and the main
 * thread times from the common release to the last join. Any failure is held in the thread's own
 * slot and thrown only after all threads have been joined.
 */
#include "app/admin/bench_workstations.h"

#include "app/admin/admin_command.h"
#include "core/ini_file.h"
#include "core/program_files.h"
#include "store/connection_sequence.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <latch>
#include <mutex>
#include <thread>

WorkstationsRun measureWorkstations(const QString& programFolder, const DemoRestaurant::Restaurant& restaurant,
                                    const QString& saveDay, int workstations, int slipsEach) {
    // Counts every workstation plus the main thread, so the arrive_and_wait below returns only
    // once each thread has either finished its set-up or failed.
    std::latch ready(workstations + 1);
    // Released once by the main thread, so all saves start together and the clock starts only
    // then.
    std::latch go(1);
    std::mutex startUp;
    // One slot per thread, and each thread writes only its own index, so no lock is needed; an
    // empty slot means that workstation succeeded.
    std::vector<QString> failures(static_cast<size_t>(workstations));
    std::vector<std::thread> tills;
    for (int i = 0; i < workstations; ++i) {
        // Captures the latches, mutex and failures by reference; this holds because every thread
        // is joined before the function returns.
        tills.emplace_back([&, i] {
            bool arrived = false;
            QString messages;
            try {
                QTextStream err(&messages);
                TerminalInteraction ui(err);
                OpenStores stores;
                {
                    // One start-up at a time: they share the program folder's files.
                    std::lock_guard<std::mutex> one(startUp);
                    stores = DMCreateSec(programFolder, ui);
                }
                if (!stores.conn)
                    throw AdminFailure(QStringLiteral("the store could not be opened: %1").arg(messages));
                IniFile ini(QDir(programFolder).filePath(ProgramFiles::kProgramIni));
                DemoCashier cashier(*stores.conn, stores.connBuySell.get(), ini, programFolder, restaurant,
                                    quint64(1000 + i), ui);
                ready.count_down();
                arrived = true;
                go.wait();
                for (int n = 0; n < slipsEach; ++n) {
                    // Each workstation's own minutes of the day, so the clocks never meet.
                    cashier.setMoment(saveDay, QTime(11, 0).addSecs(i * 3 * 3600 + n % (3 * 3600)));
                    DemoCashier::Kind kind = cashier.drawKind();
                    // No measured slip needs a table: a Table draw becomes a walk-in, and newSlip
                    // gets no table name.
                    if (kind == DemoCashier::Kind::Table)
                        kind = DemoCashier::Kind::WalkIn;
                    SlipOnScreen slip = cashier.newSlip(kind);
                    SaveResult r;
                    // Any outcome other than Saved, such as a question the code cannot answer,
                    // fails this workstation.
                    if (cashier.saver().save(slip, SaveButton::Save, r) != SlipSave::Outcome::Saved)
                        throw AdminFailure(QStringLiteral("a measured save was not made"));
                }
            } catch (const ProgramError& e) {
                failures[size_t(i)] = e.message();
            }
            // A thread that failed before counting down must still arrive and wait; otherwise the
            // main thread's arrive_and_wait would block forever.
            if (!arrived) {
                ready.count_down();
                go.wait();
            }
        });
    }
    ready.arrive_and_wait();
    QElapsedTimer clock;
    clock.start();
    go.count_down();
    for (std::thread& till : tills)
        till.join();
    WorkstationsRun run;
    // The time includes joining the threads.
    run.seconds = double(clock.nsecsElapsed()) / 1e9;
    run.workstations = workstations;
    // The count comes from the requested numbers: any failure throws below, so a run is returned
    // only when every save succeeded.
    run.slips = workstations * slipsEach;
    // Only the first failure, in workstation order, is reported.
    for (const QString& failure : failures)
        if (!failure.isEmpty())
            throw AdminFailure(QStringLiteral("a workstation of the concurrent saves failed: %1").arg(failure));
    return run;
}
