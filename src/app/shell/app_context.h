// app_context.h — AppContext: the services of a run, made once after the data module and handed to the windows.
#pragma once

#include "core/settings.h"
#include "reports/ui/printer_output.h"

#include <memory>

class CallerCustomerLookup;
class CashBoxes;
class CashPrinterChoice;
class CashSessions;
class CustomerLedger;
class Customers;
class DeletionLog;
class Interaction;
class IniFile;
class ItemSales;
class Maintenance;
class MenuGroups;
class MenuItems;
class PeriodicReports;
class QWidget;
class ReportSlipPrinter;
class SlipLedger;
class SlipNumbering;
class SlipRemoval;
class SlipReport;
class TDM;
class TFrmSelPrn;
class TPrefMng;
class TTools;
class TableService;
class VoicePlayer;
class VoiceSequencer;
struct SlipWindowServices;
struct ListPrinting;
struct OpenStores;
struct Session;

// Owns the services the windows work with. Those holding the main store are made on first use
// and made again after the store is replaced (storeReplaced); the others live for the run.
class AppContext {
public:
    // session, settings, prefs: the main window's, which outlive this context. ui: the questions
    // of the services; windowParent: the parent of the printer chooser and of the preview.
    AppContext(OpenStores& stores, TDM& dm, const Session& session, const Settings& settings, TPrefMng& prefs,
               IniFile& programIni, TTools& tools, Interaction& ui, QWidget* windowParent);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    OpenStores& stores() { return stores_; }
    TDM& dm() { return dm_; }
    const Session& session() const { return session_; }
    TTools& tools() { return tools_; }
    Interaction& ui() { return ui_; }
    IniFile& programIni() { return ini_; }
    TPrefMng& prefs() { return prefs_; }
    // The printers of the system, by number.
    const PrinterCatalogue& printers() const { return *printers_; }

    // Automatic stock control through the production formulas, for this run.
    bool autoStockControl() const { return autoStockControl_; }
    void setAutoStockControl(bool on) { autoStockControl_ = on; }

    SlipNumbering& numbering();
    // Takes the stock rules as they stand when it is first used after a store is opened.
    SlipLedger& ledger();
    Maintenance& maintenance();
    TableService& tables();
    CashSessions& cashSessions();
    CashBoxes& cashBoxes();
    Customers& customers();
    CallerCustomerLookup& callerLookup();
    CustomerLedger& customerLedger();
    DeletionLog& deletionLog();
    SlipReport& slipReport();
    SlipRemoval& slipRemoval();
    ItemSales& itemSales();
    PeriodicReports& periodicReports();
    MenuItems& menuItems();
    MenuGroups& menuGroups();
    // What the slip window works through.
    SlipWindowServices& slipWindowServices();

    // The cash-desk printer choice of the run, shared by the slips and the lists (a printer the
    // cashier picks lasts for the run).
    CashPrinterChoice& cashPrinterChoice();
    // What the list windows print with.
    const ListPrinting& listPrinting();
    // The slip prints of the run (customer, kitchen, extra printers) and the cash-desk printer
    // chooser they ask with.
    ReportSlipPrinter& slipPrinter();

    // The sequencer every announcement of the run goes through, on the system's sound output.
    VoiceSequencer& voiceSequencer();

    // The settings were read again (after the settings dialog): what the services keep of them
    // is read again too, so a change takes effect without a restart.
    void settingsReloaded();

    // The main store was replaced in place: the services holding the old one go, and are made
    // again over the new one on their next use.
    void storeReplaced();

private:
    OpenStores& stores_;
    TDM& dm_;
    const Session& session_;
    const Settings& settings_;
    TPrefMng& prefs_;
    IniFile& ini_;
    TTools& tools_;
    Interaction& ui_;
    QWidget* windowParent_;
    bool autoStockControl_;
    PrinterItemLists printerItems_;

    std::unique_ptr<SlipNumbering> numbering_;
    std::unique_ptr<SlipLedger> ledger_;
    std::unique_ptr<Maintenance> maintenance_;
    std::unique_ptr<TableService> tables_;
    std::unique_ptr<CashSessions> cashSessions_;
    std::unique_ptr<CashBoxes> cashBoxes_;
    std::unique_ptr<Customers> customers_;
    std::unique_ptr<CallerCustomerLookup> callerLookup_;
    std::unique_ptr<CustomerLedger> customerLedger_;
    std::unique_ptr<DeletionLog> deletionLog_; // holds no store: lives for the run
    std::unique_ptr<SlipReport> slipReport_;   // reads through its list: lives for the run
    std::unique_ptr<SlipRemoval> slipRemoval_;
    std::unique_ptr<ItemSales> itemSales_;     // holds no store: lives for the run
    std::unique_ptr<PeriodicReports> periodicReports_;
    std::unique_ptr<MenuItems> menuItems_;
    std::unique_ptr<MenuGroups> menuGroups_;
    std::unique_ptr<SlipWindowServices> slipServices_;

    std::unique_ptr<PrinterCatalogue> printers_ = programPrinterCatalogue();
    QPrinterReportOutput printOutput_;
    std::unique_ptr<CashPrinterChoice> cashPrinter_;
    std::unique_ptr<ListPrinting> listPrinting_;
    TFrmSelPrn* printerChooser_ = nullptr;
    std::unique_ptr<ReportSlipPrinter> slipPrinter_;
    std::unique_ptr<VoicePlayer> voicePlayer_; // outlives the sequencer that drives it
    std::unique_ptr<VoiceSequencer> voiceSequencer_;
};
