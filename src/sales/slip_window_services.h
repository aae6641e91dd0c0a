// slip_window_services.h — SlipWindowServices: the services the slip window works through, made once by whoever opens it.
#pragma once

#include "catalogue/menu_groups.h"
#include "catalogue/menu_items.h"
#include "sales/charge_lines.h"
#include "sales/slip_entry.h"
#include "sales/slip_lookup.h"
#include "sales/slip_numbering.h"
#include "sales/tables.h"

#include <memory>

class CardTerminal;
class IniFile;
class Interaction;
class SlipLedger;
class SlipPrinter;
class SlipSave;
class TDM;
class TPrefMng;
struct LedgerSettings;
struct SaveSettings;
struct Session;
struct Settings;

// Everything here outlives the window. A save and a ledger are made per use, with the settings
// of that moment, asking their questions over the window that uses them.
struct SlipWindowServices {
    // settings and prefs are the program's live ones: the entries read their switches at each
    // entry. ui: the questions of the menu list's service.
    SlipWindowServices(TDM& dm, const Session& session, const Settings& settings, const TPrefMng& prefs,
                       IniFile& programIni, Interaction& ui);
    ~SlipWindowServices();

    // A save over the stores as they now stand.
    std::unique_ptr<SlipSave> save(Interaction& ui, const SaveSettings& settings, const QString& workstationId,
                                   CardTerminal* terminal, SlipPrinter* printer) const;
    // The ledger that loads a stored slip for a change.
    std::unique_ptr<SlipLedger> ledger(Interaction& ui, const LedgerSettings& settings) const;

    SlipLookup lookup;
    TableService tables;
    ChargeLines charges;
    SlipNumbering numbering;
    SlipEntries entries;
    // The slip window's own order and filter of the menu list, and the group chooser's groups.
    MenuItems menuItems;
    MenuGroups menuGroups;

private:
    TDM& dm_;
    const Session& session_;
    IniFile& programIni_;
};
