/*
 * Shows the stored tables in a two-column grid of name and status, where names can be edited, new
 * tables added one at a time or generated in bulk, and tables deleted. TableListModel wraps the
 * shared tables dataset and may show one extra pending row after the stored rows for a table not
 * yet saved. It hands each accepted name to a save callback that the window wires to the data
 * module. TfrmTblList builds the grid and a navigator of buttons, which commit or revert the
 * grid's open editor before acting. Failures of saves, deletes, reopens and generation are
 * reported with the window's caption.
 */
#include "sales/ui/table_list.h"

#include "core/failure_report.h"
#include "core/session.h"
#include "core/tools.h"
#include "core/ui/dialog_interaction.h"
#include "core/ui/input_box.h"
#include "core/ui/panel_button.h"
#include "core/ui/panel_dialog.h"
#include "sales/tables.h"
#include "sales/ui/sales_look.h"
#include "store/data_module.h"
#include "store/dataset_model.h"

#include <QAbstractItemDelegate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("مديريت ميزها");
const QString kNote = QStringLiteral("با استفاده از جدول ذيل مي توانيد نام ميزها را ويرايش نماييد");
const QString kNameTitle = QStringLiteral("شماره/نام ميز");
const QString kStatusTitle = QStringLiteral("وضعيت");
const QString kNew = QStringLiteral("ميز جديد");
const QString kDelete = QStringLiteral("حذف ميز");
const QString kPost = QStringLiteral("ذخيره");
const QString kCancel = QStringLiteral("انصراف");
const QString kRefresh = QStringLiteral("به روز");
const QString kGenerate = QStringLiteral("توليد خودکار ميز");
const QString kHowMany = QStringLiteral("تعداد ميزهايي را که مي خواهيد ايجاد شوند وارد نماييد");
// At most this many digits of tables are asked for at once.
constexpr int kGenerateDigits = 4;

// Colour values 13558734 and 8421631 of the status cell.
const QColor kFreeColour(206, 228, 206);
const QColor kOccupiedColour(255, 128, 128);

// Builds field names and fixed words from Latin-1 text.
QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

// ---- TableListModel ----

TableListModel::TableListModel(DatasetModel& tables, Save save, QObject* parent)
    : QAbstractTableModel(parent), tables_(tables), save_(std::move(save)) {
    // The shared list is reopened by every save: the grid follows, and a new row is then stored.
    connect(&tables_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    // Clearing pending_ before endResetModel makes the rebuilt grid hold exactly the dataset's
    // rows, so an unsaved new row disappears on any reset.
    connect(&tables_, &QAbstractItemModel::modelReset, this, [this] {
        pending_ = false;
        endResetModel();
    });
}

void TableListModel::addPending() {
    // There is at most one pending row, always at index rowCount() of the dataset. With 5 stored
    // tables, rows 0 to 4 are stored and row 5 is pending.
    if (pending_)
        return;
    const int row = tables_.rowCount();
    beginInsertRows(QModelIndex(), row, row);
    pending_ = true;
    endInsertRows();
}

void TableListModel::dropPending() {
    if (!pending_)
        return;
    const int row = tables_.rowCount();
    beginRemoveRows(QModelIndex(), row, row);
    pending_ = false;
    endRemoveRows();
}

bool TableListModel::isPending(int row) const { return pending_ && row == tables_.rowCount(); }

// The pending row and any out-of-range row give no id, which is how setData and deleteCurrent tell
// a new table from a stored one.
std::optional<int> TableListModel::TIDAt(int row) const {
    if (row < 0 || row >= tables_.rowCount())
        return std::nullopt;
    return tables_.value(row, s("TID")).toInt();
}

int TableListModel::rowCount(const QModelIndex& parent) const {
    // For example, 5 stored tables plus a pending row gives 6 rows.
    return parent.isValid() ? 0 : tables_.rowCount() + (pending_ ? 1 : 0);
}

int TableListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant TableListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    const int row = index.row();
    const bool pending = isPending(row);
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (pending)
            return index.column() == Status ? QVariant(TableService::tableStatusWord(s("close"))) : QVariant(QString());
        return index.column() == Name ? tables_.value(row, s("tblName")) : tables_.value(row, s("tblCalcStatus"));
    }
    if (role == Qt::BackgroundRole && index.column() == Status) {
        // The status text comes from tblCalcStatus, but the colour comes from tblDesc. Only
        // "close", or the pending row, counts as free.
        const bool free = pending || tables_.value(row, s("tblDesc")).toString() == QLatin1String("close");
        return free ? kFreeColour : kOccupiedColour;
    }
    if (role == Qt::ForegroundRole && index.column() == Status)
        return QColor(Qt::black);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return QVariant();
}

QVariant TableListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == Name ? kNameTitle : kStatusTitle;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TableListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only the name column is editable. Status is never set from the grid.
    if (index.isValid() && index.column() == Name)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TableListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != Name || role != Qt::EditRole)
        return false;
    const QString name = value.toString().trimmed();
    const bool pending = isPending(index.row());
    // An emptied name is no edit: a table without a name could never be chosen by name.
    if (name.isEmpty()) {
        if (pending)
            dropPending();
        return false;
    }
    // A stored row whose name is unchanged is accepted without calling save.
    if (!pending && name == tables_.value(index.row(), s("tblName")).toString())
        return true;
    const std::optional<int> TID = pending ? std::nullopt : TIDAt(index.row());
    // The callback gets no id for a new table and the row's id for a rename, and its result
    // decides whether the edit stands.
    if (save_(TID, name))
        return true;
    // A refused new row is abandoned with the message already shown.
    if (pending)
        dropPending();
    return false;
}

