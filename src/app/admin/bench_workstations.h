// bench_workstations.h — the benchmark's measure of workstations saving at once: each on its own connections and thread, through the save service.
#pragma once

#include "app/admin/demo_command.h"

#include <QString>

struct WorkstationsRun {
    int workstations = 0;
    int slips = 0;        // saved by all of them together
    double seconds = 0;   // from the moment all were ready to the last save
    double perSecond() const { return seconds > 0 ? double(slips) / seconds : 0; }
};

// Starts `workstations` workstations on the program folder's stores, each opening them as the
// program does at start-up, and lets each save `slipsEach` slips of the demo's mix (no tables)
// on `saveDay` at once. AdminFailure when a save fails.
WorkstationsRun measureWorkstations(const QString& programFolder, const DemoRestaurant::Restaurant& restaurant,
                                    const QString& saveDay, int workstations, int slipsEach);
