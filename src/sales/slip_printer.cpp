// slip_printer.cpp — the customer slip, the kitchen slip and the extra printers' item lists.
#include "sales/slip_printer.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/pref_mng.h"
#include "core/settings.h"
#include "reports/printers.h"
#include "reports/report_output.h"
#include "sales/slip_print_rules.h"
#include "store/store.h"

namespace {

// The failure texts end in CR LF so the caught error's message starts on its own line.
const QString kCashPrintFailed = QStringLiteral("خطايي هنگام چاپ صندوق پيش آمد\r\n");
const QString kKitchenPrintFailed = QStringLiteral("خطايي هنگام چاپ آشپزخانه پيش آمد\r\n");
const QString kListPrintFailed = QStringLiteral("خطايي هنگام چاپ پيش آمد\r\nکد خطا: 3000\r\n");
const QString kTellTheKitchen = QStringLiteral("لطفا اقلامي را که حذف يا کسر نموده ايد به آشپزخانه اطلاع دهيد\r\n*** حتما اقلامي را که باطل کرده ايد به آشپزخانه اطلاع دهيد ***");
const QString kReprint = QStringLiteral("چاپ مجدد");

} // namespace

ReportSlipPrinter::ReportSlipPrinter(const Settings& settings, const PrinterItemLists& itemLists, TPrefMng& prefs,
                                     std::function<Store*()> store, Interaction& ui, ReportOutput& output,
                                     const PrinterCatalogue& catalogue, PrinterChooser* chooser,
                                     CashPrinterChoice* cashChoice)
    : settings_(settings),
      itemLists_(itemLists),
      prefs_(prefs),
      store_(std::move(store)),
      ui_(ui),
      output_(output),
      catalogue_(catalogue),
      chooser_(chooser),
      sharedCashChoice_(cashChoice) {}

ReportSlipPrinter::~ReportSlipPrinter() = default;

CashPrinterChoice& ReportSlipPrinter::cashChoice() {
    if (sharedCashChoice_)
        return *sharedCashChoice_;
    // With no shared choice, one is built from settings_.print on first use and kept for the
    // printer's lifetime, so later prints reuse the same choice.
    if (!cashChoice_)
        cashChoice_ = std::make_unique<CashPrinterChoice>(settings_.print);
    return *cashChoice_;
}

QString ReportSlipPrinter::customerCodeToPrint(const QString& customerCode) {
    // The lookup happens only when the preference is on and there is a code; an empty store
    // function or a null store prints the code as it is.
    if (customerCode.isEmpty() || !prefs_.getPrintUserCustCode())
        return customerCode;
    Store* store = store_ ? store_() : nullptr;
    bool isNumber = false;
    const int cid = customerCode.trimmed().toInt(&isNumber);
    // A code that is not an integer cannot be a CID, so it is printed as given.
    if (!store || !isNumber)
        return customerCode;
    try {
        const QString userCode = store->scalar(QStringLiteral("select userCode from RCust where CID = :cid"),
                                               {{QStringLiteral(":cid"), cid}})
                                     .toString();
        // A blank userCode falls back to the slip's own customer code.
        return userCode.trimmed().isEmpty() ? customerCode : userCode;
    } catch (const ProgramError&) {
        return customerCode; // the customer's own code is only a nicety on the slip
    }
}

QString ReportSlipPrinter::secondHeadingOfLists(const SlipPrintJob& job) const {
    // The reprint heading appears only in change mode on a slip without a table; table slips in
    // change mode print only their additions instead.
    return job.changeMode && job.tableName.trimmed().isEmpty() ? kReprint : QString();
}

QImage ReportSlipPrinter::logo() {
    return prefs_.getLogo();
}

SlipReportContent ReportSlipPrinter::slipContent(const SlipPrintJob& job, SlipPrintKind kind,
                                                 CustomerDetails details) {
    SlipReportContent c;
    c.kind = kind;
    c.number = job.number;
    c.dateTime = job.dateTime;
    c.gridColumns = job.gridColumns;
    CustomerBlock block;
    block.tableName = job.tableName.trimmed();
    // With TableOnly the block can hold only the table name. When customerShown is false, the
    // prefix is still set but is printed only together with a name.
    if (details != CustomerDetails::TableOnly)
        block.namePrefix = settings_.namePrefix;
    if (job.customerShown && details != CustomerDetails::TableOnly) {
        // With DeliveryOnly, the delivery line is the only customer part printed.
        if (details == CustomerDetails::Full) {
            block.customerName = job.customerName;
            block.customerCode = customerCodeToPrint(job.customerCode);
            block.address = addressText(job.customerAddress, job.customerPhone, job.printAddress, job.printPhone);
        }
        block.delivery = deliveryLine(job.delivery);
    }
    c.customerBlock = customerBlockText(block);
    return c;
}

SlipReportContent ReportSlipPrinter::customerSlipContent(const SlipPrintJob& job) {
    SlipReportContent c = slipContent(job, SlipPrintKind::Customer, CustomerDetails::Full);
    c.logo = logo();
    const SlipHeadings headings = splitHeaderText(settings_.headerText);
    c.firstHeading = headings.first;
    c.secondHeading = headings.second;
    c.lines = job.lines;
    c.total = job.total;
    c.footer = customerFooter(job.footerMessages, job.footerNote, settings_.footerText);
    // The poem is fetched only when the preference is on and a store is available.
    if (prefs_.getPrintPoem()) {
        if (Store* store = store_ ? store_() : nullptr)
            c.poem = poems_.getPoem(*store);
    }
    return c;
}

