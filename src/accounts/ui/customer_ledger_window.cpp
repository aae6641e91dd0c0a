/*
 * Shows one customer's ledger in a CashListGrid over the data module's QCustRiz list, with the
 * credit, debit and balance totals that CustomerLedger returns. ViewRiz only records a pending
 * customer; chooseDates asks for the range and has the ledger read it, and only a successful read
 * moves the pending CID, name and dates into the shown ones. The money, discount and delete
 * commands go through runEntry, which reports a refusal or failure and then calls refresh. refresh
 * reads the same customer again and puts the cursor back. Every command does nothing until a
 * customer has been read, because CID_ starts at 0.
 */
#include "accounts/ui/customer_ledger_window.h"

#include "accounts/ui/amount_dialog.h"
#include "accounts/ui/balance_colours.h"
#include "accounts/ui/cash_list_parts.h"
#include "catalogue/ui/catalogue_look.h"
#include "core/errors.h"
#include "core/failure_report.h"
#include "core/grid_layout.h"
#include "core/grid_search.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/column_chooser.h"
#include "core/ui/date_range_dialog.h"
#include "core/ui/grid_helpers.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "reports/column_sums.h"
#include "reports/ui/grid_print.h"
#include "store/data_module.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("حسابرسي");
const QString kCaptionJoin = QStringLiteral("  -  ");
const QString kReceive = QStringLiteral("دريافت وجه");
const QString kPay = QStringLiteral("پرداخت وجه");
const QString kDiscount = QStringLiteral("تخفیف");
const QString kRefresh = QStringLiteral("به روز");
const QString kDates = QStringLiteral("تعیین تاریخ");
const QString kPrint = QStringLiteral("چاپ");
const QString kChange = QStringLiteral("تغییر");
const QString kDelete = QStringLiteral("حذف");
const QString kCredit = QStringLiteral("بستانكار");
const QString kDebit = QStringLiteral("بدهكار");
const QString kBalance = QStringLiteral("مانده");
const QString kSelectedSums = QStringLiteral("مجموع رديف هاي انتخاب شده");
const QString kVisibleColumns = QStringLiteral("قابل رويت بودن ستون ها");
const QString kReceiveHeading = QStringLiteral("دریافت وجه");
const QString kPayHeading = QStringLiteral("پرداخت وجه");
const QString kDiscountHeading = QStringLiteral("مبلغ تخفيف را وارد كنيد");
const QString kReceivedFrom = QStringLiteral("دريافتي از ");
const QString kPaidTo = QStringLiteral("پرداختي به ");
const QString kCode = QStringLiteral(" كد ");
const QString kErrorCaption = QStringLiteral("--  **  --");
const QString kSumsCaption = QStringLiteral("مجموع");
const QString kDebitLabel = QStringLiteral("بدهکار: ");
const QString kCreditLabel = QStringLiteral("بستانکار: ");
const QString kFooterCredit = QStringLiteral("  بستانکار: ");
const QString kFooterBalance = QStringLiteral("مانده : ");
const QString kLineBreak = QStringLiteral("\r\n");

// Field names are plain Latin text, so Latin-1 conversion is enough for them.
QString s(const char* latin) { return QString::fromLatin1(latin); }

QString moneyText(const std::optional<Money>& value) { return value ? value->toString() : QString(); }

// The three total boxes are read-only and left to right, so amounts keep their digit order.
// Auto-fill lets showTotals colour the balance box through its palette.
QLineEdit* totalBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(s(name));
    box->setReadOnly(true);
    box->setMinimumHeight(38);
    box->setLayoutDirection(Qt::LeftToRight);
    box->setAutoFillBackground(true);
    return box;
}

} // namespace

