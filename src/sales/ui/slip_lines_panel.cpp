/*
 * SlipLinesPanel builds the lines grid over dm's clfakitm working lines through SlipLinesModel,
 * with DescriptionDelegate on the Clfakitmds column fed by descriptions_, which is read from the
 * program folder's pick-list file. Removing a line and changing a quantity first call
 * postPendingEdit, so a note still being typed lands on its row before any row shifts, and then
 * call refreshTotal, which emits totalChanged. A quantity change, started by Enter through the
 * event filter or by a double click, removes the line and adds it again through the slip entry's
 * confirmQuantity at the line's old price. The grid's column layout is loaded from and saved to a
 * file in the same folder.
 */
#include "sales/ui/slip_lines_panel.h"

#include "core/errors.h"
#include "core/failure_report.h"
#include "core/grid_layout.h"
#include "core/program_files.h"
#include "core/tools.h"
#include "core/ui/column_chooser.h"
#include "core/ui/grid_layout_view.h"
#include "core/ui/input_box.h"
#include "sales/slip_entry.h"
#include "sales/slip_window_rules.h"
#include "sales/slip_window_settings.h"
#include "sales/ui/slip_lines_grid.h"
#include "sales/ui/slip_rows.h"
#include "store/data_module.h"
#include "store/working_lines.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace {

const QString kRemoveAndAdd = QStringLiteral("رديف مورد نظر را حذف نماييد\r\nو مجددا آنرا اضافه کنيد");
const QString kNewQuantity = QStringLiteral("تعداد جديد را وارد کنيد");
const QString kNotInMenu = QStringLiteral("غذاي مورد نظر در منو يافت نشد");

// Returns the first row whose Mj flag is set and whose kid matches, or -1; lines with Mj unset
// never match.
int findItemLine(const WorkingLines& lines, int kid) {
    for (int row = 0; row < lines.count(); ++row)
        if (lines.line(row).mj() && lines.line(row).kid == kid)
            return row;
    return -1;
}

} // namespace

SlipLinesPanel::SlipLinesPanel(TDM& dm, const SlipEntries& entries, Interaction& ui, const QString& programFolder,
                               QWidget* window, QWidget* gridParent)
    : QObject(window), dm_(dm), entries_(entries), ui_(ui), programFolder_(programFolder), window_(window) {
    descriptions_ = PickListFile::read(programFolder_, ProgramFiles::kItemDescriptions, defaultItemDescriptions());
    linesModel_ = new SlipLinesModel(this);
    linesModel_->setSourceModel(&dm_.clfakitm());
    linesGrid_ = new QTableView(gridParent);
    linesGrid_->setObjectName(QStringLiteral("linesGrid"));
    linesGrid_->setModel(linesModel_);
    linesGrid_->setToolTip(QStringLiteral("F6"));
    linesGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    linesGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing on a Clfakitmds cell open its editor; the other columns are not
    // editable, so keys on them open nothing.
    linesGrid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    linesGrid_->verticalHeader()->hide();
    linesGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    descDelegate_ = new DescriptionDelegate(linesGrid_);
    descDelegate_->setPickList(&descriptions_);
    linesGrid_->setItemDelegateForColumn(WorkingLines::Clfakitmds, descDelegate_);
    QHeaderView* header = linesGrid_->horizontalHeader();
    header->setMinimumSectionSize(24);
    header->setSectionsMovable(true);
    header->setHighlightSections(false);
    // Mj stays in the model even when hidden: SlipLinesModel reads its check state to tint charge
    // lines.
    header->setSectionHidden(WorkingLines::Kid, true);
    header->setSectionHidden(WorkingLines::Mj, true);
    // Name, quantity, price, line total and the description from the right.
    header->moveSection(header->visualIndex(WorkingLines::Clfakitmds), header->count() - 1);
    header->resizeSection(WorkingLines::Esm, 170);
    header->resizeSection(WorkingLines::Tedad, 55);
    header->resizeSection(WorkingLines::Ghymat, 90);
    header->resizeSection(WorkingLines::Ghymatkol, 100);
    header->resizeSection(WorkingLines::Clfakitmds, 120);
    header->setStretchLastSection(true);
    linesGrid_->installEventFilter(this);
    // A double click on Clfakitmds opens the note editor, and changeLine returns early for that
    // column.
    connect(linesGrid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) { changeLine(index); });
    // The working lines' refusals are shown as a message over the slip window.
    connect(&dm_.clfakitm(), &WorkingLines::refused, this,
            [this](const QString& message) { SlipRows::showMessage(window_, message); });
    SlipRows::addColumnsMenu(*linesGrid_, &chooseGridColumnsNoStock);
}

