/*
 * Builds AppContext's services lazily: each accessor makes its service on the first call from the
 * data module, session, settings and ini it was given, and returns the same object afterwards.
 * Some services are built from others (cash boxes from the ledger and cash sessions, the customer
 * ledger and slip removal from the ledger and tables), so asking for one can make its dependencies
 * first. storeReplaced drops the services bound to the store so the next accessor call rebuilds
 * them over the new one. settingsReloaded pushes reread values into what already exists.
 */
#include "app/shell/app_context.h"

#include "accounts/cash_boxes.h"
#include "accounts/customer_ledger.h"
#include "accounts/customers.h"
#include "devices/callerid/caller_lookup.h"
#include "catalogue/menu_groups.h"
#include "catalogue/menu_items.h"
#include "core/tools.h"
#include "devices/announcer/media_voice_player.h"
#include "devices/announcer/voice_files.h"
#include "devices/announcer/voice_sequencer.h"
#include "reports/deletion_log.h"
#include "reports/slip_report.h"
#include "reports/item_sales.h"
#include "reports/periodic_reports.h"
#include "reports/print_choice.h"
#include "reports/ui/grid_print.h"
#include "reports/ui/printer_chooser.h"
#include "sales/cash_sessions.h"
#include "sales/slip_ledger.h"
#include "sales/slip_numbering.h"
#include "sales/slip_printer.h"
#include "sales/slip_removal.h"
#include "sales/spanning_transaction.h"
#include "sales/slip_window_services.h"
#include "sales/tables.h"
#include "store/connection_sequence.h"
#include "store/data_module.h"
#include "store/maintenance.h"

namespace {

// The service in the slot, made with these arguments when the slot is empty.
template <typename Service, typename... Arguments>
Service& madeOnce(std::unique_ptr<Service>& slot, Arguments&&... arguments) {
    // The service is made on the first call only; later calls ignore their arguments, so a service
    // keeps what it was given at creation until its slot is reset.
    if (!slot)
        slot = std::make_unique<Service>(std::forward<Arguments>(arguments)...);
    return *slot;
}

} // namespace

// autoStockControl_ starts from the open stores' flag and can change later through
// setAutoStockControl; the printer item lists are read from the application folder once here.
AppContext::AppContext(OpenStores& stores, TDM& dm, const Session& session, const Settings& settings, TPrefMng& prefs,
                       IniFile& programIni, TTools& tools, Interaction& ui, QWidget* windowParent)
    : stores_(stores), dm_(dm), session_(session), settings_(settings), prefs_(prefs), ini_(programIni), tools_(tools),
      ui_(ui), windowParent_(windowParent), autoStockControl_(stores.autoStockControl),
      printerItems_(loadPrinterItemLists(tools.ApplicationPath())), printOutput_(windowParent) {}

AppContext::~AppContext() = default;

SlipNumbering& AppContext::numbering() { return madeOnce(numbering_, dm_.Conn(), ini_); }

SlipLedger& AppContext::ledger() {
    // The stock rules are copied into LedgerSettings when the ledger is made; an existing ledger
    // gets a later setAutoStockControl change only when settingsReloaded runs or after a rebuild.
    return madeOnce(ledger_, dm_.Conn(), dm_.ConnBuySell(), session_, ui_, ini_,
                    LedgerSettings{settings_.app.checkItemStock, autoStockControl_});
}

Maintenance& AppContext::maintenance() { return madeOnce(maintenance_, dm_.Conn(), session_, ui_); }

TableService& AppContext::tables() { return madeOnce(tables_, dm_.Conn(), session_); }

CashSessions& AppContext::cashSessions() { return madeOnce(cashSessions_, dm_.Conn(), session_); }

// Asking for cash boxes first makes the ledger and the cash sessions, which it is built with.
CashBoxes& AppContext::cashBoxes() { return madeOnce(cashBoxes_, dm_, session_, ledger(), cashSessions()); }

Customers& AppContext::customers() { return madeOnce(customers_, dm_.Conn(), session_); }

