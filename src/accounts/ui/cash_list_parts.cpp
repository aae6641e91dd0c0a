/*
 * Builds the pieces the account list windows share: command buttons for a window's bar, a chooser
 * filled with cash boxes, and CashListGrid, which shows a dataset in a read-only table through a
 * GridSearch proxy. Every edit of the search box runs searchFor, which either filters the rows or
 * moves to the matching row, and the "~" button steps to the next match. Each reset of the dataset
 * runs arrangeColumns again: it moves the row-number column to the front, hides the chosen fields
 * and applies any saved layout that was waiting for columns. After keepLayout, the grid watches
 * its window, loading the saved layout and font when the window is shown and saving the layout
 * when it closes.
 */
#include "accounts/ui/cash_list_parts.h"

#include "catalogue/ui/catalogue_look.h"
#include "core/failure_report.h"
#include "core/grid_search.h"
#include "core/settings.h"
#include "core/ui/dialog_interaction.h"
#include "core/ui/grid_helpers.h"
#include "core/ui/grid_layout_view.h"
#include "core/ui/panel_button.h"
#include "store/dataset_model.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace {

const QString kNextMatch = QStringLiteral("~");

} // namespace

// The chosen code is read before clear() and looked up again afterwards. If that code is no longer
// in the list, findData gives -1 and the chooser is left with no box chosen.
void fillBoxChooser(QComboBox& chooser, DatasetModel& boxes) {
    const QVariant chosen = chooser.currentData();
    chooser.clear();
    if (!boxes.isOpen())
        boxes.open();
    for (int row = 0; row < boxes.rowCount(); ++row)
        chooser.addItem(boxes.text(row, QStringLiteral("Sname")), boxes.value(row, QStringLiteral("SID")));
    chooser.setCurrentIndex(chooser.findData(chosen));
}

TPanelButton* addListCommand(QWidget* window, QHBoxLayout& bar, const char* name, const QString& title,
                             CataloguePicture picture, const std::function<void()>& action) {
    TPanelButton* button = catalogueButton(window, title, picture, 30, 13, true);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(104, 78);
    button->setFocusPolicy(Qt::NoFocus);
    // With an empty action the button is added without a click handler, so the caller can connect
    // one later.
    if (action)
        QObject::connect(button, &TPanelButton::clicked, window, action);
    bar.addWidget(button);
    return button;
}

