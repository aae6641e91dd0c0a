// The slip window's saves, the reset after them, and the commands on stored slips: change,
// recover, add food to a table, close a table out, reprint for the customer.
#include "core/errors.h"
#include "core/failure_report.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/tools.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/input_box.h"
#include "core/ui/modal_result.h"
#include "sales/slip_ledger.h"
#include "sales/slip_lookup.h"
#include "sales/tables.h"
#include "sales/ui/slip_action_column.h"
#include "sales/ui/slip_bottom_row.h"
#include "sales/ui/slip_customer_row.h"
#include "sales/ui/slip_lines_panel.h"
#include "sales/ui/slip_menu_panel.h"
#include "sales/ui/slip_number_row.h"
#include "sales/ui/slip_option_menus.h"
#include "sales/ui/slip_table_row.h"
#include "sales/ui/slip_window.h"
#include "sales/ui/table_picker.h"
#include "store/data_module.h"

#include <QApplication>
#include <QScreen>
#include <functional>

namespace {

const QString kRecoverCaption = QStringLiteral("دريافت شماره فیش");
const QString kRecoverPrompt = QStringLiteral("شماره فیش را وارد کنيد");
const QString kTableCloseFailed = QStringLiteral("خطايي در بستن ميز پيش آمد، مجددا ميز را ببنديد\r\n");
const QString kDiscardUnsaved = QStringLiteral("فیش جاری ثبت نشده است و اقلام آن از بین می رود\r\nآیا ادامه می دهید؟");

} // namespace

// Raw-material deduction is overridden only when the main menu supplies its callback, and then it
// needs both the buy/sell connection and the callback's answer. Without that connection it stays
// off whatever the switch says.
SaveSettings Tfrmfish::saveSettings() const {
    const bool companion = ctx_.dm.ConnBuySell() != nullptr;
    SaveSettings out = SaveSettings::fromSettings(ctx_.settings, ctx_.prefs, companion, ctx_.loginDate);
    // The main menu's switch lasts for the run and reaches the very next save.
    if (ctx_.autoStockControl)
        out.ledger.rawMaterialDeduction = companion && ctx_.autoStockControl();
    return out;
}

// Falls back to the window's own noPrinter_ member, so callers always get a reference and never
// test for a missing printer.
SlipPrinter& Tfrmfish::printer() { return ctx_.printer ? *ctx_.printer : static_cast<SlipPrinter&>(noPrinter_); }

// Gathers everything a save or a print needs into one value. It holds the lines as edited and,
// separately, the lines as they were loaded, and each row of the window fills its own fields.
SlipOnScreen Tfrmfish::slipOnScreen() const {
    SlipOnScreen slip;
    slip.mode = New_Chg == ChangeSlipMode ? SlipMode::Change : SlipMode::New;
    slip.fishfid = fishfid;
    slip.loadedTableId = loadedTableId_;
    slip.lines = ctx_.dm.clfakitm().allLines();
    slip.oldLines = ctx_.dm.oldCLFakItm().allLines();
    customerRow_->fillSlip(slip);
    menus_->fillSlip(slip);
    bottomRow_->fillSlip(slip);
    slip.tableName = tableRow_->tableName();
    slip.settleCounter = settleCounter_;
    slip.number = numberRow_->number();
    slip.bolUserSetNum = numberRow_->numberTyped();
    // The prints follow the lines grid as the cashier arranged it.
    slip.gridColumns = lines_->printedColumns();
    return slip;
}

