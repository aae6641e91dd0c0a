/*
 * Supplies the models, delegates and row link behind the menu grid and the group grids.
 * MenuGridModel maps a fixed list of eight fields onto the shared QSefaresh DatasetModel, forwards
 * its resets, colours low-stock and locked cells, and passes typed values to a SaveValue callback
 * the window sets. MenuGridDelegate picks each typed column's number editor, finding the column by
 * the header's UserRole name so it works under any proxy. GroupGridModel shows a group list whose
 * pictures GroupPictureDelegate draws, and CurrentRowLink keeps a view's current row and a
 * DatasetModel's current row in step without feeding back into itself.
 */
#include "catalogue/ui/menu_grid_model.h"

#include "catalogue/group_pictures.h"
#include "catalogue/menu_rules.h"
#include "core/ui/edit_keys.h"
#include "store/dataset_model.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPainter>

namespace {

QString s(const char* latin) { return QString::fromLatin1(latin); }

const QString kPictureTitle = QStringLiteral("تصویر");

// A disabled-looking ground for the price and stock columns of a user who may not set them.
const QColor kLockedGround(0xDD, 0xDD, 0xDD);
const QColor kLockedText(0x70, 0x70, 0x70);

// The models below a view, from the view's own down to the first one that is not a proxy.
QList<const QAbstractItemModel*> modelChain(const QAbstractItemModel* top) {
    QList<const QAbstractItemModel*> chain;
    // Follows sourceModel links until a model is not a proxy; the last entry is the bottom model,
    // which CurrentRowLink::followList indexes and then maps up through the others.
    for (const QAbstractItemModel* m = top; m;) {
        chain << m;
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(m);
        m = proxy ? proxy->sourceModel() : nullptr;
    }
    return chain;
}

} // namespace

// ---- MenuGridModel ----

MenuGridModel::MenuGridModel(DatasetModel& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {
    // Resets of the list are passed on as resets of this model, so views drop their indexes while
    // the list reopens.
    connect(&list_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&list_, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    // Any change in the list marks the whole grid changed, because a row's background depends on
    // its moojodi and had values, not only on the cell that changed.
    connect(&list_, &QAbstractItemModel::dataChanged, this, [this] { changedEverywhere(); });
}

const QStringList& MenuGridModel::fields() {
    // A function-local static, built on the first call; its order is the column order, whatever
    // order the list's own columns have.
    static const QStringList names = {s("row"), s("KID"), s("Esm"), s("ghymat"), s("moojodi"),
                                      s("had"), s("tartib"), s("nomDeGroupe")};
    return names;
}

int MenuGridModel::columnOf(const QString& field) {
    // The match is case-insensitive, so "kid" finds column 1; a name not in fields() gives -1.
    for (int i = 0; i < fields().size(); ++i)
        if (fields()[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::optional<GridField> MenuGridModel::gridFieldOf(int column) {
    // Out-of-range columns, including -1 from columnOf, become an empty name and give nullopt;
    // only ghymat, moojodi, had and tartib map to a GridField, so row, KID, Esm and nomDeGroupe
    // are never typed into.
    const QString field = column >= 0 && column < fields().size() ? fields()[column] : QString();
    if (field == QLatin1String("ghymat"))
        return GridField::ghymat;
    if (field == QLatin1String("moojodi"))
        return GridField::moojodi;
    if (field == QLatin1String("had"))
        return GridField::had;
    if (field == QLatin1String("tartib"))
        return GridField::tartib;
    return std::nullopt;
}

void MenuGridModel::setStockControl(bool on) {
    // Setting the same value again emits nothing.
    if (stockControl_ == on)
        return;
    stockControl_ = on;
    changedEverywhere();
}

void MenuGridModel::setStockAndPriceAllowed(bool on) {
    if (stockAndPrice_ == on)
        return;
    stockAndPrice_ = on;
    changedEverywhere();
}

void MenuGridModel::changedEverywhere() {
    // With no rows nothing is emitted, since index(rowCount() - 1, …) would be invalid.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int MenuGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_.rowCount();
}

int MenuGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(fields().size());
}

QVariant MenuGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    // Values are found by field name, not by the list's column number, so the grid's columns stay
    // in fields() order.
    const QString& field = fields()[index.column()];
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        // DisplayRole takes the list's formatted text, while EditRole reads the raw value at the
        // list's own column for the field; a field the list lacks gives an empty QVariant.
        return list_.text(row, field);
    case Qt::EditRole: {
        const int column = list_.fieldIndex(field);
        return column < 0 ? QVariant() : list_.index(row, column).data(Qt::EditRole);
    }
    case Qt::BackgroundRole: {
        // MenuRules::stockRowColour decides from stock, minimum and the stock-control flag; when
        // it gives a colour, every cell of the row takes it, over the grey lock below.
        const auto red = MenuRules::stockRowColour(list_.value(row, s("moojodi")).toDouble(),
                                                   list_.value(row, s("had")).toDouble(), stockControl_, lowStockColour_);
        if (red)
            return *red;
        const auto typed = gridFieldOf(index.column());
        if (!stockAndPrice_ && (typed == GridField::ghymat || typed == GridField::moojodi))
            return kLockedGround;
        return QVariant();
    }
    case Qt::ForegroundRole: {
        const auto typed = gridFieldOf(index.column());
        if (!stockAndPrice_ && (typed == GridField::ghymat || typed == GridField::moojodi))
            return kLockedText;
        return QVariant();
    }
    case Qt::TextAlignmentRole:
        // Names read from the right; numbers line up on their right too.
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter));
    default:
        return QVariant();
    }
}

