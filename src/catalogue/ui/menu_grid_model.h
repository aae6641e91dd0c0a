// menu_grid_model.h — the columns the menu grid and the group grids show over the shared lists,
// with the low-stock colour, the columns the user may type into, and the group pictures.
#pragma once

#include "catalogue/menu_items.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class DatasetModel;
class GroupPictureLibrary;
class QAbstractItemView;

// The menu grid over QSefaresh: row, KID, Esm, ghymat, moojodi, had, tartib, nomDeGroupe, in that
// order whatever the statement gives, so the grid keeps its column layout when the list reopens.
// The horizontal header names each column's field under Qt::UserRole.
class MenuGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // Saves one typed value; false when it was not saved (the window has said why).
    using SaveValue = std::function<bool(int KID, GridField field, const QString& typed)>;

    explicit MenuGridModel(DatasetModel& list, QObject* parent = nullptr);

    static const QStringList& fields();
    // The source column a field is shown in; -1 when it is not one of fields().
    static int columnOf(const QString& field);
    // The field a typed value goes to; nothing for a column that is never typed into.
    static std::optional<GridField> gridFieldOf(int column);

    void setSaveValue(SaveValue save) { save_ = std::move(save); }
    // The low-stock colour is painted only while stock control is on.
    void setStockControl(bool on);
    // Rows low on stock are painted red unless another colour is set.
    void setLowStockColour(const QColor& colour) { lowStockColour_ = colour; }
    // Price and stock are typed into only with this right; the columns show grey without it.
    void setStockAndPriceAllowed(bool on);

    DatasetModel& list() const { return list_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;

private:
    void changedEverywhere();

    DatasetModel& list_;
    SaveValue save_;
    bool stockControl_ = true;
    QColor lowStockColour_{Qt::red};
    bool stockAndPrice_ = true;
    QHash<int, QString> titles_; // titles a saved layout gave the columns
};

// The number editors of the menu grid: price with "," separators, stock and minimum with a
// decimal point, display order as a whole number; Persian digits are taken as typed.
class MenuGridDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A group list (QGroupes or QGroupes2) as the group grids show it: a narrow unnamed column, the
// picture column "تصویر" and the group's name. The picture is handed out under
// Qt::DecorationRole; GroupPictureDelegate paints it at the cell's top left.
class GroupGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Narrow = 0, Picture = 1, Name = 2 };

    // small: the 48-pixel pictures instead of the 64-pixel ones.
    GroupGridModel(DatasetModel& list, GroupPictureLibrary& pictures, bool small, const QString& narrowTitle,
                   QObject* parent = nullptr);

    DatasetModel& list() const { return list_; }
    int pictureSize() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    DatasetModel& list_;
    GroupPictureLibrary& pictures_;
    bool small_;
    QString narrowTitle_;
};

class GroupPictureDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Keeps a grid's current row and a shared list's current row together, both ways.
class CurrentRowLink final : public QObject {
    Q_OBJECT
public:
    // view's model is the list itself, or a chain of proxies and the column models above over it.
    CurrentRowLink(QAbstractItemView& view, DatasetModel& list, QObject* parent);
    // Puts the list's current row into the grid.
    void followList();

private:
    void followGrid(const QModelIndex& current);

    QPointer<QAbstractItemView> view_;
    DatasetModel& list_;
    bool busy_ = false;
};
