/*
 * Runs the slip-issuing window: a stay-on-top dialog assembled from row and panel objects (number,
 * customer, table, menu search and grid, action column, lines, bottom row and option menus), wired
 * together in connectParts so most traffic between parts goes through their signals. The
 * constructor reads the window settings from the program's ini file, builds, connects and applies
 * them; showNewSlip and showNewSlipForCustomer start a new slip and show the window. Every showing
 * the program asks for runs onShow, which refreshes rights, the number or the stored slip's
 * customer, layouts and messages. Every way the dialog ends passes through done, which saves
 * layouts and options back to the ini file. ProgramError failures are reported through ui_ and the
 * window carries on.
 */
#include "sales/ui/slip_window.h"

#include "catalogue/ui/catalogue_look.h"
#include "core/errors.h"
#include "core/failure_report.h"
#include "core/grid_layout.h"
#include "core/ini_file.h"
#include "core/pref_mng.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/tools.h"
#include "core/ui/modal_result.h"
#include "sales/slip_window_rules.h"
#include "sales/ui/slip_action_column.h"
#include "sales/ui/slip_bottom_row.h"
#include "sales/ui/slip_customer_row.h"
#include "sales/ui/slip_lines_panel.h"
#include "sales/ui/slip_menu_panel.h"
#include "sales/ui/slip_number_row.h"
#include "sales/ui/slip_option_menus.h"
#include "sales/ui/slip_rows.h"
#include "sales/ui/slip_table_row.h"
#include "store/data_module.h"
#include "store/pref_table.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("صدور فيش");

} // namespace

