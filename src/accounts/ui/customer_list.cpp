/*
 * Lists customers in a CashListGrid that shows either the plain QCust list or QCust2, which
 * Customers fills with each customer's balance. The check box switches between them. Every reset
 * of either model re-applies the visibility of the balance column and the address under the grid.
 * Adding, changing and deleting are refused while balances are shown. A change goes through
 * Tfrmnewcust; a deletion goes through Customers' checks and a confirmation. The ledger command
 * hands the current CID and name to the shared Tfrmhesab. The grid layout is loaded on a
 * non-spontaneous show and saved on close with the balance column hidden.
 */
#include "accounts/ui/customer_list.h"

#include "accounts/customers.h"
#include "accounts/ui/balance_colours.h"
#include "accounts/ui/cash_list_parts.h"
#include "accounts/ui/customer_dialog.h"
#include "accounts/ui/customer_ledger_window.h"
#include "catalogue/ui/catalogue_look.h"
#include "core/errors.h"
#include "core/failure_report.h"
#include "core/grid_layout.h"
#include "core/grid_search.h"
#include "core/money.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/column_chooser.h"
#include "core/ui/grid_helpers.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "reports/ui/grid_print.h"
#include "store/data_module.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("مشتركين");
const QString kNew = QStringLiteral("جدید");
const QString kEdit = QStringLiteral("ویرایش");
const QString kDelete = QStringLiteral("حذف");
const QString kPrint = QStringLiteral("چاپ");
const QString kLedger = QStringLiteral("حسابرسی");
const QString kRefresh = QStringLiteral("به روز");
const QString kShowBalances = QStringLiteral("مانده حساب مشترک نوشته شود");
const QString kCreditLegend = QStringLiteral("بستانکار");
const QString kDebitLegend = QStringLiteral("بدهکار");
const QString kVisibleColumns = QStringLiteral("قابل رويت بودن ستون ها");
const QString kNotInBalanceMode = QStringLiteral("هنگام مشاهده مانده حساب مشترک اين عمل مجاز نمي باشد");
const QString kEditInBalanceMode = QStringLiteral(
    "هنگام مشاهده مانده حساب مشترک اين عمل مجاز نمي باشد\r\nلطفا شخص مورد نظر را مجددا انتخاب و اقدام به تغيير آن نماييد");
const QString kAskDelete = QStringLiteral("آيا رديف انتخاب شده حذف شود؟");
const QString kPrintTitle = QStringLiteral("ليست مشترکين");
const QString kBalanceField = QStringLiteral("mondeh");
constexpr int kBalanceWidth = 110;

QString s(const char* latin) { return QString::fromLatin1(latin); }

// Paints a balance cell in the colour of its sign.
class BalanceCells final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The cell's edit text is parsed as Money; text that does not parse keeps the default look.
    // The delegate covers every cell, so any cell that parses as Money is offered to
    // balanceCellColour, and when that returns no colour the default background stays.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const std::optional<Money> balance = Money::parse(index.data(Qt::EditRole).toString());
        if (!balance)
            return;
        if (const std::optional<QColor> colour = balanceCellColour(*balance))
            option->backgroundBrush = *colour;
    }
};

// A fixed 16×16 label filled with the colour through its Window role.
QLabel* legendSquare(const QColor& colour, QWidget* parent) {
    auto* square = new QLabel(parent);
    square->setFixedSize(16, 16);
    square->setAutoFillBackground(true);
    QPalette palette = square->palette();
    palette.setColor(QPalette::Window, colour);
    square->setPalette(palette);
    return square;
}

} // namespace

