/*
 * Builds a stay-on-top window with two CashListGrids in a vertical splitter: the per-item totals
 * from QTransGrp above the slip lines from QTransKala. A command bar sits above them and a panel
 * with the box filter, the table checkbox and the detail print sits below. chooseDates collects
 * ItemSalesConditions from the box filter, ReportDates and, if chosen, the table picker, then
 * hands them to ItemSales::list. When the current line changes, followLine moves the per-item grid
 * to the same item. The line grid's height is read from the ini on show and written on close, and
 * failures are reported through ui_.
 */
#include "reports/windows/item_sales_window.h"

#include "accounts/ui/cash_list_parts.h"
#include "accounts/ui/one_box_filter.h"
#include "catalogue/ui/catalogue_look.h"
#include "core/failure_report.h"
#include "core/grid_layout.h"
#include "core/grid_search.h"
#include "core/ini_file.h"
#include "core/settings.h"
#include "core/ui/column_chooser.h"
#include "core/ui/grid_helpers.h"
#include "core/ui/panel_button.h"
#include "reports/column_sums.h"
#include "reports/item_sales.h"
#include "reports/ui/grid_print.h"
#include "reports/ui/report_dates.h"
#include "sales/ui/table_picker.h"
#include "store/data_module.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShowEvent>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("گزارش فروش روزانه");
const QString kRefresh = QStringLiteral("به روز");
const QString kDates = QStringLiteral("تعیین تاریخ");
const QString kPrintSales = QStringLiteral("چاپ فروش روزانه");
const QString kPrintDetail = QStringLiteral("چاپ جزییات");
const QString kChooseTable = QStringLiteral("انتخاب ميز");
const QString kSelectAll = QStringLiteral("انتخاب همه");
const QString kSumAll = QStringLiteral("مجموع تمامي رديف ها");
const QString kSumSelected = QStringLiteral("مجموع انتخاب شده ها");
const QString kVisibleColumns = QStringLiteral("قابل رويت بودن ستون ها");
const QString kSalesFooter = QStringLiteral("مجموع : ");
const QString kDetailFooter = QStringLiteral("مجموع: ");
const QString kTotal = QStringLiteral("مجموع");

// Where the line grid's height is kept, and its height before it was ever kept.
const QString kHeightSection = QStringLiteral("dgh");
const QString kHeightKey = QStringLiteral("rizh");
constexpr int kDefaultLinesHeight = 185;

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

Tfrmtranskala::Tfrmtranskala(TDM& dm, ItemSales& sales, TableService& tables, const TTools& tools,
                             const Settings& settings, IniFile& ini, const QString& programFolder,
                             const ListPrinting* printing, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), dm_(dm), sales_(sales), tables_(tables), tools_(tools),
      ini_(ini), programFolder_(programFolder), printing_(printing), ui_(this) {
    setObjectName(s("frmtranskala"));
    setWindowTitle(kCaption);
    applyCatalogueLook(*this, 13);
    resize(1000, 700);

    items_ = new CashListGrid(dm_.QTransGrp(), false, this);
    items_->grid()->setObjectName(s("itemGrid"));
    items_->grid()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The per-item grid gets no search of its own, because the line grid's search box steers it
    // through eventFilter.
    items_->searchBox()->hide();
    items_->nextButton()->hide();
    lines_ = new CashListGrid(dm_.QTransKala(), true, this);
    lines_->grid()->setObjectName(s("lineGrid"));
    lines_->grid()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lines_->setSearchField(s("Esm"));
    lines_->setHiddenFields({s("IID"), s("FID"), s("tr")});
    // Key presses in the line search box pass through eventFilter first, where navigation keys are
    // sent to the per-item grid.
    lines_->searchBox()->installEventFilter(this);
    connect(lines_->grid()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Tfrmtranskala::followLine);

    // ---- the commands ----
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    const auto command = [this, bar](const char* name, const QString& title, CataloguePicture picture,
                                     void (Tfrmtranskala::*action)()) {
        // The member action is wrapped as a callback, so addListCommand wires the click itself.
        return addListCommand(this, *bar, name, title, picture, [this, action] { (this->*action)(); });
    };
    command("refresh", kRefresh, CataloguePicture::Refresh, &Tfrmtranskala::refresh);
    command("dates", kDates, CataloguePicture::Filter, &Tfrmtranskala::chooseDates);
    command("printSales", kPrintSales, CataloguePicture::Print, &Tfrmtranskala::printSales)
        ->setEnabled(printing_ != nullptr);
    lines_->endBar(*bar);

    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(s("splitter"));
    splitter_->addWidget(items_->grid());
    splitter_->addWidget(lines_->grid());
    // Neither grid can be dragged down to zero height, so both stay visible.
    splitter_->setChildrenCollapsible(false);
    // The line grid keeps its height when the window grows; the per-item grid takes the rest.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);

    // ---- the bottom panel ----
    boxFilter_ = new OneBoxFilter(dm_.QSandoogh(), this, ui_, kCaption);
    // Switching the box filter off and confirming a box both run chooseDates again, so the lists
    // are reread under the new box condition after the dates are asked.
    connect(boxFilter_, &OneBoxFilter::switchedOff, this, &Tfrmtranskala::chooseDates);
    connect(boxFilter_, &OneBoxFilter::confirmed, this, &Tfrmtranskala::chooseDates);
    onlyTable_ = new QCheckBox(kChooseTable, this);
    onlyTable_->setObjectName(s("onlyTable"));
    TPanelButton* detail = catalogueButton(this, kPrintDetail, CataloguePicture::Print, 24, 13, false);
    detail->setObjectName(s("printDetail"));
    detail->setFixedSize(150, 48);
    detail->setFocusPolicy(Qt::NoFocus);
    detail->setEnabled(printing_ != nullptr);
    connect(detail, &TPanelButton::clicked, this, &Tfrmtranskala::printDetail);
    auto* foot = new QHBoxLayout;
    boxFilter_->addTo(*foot);
    foot->addSpacing(20);
    foot->addWidget(onlyTable_);
    foot->addStretch(1);
    foot->addWidget(detail);

    // Each grid sums its own amount column: summablagh for the per-item grid and ghymatkol for the
    // lines.
    addPopUps(*items_, s("summablagh"));
    addPopUps(*lines_, s("ghymatkol"));

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);
    top->setSpacing(6);
    top->addLayout(bar);
    top->addWidget(splitter_, 1);
    top->addLayout(foot);

    // kDailyDetail1 holds the line grid's layout and kDailyDetail2 the per-item grid's layout.
    lines_->keepLayout(programFolder_, QString(GridLayoutFiles::kDailyDetail1), settings);
    items_->keepLayout(programFolder_, QString(GridLayoutFiles::kDailyDetail2), settings);
    applyMinimumWindowSize(*this);
}

