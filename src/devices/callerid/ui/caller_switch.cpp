/*
 * Controls the lifetime of the caller-ID monitor. Switching off deletes any monitor and emits
 * activeChanged(false). Switching on binds the plug-in every time, but it creates a monitor only
 * when none exists, so a repeated "on" keeps the current monitor and its line count. A bind
 * failure is reported, the preferences fall back to off with two lines, and the call answers
 * false.
 */
#include "devices/callerid/ui/caller_switch.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/pref_mng.h"
#include "devices/callerid/caller_library.h"
#include "devices/callerid/ui/caller_monitor.h"

#include <QWidget>

namespace {

const QString kBindFailed =
    QStringLiteral("خطا در بارگزاري کتابخانه کالر آيدي\r\nکالر آيدي غير فعال خواهد شد\r\n");

constexpr int kDefaultLines = 2;

} // namespace

CallerIdSwitch::CallerIdSwitch(QString programFolder, const IniFile& programIni, TPrefMng& prefs,
                               CallerWindowActions actions, Interaction& ui, QWidget* windowParent)
    : QObject(windowParent), folder_(std::move(programFolder)), ini_(programIni), prefs_(prefs),
      actions_(std::move(actions)), ui_(ui), windowParent_(windowParent) {}

// monitor_ may be null here, and deleting null does nothing.
CallerIdSwitch::~CallerIdSwitch() { delete monitor_; }

bool CallerIdSwitch::SetCallerIdActive(bool flag) {
    if (!flag) {
        if (monitor_) {
            delete monitor_; // stops its polling first
            monitor_ = nullptr;
            emit activeChanged(false);
        }
        // Switching off with no monitor still answers true and emits nothing.
        return true;
    }
    CallerDeviceFunctions device;
    try {
        device = LoadCallerIdLibrary(folder_, ini_);
    } catch (const ProgramError& e) {
        ui_.inform(QString(), kBindFailed + e.message(), MessageKind::Error);
        // A failed preference write is reported as well; the answer stays false either way.
        try {
            prefs_.saveUseCallerId(false);
            prefs_.saveLineCount(kDefaultLines);
        } catch (const ProgramError& notSaved) {
            ui_.inform(QString(), notSaved.message(), MessageKind::Error);
        }
        return false;
    }
    // When a monitor already exists, the device just bound is dropped and the monitor keeps its
    // own.
    if (!monitor_) {
        monitor_ = new TfrmCallerIdMng(prefs_.readLineCount(), device, actions_, ui_, windowParent_);
        emit activeChanged(true);
    }
    return true;
}