Qt::ItemFlags MenuGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const auto typed = gridFieldOf(index.column());
    // Invalid indexes and untyped columns keep the base flags; price and stock need the
    // stock-and-price right, while had and tartib are editable for every user.
    if (!index.isValid() || !typed)
        return f;
    if ((*typed == GridField::ghymat || *typed == GridField::moojodi) && !stockAndPrice_)
        return f;
    return f | Qt::ItemIsEditable;
}

bool MenuGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Nothing is written without a SaveValue callback, or for a cell that flags() does not mark
    // editable.
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable) || !save_)
        return false;
    const auto typed = gridFieldOf(index.column());
    // The row's KID names the item to the callback; a row without one is not saved.
    const QVariant kid = list_.value(index.row(), s("KID"));
    if (!typed || !kid.isValid())
        return false;
    // A value left as it was is not written again (a stock count slips moved meanwhile stays).
    const QString before = data(index, Qt::EditRole).toString();
    if (value.toString() == before)
        return false;
    // The callback's result is returned, so a refused save reports false to the view and the cell
    // goes on showing the list's value.
    return save_(kid.toInt(), *typed, value.toString());
}

QVariant MenuGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    // UserRole hands out the field name, which MenuGridDelegate and Tfrmmenu::sortBy read through
    // the search proxy.
    if (role == Qt::UserRole)
        return fields()[section];
    // A title given by setHeaderData, as a saved layout does, replaces the list's caption for that
    // column.
    if (role == Qt::DisplayRole)
        return titles_.contains(section) ? titles_.value(section) : list_.caption(fields()[section]);
    return QVariant();
}

bool MenuGridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()
        || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    titles_.insert(section, value.toString());
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

// ---- MenuGridDelegate ----

QWidget* MenuGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    // The column is read from the view's model, whichever proxy it is.
    const QString field = index.model()->headerData(index.column(), Qt::Horizontal, Qt::UserRole).toString();
    // columnOf turns the field name back into this model's column so gridFieldOf can choose the
    // key rules; a column that is not typed into gets a plain frameless line edit.
    const auto typed = MenuGridModel::gridFieldOf(MenuGridModel::columnOf(field));
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    if (!typed)
        return edit;
    switch (*typed) {
    case GridField::ghymat: useNumberKeys(*edit, 15, true, true); break;
    case GridField::moojodi:
    case GridField::had: useNumberKeys(*edit, 12, true, false); break;
    case GridField::tartib: useNumberKeys(*edit, 9, false, false); break;
    }
    return edit;
}

// ---- GroupGridModel ----