Tfrmhesab::Tfrmhesab(TDM& dm, CustomerLedger& ledger, const TTools& tools, const Settings& settings,
                     const QString& programFolder, const ListPrinting* printing, SlipViewer viewSlip, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), dm_(dm), ledger_(ledger), tools_(tools),
      settings_(settings), programFolder_(programFolder), printing_(printing), viewSlip_(std::move(viewSlip)),
      ui_(this) {
    setObjectName(s("frmhesab"));
    setWindowTitle(kCaption);
    applyCatalogueLook(*this, 13);
    resize(1100, 680);

    list_ = new CashListGrid(dm_.QCustRiz(), true, this);
    list_->setSearchField(s("sharh"));
    // sid and fid are hidden from view, but currentRow still reads them to tell a slip row from a
    // cash row.
    list_->setHiddenFields({s("sid"), s("fid")});
    QTableView* grid = list_->grid();
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // activated fires on Enter or a double click, so both open the row for a change.
    connect(grid, &QAbstractItemView::activated, this, [this] { changeRow(); });

    // ---- the commands ----
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    const auto command = [this, bar](const char* name, const QString& title, CataloguePicture picture,
                                     const std::function<void()>& action) {
        return addListCommand(this, *bar, name, title, picture, action);
    };
    command("receive", kReceive, CataloguePicture::Save, [this] { moveMoney(CashDirection::Deposit); });
    command("pay", kPay, CataloguePicture::Back, [this] { moveMoney(CashDirection::Withdrawal); });
    command("discount", kDiscount, CataloguePicture::Filter, [this] { giveDiscount(); });
    command("refresh", kRefresh, CataloguePicture::Refresh, [this] { refresh(); });
    command("dates", kDates, CataloguePicture::AllItems, [this] { chooseDates(); });
    // The print command is disabled without a printing target; printList checks the same pointer
    // again.
    command("print", kPrint, CataloguePicture::Print, [this] { printList(); })->setEnabled(printing_ != nullptr);
    command("change", kChange, CataloguePicture::Edit, [this] { changeRow(); });
    command("delete", kDelete, CataloguePicture::Delete, [this] { deleteRow(); });
    list_->endBar(*bar);

    list_->addPopUp(kSelectedSums, [this] { showSelectedSums(); });
    list_->addPopUp(kVisibleColumns, [grid] { chooseGridColumns(*grid); });

    // ---- the totals ----
    credit_ = totalBox("credit", this);
    debit_ = totalBox("debit", this);
    balance_ = totalBox("balance", this);
    auto* foot = new QHBoxLayout;
    for (const auto& [title, box] : {std::pair{kCredit, credit_}, std::pair{kDebit, debit_}, std::pair{kBalance, balance_}}) {
        foot->addWidget(new QLabel(title, this));
        foot->addWidget(box, 1);
    }

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);
    top->setSpacing(6);
    top->addLayout(bar);
    top->addWidget(grid, 1);
    top->addLayout(foot);

    // The grid layout is kept under the customer-ledger layout file in the program folder.
    list_->keepLayout(programFolder_, QString(GridLayoutFiles::kCustomerLedger), settings_);
    applyMinimumWindowSize(*this);
}

Tfrmhesab::~Tfrmhesab() = default;

void Tfrmhesab::ViewRiz(int APersonId, const QString& AName) {
    pendingCID_ = APersonId;
    pendingName_ = AName;
    show();
    raise();
    activateWindow();
    chooseDates();
}

void Tfrmhesab::chooseDates() {
    // A pending customer is needed. Calling "تعیین تاریخ" before ViewRiz has named one does
    // nothing.
    if (pendingCID_ <= 0)
        return;
    QString from = from_;
    QString to = to_;
    // The range is edited on copies, so the dialog's values become the shown range only after the
    // read succeeds.
    const int answer = askDateRange(from, to, tools_, from_, this);
    std::optional<LedgerDates> dates;
    // OK reads the chosen range. Yes reads with no range, because dates stays empty. Any other
    // answer leaves everything unchanged.
    if (answer == ModalResult::OK) {
        dates = LedgerDates{from, to};
    } else if (answer != ModalResult::Yes) {
        return; // cancelled: the ledger stays as it was, under its caption
    }
    const BusyCursor busy;
    // The boxes are emptied before reading. If the read fails, they stay blank, while the caption
    // and CID_ still name the customer shown before.
    showTotals({});
    LedgerTotals totals;
    // A new reading shows every row again.
    list_->searchBox()->clear();
    // When viewCustomer throws, runReporting reports the failure and the window keeps its previous
    // customer and dates.
    if (!runReporting(ui_, [&] { totals = ledger_.viewCustomer(pendingCID_, dates); }, kCaption))
        return;
    if (dates) {
        from_ = from;
        to_ = to;
    }
    CID_ = pendingCID_;
    name_ = pendingName_;
    // The cursor starts on the last row.
    list_->search()->setCurrentRow(list_->search()->rowCount() - 1);
    setWindowTitle(kCaption + kCaptionJoin + name_);
    showTotals(totals);
}

void Tfrmhesab::showTotals(const LedgerTotals& totals) {
    credit_->setText(moneyText(totals.sumbes));
    debit_->setText(moneyText(totals.sumbed));
    balance_->setText(moneyText(totals.mondeh));
    QPalette palette = balance_->palette();
    // A missing balance is coloured as a zero Money.
    palette.setColor(QPalette::Base, balanceBoxColour(totals.mondeh.value_or(Money())));
    balance_->setPalette(palette);
}

