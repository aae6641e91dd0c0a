#include "sales/ui/slip_window.h"

#include "catalogue/menu_items.h"
#include "catalogue/ui/group_chooser.h"
#include "catalogue/ui/menu_grid_model.h"
#include "core/errors.h"
#include "core/grid_layout.h"
#include "core/ini_file.h"
#include "core/pref_mng.h"
#include "core/program_files.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/tools.h"
#include "core/ui/grid_helpers.h"
#include "core/ui/grid_layout_view.h"
#include "core/ui/message_dialog.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "sales/slip_numbering.h"
#include "sales/slip_window_rules.h"
#include "sales/tables.h"
#include "sales/ui/slip_lines_grid.h"
#include "sales/ui/slip_menu_grid.h"
#include "sales/ui/amount_keypad.h"
#include "sales/ui/quantity_keypad.h"
#include "store/data_module.h"
#include "store/pref_table.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kCaption = QStringLiteral("صدور فيش");
const QString kActiveUser = QStringLiteral("   کاربر فعال: ");
const QString kMessagesHeading = QStringLiteral("---------    پيام ها    ---------");
const QString kDeliveryListFailed = QStringLiteral("هنگام ذخيره ليست 'توسط' خطايي پيش آمد\r\n");

} // namespace

Tfrmfish::Tfrmfish(SlipWindowContext context, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      ctx_(std::move(context)), ui_(this) {
    setWindowTitle(kCaption);
    setObjectName(QStringLiteral("Tfrmfish"));
    programFolder_ = ctx_.session.tools ? ctx_.session.tools->ApplicationPath() : QString();
    menuItems_ = std::make_unique<MenuItems>(ctx_.dm, ctx_.session, ui_);
    options_ = SlipWindowSettings::read(ctx_.programIni);
    bolAutoMiddle = options_.bolAutoMiddle;

    buildLayout();
    buildMenus();
    buildShortcuts();

    {
        const QSignalBlocker block(chkCust_);
        chkCust_->setChecked(options_.chkcust);
    }
    customerRow_->setVisible(options_.chkcust);
    // Until a customer is chosen the slip belongs to nobody; a code standing in the box would
    // record the slip for a customer that may not exist.
    custCode_->setText(QStringLiteral("0"));
    chkNumber_->setChecked(options_.chknum);
    numberRow_->setVisible(options_.chknum);
    chkSettle_->setChecked(options_.chktas);
    actCustAddr_->setChecked(options_.custaddr);
    actCustTel_->setChecked(options_.custel);
    actCustKitchen_->setChecked(options_.cusKitchen);
    actThisWin_->setChecked(options_.thiswin);
    quantityLabel_->setVisible(options_.thiswin);
    quantityBox_->setVisible(options_.thiswin);
    actOneClick_->setChecked(options_.oneClick);
    oneClickToggled(options_.oneClick);

    // The table box follows every change of the table list.
    connect(&ctx_.dm, &TDM::tableListChanged, this, [this] { fillCmbTableNames(); });
    try {
        fillCmbTableNames();
        fillCashBoxes();
    } catch (const ProgramError& e) {
        showMessage(unexpectedErrorText(e.message()));
    }
    deliveryNames_ = PickListFile::read(programFolder_, ProgramFiles::kDeliveryPeople);
    deliveryBox_->addItems(deliveryNames_);
    deliveryBox_->setCurrentIndex(-1);
    descriptions_ = PickListFile::read(programFolder_, ProgramFiles::kItemDescriptions, defaultItemDescriptions());
    reloadGridLayouts();
    setDateLine();
}

Tfrmfish::~Tfrmfish() = default;

// ---- entry points ----

void Tfrmfish::startNewSlipLists() {
    TDM& dm = ctx_.dm;
    dm.clfakitm().clearFilter();
    dm.clearADODataSet(dm.clfakitm());
    dm.clearADODataSet(dm.oldCLFakItm());
    dm.QCust().isOpen() ? dm.QCust().reopen() : dm.QCust().open();
    // The standing menu statement, whatever filter or sort another window left.
    dm.QSefaresh().setSql(dm.sefareshSql());
    dm.QSefaresh().open();
    refreshTotal();
    setDateLine();
}

void Tfrmfish::showNewSlip() {
    New_Chg = NewSlipMode;
    fishfid = 0;
    loadedTableId_ = 0;
    try {
        startNewSlipLists();
    } catch (const ProgramError& e) {
        showMessage(unexpectedErrorText(e.message()));
    }
    showMaximizedOnScreen();
    raise();
    activateWindow();
    if (actAutoGroup_->isChecked())
        showGroupChooser();
}

void Tfrmfish::showMaximizedOnScreen() {
    // Without a window manager nobody maximises the window: it is given the screen itself.
    if (const QScreen* shown = screen())
        setGeometry(shown->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    show();
}

// ---- operations other windows use ----

bool Tfrmfish::tableIsActive() const { return !tableBox_->currentText().trimmed().isEmpty(); }

void Tfrmfish::fillCmbTableNames() {
    DatasetModel& tables = ctx_.dm.QTables();
    if (!tables.isOpen())
        tables.open();
    else
        tables.reopen();
    const QString kept = tableBox_->currentText();
    const QSignalBlocker block(tableBox_);
    tableBox_->clear();
    for (int row = 0; row < tables.rowCount(); ++row)
        tableBox_->addItem(tables.text(row, QStringLiteral("tblName")), tables.value(row, QStringLiteral("TID")));
    tableBox_->setCurrentIndex(kept.isEmpty() ? -1 : tableBox_->findText(kept));
}

bool Tfrmfish::autoAddItems() const {
    return actService_->isChecked() || actDelivery_->isChecked() || actDiscount_->isChecked();
}

void Tfrmfish::updateAutoShowGroupUI(bool newState) {
    const QSignalBlocker block(actAutoGroup_);
    actAutoGroup_->setChecked(newState);
    if (groupChooser_)
        groupChooser_->setAutoShow(newState);
}

void Tfrmfish::setCallerIdShown(bool shown) { btnCallerId_->setVisible(shown); }

TfrmChoisirGroupe* Tfrmfish::groupChooser() {
    if (!groupChooser_) {
        groupChooser_ = new TfrmChoisirGroupe(ctx_.dm, ctx_.session, programFolder_, this);
        connect(groupChooser_, &TfrmChoisirGroupe::opened, this, [this] {
            // The chooser is meant for touch: one click adds one portion.
            actOneClick_->setChecked(true);
        });
        connect(groupChooser_, &TfrmChoisirGroupe::autoShowChanged, this, [this](bool on) {
            const QSignalBlocker block(actAutoGroup_);
            actAutoGroup_->setChecked(on);
        });
        connect(groupChooser_, &TfrmChoisirGroupe::groupChosen, this, [this](int) {
            menuSearch_->clearExpression();
            if (menuSearch_->rowCount() > 0 && menuSearch_->currentRow() < 0)
                menuSearch_->setCurrentRow(0);
        });
    }
    return groupChooser_;
}

// ---- showing ----

void Tfrmfish::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    onShow();
}

void Tfrmfish::onShow() {
    TDM& dm = ctx_.dm;
    const Session& session = ctx_.session;
    const bool newMode = New_Chg == NewSlipMode;
    mr = ModalResult::Cancel;
    try {
        if (!dm.QTables().isOpen())
            fillCmbTableNames();
    } catch (const ProgramError& e) {
        showMessage(unexpectedErrorText(e.message()));
    }
    oldTblName = tableBox_->currentText();

    // Settings of the moment.
    chkSettle_->setEnabled(ctx_.prefs.getAutoPayEnable());
    btnTerminal_->setVisible(ctx_.terminal != nullptr);
    stackVisibleButtons(*actionColumn_);
    dm.QSefaresh().clearFilter();
    searchBox_->clear();
    menuSearch_->clearExpression();
    tableRow_->setVisible(true);
    actDefineMessages_->setEnabled(session.rights.has(Right::tanzimat));
    statusLine_->setText(kActiveUser + session.userName);
    statusLine_->setVisible(!session.userName.isEmpty());
    cashBox_->setEnabled(session.rights.has(Right::san));
    chkInStock_->setVisible(ctx_.settings.app.checkItemStock);
    menuModel_->setStockControl(ctx_.settings.app.checkItemStock);
    applyAutomaticOptionCaptions(true);
    applyGridFonts();
    try {
        fillCashBoxes();
    } catch (const ProgramError& e) {
        showMessage(unexpectedErrorText(e.message()));
    }

    try {
        lastNumberBox_->setText(SlipNumbering(dm.Conn(), ctx_.programIni).lastNumber());
    } catch (const ProgramError& e) {
        showMessage(unexpectedErrorText(e.message()));
    }

    if (newMode) {
        btnReprint_->setVisible(false);
        proposeNumber();
        btnRecover_->setEnabled(session.rights.has(Right::hazf));
        btnAddFood_->setEnabled(true);
        btnCloseOut_->setEnabled(true);
        tableBox_->setCurrentIndex(-1);
        tableStatus_->setText(TableService::unknownTableStatus());
    } else {
        btnReprint_->setVisible(true);
        btnRecover_->setEnabled(false);
        btnAddFood_->setEnabled(false);
        btnCloseOut_->setEnabled(false);
        bool ok = false;
        const int cid = TTools::convertNumsToEng(custCode_->text()).trimmed().toInt(&ok);
        if (ok && cid != 0) {
            {
                const QSignalBlocker block(chkCust_);
                chkCust_->setChecked(true);
            }
            customerRow_->setVisible(true);
            DatasetModel& customers = dm.QCust();
            const int row = customers.findRow(RowFilter::equals(QStringLiteral("CID"), cid));
            if (row >= 0) {
                customers.setCurrentRow(row);
                fillCustInfo();
            }
        } else {
            const QSignalBlocker block(chkCust_);
            chkCust_->setChecked(false);
            customerRow_->setVisible(false);
            custCode_->setText(QStringLiteral("0"));
        }
    }
    paintModeHighlights();
    stackVisibleButtons(*actionColumn_);

    TmpStr = numberBox_->text();
    bolUserSetNum = false;
    reloadGridLayouts();
    descriptions_ = PickListFile::read(programFolder_, ProgramFiles::kItemDescriptions, defaultItemDescriptions());
    descDelegate_->setPickList(&descriptions_);
    const int stockColumn = menuSearch_->shownColumn(QStringLiteral("moojodi"));
    if (stockColumn >= 0)
        menuGrid_->horizontalHeader()->setSectionHidden(stockColumn, !ctx_.settings.app.checkItemStock);
    menuSearch_->setNameAlignment(ctx_.settings.leftAlignedMenu ? Qt::AlignLeft : Qt::AlignRight);

    reloadMessages();
    applySplit();
    // Until the cashier arranges the menu's columns, the names take the room left over.
    if (!GridLayout::load(programFolder_, QString(GridLayoutFiles::kSlipGrid1)))
        QTimer::singleShot(0, this, [this] { widenMenuNames(); });

    if (newMode) {
        tableBox_->setFocus();
        if (chkCust_->isChecked())
            chkCust_->setChecked(false); // runs the walk-in handler
    } else {
        searchBox_->setFocus();
    }
    bool autoShow = false;
    try {
        autoShow = dm.prefs().readBoolean(QString::fromLatin1(PrefKeys::kAutoShowGroup), false);
    } catch (const ProgramError& e) {
        showMessage(unexpectedErrorText(e.message()));
    }
    updateAutoShowGroupUI(autoShow);
}

void Tfrmfish::widenMenuNames() {
    QHeaderView* header = menuGrid_->horizontalHeader();
    const int name = menuSearch_->shownColumn(QStringLiteral("Esm"));
    if (name < 0 || header->isSectionHidden(name))
        return;
    int others = 0;
    for (int c = 0; c < header->count(); ++c)
        if (c != name && !header->isSectionHidden(c))
            others += header->sectionSize(c);
    const int room = menuGrid_->viewport()->width() - others;
    if (room > header->sectionSize(name))
        header->resizeSection(name, room);
}

void Tfrmfish::paintModeHighlights() {
    const bool change = New_Chg == ChangeSlipMode;
    editMarker_->setVisible(change);
    // Change mode must be impossible to miss: the rows turn green and the number is framed.
    const QColor rowColour = change ? QColor(0xC0, 0xDC, 0xC0) : windowColour();
    for (QWidget* row : {numberRow_, searchRow_}) {
        QPalette pal = row->palette();
        pal.setColor(QPalette::Window, rowColour);
        pal.setColor(QPalette::WindowText, change ? Qt::black : Qt::white);
        row->setPalette(pal);
    }
    numberArea_->setStyleSheet(change ? QStringLiteral("QFrame#numberArea { border: 3px solid #FFFF00; }")
                                      : QStringLiteral("QFrame#numberArea { border: 3px solid transparent; }"));
    QPalette pal = tableRow_->palette();
    // 16760962 as the system stores colours (blue, green, red), and lime.
    pal.setColor(QPalette::Window, change ? QColor(0x00, 0xFF, 0x00) : QColor(0x82, 0xC1, 0xFF));
    pal.setColor(QPalette::WindowText, Qt::black);
    tableRow_->setPalette(pal);
}

void Tfrmfish::proposeNumber() {
    QString proposed;
    try {
        proposed = SlipNumbering(ctx_.dm.Conn(), ctx_.programIni).proposedNumber();
    } catch (const ProgramError& e) {
        proposed = QStringLiteral("1");
        showMessage(unexpectedErrorText(e.message()));
    }
    numberBox_->setText(proposed);
}

void Tfrmfish::setDateLine() {
    if (!ctx_.session.tools)
        return;
    dateLine_->setText(SlipWindowRules::dateLine(ctx_.session.tools->Contoir(), ctx_.session.tools->Time24hour()));
}

void Tfrmfish::applyAutomaticOptionCaptions(bool resetTicks) {
    using SlipWindowRules::AutoOption;
    const Settings& s = ctx_.settings;
    actService_->setText(SlipWindowRules::automaticOptionCaption(AutoOption::Service, s.service.value));
    actDelivery_->setText(SlipWindowRules::automaticOptionCaption(AutoOption::Delivery, s.delivery.value));
    actDiscount_->setText(SlipWindowRules::automaticOptionCaption(AutoOption::Discount, s.discount.value));
    // The ticks start from the settings on every show; the cashier may change them per slip.
    if (resetTicks) {
        actService_->setChecked(s.service.enabled);
        actDelivery_->setChecked(s.delivery.enabled);
        actDiscount_->setChecked(s.discount.enabled);
    }
}

void Tfrmfish::applyGridFonts() {
    const QFont& font = ctx_.settings.menuFont;
    menuGrid_->setFont(font);
    linesGrid_->setFont(font);
    const int rowHeight = ctx_.settings.app.menuRowHeight;
    const QFontMetrics metrics(font);
    const int fitting = metrics.height() + 8;
    menuGrid_->verticalHeader()->setDefaultSectionSize(rowHeight > 0 ? rowHeight : fitting);
    linesGrid_->verticalHeader()->setDefaultSectionSize(fitting);
}

void Tfrmfish::reloadGridLayouts() {
    loadGridLayout(*menuGrid_->horizontalHeader(), programFolder_, QString(GridLayoutFiles::kSlipGrid1));
    loadGridLayout(*linesGrid_->horizontalHeader(), programFolder_, QString(GridLayoutFiles::kSlipGrid2));
    // The line's computed flag is never a column of its own.
    linesGrid_->horizontalHeader()->setSectionHidden(WorkingLines::Mj, true);
}

void Tfrmfish::reloadMessages() {
    const QList<QAction*> entries = messagesMenu_->actions();
    for (int i = kFirstMessageEntry; i < entries.size(); ++i) {
        messagesMenu_->removeAction(entries[i]);
        entries[i]->deleteLater();
    }
    footerBox_->clear();
    try {
        for (const SlipMessage& m : readSlipMessages(ctx_.dm.Conn())) {
            QAction* entry = messagesMenu_->addAction(m.MessTxt);
            entry->setCheckable(true);
            entry->setChecked(false);
            footerBox_->addItem(m.MessTxt);
        }
    } catch (const ProgramError& e) {
        showMessage(unexpectedErrorText(e.message()));
    }
    footerBox_->setCurrentIndex(-1);
    footerBox_->clearEditText();
}

void Tfrmfish::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    applySplit();
}

