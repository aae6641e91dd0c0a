// slip_printer.h — ReportSlipPrinter: prints saved slips (customer, kitchen, extra printers 3 and
// 4) as banded reports on the system's printers.
#pragma once

#include "reports/print_choice.h"
#include "sales/receipt_poems.h"
#include "sales/slip_devices.h"
#include "sales/slip_report.h"

#include <functional>
#include <memory>

class Interaction;
class PrinterCatalogue;
class ReportOutput;
class Store;
class TPrefMng;
struct PrinterItemLists;
struct Settings;

class ReportSlipPrinter final : public SlipPrinter {
public:
    // settings and itemLists are the program's live ones (a new settings dialog takes effect at
    // the next print); prefs gives the logo, the poem switch and the customer-code switch; store
    // gives the main store of the moment (nullptr: no customer code or poem lookups); chooser may
    // be nullptr (the stored cash-desk printer is used without asking). cashChoice, when given,
    // is the run's cash-desk choice shared with the list prints; otherwise the printer keeps its
    // own.
    ReportSlipPrinter(const Settings& settings, const PrinterItemLists& itemLists, TPrefMng& prefs,
                      std::function<Store*()> store, Interaction& ui, ReportOutput& output,
                      const PrinterCatalogue& catalogue, PrinterChooser* chooser = nullptr,
                      CashPrinterChoice* cashChoice = nullptr);
    ~ReportSlipPrinter() override;

    bool printCustomerSlip(const SlipPrintJob& job) override;
    void printKitchenSlip(const SlipPrintJob& job) override;
    void printItemList(int printer, const SlipPrintJob& job, bool withFooterMessages) override;

    // The contents the three prints would show, without printing (the preview of a slip and the
    // tests of its texts use them).
    SlipReportContent customerSlipContent(const SlipPrintJob& job);
    SlipReportContent kitchenSlipContent(const SlipPrintJob& job);
    SlipReportContent itemListContent(const SlipPrintJob& job, bool withFooterMessages, const QStringList& itemList);

    // The poems are drawn from here; tests give one with a fixed stride.

private:
    // What of the customer a print shows: everything, the delivery line alone, or only the table.
    enum class CustomerDetails { Full, DeliveryOnly, TableOnly };
    // The parts every print of a slip shares: kind, number, date, columns and the customer block.
    SlipReportContent slipContent(const SlipPrintJob& job, SlipPrintKind kind, CustomerDetails details);
    QString customerCodeToPrint(const QString& customerCode);
    QString secondHeadingOfLists(const SlipPrintJob& job) const;
    QImage logo();
    CashPrinterChoice& cashChoice();

    const Settings& settings_;
    const PrinterItemLists& itemLists_;
    TPrefMng& prefs_;
    std::function<Store*()> store_;
    Interaction& ui_;
    ReportOutput& output_;
    const PrinterCatalogue& catalogue_;
    PrinterChooser* chooser_;
    CashPrinterChoice* sharedCashChoice_;
    ReceiptPoems poems_;
    // The cash-desk choice of the run when none is shared.
    std::unique_ptr<CashPrinterChoice> cashChoice_;
};
