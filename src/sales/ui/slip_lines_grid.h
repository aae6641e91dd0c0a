// slip_lines_grid.h — the slip window's lines grid over the working lines: only the description is typed into, from a pick list that grows with new descriptions.
#pragma once

#include <QIdentityProxyModel>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <optional>

// The working lines as the lines grid shows them: read-only but for the description, charge
// lines tinted, numbers standing at the right.
class SlipLinesModel final : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A typed description is stored once its editor has closed: storing a line rebuilds the
    // whole list, which must not happen under an open editor.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Stores a description still waiting.
    void flush();

private:
    struct Pending {
        int row = -1;
        QVariant value;
    };
    std::optional<Pending> pending_;
};

// The description editor: a box that takes any text or one of the pick list's. A text the list
// lacks joins the list when it is stored.
class DescriptionDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DescriptionDelegate(QObject* parent = nullptr);

    // The list the editor offers and grows; it must outlive the delegate's use.
    void setPickList(QStringList* list) { list_ = list; }
    // Stores and closes an editor still open (a save is starting).
    void commitOpenEditor();

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QStringList* list_ = nullptr;
    mutable QPointer<QWidget> open_;
};
