/*
 * Builds a top-level, always-on-top window that lists slips from dm_.QFaktors() in a CashListGrid,
 * with a total field and a filter panel that starts hidden. The panel's check boxes and box
 * chooser feed filter(). chooseDates checks that filter, joins it with a date range chosen by the
 * user and passes it to report_.listSlips. refresh re-reads through report_.refresh and keeps the
 * current row by FID. Each slip action reads the current row's FID through currentSlip, and
 * opening or deleting a slip ends in a refresh. Steps run under runReporting with ui_, and the
 * total is replaced only when a step succeeds.
 */
#include "reports/windows/slip_report_window.h"

#include "accounts/ui/cash_list_parts.h"
#include "catalogue/ui/catalogue_look.h"
#include "core/failure_report.h"
#include "core/grid_layout.h"
#include "core/grid_search.h"
#include "core/ui/column_chooser.h"
#include "core/ui/date_range_dialog.h"
#include "core/ui/grid_helpers.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "reports/column_sums.h"
#include "reports/slip_report.h"
#include "reports/ui/grid_print.h"
#include "sales/slip_removal.h"
#include "store/data_module.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("گزارش فيش ها");
const QString kDates = QStringLiteral("تعیین تاریخ");
const QString kPrint = QStringLiteral("چاپ");
const QString kEdit = QStringLiteral("ویرایش");
const QString kDelete = QStringLiteral("حذف");
const QString kFilter = QStringLiteral("فیلتر");
const QString kRefresh = QStringLiteral("به روز");
const QString kBack = QStringLiteral("بازگشت");
const QString kOnlyBox = QStringLiteral("فقط صندوق");
const QString kBoxHint = QStringLiteral("انتخاب صندوق");
const QString kCustomers = QStringLiteral("فيش هاي مشترکين");
const QString kWalkIns = QStringLiteral("فيش هاي متفرقه");
const QString kConfirm = QStringLiteral("تایید");
const QString kTotal = QStringLiteral("مجموع");
const QString kAskDelete = QStringLiteral("آيا رديف انتخاب شده حذف شود؟");
const QString kErrorCaption = QStringLiteral("--  **  --");
const QString kSumCaption = QStringLiteral("مجموع: ");
const QString kSumSelected = QStringLiteral("مجموع انتخاب شده ها");
const QString kVisibleColumns = QStringLiteral("قابل رويت بودن ستون ها");

QString s(const char* latin) { return QString::fromLatin1(latin); }