Tfrmfish::Tfrmfish(SlipWindowContext context, SlipWindowServices& services, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      ctx_(std::move(context)), services_(services), ui_(this) {
    setWindowTitle(kCaption);
    setObjectName(QStringLiteral("Tfrmfish"));
    // With no tools the program folder stays empty.
    programFolder_ = ctx_.session.tools ? ctx_.session.tools->ApplicationPath() : QString();
    options_ = SlipWindowSettings::read(ctx_.programIni);
    // Kept in a member as well: applySplit clears it after the first sizing, and saveWindowState
    // writes it back.
    bolAutoMiddle = options_.bolAutoMiddle;

    // Order matters: connectParts and the option calls below use the parts buildLayout creates.
    buildLayout();
    connectParts();
    buildShortcuts();

    bottomRow_->applyOptions(options_);
    customerRow_->setVisible(options_.chkcust);
    // Until a customer is chosen the slip belongs to nobody; a code standing in the box would
    // record the slip for a customer that may not exist.
    customerRow_->setCode(QStringLiteral("0"));
    numberRow_->setVisible(options_.chknum);
    menus_->applyOptions(options_);
    menu_->applyOptions(options_);

    // The table box follows every change of the table list.
    connect(&ctx_.dm, &TDM::tableListChanged, this, [this] { fillCmbTableNames(); });
    runReporting(ui_, [&] {
        fillCmbTableNames();
        bottomRow_->fillCashBoxes(options_.SanId);
    });
    // Loaded only once the panels owning the grids exist.
    reloadGridLayouts();
    setDateLine();
}

Tfrmfish::~Tfrmfish() = default;

// ---- assembling ----

void Tfrmfish::buildLayout() {
    applyCatalogueLook(*this, 12);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(1);

    // Created first because the bottom row below is given these menus.
    menus_ = new SlipOptionMenus(ctx_.settings, this);
    numberRow_ = new SlipNumberRow(this);
    top->addWidget(numberRow_);
    customerRow_ = new SlipCustomerRow(ctx_.dm, ctx_.settings.listFont, programFolder_, ui_, ctx_.newCustomer, this);
    top->addWidget(customerRow_);
    tableRow_ = new SlipTableRow(ctx_.dm, services_.tables, ui_, this);
    top->addWidget(tableRow_);
    menu_ = new SlipMenuPanel(ctx_.dm, services_, ctx_.settings, ui_, programFolder_, this);
    top->addWidget(menu_->searchRow());

    auto* body = new QWidget(this);
    auto* h = new QHBoxLayout(body);
    h->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(Qt::Horizontal, body);
    splitter_->setChildrenCollapsible(false);
    h->addWidget(splitter_);
    auto* menuSide = new QWidget(splitter_);
    auto* side = new QHBoxLayout(menuSide);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(2);
    // The menu grid moves into the left pane so the action column stands beside it.
    menu_->grid()->setParent(menuSide);
    side->addWidget(menu_->grid(), 1);
    actions_ = new SlipActionColumn(menuSide);
    side->addWidget(actions_);
    lines_ = new SlipLinesPanel(ctx_.dm, services_.entries, ui_, programFolder_, this, splitter_);
    splitter_->addWidget(menuSide);
    splitter_->addWidget(lines_->grid());
    // On resize the extra width goes to the menu side; the lines pane keeps its width, which
    // applySplit then sets.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    top->addWidget(body, 1);

    bottomRow_ = new SlipBottomRow(ctx_.dm, *menus_, this);
    top->addWidget(bottomRow_);

    // Tab runs from the customer row's last box to the table, search, quantity, menu grid and then
    // the lines grid.
    setTabOrder(customerRow_->lastBox(), tableRow_->tableBox());
    setTabOrder(tableRow_->tableBox(), menu_->searchBox());
    setTabOrder(menu_->searchBox(), menu_->quantityBox());
    setTabOrder(menu_->quantityBox(), menu_->grid());
    setTabOrder(menu_->grid(), lines_->grid());
}

void Tfrmfish::connectParts() {
    connect(numberRow_, &SlipNumberRow::recoverClicked, this, [this] { recoverClick(); });
    connect(numberRow_, &SlipNumberRow::customersClicked, this, [this] { customersButtonClick(); });
    connect(numberRow_, &SlipNumberRow::numberEntered, menu_, &SlipMenuPanel::reshowGroupChooser);
    connect(customerRow_, &SlipCustomerRow::closeRequested, this, [this] { bottomRow_->setCustomerShown(false); });
    connect(tableRow_, &SlipTableRow::reprintClicked, this, [this] { reprintCustomerSlip(); });
    connect(tableRow_, &SlipTableRow::addFoodClicked, this, [this] { addFoodClick(); });
    connect(tableRow_, &SlipTableRow::closeOutClicked, this, [this] { closeOutClick(); });
    connect(tableRow_, &SlipTableRow::tableConfirmed, this,
            [this] { menu_->searchBox()->setFocus(Qt::TabFocusReason); });
    // The total is recomputed before the new line is selected at the end.
    connect(menu_, &SlipMenuPanel::lineAdded, this, [this] {
        lines_->refreshTotal();
        lines_->selectLastLine();
    });
    connect(menu_, &SlipMenuPanel::refreshRequested, this, [this] { refreshLists(); });
    connect(lines_, &SlipLinesPanel::totalChanged, bottomRow_, &SlipBottomRow::showTotal);
    connect(lines_, &SlipLinesPanel::menuUnfiltered, menu_, &SlipMenuPanel::clearSearchExpression);
    connect(actions_, &SlipActionColumn::addClicked, menu_, &SlipMenuPanel::addClick);
    connect(actions_, &SlipActionColumn::removeClicked, lines_, &SlipLinesPanel::removeLine);
    connect(actions_, &SlipActionColumn::saveClicked, this, [this](SaveButton button) { saveSlip(button); });
    connect(actions_, &SlipActionColumn::backClicked, this, [this] { close(); });
    connect(bottomRow_, &SlipBottomRow::customerToggled, this, [this](bool on) { customerCheckChanged(on); });
    // A settle box the cashier touched is asked about on the next three saves.
    connect(bottomRow_, &SlipBottomRow::settleClicked, this, [this] { settleCounter_ = 3; });
    connect(bottomRow_, &SlipBottomRow::numberRowToggled, numberRow_, &QWidget::setVisible);
    connect(bottomRow_, &SlipBottomRow::callerIdClicked, this, &Tfrmfish::callerIdMonitorRequested);
    connect(bottomRow_, &SlipBottomRow::announcerClicked, this, &Tfrmfish::announcerRequested);
    connect(menus_, &SlipOptionMenus::defineMessagesChosen, this, [this] {
        // The descriptions added here are kept first, and the list the dialog leaves is taken after.
        lines_->saveDescriptions();
        Q_EMIT messagesDefinitionRequested();
        reloadMessages();
        lines_->reloadDescriptions();
    });
    connect(splitter_, &QSplitter::splitterMoved, this, [this] {
        // With both panes present the second size is the lines pane's width, saved as dbg2 when
        // the window closes.
        if (splitter_->sizes().size() == 2)
            options_.dbg2 = splitter_->sizes().at(1);
    });
}

// ---- entry points ----

void Tfrmfish::startNewSlipLists() {
    TDM& dm = ctx_.dm;
    dm.clfakitm().clearFilter();
    dm.clearADODataSet(dm.clfakitm());
    dm.clearADODataSet(dm.oldCLFakItm());
    // Opened the first time, reopened later so customers added elsewhere appear.
    dm.QCust().isOpen() ? dm.QCust().reopen() : dm.QCust().open();
    // The standing menu statement, whatever filter or sort another window left.
    dm.QSefaresh().setSql(dm.sefareshSql());
    dm.QSefaresh().open();
    // Recomputed after the lines were emptied, so the total of an empty slip is shown.
    lines_->refreshTotal();
    setDateLine();
}

void Tfrmfish::showNewSlip() {
    // Set before the window is shown, because show() runs onShow, which reads the mode.
    New_Chg = NewSlipMode;
    fishfid = 0;
    loadedTableId_ = 0;
    runReporting(ui_, [&] {
        startNewSlipLists();
    });
    showMaximizedOnScreen();
    raise();
    activateWindow();
    // The group chooser comes after the window, so it opens over it.
    if (menu_->autoShowGroup())
        menu_->showGroupChooser();
}

bool Tfrmfish::showNewSlipForCustomer(int cid) {
    showNewSlip();
    // After showNewSlip: its onShow hides the customer row of a new slip, so it is turned on again
    // here.
    bottomRow_->setCustomerShown(true);
    DatasetModel& customers = ctx_.dm.QCust();
    const int row = customers.findRow(RowFilter::equals(QStringLiteral("CID"), cid));
    // An unknown customer returns false with the new slip shown and the customer row empty.
    if (row < 0)
        return false;
    customers.setCurrentRow(row);
    fillCustInfo();
    customerRow_->focusDelivery();
    return true;
}

void Tfrmfish::showMaximizedOnScreen() {
    // Without a window manager nobody maximises the window: it is given the screen itself.
    if (const QScreen* shown = screen())
        setGeometry(shown->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    show();
}

// ---- operations other windows use ----

bool Tfrmfish::tableIsActive() const { return !tableRow_->tableName().trimmed().isEmpty(); }

void Tfrmfish::fillCmbTableNames() { tableRow_->fillCmbTableNames(); }

bool Tfrmfish::autoAddItems() const { return menus_->autoAddItems(); }

void Tfrmfish::fillCustInfo() { customerRow_->fillCustInfo(); }

void Tfrmfish::showTableState() { tableRow_->showTableState(); }

void Tfrmfish::updateAutoShowGroupUI(bool newState) { menu_->updateAutoShowGroupUI(newState); }

void Tfrmfish::setCallerIdShown(bool shown) { bottomRow_->setCallerIdShown(shown); }

TfrmChoisirGroupe* Tfrmfish::groupChooser() { return menu_->groupChooser(); }

// ---- the customer ----

void Tfrmfish::customerCheckChanged(bool shown) {
    customerRow_->setVisible(shown);
    if (shown) {
        customerRow_->focusCode();
        return;
    }
    // A slip of no customer: nobody can owe it, so it is settled.
    customerRow_->showWalkIn();
    bottomRow_->setSettle(true);
    // A slip the cashier sets to no customer is asked about on the next save only, against three
    // after a settle click.
    settleCounter_ = 1;
}

// "مشترکین": straight to the chooser, searching by name.
void Tfrmfish::customersButtonClick() {
    if (!bottomRow_->customerBoxUsable())
        return;
    // Fresh when the customer row was hidden; it is then shown and the search is told so.
    const bool fresh = !bottomRow_->customerShown();
    if (fresh)
        bottomRow_->setCustomerShown(true);
    customerRow_->searchByName(fresh);
}

void Tfrmfish::refreshLists() {
    TDM& dm = ctx_.dm;
    runReporting(ui_, [&] {
        menu_->refreshMenu();
        dm.QCust().isOpen() ? dm.QCust().reopen() : dm.QCust().open();
        fillCmbTableNames();
    });
}

// ---- showing ----

void Tfrmfish::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; those
    // keep the slip as it is.
    if (event->spontaneous())
        return;
    onShow();
}

void Tfrmfish::onShow() {
    TDM& dm = ctx_.dm;
    const Session& session = ctx_.session;
    const bool newMode = New_Chg == NewSlipMode;
    // Reset each showing; done treats the dialog as accepted only when the result or mr says so.
    mr = ModalResult::Cancel;
    runReporting(ui_, [&] {
        // The table list is filled here only if no earlier call opened it.
        if (!dm.QTables().isOpen())
            fillCmbTableNames();
    });

    // Settings of the moment.
    bottomRow_->setSettleEnabled(ctx_.prefs.getAutoPayEnable());
    actions_->setTerminalShown(ctx_.terminal != nullptr && ctx_.terminal->inUse());
    actions_->stackButtons();
    dm.QSefaresh().clearFilter();
    menu_->clearSearch();
    tableRow_->setVisible(true);
    menus_->setDefineMessagesEnabled(session.rights.has(Right::tanzimat));
    bottomRow_->setUserName(session.userName);
    bottomRow_->setCashBoxEnabled(session.rights.has(Right::san));
    lines_->applyFont(ctx_.settings.menuFont);
    // True: the automatic options are ticked afresh from the settings each showing.
    menus_->applyAutomaticOptionCaptions(true);
    runReporting(ui_, [&] {
        bottomRow_->fillCashBoxes(options_.SanId);
    });

    runReporting(ui_, [&] {
        numberRow_->setLastNumber(services_.numbering.lastNumber());
    });

    // A new slip gets a proposed number, recover only with the hazf right, and no table; a stored
    // slip shows its own customer instead.
    if (newMode) {
        proposeNumber();
        numberRow_->setRecoverEnabled(session.rights.has(Right::hazf));
        tableRow_->clearTable();
    } else {
        numberRow_->setRecoverEnabled(false);
        showCustomerOfChangedSlip();
    }
    paintModeHighlights();
    actions_->stackButtons();

    // Taken after proposeNumber, so the proposed number is the one the row holds.
    numberRow_->takeShownNumber();
    reloadGridLayouts();
    lines_->reloadDescriptions();
    // After the stored layouts: the stock column follows the settings, not the file.
    menu_->applySettings();

    reloadMessages();
    applySplit();
    // Until the cashier arranges the menu's columns, the names take the room left over.
    if (!GridLayout::load(programFolder_, QString(GridLayoutFiles::kSlipGrid1)))
        QTimer::singleShot(0, this, [this] { menu_->widenMenuNames(); });

    if (newMode) {
        tableRow_->tableBox()->setFocus();
        if (bottomRow_->customerShown())
            bottomRow_->setCustomerShown(false); // runs the walk-in handler
    } else {
        menu_->searchBox()->setFocus();
    }
    // Stays false when reading the preference fails.
    bool autoShow = false;
    runReporting(ui_, [&] {
        autoShow = dm.prefs().readBoolean(QString::fromLatin1(PrefKeys::kAutoShowGroup), false);
    });
    updateAutoShowGroupUI(autoShow);
}

// A stored slip of a customer shows the customer row with that customer; one of nobody hides it.
void Tfrmfish::showCustomerOfChangedSlip() {
    bool ok = false;
    // Digits are turned to English ones first; "12" gives 12, while an empty or non-numeric code
    // fails and counts as nobody.
    const int cid = TTools::convertNumsToEng(customerRow_->code()).trimmed().toInt(&ok);
    if (!ok || cid == 0) {
        bottomRow_->setCustomerShownSilently(false);
        customerRow_->setVisible(false);
        customerRow_->setCode(QStringLiteral("0"));
        return;
    }
    bottomRow_->setCustomerShownSilently(true);
    customerRow_->setVisible(true);
    DatasetModel& customers = ctx_.dm.QCust();
    const int row = customers.findRow(RowFilter::equals(QStringLiteral("CID"), cid));
    // A customer missing from the list leaves the row shown with the code but its fields
    // unchanged.
    if (row >= 0) {
        customers.setCurrentRow(row);
        fillCustInfo();
    }
}

void Tfrmfish::paintModeHighlights() {
    const bool change = New_Chg == ChangeSlipMode;
    numberRow_->showMode(change);
    menu_->showMode(change);
    tableRow_->showMode(change);
}

void Tfrmfish::proposeNumber() {
    QString proposed;
    try {
        proposed = services_.numbering.proposedNumber();
    } catch (const ProgramError& e) {
        // A failed proposal still leaves the row a number, "1".
        proposed = QStringLiteral("1");
        reportFailure(ui_, e);
    }
    numberRow_->setNumber(proposed);
}

void Tfrmfish::setDateLine() {
    // Without tools the date line keeps what it had.
    if (!ctx_.session.tools)
        return;
    numberRow_->setDateLine(SlipWindowRules::dateLine(ctx_.session.tools->Contoir(), ctx_.session.tools->Time24hour()));
}

void Tfrmfish::reloadGridLayouts() {
    menu_->loadLayout();
    lines_->loadLayout();
}

void Tfrmfish::reloadMessages() {
    QStringList messages;
    try {
        // A failure leaves the list empty, so both menus and the footer are cleared.
        for (const SlipMessage& m : readSlipMessages(ctx_.dm.Conn()))
            messages << m.MessTxt;
    } catch (const ProgramError& e) {
        reportFailure(ui_, e);
    }
    menus_->setMessages(messages);
    bottomRow_->setFooterMessages(messages);
}

void Tfrmfish::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    applySplit();
}