void Tfrmhesab::refresh() {
    if (CID_ <= 0)
        return;
    // The row is remembered before the search box is cleared. Clearing it shows every row again,
    // and the row index is restored only if it still lies within the re-read list.
    const int row = list_->search()->currentRow();
    list_->searchBox()->clear();
    LedgerTotals totals;
    if (!runReporting(ui_, [&] { totals = ledger_.refresh(); }, kCaption))
        return;
    showTotals(totals);
    if (row >= 0 && row < list_->search()->rowCount())
        list_->search()->setCurrentRow(row);
}

// refresh runs after success and also after a caught Refusal or ProgramError, so the grid always
// shows what was actually stored. Any other exception propagates and skips the refresh.
void Tfrmhesab::runEntry(const std::function<void()>& entry) {
    try {
        entry();
    } catch (const Refusal& refusal) {
        ui_.inform(windowTitle(), refusal.message(), MessageKind::Information);
    } catch (const ProgramError& error) {
        reportFailure(ui_, error, kErrorCaption);
    }
    refresh();
}

void Tfrmhesab::moveMoney(CashDirection direction) {
    if (CID_ <= 0)
        return;
    const bool receive = direction == CashDirection::Deposit;
    AmountRequest request;
    request.label = receive ? kReceiveHeading : kPayHeading;
    // For a receipt from customer 42 named X, the text is "دريافتي از " + X + " كد 42".
    request.description = (receive ? kReceivedFrom : kPaidTo) + name_ + kCode + QString::number(CID_);
    // Only receipts and payments ask for a cash box; giveDiscount leaves it unset.
    request.showCashBox = true;
    TfrmgetMoney dialog(dm_.QSandoogh(), this);
    const std::optional<AmountAnswer> answer = dialog.askAmount(request);
    if (!answer)
        return;
    // The answer is captured by reference, which is fine because runEntry calls the lambda before
    // this function returns.
    runEntry([&] { ledger_.moveMoney(direction, *answer); });
}

void Tfrmhesab::giveDiscount() {
    if (CID_ <= 0)
        return;
    AmountRequest request;
    request.label = kDiscountHeading;
    request.description = name_ + kCode + QString::number(CID_);
    TfrmgetMoney dialog(dm_.QSandoogh(), this);
    const std::optional<AmountAnswer> answer = dialog.askAmount(request);
    if (!answer)
        return;
    runEntry([&] { ledger_.giveDiscount(*answer, ui_); });
}

// Builds the row from the current cursor. nov, sid and fid are read by field name, so they work
// whether or not their columns are visible.
std::optional<LedgerRow> Tfrmhesab::currentRow() {
    GridSearch& search = *list_->search();
    if (search.currentRow() < 0)
        return std::nullopt;
    return LedgerRow{search.currentValue(s("nov")).toString(), search.currentValue(s("sid")).toInt(),
                     search.currentValue(s("fid")).toInt()};
}

void Tfrmhesab::changeRow() {
    const std::optional<LedgerRow> row = currentRow();
    if (!row)
        return;
    bool changed = false;
    // A row with a nonzero fid belongs to a slip and is opened through viewSlip_. Without a
    // viewer, such rows cannot be changed. Any other row is a cash row, which the ledger changes
    // through an amount dialog.
    if (row->fid != 0) {
        if (viewSlip_)
            runReporting(ui_, [&] { changed = viewSlip_(row->fid); }, kErrorCaption);
    } else {
        TfrmgetMoney dialog(dm_.QSandoogh(), this);
        runReporting(ui_, [&] { changed = ledger_.changeRow(*row, dialog); }, kErrorCaption);
    }
    // The ledger is read again only when something was actually changed.
    if (changed)
        refresh();
}

// No CID_ check is needed here: a current row exists only after a ledger has been read.
void Tfrmhesab::deleteRow() {
    const std::optional<LedgerRow> row = currentRow();
    if (!row)
        return;
    runEntry([&] { ledger_.deleteRow(*row, ui_); });
}

void Tfrmhesab::showSelectedSums() {
    const QTableView& grid = *list_->grid();
    // Sums the bed (debit) and bes (credit) fields over the selected grid rows and shows both as
    // text in one message.
    const auto [debit, credit] = sumsOfRows(*grid.model(), s("bed"), s("bes"), selectedGridRows(grid), ui_);
    ui_.inform(kSumsCaption, kDebitLabel + debit + kLineBreak + kCreditLabel + credit, MessageKind::Information);
}

void Tfrmhesab::printList() {
    if (!printing_)
        return;
    ListPrintRequest request;
    request.title = windowTitle();
    // The footer repeats the three total boxes exactly as they are shown, debit and credit on one
    // line and the balance on the next.
    request.footer = kDebitLabel + debit_->text() + kFooterCredit + credit_->text() + kLineBreak + kFooterBalance
                     + balance_->text();
    request.firstColumn = 3;
    askAndPrintGrid(*list_->grid(), *printing_, request, ui_, this);
}