void SlipLinesPanel::refreshTotal() { Q_EMIT totalChanged(SlipEntry::slipTotal(dm_.clfakitm().allLines())); }

void SlipLinesPanel::selectLastLine() {
    const int last = linesModel_->rowCount() - 1;
    if (last >= 0)
        linesGrid_->setCurrentIndex(linesModel_->index(last, WorkingLines::Esm));
}

// The total follows the lines, so the discount's removal raises it.
void SlipLinesPanel::removeLine() {
    WorkingLines& lines = dm_.clfakitm();
    // Any pending note is stored before the count and row are read, while its row still points at
    // the right line.
    postPendingEdit();
    if (lines.count() == 0)
        return;
    // With no current index, the last line is taken: with 3 lines, row 2. qBound pulls a stale
    // index back into range after lines have been removed.
    int row = linesGrid_->currentIndex().isValid() ? linesGrid_->currentIndex().row() : lines.count() - 1;
    row = qBound(0, row, lines.count() - 1);
    lines.remove(row);
    refreshTotal();
    // After removing row 2 of 3, qMin(2, 1) selects row 1, the new last line.
    if (lines.count() > 0)
        linesGrid_->setCurrentIndex(linesModel_->index(qMin(row, lines.count() - 1), WorkingLines::Esm));
}

// Enter or a double click on a line: a new quantity, keeping the line's price and description.
void SlipLinesPanel::changeLine(const QModelIndex& index) {
    postPendingEdit();
    WorkingLines& lines = dm_.clfakitm();
    if (!index.isValid() || index.row() >= lines.count())
        return;
    const WorkingLine line = lines.line(index.row());
    // A line with Mj unset cannot have its quantity changed; the cashier is told to remove it and
    // add it again.
    if (!line.mj()) {
        SlipRows::showMessage(window_, kRemoveAndAdd);
        return;
    }
    if (index.column() == WorkingLines::Clfakitmds)
        return;
    QString typed;
    // The current quantity is offered with up to 15 significant digits, so 3 shows as "3" and 2.5
    // as "2.5"; a cancelled box or blank text changes nothing.
    if (!showInputBox(QString(), kNewQuantity, 15, typed, QString::number(line.tedad, 'g', 15), snum, true, window_))
        return;
    if (typed.trimmed().isEmpty())
        return;

    // The whole menu, so that the item is found whatever group is shown.
    DatasetModel& menu = dm_.QSefaresh();
    menu.clearFilter();
    // The signal lets the menu side drop its search now that the filter is gone.
    Q_EMIT menuUnfiltered();
    const int menuRow = menu.findRow(RowFilter::equals(QStringLiteral("KID"), line.kid));
    if (menuRow < 0) {
        SlipRows::showMessage(window_, kNotInMenu);
        return;
    }
    menu.setCurrentRow(menuRow);
    MenuItemRef item;
    item.kid = line.kid;
    item.esm = menu.value(menuRow, QStringLiteral("Esm")).toString();
    // The menu's name and price fill the item, but line.ghymat is passed to confirmQuantity as the
    // old price.
    item.ghymat = menu.money(menuRow, QStringLiteral("ghymat"));

    // The lines are copied before the removal so they can be put back if the confirm is refused.
    const std::vector<WorkingLine> before = lines.allLines();
    lines.remove(index.row());
    try {
        entries_.entry(ui_).confirmQuantity(lines, item, typed, line.ghymat);
    } catch (const ProgramError& e) {
        reportFailure(ui_, e);
        // A quantity of 0 is the way to take a line off; any other refusal (not enough in
        // stock) must not cost the cashier the line.
        double asked = 0;
        try {
            // If the typed text does not parse, asked stays 0 and the line stays removed.
            asked = TTools::MyStrFloat(TTools::convertNumsToEng(typed));
        } catch (const Refusal&) {
        }
        // A refused 5 for lack of stock rebuilds the list from the copy in its old order; a
        // refused 0 leaves the line off the slip.
        if (asked > 0) {
            lines.clear();
            for (const WorkingLine& l : before)
                lines.append(l);
        }
        refreshTotal();
        return;
    }
    // The kitchen still needs the note that came with the line.
    const int at = findItemLine(lines, line.kid);
    // The re-added line, found by its kid, takes back the old note only when the old note was not
    // empty.
    if (at >= 0 && !line.clfakitmds.isEmpty()) {
        WorkingLine kept = lines.line(at);
        kept.clfakitmds = line.clfakitmds;
        lines.replace(at, kept);
    }
    refreshTotal();
    if (at >= 0)
        linesGrid_->setCurrentIndex(linesModel_->index(at, WorkingLines::Esm));
}

