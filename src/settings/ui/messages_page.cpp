/*
 * Builds a settings tab in two parts: a table of slip footer messages edited through
 * MessageEditing, and a list of row descriptions kept by RowDescriptionList. MessagesGridModel
 * reads its rows straight from the MessageEditing member and sends cell edits back to it. Each
 * table action goes through act, which runs the step under runReporting, resets the model and
 * moves the current cell to any pending row. The description buttons work on descriptions_ and
 * then redraw the list from its entries. loadPage reloads both parts; closePage commits an open
 * cell editor, posts the messages and saves the descriptions.
 */
#include "settings/ui/messages_page.h"

#include "core/errors.h"
#include "core/failure_report.h"
#include "settings/ui/page_buttons.h"
#include "core/ui/grid_helpers.h"
#include "core/ui/input_box.h"

#include <QAbstractTableModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kMessagesTitle = QStringLiteral("پيام هاي موجود براي ته برگ فيش ها");
const QString kDescriptionsTitle = QStringLiteral("توضيحات هاي موجود براي ردیف های فیش");
const QString kPostFailed = QStringLiteral("خطا در ذخيره پيام ها\r\n");
const QString kNewCaption = QStringLiteral("پيام جديد");
const QString kNewPrompt = QStringLiteral("نام پيام را وارد کنيد");

} // namespace

// The print order and the text of each message; a cell typed in changes the message's row.
class MessagesGridModel final : public QAbstractTableModel {
public:
    // Column indexes. ColumnCount stays last, so it equals the number of columns, 2.
    enum Column { Order, Text, ColumnCount };

    MessagesGridModel(MessageEditing& editing, Interaction& ui, QObject* parent)
        : QAbstractTableModel(parent), editing_(editing), ui_(ui) {}

    // The rows live in editing_, so a full reset is how the view learns of inserts, removals,
    // sorts and reloads.
    void refresh() {
        beginResetModel();
        endResetModel();
    }
    // A flat table: child indexes have no rows.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(editing_.rows().size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        // Rows are read from editing_ on each call, so the view must not ask for a row that is
        // gone since the last reset.
        const MessageRow& row = editing_.rows().at(index.row());
        // The Order column shows tartib, and any other column shows the message text.
        return index.column() == Order ? QVariant(row.tartib) : QVariant(row.MessTxt);
    }
    // Edits go to setTartib or setText. A failure is told by runReporting and makes setData return
    // false. The model is reset either way, so the cells show what editing_ now holds.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        const bool done = runReporting(ui_, [&] {
            if (index.column() == Order)
                editing_.setTartib(index.row(), value.toInt());
            else
                editing_.setText(index.row(), value.toString());
        });
        refresh();
        return done;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // Every cell is editable.
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return section == Order ? QStringLiteral("ترتيب چاپ شدن") : QStringLiteral("متن پيام");
    }

private:
    MessageEditing& editing_;
    Interaction& ui_;
};

// The layout is created with the page as parent, so buildMessages and buildDescriptions reach it
// through layout().
MessagesPage::MessagesPage(TDM& dm, const Session& session, const QString& programFolder, Interaction& ui,
                           QWidget* parent)
    : SettingsPage(parent), messages_(dm, session), descriptions_(programFolder), ui_(ui) {
    new QVBoxLayout(this);
    buildMessages();
    buildDescriptions();
}

MessagesPage::~MessagesPage() = default;

