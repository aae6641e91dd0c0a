/*
 * Builds the cash movements report window: a filtering grid over the TDM movement query, a command
 * bar, a read-only total and a one-box filter. chooseDates takes the box from the filter and a
 * date range from dates_, has CashBoxes list the matching movements, and shows the total it
 * returns. The filter's switchedOff and confirmed signals run chooseDates again. Refresh, edit and
 * delete go through CashBoxes, then read the list again and return to the row with the same STID.
 * The grid's layout is kept across showing and closing the window.
 */
#include "accounts/ui/cash_movements.h"

#include "accounts/ui/amount_dialog.h"
#include "accounts/ui/cash_list_parts.h"
#include "accounts/ui/one_box_filter.h"
#include "catalogue/ui/catalogue_look.h"
#include "core/errors.h"
#include "core/failure_report.h"
#include "core/grid_layout.h"
#include "core/grid_search.h"
#include "core/settings.h"
#include "core/ui/column_chooser.h"
#include "core/ui/grid_helpers.h"
#include "core/ui/panel_button.h"
#include "reports/column_sums.h"
#include "reports/ui/grid_print.h"
#include "store/data_module.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("گزارش موجودي");
const QString kDates = QStringLiteral("تعیین تاریخ");
const QString kPrint = QStringLiteral("چاپ");
const QString kRefresh = QStringLiteral("به روز");
const QString kEdit = QStringLiteral("ویرایش");
const QString kDelete = QStringLiteral("حذف");
const QString kTotal = QStringLiteral("مجموع");
const QString kSelectAll = QStringLiteral("انتخاب همه");
const QString kSumAll = QStringLiteral("مجموع تمامي رديف ها");
const QString kSumSelected = QStringLiteral("مجموع انتخاب شده ها");
const QString kVisibleColumns = QStringLiteral("قابل رويت بودن ستون ها");
const QString kAskDelete = QStringLiteral("آيا رديف انتخاب شده حذف شود؟");
const QString kErrorCaption = QStringLiteral("--  **  --");
const QString kPrintTitle = QStringLiteral("گردش نقدي");
const QString kFooter = QStringLiteral("مجموع:");

// Turns Latin-1 field and object names into QStrings.
QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

Tfrmsantrans::Tfrmsantrans(TDM& dm, CashBoxes& boxes, const TTools& tools, const Settings& settings,
                           const QString& programFolder, const ListPrinting* printing, QWidget* parent)
    : QWidget(parent, Qt::Window), dm_(dm), boxes_(boxes), tools_(tools), settings_(settings),
      programFolder_(programFolder), printing_(printing), ui_(this) {
    setObjectName(s("frmsantrans"));
    setWindowTitle(kCaption);
    applyCatalogueLook(*this, 13);
    resize(1000, 660);

    // Passing true makes the search hide rows that do not match. STID, CID and FID are hidden, but
    // edit and delete still read them from the current row.
    list_ = new CashListGrid(dm_.QSanTrans(), true, this);
    list_->setHiddenFields({s("STID"), s("CID"), s("FID")});
    QTableView* grid = list_->grid();
    // Several rows can be selected, so the sum of the selected rows can cover more than one row.
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(grid, &QAbstractItemView::activated, this, [this] { editMovement(); });

    // ---- the commands ----
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    // Wraps a member function pointer in the std::function that addListCommand expects, so each
    // command names only its method.
    const auto command = [this, bar](const char* name, const QString& title, CataloguePicture picture,
                                     void (Tfrmsantrans::*action)()) {
        return addListCommand(this, *bar, name, title, picture, [this, action] { (this->*action)(); });
    };
    command("dates", kDates, CataloguePicture::Filter, &Tfrmsantrans::chooseDates);
    command("print", kPrint, CataloguePicture::Print, &Tfrmsantrans::printList)->setEnabled(printing_ != nullptr);
    command("refresh", kRefresh, CataloguePicture::Refresh, &Tfrmsantrans::refresh);
    command("edit", kEdit, CataloguePicture::Edit, &Tfrmsantrans::editMovement);
    command("delete", kDelete, CataloguePicture::Delete, &Tfrmsantrans::deleteMovement);
    list_->endBar(*bar);

    // ---- the total and the one-box switch ----
    total_ = new QLineEdit(this);
    total_->setObjectName(s("total"));
    total_->setReadOnly(true);
    total_->setMinimumHeight(38);
    // Keeps the figure laid out left to right, whatever the window's direction.
    total_->setLayoutDirection(Qt::LeftToRight);
    boxFilter_ = new OneBoxFilter(dm_.QSandoogh(), this, ui_, kCaption);
    connect(boxFilter_, &OneBoxFilter::switchedOff, this, &Tfrmsantrans::chooseDates);
    connect(boxFilter_, &OneBoxFilter::confirmed, this, &Tfrmsantrans::chooseDates);
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(kTotal, this));
    foot->addWidget(total_);
    foot->addSpacing(20);
    boxFilter_->addTo(*foot);
    foot->addStretch(1);

    // ---- the pop-up ----
    list_->addPopUp(kSelectAll, [grid] { grid->selectAll(); });
    list_->addPopUp(kSumAll, [this] { showSum(true); });
    list_->addPopUp(kSumSelected, [this] { showSum(false); });
    list_->addPopUp(kVisibleColumns, [grid] { chooseGridColumns(*grid); });

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);
    top->setSpacing(6);
    top->addLayout(bar);
    top->addWidget(grid, 1);
    top->addLayout(foot);

    list_->keepLayout(programFolder_, QString(GridLayoutFiles::kCashMovements), settings_);
    applyMinimumWindowSize(*this);
}