// ---- TfrmTblList ----

TfrmTblList::TfrmTblList(TDM& dm, const Session& session, TableService& tables, QWidget* parent)
    : QWidget(parent, Qt::Window), dm_(dm), session_(session), tables_(tables), ownUi_(std::make_unique<DialogInteraction>(this)),
      ui_(ownUi_.get()) {
    setWindowTitle(kCaption);
    applySalesWindowLook(*this, 13);
    resize(560, 620);

    model_ = new TableListModel(
        dm_.QTables(),
        [this](std::optional<int> TID, const QString& name) {
            // runReporting shows any failure under the window's caption, and its result becomes
            // the model's answer to the edit.
            return runReporting(*ui_, [&] { dm_.saveTable(DatasetRules::TableRecord{TID, name}, session_); },
                                kCaption);
        },
        this);

    auto* note = new QLabel(kNote, this);
    note->setWordWrap(true);

    grid_ = new QTableView(this);
    grid_->setModel(model_);
    // The header's own minimum comes from the widest glyph of the font, which with the Arabic
    // fonts is wider than most columns should be.
    grid_->horizontalHeader()->setMinimumSectionSize(40);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key press starts editing, so typing on a row replaces its name.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    grid_->verticalHeader()->setDefaultSectionSize(34);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(TableListModel::Name, QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionResizeMode(TableListModel::Status, QHeaderView::Fixed);
    grid_->horizontalHeader()->resizeSection(TableListModel::Status, 140);
    grid_->setFont(windowFont(14));

    // The navigator: insert, delete, post, cancel and refresh.
    auto* navigator = new QHBoxLayout;
    navigator->setSpacing(4);
    const auto navButton = [&](const QString& title, void (TfrmTblList::*action)()) {
        TPanelButton* b = salesTextButton(this, title, 13);
        // Buttons take no focus, so clicking one leaves the grid's current cell and open editor in
        // place for post and cancelEdit to find.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &TPanelButton::clicked, this, action);
        navigator->addWidget(b);
        return b;
    };
    navButton(kNew, &TfrmTblList::insertTable);
    navButton(kDelete, &TfrmTblList::deleteCurrent);
    navButton(kPost, &TfrmTblList::post);
    navButton(kCancel, &TfrmTblList::cancelEdit);
    navButton(kRefresh, &TfrmTblList::refresh);

    TPanelButton* generate = salesTextButton(this, kGenerate, 14);
    generate->setFocusPolicy(Qt::NoFocus);
    connect(generate, &TPanelButton::clicked, this, &TfrmTblList::generate);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(12, 10, 12, 12);
    top->setSpacing(8);
    top->addWidget(note);
    top->addLayout(navigator);
    top->addWidget(grid_, 1);
    top->addWidget(generate);
}

TfrmTblList::~TfrmTblList() = default;

void TfrmTblList::refresh() {
    // Any open editor is closed with its text reverted before the reopen, so no editor is left on
    // a row that the reset removes.
    if (QWidget* editor = grid_->indexWidget(grid_->currentIndex()))
        emit grid_->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    runReporting(*ui_, [this] { dm_.QTables().reopen(); }, kCaption);
}

void TfrmTblList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The list is reopened each time the window is shown, so table status is current.
    refresh();
}

void TfrmTblList::insertTable() {
    // Any open edit is posted first. The new row is stored only when setData later receives a
    // non-empty name for it.
    post();
    model_->addPending();
    const QModelIndex at = model_->index(model_->rowCount() - 1, TableListModel::Name);
    grid_->setCurrentIndex(at);
    grid_->scrollTo(at);
    grid_->setFocus();
    grid_->edit(at);
}

void TfrmTblList::post() {
    QWidget* editor = grid_->indexWidget(grid_->currentIndex());
    // Commits only when an editor is open on the current cell. Otherwise there is nothing to post.
    if (!editor)
        return;
    emit grid_->itemDelegate()->commitData(editor);
    // The commit may have reopened the list and closed the editor already.
    if (grid_->indexWidget(grid_->currentIndex()) == editor)
        emit grid_->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TfrmTblList::cancelEdit() {
    if (QWidget* editor = grid_->indexWidget(grid_->currentIndex()))
        emit grid_->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    // Reverting the editor alone would leave the pending row, so it is dropped as well.
    model_->dropPending();
}

void TfrmTblList::deleteCurrent() {
    const int row = grid_->currentIndex().row();
    // Deleting the pending row only abandons it, since nothing is stored yet.
    if (model_->isPending(row)) {
        cancelEdit();
        return;
    }
    const std::optional<int> TID = model_->TIDAt(row);
    if (!TID)
        return;
    runReporting(*ui_, [&] { dm_.deleteTable(*TID, session_, *ui_); }, kCaption);
}

void TfrmTblList::generate() {
    post();
    QString answer;
    // The count may have at most kGenerateDigits characters. A count of zero or less is ignored by
    // generateTables.
    if (!showInputBox(kGenerate, kHowMany, kGenerateDigits, answer, QString(), snum, false, this))
        return;
    generateTables(int(TTools::mystrint(answer)));
}

void TfrmTblList::generateTables(int n) {
    if (n <= 0)
        return;
    runReporting(*ui_, [&] { tables_.generateTables(n, *ui_); }, kCaption);
    // Whatever was added shows here and in the slip window's table box.
    refresh();
    emit dm_.tableListChanged();
}
