// The slip window's lines grid: removing a line, changing its quantity, descriptions, the total.
#include "sales/ui/slip_lines_grid.h"

#include "core/errors.h"
#include "core/failure_report.h"
#include "core/program_files.h"
#include "core/pref_mng.h"
#include "core/settings.h"
#include "core/tools.h"
#include "core/ui/input_box.h"
#include "sales/slip_entry.h"
#include "sales/slip_window_settings.h"
#include "sales/ui/slip_menu_grid.h"
#include "sales/ui/slip_window.h"
#include "store/data_module.h"
#include "store/working_lines.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace {

const QString kRemoveAndAdd = QStringLiteral("رديف مورد نظر را حذف نماييد\r\nو مجددا آنرا اضافه کنيد");
const QString kNewQuantity = QStringLiteral("تعداد جديد را وارد کنيد");
const QString kNotInMenu = QStringLiteral("غذاي مورد نظر در منو يافت نشد");

int findItemLine(const WorkingLines& lines, int kid) {
    for (int row = 0; row < lines.count(); ++row)
        if (lines.line(row).mj() && lines.line(row).kid == kid)
            return row;
    return -1;
}

} // namespace

// ---- SlipLinesModel ----

Qt::ItemFlags SlipLinesModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
    if (index.isValid() && index.column() == WorkingLines::Clfakitmds)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant SlipLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::BackgroundRole: {
        // Charge lines stand apart from the food.
        const bool charge = !QIdentityProxyModel::data(index.siblingAtColumn(WorkingLines::Mj), Qt::CheckStateRole)
                                 .value<Qt::CheckState>();
        return charge ? QVariant(QColor(0xFF, 0xF4, 0xC8)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case WorkingLines::Tedad:
        case WorkingLines::Ghymat:
        case WorkingLines::Ghymatkol:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter));
        default:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter));
        }
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

bool SlipLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != WorkingLines::Clfakitmds)
        return false;
    flush();
    pending_ = Pending{index.row(), value};
    QMetaObject::invokeMethod(this, [this] { flush(); }, Qt::QueuedConnection);
    return true;
}

void SlipLinesModel::flush() {
    if (!pending_)
        return;
    const Pending p = *pending_;
    pending_.reset();
    if (p.row < rowCount())
        QIdentityProxyModel::setData(index(p.row, WorkingLines::Clfakitmds), p.value, Qt::EditRole);
}

// ---- DescriptionDelegate ----

DescriptionDelegate::DescriptionDelegate(QObject* parent) : QStyledItemDelegate(parent) {
    // An editor the view closed itself is no longer pending.
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* editor) {
        if (editor == open_)
            open_.clear();
    });
}

QWidget* DescriptionDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFrame(false);
    if (list_)
        box->addItems(*list_);
    open_ = box;
    return box;
}

void DescriptionDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = static_cast<QComboBox*>(editor);
    box->setEditText(index.data(Qt::EditRole).toString());
    if (box->lineEdit())
        box->lineEdit()->selectAll();
}

void DescriptionDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const QString text = static_cast<QComboBox*>(editor)->currentText();
    if (!model->setData(index, text, Qt::EditRole))
        return;
    if (list_ && !text.trimmed().isEmpty() && !list_->contains(text))
        list_->append(text);
}

void DescriptionDelegate::commitOpenEditor() {
    if (!open_)
        return;
    QWidget* editor = open_;
    open_.clear();
    Q_EMIT commitData(editor);
    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// ---- the window's lines side ----

void Tfrmfish::buildLinesGrid(QWidget* parent) {
    linesModel_ = new SlipLinesModel(this);
    linesModel_->setSourceModel(&ctx_.dm.clfakitm());
    linesGrid_ = new QTableView(parent);
    linesGrid_->setObjectName(QStringLiteral("linesGrid"));
    linesGrid_->setModel(linesModel_);
    linesGrid_->setToolTip(QStringLiteral("F6"));
    linesGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    linesGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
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
    connect(linesGrid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) { changeLine(index); });
    connect(&ctx_.dm.clfakitm(), &WorkingLines::refused, this, [this](const QString& message) { showMessage(message); });
}