CashListGrid::CashListGrid(DatasetModel& list, bool filterMode, QWidget* parent)
    : QObject(parent), list_(&list), window_(parent), filterMode_(filterMode) {
    search_ = new GridSearch(this);
    search_->setSourceModel(list_);
    search_->setSortRole(Qt::EditRole);
    grid_ = new QTableView(parent);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(search_);
    // The view creates a new selection model in setModel, so this call must come after it.
    // GridSearch then moves the current row through the grid's own selection.
    search_->setSelectionModel(grid_->selectionModel());
    applyGridLook(*grid_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = grid_->horizontalHeader();
    header->setSectionsMovable(true);
    // An indicator of -1 means no column is sorted at first, so the rows keep the dataset's order
    // until a column title is clicked.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    grid_->setSortingEnabled(true);
    // The row number leads, whatever the statement's column order.
    connect(list_, &QAbstractItemModel::modelReset, this, &CashListGrid::arrangeColumns);

    searchBox_ = new QLineEdit(parent);
    searchBox_->setObjectName(QStringLiteral("search"));
    searchBox_->setMinimumWidth(200);
    searchBox_->setMinimumHeight(40);
    // The filter in eventFilter passes navigation keys typed in the search box on to the grid.
    searchBox_->installEventFilter(this);
    connect(searchBox_, &QLineEdit::textChanged, this, &CashListGrid::searchFor);
    next_ = catalogueButton(parent, kNextMatch, CataloguePicture::Find, 22, 16, false);
    next_->setObjectName(QStringLiteral("nextMatch"));
    next_->setFixedSize(74, 44);
    next_->setFocusPolicy(Qt::NoFocus);
    connect(next_, &TPanelButton::clicked, this, [this] { search_->findNext(); });
}

void CashListGrid::setSearchField(const QString& field) { searchField_ = field; }

// Switching to the list already shown does nothing. Otherwise the reset connection moves to the
// new list. The switch does not emit the new list's own modelReset, so the columns are arranged
// here directly, and the text already in the search box is applied to the new rows.
void CashListGrid::setList(DatasetModel& list) {
    if (&list == list_)
        return;
    disconnect(list_, &QAbstractItemModel::modelReset, this, &CashListGrid::arrangeColumns);
    list_ = &list;
    search_->setSourceModel(list_);
    connect(list_, &QAbstractItemModel::modelReset, this, &CashListGrid::arrangeColumns);
    arrangeColumns();
    searchFor(searchBox_->text());
}

// With no search field the search covers every column. With a search field it either filters by
// its words or only moves to a match, as filterMode_ says.
void CashListGrid::searchFor(const QString& text) {
    if (searchField_.isEmpty())
        searchAllColumns(*search_, text, filterMode_);
    else if (filterMode_)
        filterByWords(*search_, text, searchField_);
    else
        findByWords(*search_, text, searchField_);
}

void CashListGrid::endBar(QHBoxLayout& bar) const {
    bar.addStretch(1);
    bar.addWidget(searchBox_, 0, Qt::AlignVCenter);
    bar.addWidget(next_, 0, Qt::AlignVCenter);
}

// The key is read before reread, because rereading resets the model and the current row is lost.
// When reread returns false nothing is looked up, and the grid keeps whatever row the reset left.
void CashListGrid::rereadKeepingRow(const QString& keyField, const std::function<bool()>& reread) {
    const QVariant current = search_->currentValue(keyField);
    if (reread())
        search_->findValue(keyField, current);
}

void CashListGrid::addPopUp(const QString& title, const std::function<void()>& action) {
    auto* entry = new QAction(title, grid_);
    connect(entry, &QAction::triggered, grid_, action);
    grid_->addAction(entry);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void CashListGrid::setHiddenFields(const QStringList& fields) {
    hiddenFields_ = fields;
    arrangeColumns();
}

void CashListGrid::arrangeColumns() {
    QHeaderView* header = grid_->horizontalHeader();
    // moveSection works on visual positions, and the user may have dragged the row-number column
    // elsewhere, so its logical column is mapped to its visual position first. A list without a
    // "row" field is left as it is.
    const int row = search_->columnOfField(QStringLiteral("row"));
    if (row >= 0 && header->visualIndex(row) != 0)
        header->moveSection(header->visualIndex(row), 0);
    for (const QString& field : std::as_const(hiddenFields_)) {
        const int column = search_->columnOfField(field);
        if (column >= 0)
            grid_->setColumnHidden(column, true);
    }
    // A layout still waiting for columns is applied last, after the row-number column and the
    // hidden fields are in place.
    applyPendingLayout();
}

// Nothing is loaded here: the values are only stored, and the filter acts on the window's next
// show or close.
void CashListGrid::keepLayout(const QString& programFolder, const QString& fileName, const Settings& settings) {
    layoutFolder_ = programFolder;
    layoutFile_ = fileName;
    layoutSettings_ = &settings;
    window_->installEventFilter(this);
}

void CashListGrid::loadLayout(const QString& programFolder, const QString& fileName, const Settings& settings) {
    pendingLayoutFolder_ = programFolder;
    pendingLayoutFile_ = fileName;
    applyPendingLayout();
    // A list font with an empty family leaves the grid's font unchanged.
    if (!settings.listFont.family().isEmpty())
        grid_->setFont(settings.listFont);
}

// For example, if loadLayout runs before the list was ever read, columnCount is 0 and the file
// stays pending. The next modelReset calls arrangeColumns, which applies the layout and clears the
// pending file, so later rereads do not undo the user's column changes.
void CashListGrid::applyPendingLayout() {
    if (pendingLayoutFile_.isEmpty() || search_->columnCount() == 0)
        return;
    loadGridLayout(*grid_->horizontalHeader(), pendingLayoutFolder_, pendingLayoutFile_);
    widenDateColumn(*grid_);
    pendingLayoutFile_.clear();
}

void CashListGrid::saveLayout(const QString& programFolder, const QString& fileName, QWidget* window) {
    if (search_->columnCount() == 0)
        return;
    // A failure to write the file is reported in a message owned by the given window.
    DialogInteraction ui(window);
    runReporting(ui, [&] { saveGridLayout(*grid_->horizontalHeader(), programFolder, fileName); });
}

bool CashListGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && layoutSettings_) {
        // Only show events the program sends itself count. Spontaneous ones, which come from the
        // window system, do not reload the layout and so do not reset the widths the user has set
        // since.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            loadLayout(layoutFolder_, layoutFile_, *layoutSettings_);
        } else if (event->type() == QEvent::Close) {
            saveLayout(layoutFolder_, layoutFile_, window_);
        }
        // Returning false lets the window handle its show and close events as usual.
        return false;
    }
    if (watched == searchBox_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys held with Ctrl or Alt stay with the line edit, so its own shortcuts still work.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // gridNavigationKeys decides whether the key is used on the grid; returning true keeps
        // that key from reaching the search box.
        return gridNavigationKeys(*search_, key->key());
    }
    return QObject::eventFilter(watched, event);
}