Tfrmcust::Tfrmcust(TDM& dm, Customers& customers, Tfrmhesab& ledger, const Settings& settings,
                   const QString& programFolder, const ListPrinting* printing, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), dm_(dm), customers_(customers), ledger_(ledger),
      settings_(settings), programFolder_(programFolder), printing_(printing), ui_(this) {
    setObjectName(s("frmcust"));
    setWindowTitle(kCaption);
    applyCatalogueLook(*this, 13);
    resize(1000, 660);

    list_ = new CashListGrid(dm_.QCust(), false, this);
    list_->setSearchField(s("Cname"));
    QTableView* grid = list_->grid();
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setItemDelegate(new BalanceCells(grid));
    connect(grid, &QAbstractItemView::activated, this, [this] { openLedger(); });
    // Moving the cursor to another row updates the address box.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showAddress(); });
    // Whichever list is shown, read again, keeps the balance column as the switch says.
    for (DatasetModel* shown : {&dm_.QCust(), &dm_.QCust2()})
        connect(shown, &QAbstractItemModel::modelReset, this, [this] {
            showBalanceColumn();
            showAddress();
        });

    // ---- the commands ----
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    const auto command = [this, bar](const char* name, const QString& title, CataloguePicture picture,
                                     const std::function<void()>& action) {
        return addListCommand(this, *bar, name, title, picture, action);
    };
    command("newCust", kNew, CataloguePicture::New, [this] { newCust(); });
    command("editCust", kEdit, CataloguePicture::Edit, [this] { editCust(); });
    command("deleteCust", kDelete, CataloguePicture::Delete, [this] { deleteCust(); });
    command("print", kPrint, CataloguePicture::Print, [this] { printList(); })->setEnabled(printing_ != nullptr);
    command("ledger", kLedger, CataloguePicture::AllItems, [this] { openLedger(); });
    command("refresh", kRefresh, CataloguePicture::Refresh, [this] { refresh(); });
    list_->endBar(*bar);

    // ---- the balance switch and its legend ----
    auto* switches = new QHBoxLayout;
    balances_ = new QCheckBox(kShowBalances, this);
    balances_->setObjectName(s("showBalances"));
    // Toggling, whether by the user or by editCust, goes through showBalances.
    connect(balances_, &QCheckBox::toggled, this, &Tfrmcust::showBalances);
    switches->addWidget(balances_);
    legend_ = new QWidget(this);
    legend_->setObjectName(s("legend"));
    auto* legend = new QHBoxLayout(legend_);
    legend->setContentsMargins(0, 0, 0, 0);
    legend->addWidget(legendSquare(creditColour(), legend_));
    legend->addWidget(new QLabel(kCreditLegend, legend_));
    legend->addSpacing(12);
    legend->addWidget(legendSquare(debitColour(), legend_));
    legend->addWidget(new QLabel(kDebitLegend, legend_));
    // The legend appears only together with the balances.
    legend_->hide();
    switches->addWidget(legend_);
    switches->addStretch(1);

    list_->addPopUp(kVisibleColumns, [grid] { chooseGridColumns(*grid); });

    address_ = new QLineEdit(this);
    address_->setObjectName(s("address"));
    address_->setReadOnly(true);
    address_->setMinimumHeight(38);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);
    top->setSpacing(6);
    top->addLayout(bar);
    top->addLayout(switches);
    top->addWidget(grid, 1);
    top->addWidget(address_);

    applyMinimumWindowSize(*this);
    // The switch starts unchecked, so this hides the balance column from the start.
    showBalanceColumn();
}

Tfrmcust::~Tfrmcust() = default;

void Tfrmcust::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events, which come from the window system, skip this. Reloading the saved
    // layout may show the balance column again, so its visibility is re-applied after the load.
    if (event->spontaneous())
        return;
    list_->loadLayout(programFolder_, QString(GridLayoutFiles::kCustomers), settings_);
    showBalanceColumn();
}

void Tfrmcust::closeEvent(QCloseEvent* event) {
    // The layout is kept without the balance column, which only the switch shows.
    const int balance = list_->search()->columnOfField(kBalanceField);
    if (balance >= 0)
        list_->grid()->setColumnHidden(balance, true);
    list_->saveLayout(programFolder_, QString(GridLayoutFiles::kCustomers), this);
    QWidget::closeEvent(event);
}