CallerCustomerLookup& AppContext::callerLookup() { return madeOnce(callerLookup_, dm_.Conn()); }

CustomerLedger& AppContext::customerLedger() {
    // The workstation id is read from the program ini each time this service is made.
    return madeOnce(customerLedger_, dm_, session_, ledger(), tables(), workstationId(ini_));
}
VoiceSequencer& AppContext::voiceSequencer() {
    // Made by hand rather than through madeOnce because the sequencer needs a player that already
    // exists. voicePlayer_ is declared before voiceSequencer_, so the sequencer is destroyed
    // first. storeReplaced leaves both alone.
    if (!voiceSequencer_) {
        voicePlayer_ = std::make_unique<MediaVoicePlayer>();
        voiceSequencer_ = std::make_unique<VoiceSequencer>(
            *voicePlayer_, VoiceFiles::folderIn(tools_.ApplicationPath()), VoiceFiles::lockPath());
    }
    return *voiceSequencer_;
}

DeletionLog& AppContext::deletionLog() { return madeOnce(deletionLog_, dm_, session_); }

SlipReport& AppContext::slipReport() { return madeOnce(slipReport_, dm_.QFaktors(), session_); }

SlipRemoval& AppContext::slipRemoval() {
    return madeOnce(slipRemoval_, dm_, ledger(), tables(), workstationId(ini_));
}

ItemSales& AppContext::itemSales() { return madeOnce(itemSales_, dm_, session_); }

PeriodicReports& AppContext::periodicReports() { return madeOnce(periodicReports_, dm_.Conn(), session_); }

MenuItems& AppContext::menuItems() { return madeOnce(menuItems_, dm_, session_, ui_); }

MenuGroups& AppContext::menuGroups() { return madeOnce(menuGroups_, dm_); }

SlipWindowServices& AppContext::slipWindowServices() {
    return madeOnce(slipServices_, dm_, session_, settings_, prefs_, ini_, ui_);
}

CashPrinterChoice& AppContext::cashPrinterChoice() { return madeOnce(cashPrinter_, settings_.print); }

const ListPrinting& AppContext::listPrinting() {
    // Brace-initialised, which make_unique does not do for an aggregate before C++20. It shares
    // the run's cash printer choice and makes that choice if it does not exist yet.
    if (!listPrinting_)
        listPrinting_.reset(new ListPrinting{settings_, cashPrinterChoice(), *printers_, printOutput_, tools_});
    return *listPrinting_;
}

ReportSlipPrinter& AppContext::slipPrinter() {
    if (!slipPrinter_) {
        // A window of the main window, so it goes with it.
        printerChooser_ = new TFrmSelPrn(windowParent_);
        // The store is fetched through a callback on each use, so the printer follows dm_.Conn()
        // after a replacement and storeReplaced does not need to reset it.
        slipPrinter_ = std::make_unique<ReportSlipPrinter>(
            settings_, printerItems_, prefs_, [this]() -> Store* { return &dm_.Conn(); }, ui_, printOutput_, *printers_,
            printerChooser_, &cashPrinterChoice());
    }
    return *slipPrinter_;
}

void AppContext::settingsReloaded() {
    // Assigned in place: the slip prints hold a reference to the lists.
    printerItems_ = loadPrinterItemLists(tools_.ApplicationPath());
    // An existing ledger gets the current stock rules, including any setAutoStockControl change
    // made since it was built.
    if (ledger_)
        ledger_->setSettings(LedgerSettings{settings_.app.checkItemStock, autoStockControl_});
}

void AppContext::storeReplaced() {
    // Services built from the ledger, tables or cash sessions go before those. The deletion log,
    // slip report, item sales, menu items and groups, the printing objects and the voices are
    // kept.
    slipRemoval_.reset();
    customerLedger_.reset();
    customers_.reset();
    callerLookup_.reset();
    cashBoxes_.reset();
    ledger_.reset();
    numbering_.reset();
    maintenance_.reset();
    tables_.reset();
    cashSessions_.reset();
    slipServices_.reset();
    periodicReports_.reset();
}