void Tfrmfish::applySplit() {
    if (!splitter_ || !isVisible())
        return;
    const int available = splitter_->width() - splitter_->handleWidth();
    if (bolAutoMiddle) {
        // The first time the window opens, the lines take half of what the action column leaves.
        const int lines = (width() - actionColumn_->width()) / 2;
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
    const int lines = qBound(50, options_.dbg2, qMax(50, available - actionColumn_->width() - 50));
    splitter_->setSizes({available - lines, lines});
}

// ---- closing ----

void Tfrmfish::done(int result) {
    closingRoutine();
    QDialog::done(result == QDialog::Accepted || mr == ModalResult::OK ? QDialog::Accepted : QDialog::Rejected);
}

void Tfrmfish::closingRoutine() {
    if (groupChooser_ && groupChooser_->isVisible())
        groupChooser_->close();
    for (QWidget* keypad : {static_cast<QWidget*>(tedad_.data()), static_cast<QWidget*>(takhdlv_.data())})
        if (keypad && keypad->isVisible())
            keypad->close();
    postPendingEdit();
    saveWindowState();
}

void Tfrmfish::saveWindowState() {
    try {
        saveGridLayout(*menuGrid_->horizontalHeader(), programFolder_, QString(GridLayoutFiles::kSlipGrid1));
        saveGridLayout(*linesGrid_->horizontalHeader(), programFolder_, QString(GridLayoutFiles::kSlipGrid2));
    } catch (const ProgramError& e) {
        showMessage(e.message());
    }
    options_.chkcust = chkCust_->isChecked();
    options_.chknum = chkNumber_->isChecked();
    options_.chktas = chkSettle_->isChecked();
    options_.SanId = selectedCashBox();
    options_.bolAutoMiddle = bolAutoMiddle;
    options_.custaddr = actCustAddr_->isChecked();
    options_.custel = actCustTel_->isChecked();
    options_.cusKitchen = actCustKitchen_->isChecked();
    options_.thiswin = actThisWin_->isChecked();
    options_.oneClick = actOneClick_->isChecked();
    try {
        options_.write(ctx_.programIni);
    } catch (const ProgramError& e) {
        showMessage(unexpectedErrorText(e.message()));
    }
    saveDeliveryList();
}

void Tfrmfish::saveDeliveryList() {
    try {
        PickListFile::write(programFolder_, ProgramFiles::kDeliveryPeople, deliveryNames_);
    } catch (const ProgramError& e) {
        showMessage(kDeliveryListFailed + e.message());
    }
}

// ---- keys ----

void Tfrmfish::keyPressEvent(QKeyEvent* event) {
    // Escape never throws a slip away; the window closes only through "بازگشت" or its close box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tfrmfish::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Coming back to the window brings the group chooser back beside it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        reshowGroupChooser();
}

void Tfrmfish::showMessage(const QString& text, const QString& caption) {
    showDialog(DialogKind::Error, caption, text, {}, 8, DialogButton::OK, this);
}