GroupGridModel::GroupGridModel(DatasetModel& list, GroupPictureLibrary& pictures, bool small, const QString& narrowTitle,
                               QObject* parent)
    : QAbstractTableModel(parent), list_(list), pictures_(pictures), small_(small), narrowTitle_(narrowTitle) {
    connect(&list_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(&list_, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
}

int GroupGridModel::pictureSize() const {
    return small_ ? GroupPictures::kSmallSize : GroupPictures::kLargeSize;
}

int GroupGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : list_.rowCount();
}

// Always three columns: Narrow, Picture and Name, as the Column enum numbers them.
int GroupGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant GroupGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const int row = index.row();
    // The Narrow column gives nothing for any role; the picture comes from the library by the
    // row's photo number, small or large according to small_.
    if (index.column() == Picture && role == Qt::DecorationRole) {
        const int photo = list_.value(row, s("photo")).toInt();
        return small_ ? pictures_.getPetiteImage(photo) : pictures_.getImage(photo);
    }
    if (index.column() == Name && (role == Qt::DisplayRole || role == Qt::EditRole))
        return list_.text(row, s("nomDeGroupe"));
    if (index.column() == Name && role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter));
    return QVariant();
}

QVariant GroupGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // UserRole names the field behind each column, as MenuGridModel does; the Narrow column gives
    // an empty name.
    if (role == Qt::UserRole)
        return section == Name ? s("nomDeGroupe") : section == Picture ? s("photo") : QString();
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case Narrow: return narrowTitle_;
    case Picture: return kPictureTitle;
    case Name: return list_.caption(s("nomDeGroupe"));
    default: return QVariant();
    }
}

void GroupPictureDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant picture = index.data(Qt::DecorationRole);
    // Anything but a QImage is painted the ordinary way.
    if (picture.typeId() != QMetaType::QImage) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The ground (and the selection) first, then the picture at the cell's top left.
    QStyleOptionViewItem ground = option;
    // initStyleOption copies the index's roles into the option, so the ground and selection look
    // like the other cells'.
    initStyleOption(&ground, index);
    const QWidget* widget = ground.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &ground, painter, widget);
    // The image is drawn at its own size from the cell's top left, not scaled to the cell.
    painter->drawImage(option.rect.topLeft(), picture.value<QImage>());
}

// ---- CurrentRowLink ----

CurrentRowLink::CurrentRowLink(QAbstractItemView& view, DatasetModel& list, QObject* parent)
    : QObject(parent), view_(&view), list_(list) {
    // The grid's current row drives the list through followGrid; the list's currentRowChanged
    // drives the grid through followList.
    connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { followGrid(current); });
    connect(&list_, &DatasetModel::currentRowChanged, this, [this] { followList(); });
}

void CurrentRowLink::followGrid(const QModelIndex& current) {
    // busy_ is set while one side is being moved, so the signal that move raises on the other side
    // is ignored instead of bouncing back.
    if (busy_ || !current.isValid())
        return;
    QModelIndex at = current;
    // Maps down through every proxy to the bottom model, whose row numbers are the list's own.
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(at.model()))
        at = proxy->mapToSource(at);
    if (!at.isValid())
        return;
    busy_ = true;
    list_.setCurrentRow(at.row());
    busy_ = false;
}

void CurrentRowLink::followList() {
    if (busy_ || !view_ || !view_->model())
        return;
    const QList<const QAbstractItemModel*> chain = modelChain(view_->model());
    const int row = list_.currentRow();
    // A list with no current row (-1) leaves the index invalid, and the grid's current index is
    // then cleared.
    QModelIndex at = row < 0 ? QModelIndex() : chain.last()->index(row, 0);
    // Maps back up from the bottom model to the view's own model, stopping once a proxy has no row
    // for it.
    for (int i = chain.size() - 2; i >= 0 && at.isValid(); --i)
        at = static_cast<const QAbstractProxyModel*>(chain[i])->mapFromSource(at);
    busy_ = true;
    QItemSelectionModel* selection = view_->selectionModel();
    if (!at.isValid()) {
        selection->clearCurrentIndex();
    } else if (selection->currentIndex().row() != at.row()) {
        const int column = selection->currentIndex().isValid() ? selection->currentIndex().column() : 0;
        const QModelIndex target = at.sibling(at.row(), column);
        // Selects the whole row, replacing any extended selection, and scrolls it into view.
        selection->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view_->scrollTo(target);
    }
    busy_ = false;
}