// Returns true only when the save reports Saved. Every refusal, failure or other outcome returns
// false and leaves the slip on screen for the cashier.
bool Tfrmfish::saveSlip(SaveButton button) {
    // A save already running: the action column stays disabled until it ends.
    if (!actions_->isEnabled())
        return false;
    // Numbers typed with other digits are converted to Latin digits before the save reads them.
    numberRow_->setNumber(TTools::convertNumsToEng(numberRow_->number()));
    customerRow_->setCode(TTools::convertNumsToEng(customerRow_->code()));
    // The Enable guard's destructor turns the column back on at every return below, including the
    // early returns from both catch blocks.
    actions_->setEnabled(false);
    struct Enable {
        QWidget* w;
        ~Enable() { w->setEnabled(true); }
    } enable{actions_};

    // A cell still being edited is posted and the descriptions saved before slipOnScreen reads the
    // lines, so the last keystrokes are part of the save.
    lines_->postPendingEdit();
    lines_->saveDescriptions();

    SlipOnScreen slip = slipOnScreen();
    SaveResult result;
    SlipSave::Outcome outcome = SlipSave::Outcome::Ignored;
    try {
        const std::unique_ptr<SlipSave> save =
            services_.save(ui_, saveSettings(), ctx_.workstationId, ctx_.terminal, &printer());
        // The busy cursor appears only once the save calls the hook before its transaction. It
        // ends when busy leaves scope with the try block, so prompts shown before the transaction
        // keep a normal cursor.
        std::optional<BusyCursor> busy;
        save->setBeforeTransactionHook([&busy] { busy.emplace(); });
        outcome = save->save(slip, button, result);
    } catch (const SaveRefusal& refusal) {
        // The save may have advanced the settle counter in slip, so it is kept even when the save
        // is refused.
        settleCounter_ = slip.settleCounter;
        const bool cashBox = refusal.focus() == SaveRefusal::Focus::CashBox;
        showMessage(refusal.message(), cashBox ? windowTitle() : QString());
        if (refusal.focus() == SaveRefusal::Focus::CustomerCode)
            customerRow_->focusCode();
        else if (cashBox)
            bottomRow_->focusCashBox();
        return false;
    } catch (const SaveFailed& failure) {
        // The orders query's own reopen error is swallowed so that the original failure message is
        // still the one shown before the end of the program is requested.
        try {
            ctx_.dm.QSefaresh().reopen();
        } catch (const ProgramError&) {
        }
        showMessage(failure.message());
        Q_EMIT programEndRequested();
        return false;
    }
    // Settle counter and settle value come back from the save for every outcome that did not
    // throw, but the number and the reset follow only a real save.
    settleCounter_ = slip.settleCounter;
    if (slip.settle != bottomRow_->settle())
        bottomRow_->setSettle(slip.settle);
    if (outcome != SlipSave::Outcome::Saved)
        return false;
    fnum = result.number;
    resetAfterSave(result);
    return true;
}

// In change mode the dialog is accepted with mr set to OK, which is exactly what viewfish checks
// after its exec to report a saved change.
void Tfrmfish::resetAfterSave(const SaveResult& result) {
    TDM& dm = ctx_.dm;
    dm.clfakitm().clearFilter();
    dm.clearADODataSet(dm.clfakitm());
    dm.clearADODataSet(dm.oldCLFakItm());
    if (ctx_.settings.app.checkItemStock) {
        try {
            services_.menuItems.refresh();
        } catch (const ProgramError& e) {
            reportFailure(ui_, e);
        }
    }
    // The customer goes with the slip.
    customerRow_->clearCustomer();
    if (bottomRow_->autoCloseCustomer())
        bottomRow_->setCustomerShown(false);
    // Focus goes to the table box, where the next slip starts.
    tableRow_->tableBox()->setFocus(Qt::OtherFocusReason);
    bottomRow_->setPreviousTotal(result.total);
    lines_->refreshTotal();
    tableRow_->clearTable();
    setDateLine();
    numberRow_->setLastNumber(result.lastNumber);
    numberRow_->setNumber(result.nextNumber);
    numberRow_->takeShownNumber();
    menus_->setAutomaticTicks(result.addService, result.addDelivery, result.addDiscount);
    menus_->untickMessages();
    bottomRow_->clearFooter();
    menu_->clearSearch();

    // The signal fires only when something is low and the warning setting is on.
    if (!result.lowRawMaterials.empty() && ctx_.settings.app.rawMaterialWarning)
        Q_EMIT lowRawMaterialsFound(result.lowRawMaterials);
    if (ctx_.settings.app.colourRawMaterialItems)
        menu_->setUnavailableFoods(result.unavailableFoods);

    if (New_Chg == ChangeSlipMode) {
        mr = ModalResult::OK;
        accept();
    }
}

