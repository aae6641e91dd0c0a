// The caller-ID simulator: raises the events posted to its spool folder (tablora-admin ring, the tests).
#include "caller_plugin_exports.h"

#include "devices/callerid/caller_device_api.h"
#include "devices/callerid/simulator_spool.h"

namespace {

QString programFolder;
bool announced = false;

} // namespace

int pluginSetup(const QByteArray& folder, const QByteArray&, QByteArray&) {
    programFolder = QString::fromUtf8(folder);
    return 0;
}

void pluginCollect(std::deque<QueuedCallerEvent>& queue) {
    // A simulated box is plugged in from the start.
    if (!announced) {
        announced = true;
        queue.push_back({CALLER_EVENT_USB_CONNECTED, 0, {}, "simulator connected"});
    }
    for (const SimulatedEvent& e : SimulatorSpool::take(programFolder))
        queue.push_back({e.code, e.line, e.number.toUtf8(), e.raw.toUtf8()});
}