// Filter panel buttons: fixed size and no focus, so clicking them leaves focus on the panel's
// fields.
TPanelButton* panelButton(QWidget* parent, const char* name, const QString& title, CataloguePicture picture) {
    TPanelButton* button = catalogueButton(parent, title, picture, 24, 13, false);
    button->setObjectName(s(name));
    button->setFixedSize(120, 48);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// Qt::Window makes this a separate top-level window even when a parent is given, and the
// stay-on-top hint keeps it above the parent.
TRFrmRepfish::TRFrmRepfish(TDM& dm, SlipReport& report, SlipRemoval& removal, const TTools& tools,
                           const Settings& settings, const QString& programFolder, const ListPrinting* printing,
                           SlipViewer slipViewer, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), dm_(dm), report_(report), removal_(removal),
      tools_(tools), settings_(settings), programFolder_(programFolder), printing_(printing),
      viewSlip_(std::move(slipViewer)), ui_(this) {
    setObjectName(s("RFrmRepfish"));
    setWindowTitle(kCaption);
    applyCatalogueLook(*this, 13);
    resize(1000, 660);

    // FID and tblId are hidden from view but stay in the model: currentSlip and rereadKeepingRow
    // still read FID by name.
    list_ = new CashListGrid(dm_.QFaktors(), false, this);
    list_->setHiddenFields({s("FID"), s("tblId")});
    QTableView* grid = list_->grid();
    // Extended selection lets several rows be chosen for showSelectedSum; the slip actions still
    // use only the current row.
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // activated fires on Enter or a double click, which opens the current slip just as the edit
    // command does.
    connect(grid, &QAbstractItemView::activated, this, [this] { openSlip(); });

    // ---- the commands ----
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    const auto command = [this, bar](const char* name, const QString& title, CataloguePicture picture,
                                     const std::function<void()>& action) {
        return addListCommand(this, *bar, name, title, picture, action);
    };
    command("dates", kDates, CataloguePicture::AllItems, [this] { chooseDates(); });
    // Printing is offered only when a print target was given; printList checks the same thing
    // again.
    command("print", kPrint, CataloguePicture::Print, [this] { printList(); })->setEnabled(printing_ != nullptr);
    command("edit", kEdit, CataloguePicture::Edit, [this] { openSlip(); });
    command("delete", kDelete, CataloguePicture::Delete, [this] { deleteSlip(); });
    // Filter only reveals the panel; nothing is re-listed until "confirm" runs chooseDates.
    command("filter", kFilter, CataloguePicture::Filter, [this] { filterPanel_->show(); });
    command("refresh", kRefresh, CataloguePicture::Refresh, [this] { refresh(); });
    list_->endBar(*bar);

    list_->addPopUp(kSumSelected, [this] { showSelectedSum(); });
    list_->addPopUp(kVisibleColumns, [grid] { chooseGridColumns(*grid); });

    // ---- the filter panel ----
    filterPanel_ = new QFrame(this);
    filterPanel_->setObjectName(s("filterPanel"));
    filterPanel_->setFrameShape(QFrame::StyledPanel);
    onlyBox_ = new QCheckBox(kOnlyBox, filterPanel_);
    onlyBox_->setObjectName(s("onlyBox"));
    // Turning "only box" on enables the chooser and refills it from the store; it starts disabled
    // because the box starts unticked.
    connect(onlyBox_, &QCheckBox::toggled, this, &TRFrmRepfish::boxSwitched);
    boxChooser_ = new QComboBox(filterPanel_);
    boxChooser_->setObjectName(s("boxChooser"));
    boxChooser_->setToolTip(kBoxHint);
    boxChooser_->setMinimumWidth(200);
    boxChooser_->setMinimumHeight(38);
    boxChooser_->setEnabled(false);
    customers_ = new QCheckBox(kCustomers, filterPanel_);
    customers_->setObjectName(s("customers"));
    walkIns_ = new QCheckBox(kWalkIns, filterPanel_);
    walkIns_->setObjectName(s("walkIns"));
    TPanelButton* back = panelButton(filterPanel_, "back", kBack, CataloguePicture::Back);
    connect(back, &TPanelButton::clicked, filterPanel_, &QWidget::hide);
    TPanelButton* confirm = panelButton(filterPanel_, "confirm", kConfirm, CataloguePicture::Save);
    // Confirming the filter goes through the same date question as the dates command, so a filter
    // always takes effect together with a date choice.
    connect(confirm, &TPanelButton::clicked, this, &TRFrmRepfish::chooseDates);
    auto* panel = new QHBoxLayout(filterPanel_);
    panel->addWidget(onlyBox_);
    panel->addWidget(boxChooser_);
    panel->addSpacing(20);
    panel->addWidget(customers_);
    panel->addWidget(walkIns_);
    panel->addStretch(1);
    panel->addWidget(confirm);
    panel->addWidget(back);
    // The panel takes its place in the layout but stays hidden until the filter command shows it.
    filterPanel_->hide();

    // ---- the total ----
    total_ = new QLineEdit(this);
    total_->setObjectName(s("total"));
    total_->setReadOnly(true);
    total_->setMinimumHeight(38);
    // The amount is laid out left to right inside the otherwise right-to-left window.
    total_->setLayoutDirection(Qt::LeftToRight);
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(kTotal, this));
    foot->addWidget(total_);
    foot->addStretch(1);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);
    top->setSpacing(6);
    top->addLayout(bar);
    top->addWidget(filterPanel_);
    top->addWidget(grid, 1);
    top->addLayout(foot);

    // Called once the grid sits in its final layout.
    list_->keepLayout(programFolder_, QString(GridLayoutFiles::kSlipReport), settings_);
    applyMinimumWindowSize(*this);
}

TRFrmRepfish::~TRFrmRepfish() = default;

void TRFrmRepfish::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // Every program-driven show resets the filter: all boxes, with both customer and walk-in
    // slips. Spontaneous shows, such as restoring from minimized, keep it.
    onlyBox_->setChecked(false);
    customers_->setChecked(true);
    walkIns_->setChecked(true);
}