void Tfrmfish::applySplit() {
    // Before the window is shown the widths mean nothing; resizeEvent calls this again later.
    if (!splitter_ || !isVisible())
        return;
    const int available = splitter_->width() - splitter_->handleWidth();
    if (bolAutoMiddle) {
        // The first time the window opens, the lines take half of what the action column leaves.
        const int lines = (width() - actions_->width()) / 2;
        // E.g. a window 1280 wide with a 120-wide action column gives lines of (1280 - 120) / 2 =
        // 580; with a 5-pixel handle the menu gets 1275 - 580 = 695.
        splitter_->setSizes({available - lines, lines});
        bolAutoMiddle = false;
        options_.bolAutoMiddle = false;
        options_.dbg2 = lines;
        try {
            // Both at once: the rule must not run again with the old width left in the file.
            ctx_.programIni.writeInt(QStringLiteral("Fish"), QStringLiteral("dbg2"), lines);
            ctx_.programIni.writeBool(QStringLiteral("Fish"), QStringLiteral("bolAutoMiddle"), false);
        } catch (const ProgramError&) {
            // Written again when the window closes.
        }
        return;
    }
    // The saved width is kept between 50 and the room left beside the action column and a 50-pixel
    // menu: available 1275 and actions 120 bound it to 50..1105, so 2000 gives 1105 and 20 gives
    // 50; if that room drops below 50, the lines get 50.
    const int lines = qBound(50, options_.dbg2, qMax(50, available - actions_->width() - 50));
    splitter_->setSizes({available - lines, lines});
}