Tfrmtranskala::~Tfrmtranskala() = default;

void Tfrmtranskala::addPopUps(CashListGrid& list, const QString& amountField) {
    QTableView* grid = list.grid();
    list.addPopUp(kSelectAll, [grid] { grid->selectAll(); });
    list.addPopUp(kSumAll, [this, grid, amountField] {
        // The total of every row in the model is shown, whatever is selected.
        ui_.inform(kTotal, sumOfAllRows(*grid->model(), amountField, ui_), MessageKind::Information);
    });
    list.addPopUp(kSumSelected, [this, grid, amountField] {
        ui_.inform(kTotal, sumOfRows(*grid->model(), amountField, selectedGridRows(*grid), ui_),
                   MessageKind::Information);
    });
    list.addPopUp(kVisibleColumns, [grid] { chooseGridColumns(*grid); });
}

void Tfrmtranskala::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // The table choice is cleared on every program show, so it is not carried over from an earlier
    // use.
    onlyTable_->setChecked(false);
    const int linesHeight = int(ini_.readInt(kHeightSection, kHeightKey, kDefaultLinesHeight));
    // Before layout the splitter may have no height yet, so 500 is assumed. With the default 185
    // that gives sizes {315, 185}, and with a real height of 600 it gives {415, 185}. max(1, …)
    // keeps the upper size positive when the stored height is at least the total.
    const int total = splitter_->height() > 0 ? splitter_->height() : 500;
    splitter_->setSizes({std::max(1, total - linesHeight), linesHeight});
}

void Tfrmtranskala::closeEvent(QCloseEvent* event) {
    // The runReporting result is ignored, so a failed write is reported but the window still
    // closes.
    runReporting(ui_, [this] { ini_.writeInt(kHeightSection, kHeightKey, lines_->grid()->height()); }, kCaption);
    QWidget::closeEvent(event);
}

bool Tfrmtranskala::eventFilter(QObject* watched, QEvent* event) {
    // The navigation keys of the search box move the per-item grid.
    if (watched == lines_->searchBox() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys held with Ctrl or Alt, and Return or Enter, stay with the search box. Any other key
        // goes to gridNavigationKeys, and its answer decides whether the box still receives the
        // key.
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && key->key() != Qt::Key_Return
            && key->key() != Qt::Key_Enter)
            return gridNavigationKeys(*items_->search(), key->key());
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrmtranskala::chooseDates() {
    ItemSalesConditions conditions;
    // The box is read first. If reading it fails, that is reported as information and no dates are
    // asked.
    if (!runReporting(ui_, [&] { conditions.box = boxFilter_->box(); }, kCaption, MessageKind::Information))
        return;
    if (!dates_.ask(tools_, this))
        return; // cancelled: the lists stay as they were
    conditions.range = dates_.range();
    if (onlyTable_->isChecked())
        conditions.table = TfrmSelTable::choose(this, tables_);
    runReporting(ui_, [&] { sales_.list(conditions); }, kCaption);
}

void Tfrmtranskala::refresh() {
    lines_->rereadKeepingRow(s("IID"), [this] { return runReporting(ui_, [this] { sales_.refresh(); }, kCaption); });
}

void Tfrmtranskala::followLine() {
    // The lines use the field Esm and the per-item grid uses esm. When there is no current line,
    // the value is invalid and nothing moves.
    const QVariant item = lines_->search()->currentValue(s("Esm"));
    if (item.isValid())
        items_->search()->findValue(s("esm"), item);
}

void Tfrmtranskala::printSales() { printList(*items_, s("summablagh"), sales_.salesTitle(), kSalesFooter); }

void Tfrmtranskala::printDetail() { printList(*lines_, s("ghymatkol"), sales_.detailTitle(), kDetailFooter); }

void Tfrmtranskala::printList(CashListGrid& list, const QString& amountField, const QString& title,
                              const QString& footer) {
    if (!printing_)
        return;
    QTableView& grid = *list.grid();
    // The answer also says what is added up for the footer: every row or the chosen ones.
    const AskedSum sum = askAndSum(*grid.model(), amountField, selectedGridRows(grid), ui_);
    ListPrintRequest request;
    request.title = title;
    // The footer is the fixed prefix followed by the sum's text, for example "مجموع : " followed
    // by the figure askAndSum returned.
    request.footer = footer + sum.sum;
    request.printAllRows = sum.allRows;
    request.firstColumn = 1;
    printGrid(grid, *printing_, request, ui_, this);
}