SlipReportContent ReportSlipPrinter::kitchenSlipContent(const SlipPrintJob& job) {
    // customerOnKitchen decides whether the kitchen sees the full customer block or only the
    // delivery line.
    SlipReportContent c = slipContent(job, SlipPrintKind::Kitchen,
                                      job.customerOnKitchen ? CustomerDetails::Full : CustomerDetails::DeliveryOnly);
    c.secondHeading = secondHeadingOfLists(job);
    c.lines = filterByItemList(job.lines, itemLists_.kitchen);
    c.footer = kitchenFooter(job.footerMessages, job.footerNote, job.reduced);
    return c;
}

SlipReportContent ReportSlipPrinter::itemListContent(const SlipPrintJob& job, bool withFooterMessages,
                                                     const QStringList& itemList) {
    // Item lists show only the table name, and they carry footer messages only when asked, never
    // with the reduced line.
    SlipReportContent c = slipContent(job, SlipPrintKind::ItemList, CustomerDetails::TableOnly);
    c.secondHeading = secondHeadingOfLists(job);
    c.lines = filterByItemList(job.lines, itemList);
    if (withFooterMessages)
        c.footer = kitchenFooter(job.footerMessages, job.footerNote, false);
    return c;
}

bool ReportSlipPrinter::printCustomerSlip(const SlipPrintJob& job) {
    const PrintSettings& p = settings_.print;
    // A negative printer number means no cash-desk printer; the method returns true as if the
    // print had succeeded.
    if (p.cashPrinter < 0)
        return true;
    try {
        const BandedReport report = buildSlipReport(customerSlipContent(job), settings_);
        const PrintTarget target = cashChoice().target(catalogue_, chooser_);
        // With previewLists the report is previewed instead of printed, and the preview's result
        // is returned.
        if (p.previewLists)
            return output_.preview(report, target);
        output_.print(report, target);
        return true;
    } catch (const ProgramError& e) {
        ui_.inform(QString(), kCashPrintFailed + e.message(), MessageKind::Error);
    } catch (const std::exception& e) {
        ui_.inform(QString(), kCashPrintFailed + QString::fromUtf8(e.what()), MessageKind::Error);
    }
    return false;
}

void ReportSlipPrinter::printKitchenSlip(const SlipPrintJob& job) {
    const PrintSettings& p = settings_.print;
    if (p.kitchenPrinter < 0)
        return;
    try {
        // The difference is applied to a copy, so the caller's job keeps its full lines for the
        // other prints.
        SlipPrintJob added = job;
        applyKitchenDifference(added);
        // The warning is shown even when nothing was added and no kitchen slip follows.
        if (added.reduced)
            ui_.inform(QString(), kTellTheKitchen, MessageKind::Warning);
        if (added.lines.empty())
            return;
        const SlipReportContent content = kitchenSlipContent(added);
        // The kitchen's item list can filter out every added line, and then nothing is printed.
        if (content.lines.empty())
            return;
        const PrintTarget target = printTarget(catalogue_, p.kitchenPrinter, p.kitchenPrinterName, p.kitchenCopies);
        output_.print(buildSlipReport(content, settings_), target);
    } catch (const ProgramError& e) {
        ui_.inform(QString(), kKitchenPrintFailed + e.message(), MessageKind::Error);
    } catch (const std::exception& e) {
        ui_.inform(QString(), kKitchenPrintFailed + QString::fromUtf8(e.what()), MessageKind::Error);
    }
}

void ReportSlipPrinter::printItemList(int printer, const SlipPrintJob& job, bool withFooterMessages) {
    const PrintSettings& p = settings_.print;
    // Any printer number other than 3 or 4 leaves itemList null, and the method returns without
    // printing.
    int number = -1;
    int copies = 1;
    QString storedName;
    const QStringList* itemList = nullptr;
    if (printer == 3) {
        number = p.printer3;
        copies = p.printer3Copies;
        storedName = p.printer3Name;
        itemList = &itemLists_.printer3;
    } else if (printer == 4) {
        number = p.printer4;
        copies = p.printer4Copies;
        storedName = p.printer4Name;
        itemList = &itemLists_.printer4;
    }
    if (number < 0 || !itemList)
        return;
    try {
        SlipPrintJob added = job;
        // Each item list works out its own difference from the job; unlike the kitchen slip, it
        // shows no warning when items were reduced.
        applyKitchenDifference(added);
        const SlipReportContent content = itemListContent(added, withFooterMessages, *itemList);
        if (content.lines.empty())
            return;
        // The printer number, its stored name and its copy count go to printTarget to pick the
        // physical printer.
        const PrintTarget target = printTarget(catalogue_, number, storedName, copies);
        output_.print(buildSlipReport(content, settings_), target);
    } catch (const ProgramError& e) {
        ui_.inform(QString(), kListPrintFailed + e.message(), MessageKind::Error);
    } catch (const std::exception& e) {
        ui_.inform(QString(), kListPrintFailed + QString::fromUtf8(e.what()), MessageKind::Error);
    }
}
