/*
 * Keeps a copy of the store's sayings as grid rows and lets at most one row at a time be edited in
 * memory, tracked by editing_ with its pre-edit text in storedText_. setData changes only that
 * copy. post writes the row through ReceiptSayings change or add, then rereads everything and
 * finds the row again by its ID, since the store may reorder the list. cancel puts the old text
 * back, or drops a row that was never stored. insertAfter posts any pending edit before adding a
 * row. remove deletes from the store at once.
 */
#include "settings/ui/sayings_grid_model.h"

namespace {

const QString kTextCaption = QStringLiteral("متن");

} // namespace

SayingsGridModel::SayingsGridModel(ReceiptSayings& sayings, QObject* parent)
    : QAbstractTableModel(parent), sayings_(sayings) {}

// The table is flat, so any valid parent has no children.
int SayingsGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int SayingsGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant SayingsGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return rows_[index.row()].pText;
    return {};
}

QVariant SayingsGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return kTextCaption;
    return {};
}

Qt::ItemFlags SayingsGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool SayingsGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() >= int(rows_.size()))
        return false;
    // Text is cut to ReceiptSayings::kMaxLength before it is compared or kept.
    const QString text = value.toString().left(ReceiptSayings::kMaxLength);
    Row& row = rows_[index.row()];
    // An unchanged value succeeds without starting an edit, so a row that was only opened and left
    // is never posted.
    if (row.pText == text)
        return true;
    // Only the first change of an edit records storedText_; later keystrokes keep the text as
    // stored, which cancel restores.
    if (!editing_) {
        editing_ = index.row();
        storedText_ = row.pText;
    }
    row.pText = text;
    emit dataChanged(index, index);
    return true;
}

void SayingsGridModel::reload() {
    beginResetModel();
    rows_.clear();
    editing_.reset();
    for (const ReceiptSayings::Saying& s : sayings_.list())
        rows_.push_back({s.pID, s.pText});
    endResetModel();
}

int SayingsGridModel::insertAfter(int row) {
    // Posting first lets the new row follow the stored saying where the reread list now puts it.
    // For example, an edited row 3 that is stored and lands at row 1 gets the new row at 2. When
    // post finds nothing, the caller's row is used.
    if (editing_)
        row = post().value_or(row);
    // An out-of-range row appends: with 5 rows, row -1 gives 5, and row 2 gives 3.
    const int at = row < 0 || row >= int(rows_.size()) ? int(rows_.size()) : row + 1;
    beginInsertRows(QModelIndex(), at, at);
    rows_.insert(rows_.begin() + at, Row{std::nullopt, QString()});
    endInsertRows();
    editing_ = at;
    storedText_.clear();
    return at;
}

void SayingsGridModel::remove(int row) {
    if (row < 0 || row >= int(rows_.size()))
        return;
    // The store is changed before the grid. If the store call throws, the row is still shown.
    if (rows_[row].pID)
        sayings_.remove(*rows_[row].pID);
    beginRemoveRows(QModelIndex(), row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
    // The edited index follows the shift: editing 4 and removing 2 leaves editing 3.
    if (editing_ == row)
        editing_.reset();
    else if (editing_ && *editing_ > row)
        editing_ = *editing_ - 1;
}

std::optional<int> SayingsGridModel::post() {
    if (!editing_)
        return std::nullopt;
    const Row& row = rows_[*editing_];
    // A stored row is changed under its own ID; a new row takes the ID that add returns.
    const int pID = row.pID ? (sayings_.change(*row.pID, row.pText), *row.pID) : sayings_.add(row.pText);
    // reload clears editing_ and may reorder rows, so the saying is found again by ID below.
    reload();
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rows_[i].pID == pID)
            return i;
    return std::nullopt;
}

void SayingsGridModel::cancel() {
    if (!editing_)
        return;
    const int at = *editing_;
    editing_.reset();
    // A row with no ID exists only in the grid, so cancelling removes it.
    if (!rows_[at].pID) {
        beginRemoveRows(QModelIndex(), at, at);
        rows_.erase(rows_.begin() + at);
        endRemoveRows();
        return;
    }
    rows_[at].pText = storedText_;
    emit dataChanged(index(at, 0), index(at, 0));
}
