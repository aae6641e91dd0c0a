/*
 * Builds the slip window's long-lived services once from the data module, and hands out a fresh
 * SlipSave or SlipLedger whenever one is asked for.
 */
#include "sales/slip_window_services.h"

#include "core/pref_mng.h"
#include "core/settings.h"
#include "sales/slip_ledger.h"
#include "sales/slip_save.h"
#include "store/data_module.h"

// settings and prefs are captured by reference, so both must outlive this object; capturing values
// would freeze the switches at construction.
SlipWindowServices::SlipWindowServices(TDM& dm, const Session& session, const Settings& settings,
                                       const TPrefMng& prefs, IniFile& programIni, Interaction& ui)
    : lookup(dm.Conn(), session), tables(dm.Conn(), session), charges(dm.Conn()), numbering(dm.Conn(), programIni),
      entries(
          dm.Conn(), [&settings] { return settings.app.checkItemStock; }, [&prefs] { return prefs.getAskPrice(); }),
      menuItems(dm, session, ui), menuGroups(dm), dm_(dm), session_(session), programIni_(programIni) {}

SlipWindowServices::~SlipWindowServices() = default;

std::unique_ptr<SlipSave> SlipWindowServices::save(Interaction& ui, const SaveSettings& settings,
                                                   const QString& workstationId, CardTerminal* terminal,
                                                   SlipPrinter* printer) const {
    // The companion store is asked for now: a reconnect may have replaced it.
    return std::make_unique<SlipSave>(dm_.Conn(), dm_.ConnBuySell(), session_, ui, programIni_, settings,
                                      workstationId, terminal, printer);
}

std::unique_ptr<SlipLedger> SlipWindowServices::ledger(Interaction& ui, const LedgerSettings& settings) const {
    // Like save(), the ledger takes dm_'s connections at the moment of the call, not ones held
    // since construction.
    return std::make_unique<SlipLedger>(dm_.Conn(), dm_.ConnBuySell(), session_, ui, programIni_, settings);
}