void Tfrmfish::refreshTotal() {
    totalBox_->setText(SlipEntry::slipTotal(ctx_.dm.clfakitm().allLines()).toString());
}

void Tfrmfish::selectLastLine() {
    const int last = linesModel_->rowCount() - 1;
    if (last >= 0)
        linesGrid_->setCurrentIndex(linesModel_->index(last, WorkingLines::Esm));
}

// F2 and "حذف(F2)": the total follows the lines, so the discount's removal raises it.
void Tfrmfish::removeLine() {
    WorkingLines& lines = ctx_.dm.clfakitm();
    postPendingEdit();
    if (lines.count() == 0)
        return;
    int row = linesGrid_->currentIndex().isValid() ? linesGrid_->currentIndex().row() : lines.count() - 1;
    row = qBound(0, row, lines.count() - 1);
    lines.remove(row);
    refreshTotal();
    if (lines.count() > 0)
        linesGrid_->setCurrentIndex(linesModel_->index(qMin(row, lines.count() - 1), WorkingLines::Esm));
}

// Enter or a double click on a line: a new quantity, keeping the line's price and description.
void Tfrmfish::changeLine(const QModelIndex& index) {
    postPendingEdit();
    WorkingLines& lines = ctx_.dm.clfakitm();
    if (!index.isValid() || index.row() >= lines.count())
        return;
    const WorkingLine line = lines.line(index.row());
    if (!line.mj()) {
        showMessage(kRemoveAndAdd);
        return;
    }
    if (index.column() == WorkingLines::Clfakitmds)
        return;
    QString typed;
    if (!showInputBox(QString(), kNewQuantity, 15, typed, QString::number(line.tedad, 'g', 15), snum, true, this))
        return;
    if (typed.trimmed().isEmpty())
        return;

    // The whole menu, so that the item is found whatever group is shown.
    DatasetModel& menu = ctx_.dm.QSefaresh();
    menu.clearFilter();
    menuSearch_->clearExpression();
    const int menuRow = menu.findRow(RowFilter::equals(QStringLiteral("KID"), line.kid));
    if (menuRow < 0) {
        showMessage(kNotInMenu);
        return;
    }
    menu.setCurrentRow(menuRow);
    MenuItemRef item;
    item.kid = line.kid;
    item.esm = menu.value(menuRow, QStringLiteral("Esm")).toString();
    item.ghymat = menu.money(menuRow, QStringLiteral("ghymat"));

    const std::vector<WorkingLine> before = lines.allLines();
    lines.remove(index.row());
    try {
        SlipEntry entry(ctx_.dm.Conn(), ui_, ctx_.settings.app.checkItemStock, ctx_.prefs.getAskPrice());
        entry.confirmQuantity(lines, item, typed, line.ghymat);
    } catch (const ProgramError& e) {
        reportFailure(ui_, e);
        // A quantity of 0 is the way to take a line off; any other refusal (not enough in
        // stock) must not cost the cashier the line.
        double asked = 0;
        try {
            asked = TTools::MyStrFloat(TTools::convertNumsToEng(typed));
        } catch (const Refusal&) {
        }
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
    if (at >= 0 && !line.clfakitmds.isEmpty()) {
        WorkingLine kept = lines.line(at);
        kept.clfakitmds = line.clfakitmds;
        lines.replace(at, kept);
    }
    refreshTotal();
    if (at >= 0)
        linesGrid_->setCurrentIndex(linesModel_->index(at, WorkingLines::Esm));
}

void Tfrmfish::postPendingEdit() {
    descDelegate_->commitOpenEditor();
    linesModel_->flush();
}

void Tfrmfish::saveDescriptions() {
    try {
        PickListFile::write(programFolder_, ProgramFiles::kItemDescriptions, descriptions_);
    } catch (const ProgramError& e) {
        reportFailure(ui_, e);
    }
}
