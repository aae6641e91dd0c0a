/*
 * Shows the receipt sayings in a modal dialog whose grid edits them through SayingsGridModel. The
 * buttons insert, delete, store or drop the row being edited. A store also happens when the
 * current row moves off the edited row and when the window closes, and a failed store keeps the
 * window open. Every model call runs under runReporting with the DialogInteraction member, so
 * failures are shown and do not escape.
 */
#include "settings/ui/poems_window.h"

#include "core/errors.h"
#include "core/failure_report.h"
#include "settings/receipt_sayings.h"
#include "settings/ui/sayings_grid_model.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kInstruction =
    QStringLiteral("متون مورد نظر را مستقيما در جدول ذيل وارد نماييد. براي ايجاد خط جديد از علامت \"/\" استفاده نماييد.");
const QString kInsert = QStringLiteral("جديد");
const QString kDelete = QStringLiteral("حذف");
const QString kPost = QStringLiteral("ذخيره");
const QString kCancel = QStringLiteral("انصراف");

// The grid's editor takes no more than the table holds.
class SayingEditor final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Lets the default delegate make its editor, then caps a line edit at
    // ReceiptSayings::kMaxLength; any other editor type is returned as it is.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(ReceiptSayings::kMaxLength);
        return editor;
    }
};

} // namespace

TfrmPoems::TfrmPoems(ReceiptSayings& sayings, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPoems"));
    setLayoutDirection(Qt::RightToLeft);
    setSizeGripEnabled(true);
    resize(760, 520);

    auto* column = new QVBoxLayout(this);
    auto* instruction = new QLabel(kInstruction, this);
    instruction->setObjectName(QStringLiteral("lblInstruction"));
    instruction->setWordWrap(true);
    column->addWidget(instruction);

    model_ = new SayingsGridModel(sayings, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdPoems"));
    grid_->setModel(model_);
    grid_->setItemDelegate(new SayingEditor(grid_));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Any key press on a cell also starts editing, so typing goes straight into the grid.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    column->addWidget(grid_, 1);

    auto* navigator = new QHBoxLayout;
    // slot is a template parameter, so the buttons can take lambdas.
    const auto button = [this, navigator](const QString& caption, const char* name, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // With autoDefault off, Enter in a grid editor does not press a button as the dialog's
        // default.
        b->setAutoDefault(false);
        navigator->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    button(kInsert, "btnInsert", [this] { insertRow(); });
    button(kDelete, "btnDelete", [this] { deleteRow(); });
    button(kPost, "btnPost", [this] { post(); });
    button(kCancel, "btnCancel", [this] { cancelEdit(); });
    navigator->addStretch();
    column->addLayout(navigator);

    // Opened afresh each time, as another workstation may have changed the list.
    runReporting(ui_, [this] { model_->reload(); });
    // Leaving the row being edited stores it, as a grid over the table does.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // Stores only when the model is editing, the row left is the edited row, and the
                // row really changed; moving between columns of one row does nothing. The post is
                // queued, so it runs after the view has finished changing the current index.
                if (model_->editing() && previous.isValid() && previous.row() == model_->editingRow() &&
                    current.row() != previous.row())
                    QMetaObject::invokeMethod(this, [this] { post(); }, Qt::QueuedConnection);
            });
}

void TfrmPoems::showSayings(ReceiptSayings& sayings, QWidget* parent) {
    // exec blocks until the window closes; the dialog lives on the stack for that time.
    TfrmPoems window(sayings, parent);
    window.exec();
}

void TfrmPoems::insertRow() {
    // Focus goes to the grid first, so the editor opened below receives the keys.
    grid_->setFocus();
    runReporting(ui_, [this] {
        // insertAfter receives -1 when nothing is current. Column 0 of the returned row becomes
        // current and opens for editing.
        const int row = model_->insertAfter(grid_->currentIndex().row());
        const QModelIndex at = model_->index(row, 0);
        grid_->setCurrentIndex(at);
        grid_->edit(at);
    });
}

void TfrmPoems::deleteRow() {
    const int row = grid_->currentIndex().row();
    // With no current row, nothing is deleted.
    if (row < 0)
        return;
    runReporting(ui_, [this, row] { model_->remove(row); });
}

bool TfrmPoems::post() {
    // A text still in the grid's editor belongs to the row being stored.
    for (QLineEdit* editor : grid_->viewport()->findChildren<QLineEdit*>()) {
        if (!editor->isVisible())
            continue;
        emit grid_->itemDelegate()->commitData(editor);
        emit grid_->itemDelegate()->closeEditor(editor);
    }
    // When nothing is being edited there is nothing to store, so a close may go on.
    if (!model_->editing())
        return true;
    std::optional<int> at;
    // at stays empty when post throws, and the current index moves only when a row came back.
    const bool stored = runReporting(ui_, [this, &at] { at = model_->post(); });
    if (stored && at)
        grid_->setCurrentIndex(model_->index(*at, 0));
    return stored;
}

void TfrmPoems::cancelEdit() { model_->cancel(); }

void TfrmPoems::closeEvent(QCloseEvent* event) {
    // A failed store ignores the close event, so the window stays open with the edit.
    if (!post()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