void MessagesPage::buildMessages() {
    auto* box = new QGroupBox(kMessagesTitle, this);
    box->setObjectName(QStringLiteral("grpMessages"));
    layout()->addWidget(box);
    auto* column = new QVBoxLayout(box);

    grid_ = new QTableView(box);
    grid_->setObjectName(QStringLiteral("gridMessages"));
    // The model is owned by the page through Qt parenting and works on the messages_ and ui_
    // members.
    model_ = new MessagesGridModel(messages_, ui_, this);
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setSortIndicatorShown(true);
    column->addWidget(grid_);
    // A header click sorts editing_ by that column: the Order column by order and any other column
    // by text. The direction is the header's sort indicator order, read at the time of the click.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const bool ascending = grid_->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder;
        act([&] {
            messages_.sort(section == MessagesGridModel::Order ? MessageEditing::SortBy::Order : MessageEditing::SortBy::Text,
                           ascending);
        });
    });

    auto* navigator = new QHBoxLayout;
    column->addLayout(navigator);
    connect(addPageButton(box, "btnMessageNew", QStringLiteral("جديد"), navigator), &QPushButton::clicked, this, [this] {
        // row stays -1 when insert throws, so no editor is opened.
        int row = -1;
        act([&] { row = messages_.insert(); });
        if (row >= 0) {
            const QModelIndex at = model_->index(row, MessagesGridModel::Text);
            grid_->setCurrentIndex(at);
            // Opens the text cell of the new row for typing at once.
            grid_->edit(at);
        }
    });
    connect(addPageButton(box, "btnMessageDelete", QStringLiteral("حذف"), navigator), &QPushButton::clicked, this, [this] {
        const int row = grid_->currentIndex().row();
        // With no current row the index is -1, and nothing is removed.
        if (row >= 0)
            act([&] { messages_.remove(row); });
    });
    connect(addPageButton(box, "btnMessagePost", QStringLiteral("ذخيره"), navigator), &QPushButton::clicked, this, [this] {
        // Pushes text still being typed in a cell into the model first, so it is part of the post.
        commitOpenEditor(*grid_);
        act([this] { messages_.post(); });
    });
    connect(addPageButton(box, "btnMessageCancel", QStringLiteral("انصراف"), navigator), &QPushButton::clicked, this, [this] {
        act([this] { messages_.cancel(); });
    });
    navigator->addStretch();
    connect(addPageButton(box, "btnMessagesRefresh", QStringLiteral("به روز"), navigator), &QPushButton::clicked, this,
            [this] {
                commitOpenEditor(*grid_);
                // Both calls run in one step, so a failed post also skips the reload and the
                // unposted rows stay as they are.
                act([this] {
                    messages_.post();
                    messages_.reload();
                });
            });
}

void MessagesPage::buildDescriptions() {
    auto* box = new QGroupBox(kDescriptionsTitle, this);
    box->setObjectName(QStringLiteral("grpDescriptions"));
    layout()->addWidget(box);
    auto* column = new QVBoxLayout(box);
    descriptionList_ = new QListWidget(box);
    descriptionList_->setObjectName(QStringLiteral("lstDescriptions"));
    // Several descriptions can be selected and removed at once.
    descriptionList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    column->addWidget(descriptionList_);
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    connect(addPageButton(box, "btnDescriptionNew", QStringLiteral("جدید"), buttons), &QPushButton::clicked, this,
            &MessagesPage::addDescription);
    connect(addPageButton(box, "btnDescriptionDelete", QStringLiteral("حذف"), buttons), &QPushButton::clicked, this,
            &MessagesPage::removeDescriptions);
    connect(addPageButton(box, "btnDescriptionsSave", QStringLiteral("ذخيره"), buttons), &QPushButton::clicked, this,
            [this] { runReporting(ui_, [this] { descriptions_.save(); }); });
    buttons->addStretch();
}

// Failures are told, not thrown, and the grid is reset whether or not the step worked.
void MessagesPage::act(const std::function<void()>& step) {
    runReporting(ui_, step);
    model_->refresh();
    // After the reset, the current cell moves to the text column of the row that has unsaved
    // changes.
    if (messages_.hasPending())
        grid_->setCurrentIndex(model_->index(messages_.pendingRow(), MessagesGridModel::Text));
}

void MessagesPage::showDescriptions() {
    descriptionList_->clear();
    descriptionList_->addItems(descriptions_.entries());
}

void MessagesPage::addDescription() {
    QString typed;
    // When the input box returns false, nothing is added.
    if (!showInputBox(kNewCaption, kNewPrompt, RowDescriptionList::kMaxLength, typed, QString(), stext, false, this))
        return;
    // The list is redrawn only when append accepts the text.
    if (descriptions_.append(typed))
        showDescriptions();
}

void MessagesPage::removeDescriptions() {
    // Collects the row numbers of all selected items and passes them to removeAt together; the
    // list is then redrawn from descriptions_.
    QList<int> rows;
    for (const QListWidgetItem* item : descriptionList_->selectedItems())
        rows << descriptionList_->row(item);
    descriptions_.removeAt(rows);
    showDescriptions();
}

void MessagesPage::loadPage() {
    // Runs through act, so a failed reload is told and the grid still resets.
    act([this] { messages_.reload(); });
    try {
        descriptions_.load();
    } catch (const FileError& e) {
        ui_.inform(QString(), e.message(), MessageKind::Information);
    }
    showDescriptions();
}

void MessagesPage::closePage() {
    // Without this, text still in a cell editor would be left out of the post.
    commitOpenEditor(*grid_);
    try {
        // A failed post is told here with its own prefix, and the descriptions are still saved
        // afterwards.
        messages_.post();
    } catch (const ProgramError& e) {
        ui_.inform(QString(), kPostFailed + e.message(), MessageKind::Error);
    }
    runReporting(ui_, [this] { descriptions_.saveOnClose(); });
}