SlipReportFilter TRFrmRepfish::filter() const {
    SlipReportFilter filter;
    filter.onlyBox = onlyBox_->isChecked();
    // A box is written into the filter only when "only box" is ticked and one is chosen. With the
    // tick but no choice, onlyBox is true and box keeps its default, which is left for checkFilter
    // to judge.
    if (filter.onlyBox && boxChooser_->currentIndex() >= 0) {
        filter.box = boxChooser_->currentData().toInt();
        filter.boxName = boxChooser_->currentText();
    }
    filter.customers = customers_->isChecked();
    filter.walkIns = walkIns_->isChecked();
    return filter;
}

void TRFrmRepfish::chooseDates() {
    SlipReportFilter chosen = filter();
    // The filter is checked before any date question, so a refused filter never opens the date
    // dialog.
    if (!runReporting(ui_, [&] { SlipReport::checkFilter(chosen); }, kCaption, MessageKind::Information))
        return;
    // The dates chosen last are kept for the next choice; all dates or a cancel leave them.
    const int answer = askDateRange(from_, to_, tools_, from_, this);
    if (answer == ModalResult::OK)
        chosen.range = DateRange{from_, to_};
    else if (answer != ModalResult::Yes)
        return; // cancelled: the list stays as it was
    // The total is shown only if listing succeeded; an empty optional clears the field.
    std::optional<Money> total;
    if (runReporting(ui_, [&] { total = report_.listSlips(chosen); }, kCaption, MessageKind::Information))
        showTotal(total);
}

void TRFrmRepfish::showTotal(const std::optional<Money>& total) {
    total_->setText(total ? total->toString() : QString());
}

void TRFrmRepfish::refresh() {
    // rereadKeepingRow re-reads and finds the previous FID again. The lambda reports failure with
    // false, so the old total stays.
    list_->rereadKeepingRow(s("FID"), [this] {
        std::optional<Money> total;
        if (!runReporting(ui_, [&] { total = report_.refresh(); }, kCaption))
            return false;
        showTotal(total);
        return true;
    });
}

void TRFrmRepfish::boxSwitched(bool onlyOneBox) {
    boxChooser_->setEnabled(onlyOneBox);
    if (!onlyOneBox)
        return;
    // The chooser is refilled from QSandoogh on each switch-on, so boxes added in the meantime
    // appear. A failed fill is reported and the chooser keeps whatever it holds.
    runReporting(ui_, [this] { fillBoxChooser(*boxChooser_, dm_.QSandoogh()); }, kCaption);
}

std::optional<int> TRFrmRepfish::currentSlip() const {
    const QVariant FID = list_->search()->currentValue(s("FID"));
    // An invalid value (no current row) or an FID below 1 counts as no slip, so the actions that
    // follow do nothing.
    if (!FID.isValid() || FID.toInt() < 1)
        return std::nullopt;
    return FID.toInt();
}

void TRFrmRepfish::openSlip() {
    const std::optional<int> FID = currentSlip();
    if (!FID || !viewSlip_)
        return;
    // The viewer returns whether it changed the slip; the list is re-read only in that case.
    bool changed = false;
    runReporting(ui_, [&] { changed = viewSlip_(*FID); }, kErrorCaption);
    if (changed)
        refresh();
}

void TRFrmRepfish::deleteSlip() {
    const std::optional<int> FID = currentSlip();
    // Deletion needs a current slip and the user's yes to kAskDelete.
    if (!FID || !ui_.ask(kCaption, kAskDelete, MessageKind::Question))
        return;
    runReporting(ui_, [&] { removal_.removeSlip(*FID); }, kErrorCaption, MessageKind::Information);
    // The list is re-read after the removal whether or not it succeeded.
    refresh();
}

void TRFrmRepfish::showSelectedSum() {
    const QTableView& grid = *list_->grid();
    // Sums the Ghymatkoly column over the chosen rows of the grid's model and shows the result in
    // a message.
    ui_.inform(kCaption, sumOfRows(*grid.model(), s("Ghymatkoly"), selectedGridRows(grid), ui_),
               MessageKind::Information);
}

void TRFrmRepfish::printList() {
    if (!printing_)
        return;
    ListPrintRequest request;
    request.title = report_.title();
    request.firstColumn = 0;
    // The print carries a sum of the Ghymatkoly column, located by field name, so moving or hiding
    // columns does not change which column is summed.
    request.sumField = fieldColumn(*list_->grid()->model(), s("Ghymatkoly"));
    request.sumCaption = kSumCaption;
    askAndPrintGrid(*list_->grid(), *printing_, request, ui_, this);
}