Tfrmsantrans::~Tfrmsantrans() = default;

void Tfrmsantrans::chooseDates() {
    MovementConditions conditions;
    // The box is read first. If that fails, the failure is shown as information and the dates are
    // never asked for.
    if (!runReporting(ui_, [&] { conditions.box = boxFilter_->box(); }, kCaption, MessageKind::Information))
        return;
    if (!dates_.ask(tools_, this))
        return; // cancelled: the list stays as it was
    // Without a range, from and to keep their default values in MovementConditions.
    if (const std::optional<DateRange>& range = dates_.range()) {
        conditions.from = range->from;
        conditions.to = range->to;
    }
    std::optional<Money> total;
    // The total is replaced only when the listing succeeds; on failure the previous total stays in
    // the field.
    if (runReporting(ui_, [&] { total = boxes_.listMovements(conditions); }, kCaption))
        showTotal(total);
}

// An empty optional clears the field.
void Tfrmsantrans::showTotal(const std::optional<Money>& total) {
    total_->setText(total ? total->toString() : QString());
}

void Tfrmsantrans::refresh() {
    // When refreshMovements fails, the lambda returns false, so neither the total nor the current
    // row changes.
    list_->rereadKeepingRow(s("STID"), [this] {
        std::optional<Money> total;
        if (!runReporting(ui_, [&] { total = boxes_.refreshMovements(); }, kCaption))
            return false;
        showTotal(total);
        return true;
    });
}

void Tfrmsantrans::editMovement() {
    // An invalid STID means there is no current row, for example when the list is empty or every
    // row is filtered out.
    const QVariant STID = list_->search()->currentValue(s("STID"));
    if (!STID.isValid())
        return;
    const int CID = list_->search()->currentValue(s("CID")).toInt();
    // The dialog gets the box query. changeMovement returns whether anything changed, and the list
    // is read again only in that case.
    TfrmgetMoney dialog(dm_.QSandoogh(), this);
    bool changed = false;
    runReporting(ui_, [&] { changed = boxes_.changeMovement(STID.toInt(), CID, dialog); }, kErrorCaption);
    if (changed)
        refresh();
}

void Tfrmsantrans::deleteMovement() {
    const QVariant STID = list_->search()->currentValue(s("STID"));
    // Nothing happens unless a row is current and the user confirms the question.
    if (!STID.isValid() || !ui_.ask(kCaption, kAskDelete, MessageKind::Question))
        return;
    runReporting(ui_, [&] { boxes_.deleteMovement(STID.toInt()); }, kErrorCaption);
    refresh();
}

void Tfrmsantrans::showSum(bool allRows) {
    QTableView& grid = *list_->grid();
    // The sums read the grid's model, which is the search proxy, so rows hidden by the search are
    // not counted. The result is the bed column less the bes column, over either all shown rows or
    // the selected ones.
    const QString sum = allRows ? differenceOfAllRows(*grid.model(), s("bed"), s("bes"), ui_)
                                : differenceOfRows(*grid.model(), s("bed"), s("bes"), selectedGridRows(grid), ui_);
    ui_.inform(kTotal, sum, MessageKind::Information);
}

void Tfrmsantrans::printList() {
    if (!printing_)
        return;
    ListPrintRequest request;
    request.title = kPrintTitle;
    // When the one-box filter is on, the box name is added to the title.
    if (boxFilter_->isOn())
        request.title += s(" - ") + boxFilter_->boxName();
    // The footer repeats the total shown in the window; with no total it is only the label.
    request.footer = kFooter + total_->text();
    request.firstColumn = 2;
    askAndPrintGrid(*list_->grid(), *printing_, request, ui_, this);
}