// ---- closing ----

void Tfrmfish::done(int result) {
    // Accept, reject and close() all end here, so the state is saved however the window closes.
    closingRoutine();
    // E.g. a close after a save that set mr to OK still ends the dialog as accepted.
    QDialog::done(result == QDialog::Accepted || mr == ModalResult::OK ? QDialog::Accepted : QDialog::Rejected);
}

void Tfrmfish::closingRoutine() {
    menu_->closeFloatingWindows();
    // An edit still open in the lines grid is posted before layouts and options are saved.
    lines_->postPendingEdit();
    saveWindowState();
}

void Tfrmfish::saveWindowState() {
    try {
        menu_->saveLayout();
        lines_->saveLayout();
    } catch (const ProgramError& e) {
        reportFailure(ui_, e);
    }
    // All parts write into options_ first, and the file is written once below.
    bottomRow_->storeOptions(options_);
    // Normally false by now, since the first sizing cleared it.
    options_.bolAutoMiddle = bolAutoMiddle;
    menus_->storeOptions(options_);
    menu_->storeOptions(options_);
    runReporting(ui_, [&] {
        options_.write(ctx_.programIni);
    });
    customerRow_->saveDeliveryList();
}

void Tfrmfish::showMessage(const QString& text, const QString& caption) { SlipRows::showMessage(this, text, caption); }