void SlipLinesPanel::postPendingEdit() {
    // The order matters: the commit puts the editor's text into the model's pending value, and
    // flush then writes it at once instead of waiting for the queued call.
    descDelegate_->commitOpenEditor();
    linesModel_->flush();
}

void SlipLinesPanel::reloadDescriptions() {
    descriptions_ = PickListFile::read(programFolder_, ProgramFiles::kItemDescriptions, defaultItemDescriptions());
    // The delegate is pointed at descriptions_ again after it has been reassigned.
    descDelegate_->setPickList(&descriptions_);
}

void SlipLinesPanel::saveDescriptions() {
    try {
        PickListFile::write(programFolder_, ProgramFiles::kItemDescriptions, descriptions_);
    } catch (const ProgramError& e) {
        reportFailure(ui_, e);
    }
}

std::vector<SlipGridColumn> SlipLinesPanel::printedColumns() const {
    std::vector<SlipGridColumn> columns;
    const QHeaderView* header = linesGrid_->horizontalHeader();
    const QAbstractItemModel* model = linesGrid_->model();
    // Columns are listed in logical order; each carries its UserRole header data, its title,
    // width, visual position and visibility.
    for (int column = 0; column < header->count(); ++column)
        columns.push_back(SlipGridColumn{model->headerData(column, Qt::Horizontal, Qt::UserRole).toString(),
                                         model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString(),
                                         header->sectionSize(column), header->visualIndex(column),
                                         !header->isSectionHidden(column)});
    return columns;
}

void SlipLinesPanel::loadLayout() {
    loadGridLayout(*linesGrid_->horizontalHeader(), programFolder_, QString(GridLayoutFiles::kSlipGrid2));
    // The line's computed flag is never a column of its own.
    linesGrid_->horizontalHeader()->setSectionHidden(WorkingLines::Mj, true);
}

void SlipLinesPanel::saveLayout() {
    saveGridLayout(*linesGrid_->horizontalHeader(), programFolder_, QString(GridLayoutFiles::kSlipGrid2));
}

void SlipLinesPanel::applyFont(const QFont& font) {
    linesGrid_->setFont(font);
    // Rows are set 8 pixels taller than the font's line height.
    linesGrid_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 8);
}

bool SlipLinesPanel::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the description editor reaches the grid too; that one belongs to the editor.
    if (watched == linesGrid_ && event->type() == QEvent::KeyPress
        && SlipRows::isEnter(static_cast<QKeyEvent*>(event)) && linesGrid_->hasFocus()) {
        changeLine(linesGrid_->currentIndex());
        // Returning true consumes the key, so the view does not handle this Enter as well.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