// ---- stored slips ----

bool Tfrmfish::viewfish(int Fid, bool autoPrintCust) {
    // An already open window is closed first so that the exec below starts a fresh modal run.
    if (isVisible())
        close();
    New_Chg = ChangeSlipMode;
    fishfid = Fid;
    TDM& dm = ctx_.dm;
    LoadedSlip slip;
    try {
        startNewSlipLists();
        slip = services_.ledger(ui_, saveSettings().ledger)->viewfish(Fid, dm.clfakitm(), dm.oldCLFakItm());
    } catch (const ProgramError& e) {
        // On a failed load the window goes back to new-slip mode with fishfid 0, so it is never
        // left pointing at a slip it did not load.
        New_Chg = NewSlipMode;
        fishfid = 0;
        reportFailure(ui_, e);
        return false;
    }
    numberRow_->setNumber(slip.FNum);
    customerRow_->setCode(QString::number(slip.CID));
    customerRow_->setDelivery(slip.Delivery);
    loadedTableId_ = slip.tblId;
    fillCmbTableNames();
    tableRow_->selectTableName(slip.tblName);
    lines_->refreshTotal();
    lines_->selectLastLine();
    // Any way of closing other than a saved change counts as not saved.
    mr = ModalResult::Cancel;

    if (const QScreen* shown = screen())
        setGeometry(shown->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    if (!autoPrintCust) {
        const bool saved = exec() == QDialog::Accepted && mr == ModalResult::OK;
        New_Chg = NewSlipMode;
        return saved;
    }

    // Closing a table out: the charges saved, then the customer's copy of what was stored, then
    // the table free. A save that did not go through leaves the slip and the table as they were
    // and prints nothing; the window goes either way.
    showMaximizedOnScreen();
    // The receipt is built first, which also adds the ticked charge lines and tax to the working
    // lines, so whatever save follows stores those lines too.
    const SlipPrintJob receipt = customerReceiptWithCharges();
    const SaveSettings settings = saveSettings();
    // A save runs only when tax is enabled or automatic items are added. Otherwise nothing has
    // changed, and stored is true without saving.
    const bool stored = !(settings.vatEnabled || autoAddItems()) || saveSlip(SaveButton::Save);
    if (isVisible())
        close();
    New_Chg = NewSlipMode;
    if (!stored)
        return false;
    printCustomerReceipt(receipt);
    try {
        services_.tables.closeTable(slip.tblId);
    } catch (const ProgramError& e) {
        showMessage(kTableCloseFailed + e.message());
        try {
            fillCmbTableNames();
        } catch (const ProgramError&) {
        }
    }
    // Close-out always returns false, even when the table was closed.
    return false;
}

void Tfrmfish::addChargeLinesForReprint() {
    // Tax is switched off in the rates copy so that addAutomaticLines never adds it. The tax is
    // then added once by addVATVal, on top of the other charges. In the calls below, the second
    // flag selects service, the first delivery and the third discount.
    ChargeRates rates = saveSettings().charges();
    const bool tax = rates.vatEnabled;
    rates.vatEnabled = false;
    const ChargeLines& charges = services_.charges;
    WorkingLines& lines = ctx_.dm.clfakitm();
    // Service, delivery and discount in this order, each on the total before it; tax last.
    if (menus_->serviceTicked())
        charges.addAutomaticLines(lines, rates, false, true, false, ui_);
    if (menus_->deliveryTicked())
        charges.addAutomaticLines(lines, rates, true, false, false, ui_);
    if (menus_->discountTicked())
        charges.addAutomaticLines(lines, rates, false, false, true, ui_);
    if (tax)
        addVATVal();
}

void Tfrmfish::addVATVal() {
    try {
        services_.charges.addVATVal(ctx_.dm.clfakitm(), saveSettings().vatPercent, ui_);
    } catch (const ProgramError& e) {
        reportFailure(ui_, e);
    }
    // The total is refreshed even when adding tax failed.
    lines_->refreshTotal();
}

void Tfrmfish::reprintCustomerSlip() { printCustomerReceipt(customerReceiptWithCharges()); }

SlipPrintJob Tfrmfish::customerReceiptWithCharges() {
    // Errors while filling the tables or adding charges are reported, and the job is still built
    // from whatever lines exist.
    runReporting(ui_, [&] {
        if (!ctx_.dm.QTables().isOpen())
            fillCmbTableNames();
        fnum = numberRow_->number();
        addChargeLinesForReprint();
    });
    lines_->refreshTotal();
    // The footer reads counter, dash, 24-hour time when the session has tools, and is empty
    // otherwise.
    SlipPrintJob job = slipPrintJob(slipOnScreen(), fnum,
                                    ctx_.session.tools ? ctx_.session.tools->Contoir() + QLatin1Char('-')
                                                             + ctx_.session.tools->Time24hour()
                                                       : QString());
    job.FID = fishfid;
    return job;
}

void Tfrmfish::printCustomerReceipt(const SlipPrintJob& job) {
    runReporting(ui_, [&] {
        printer().printCustomerSlip(job);
    });
}

bool Tfrmfish::mayDiscardSlip() {
    // The question is asked only for a new slip that has at least one line. A slip in change mode
    // or an empty one passes without asking.
    if (New_Chg != NewSlipMode || ctx_.dm.clfakitm().count() == 0)
        return true;
    return ui_.ask(QString(), kDiscardUnsaved, MessageKind::Question);
}

void Tfrmfish::recoverClick() {
    QString number;
    // Input is limited to 25 characters.
    if (!showInputBox(kRecoverCaption, kRecoverPrompt, 25, number, QString(), stext, false, this))
        return;
    if (number.trimmed().isEmpty())
        return;
    std::optional<int> fid;
    try {
        fid = services_.lookup.recoverSlip(number);
    } catch (const ProgramError& e) {
        reportFailure(ui_, e);
        return;
    }
    // Nothing happens when no slip matched or the cashier keeps the current one. After viewfish's
    // modal run, showNewSlip returns the window to a new slip.
    if (!fid || !mayDiscardSlip())
        return;
    viewfish(*fid, false);
    showNewSlip();
}

// Asks for a table and shows the slip `find` gives for it, when the window is on a new slip; a
// refusal is shown instead.
void Tfrmfish::showSlipOfChosenTable(const std::function<std::optional<int>(const SlipLookup&, int)>& find,
                                     bool autoPrintCust) {
    if (New_Chg != NewSlipMode)
        return;
    TableService& tables = services_.tables;
    // A cancelled choice returns no id and ends the command.
    const std::optional<int> tid = TfrmSelTable::choose(this, tables, 0);
    if (!tid)
        return;
    std::optional<int> fid;
    try {
        fid = find(services_.lookup, *tid);
    } catch (const ProgramError& e) {
        reportFailure(ui_, e);
        return;
    }
    if (!fid || !mayDiscardSlip())
        return;
    viewfish(*fid, autoPrintCust);
    showNewSlip();
}

void Tfrmfish::addFoodClick() {
    showSlipOfChosenTable(
        [](const SlipLookup& lookup, int tid) -> std::optional<int> { return lookup.slipForAddingFood(tid); }, false);
}

void Tfrmfish::closeOutClick() {
    showSlipOfChosenTable(
        [this](const SlipLookup& lookup, int tid) { return lookup.slipForClosingOut(tid, ui_); }, true);
}
