/*
 * SlipLinesModel shows the working lines through an identity proxy in which only the Clfakitmds
 * column can be edited. A typed value is not written straight away: setData keeps it in pending_
 * and queues a flush, so the source list is changed only after the editor has closed.
 * DescriptionDelegate gives that column an editable combo box filled from a shared pick list, and
 * remembers the editor it last opened in open_. When a save starts, the panel calls
 * commitOpenEditor and then flush, so a half-typed note is stored at once instead of waiting for
 * the queued call.
 */
#include "sales/ui/slip_lines_grid.h"

#include "store/working_lines.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>

// ---- SlipLinesModel ----

Qt::ItemFlags SlipLinesModel::flags(const QModelIndex& index) const {
    // Every cell loses its editable bit and only Clfakitmds gets it back, whatever the source
    // model allows.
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
        // A missing check state converts to 0, which is Qt::Unchecked, so such a line is tinted
        // too; an empty QVariant leaves the view's default background.
        return charge ? QVariant(QColor(0xFF, 0xF4, 0xC8)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case WorkingLines::Tedad:
        case WorkingLines::Ghymat:
        case WorkingLines::Ghymatkol:
            // AlignAbsolute keeps left meaning left even when the window is laid out right to
            // left.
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
    // An earlier value still waiting is written first, so a second edit made before the queued
    // call runs cannot overwrite it.
    flush();
    pending_ = Pending{index.row(), value};
    // If postPendingEdit has already flushed, this queued call finds nothing pending and does
    // nothing.
    QMetaObject::invokeMethod(this, [this] { flush(); }, Qt::QueuedConnection);
    // Reporting success before anything is stored lets the delegate add the text to the pick list.
    return true;
}

void SlipLinesModel::flush() {
    if (!pending_)
        return;
    const Pending p = *pending_;
    // The pending value is cleared before writing, so a flush triggered while the source rebuilds
    // finds nothing left to write twice.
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
    // Because of NoInsert, typed text never joins the box itself; the shared list grows only in
    // setModelData.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFrame(false);
    if (list_)
        box->addItems(*list_);
    // open_ is mutable because createEditor is const, and it is a QPointer so a destroyed editor
    // reads as null.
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
    // Blank text is skipped, but the duplicate check compares the untrimmed text and is
    // case-sensitive.
    if (list_ && !text.trimmed().isEmpty() && !list_->contains(text))
        list_->append(text);
}

void DescriptionDelegate::commitOpenEditor() {
    if (!open_)
        return;
    QWidget* editor = open_;
    // open_ is cleared before the signals fire, so the closeEditor handler and any later call both
    // see no open editor.
    open_.clear();
    // Committing before closing sends the text through setModelData while the editor still exists.
    Q_EMIT commitData(editor);
    Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
}