void Tfrmcust::showList() {
    // Only the plain list is read again. While balances are shown, QCust2 stays as it is.
    if (!balancesShown())
        runReporting(ui_, [this] { dm_.QCust().reopen(); }, kCaption);
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

bool Tfrmcust::balancesShown() const { return balances_->isChecked(); }

void Tfrmcust::showBalances(bool on) {
    const BusyCursor busy;
    legend_->setVisible(on);
    // When turning on, setBalanceList must run before QCust2 is opened. When turning off, the
    // plain list is read again.
    const bool read = runReporting(ui_, [&] {
        if (on) {
            customers_.setBalanceList(dm_.QCust2());
            dm_.QCust2().open();
        } else {
            dm_.QCust().reopen();
        }
    }, kCaption);
    // The signal blocker stops the revert from calling showBalances again. If turning off fails,
    // the switch stays off and the plain list is set anyway.
    if (on && !read) {
        // Balances that could not be read are not shown: the plain list stays.
        const QSignalBlocker quiet(balances_);
        balances_->setChecked(false);
        legend_->hide();
    }
    // The list follows the switch's final state, which reflects the revert above.
    list_->setList(balancesShown() ? dm_.QCust2() : dm_.QCust());
    showBalanceColumn();
    if (balancesShown()) {
        // The balance column gets a fixed width each time balances are turned on.
        const int balance = list_->search()->columnOfField(kBalanceField);
        if (balance >= 0)
            list_->grid()->setColumnWidth(balance, kBalanceWidth);
    }
    showAddress();
}

void Tfrmcust::showBalanceColumn() {
    const int balance = list_->search()->columnOfField(kBalanceField);
    if (balance >= 0)
        list_->grid()->setColumnHidden(balance, !balancesShown());
}

void Tfrmcust::showAddress() { address_->setText(list_->search()->currentValue(s("CAddr")).toString()); }

void Tfrmcust::refresh() {
    // Reads the shown list again and returns to the row with the same CID. The lambda's result
    // tells rereadKeepingRow whether the read succeeded.
    list_->rereadKeepingRow(s("CID"), [this] { return runReporting(ui_, [this] { list_->list().reopen(); }, kCaption); });
}

bool Tfrmcust::refuseInBalanceMode() {
    if (!balancesShown())
        return false;
    ui_.inform(kCaption, kNotInBalanceMode, MessageKind::Information);
    return true;
}

std::optional<int> Tfrmcust::newCust(const QString& defPhoneNO, const QString& custName, QWidget* parent) {
    if (refuseInBalanceMode())
        return std::nullopt;
    // The dialog is parented to this window unless the caller gives a parent. On success the new
    // CID is looked up in the plain list, which is the one shown because balance mode was refused
    // above.
    const std::optional<int> CID =
        ::newCust(customers_, dm_, programFolder_, defPhoneNO, custName, parent ? parent : this);
    if (CID)
        list_->search()->findValue(s("CID"), *CID);
    return CID;
}

void Tfrmcust::editCust() {
    // Unchecking the switch runs showBalances(false) and brings back the plain list, so the user
    // must select the customer again, as the message says.
    if (balancesShown()) {
        ui_.inform(kCaption, kEditInBalanceMode, MessageKind::Information);
        balances_->setChecked(false);
        return;
    }
    // A refusal from checkMayChange is shown as information and nothing opens.
    if (!runReporting(ui_, [this] { customers_.checkMayChange(); }, kCaption, MessageKind::Information))
        return;
    GridSearch& search = *list_->search();
    const QVariant CID = search.currentValue(s("CID"));
    if (!CID.isValid())
        return;
    // The record is filled from the current row's CID, Cname, Cphone, CAddr and userCode.
    CustomerRecord record{CID.toInt(), search.currentValue(s("Cname")).toString(),
                          search.currentValue(s("Cphone")).toString(), search.currentValue(s("CAddr")).toString(),
                          search.currentValue(s("userCode")).toString()};
    Tfrmnewcust dialog(customers_, dm_, programFolder_, record, this);
    // After a stored change, the cursor is moved back onto the edited customer.
    if (dialog.exec() == ModalResult::OK)
        search.findValue(s("CID"), CID);
}

void Tfrmcust::deleteCust() {
    const QVariant CID = list_->search()->currentValue(s("CID"));
    // An empty list, where there is no current CID, and balance mode both stop the deletion before
    // any check.
    if (!CID.isValid() || refuseInBalanceMode())
        return;
    // checkDeletable runs before the question, so the user is asked only about a customer that may
    // be deleted.
    if (!runReporting(ui_, [&] { customers_.checkDeletable(CID.toInt()); }, kCaption, MessageKind::Information))
        return;
    if (!ui_.ask(kCaption, kAskDelete, MessageKind::Question))
        return;
    if (!runReporting(ui_, [&] { customers_.deleteCust(CID.toInt()); }, kCaption, MessageKind::Information))
        return;
    refresh();
    // Runs after refresh, whatever the result of the re-read.
    dm_.customersSaved();
}

void Tfrmcust::openLedger() {
    GridSearch& search = *list_->search();
    const QVariant CID = search.currentValue(s("CID"));
    // Works in both modes: the plain and the balance lists both carry CID and Cname.
    if (CID.isValid())
        ledger_.ViewRiz(CID.toInt(), search.currentValue(s("Cname")).toString());
}

void Tfrmcust::printList() {
    if (!printing_)
        return;
    ListPrintRequest request;
    request.title = kPrintTitle;
    request.firstColumn = 1;
    askAndPrintGrid(*list_->grid(), *printing_, request, ui_, this);
}
