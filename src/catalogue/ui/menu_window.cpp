/*
 * Builds and drives the menu window: a button bar, a search box, the item grid and a hidden filter
 * panel, all over the shared QSefaresh list. The grid puts a GridSearch proxy over MenuGridModel,
 * and a CurrentRowLink keeps the grid's row and the list's current row together; most actions call
 * a MenuItems service inside runReporting, then call followList so the grid moves to whatever row
 * the list now has. Values typed into cells go back through saveTyped to MenuItems::setGridValue.
 * Each show not raised by the window system reloads the settings, the list and the saved column
 * layout, and closing commits an open editor and saves the layout.
 */
#include "catalogue/ui/menu_window.h"

#include "catalogue/ui/catalogue_look.h"
#include "catalogue/ui/group_windows.h"
#include "catalogue/ui/item_dialog.h"
#include "catalogue/ui/menu_grid_model.h"
#include "core/errors.h"
#include "core/failure_report.h"
#include "core/grid_layout.h"
#include "core/grid_search.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/column_chooser.h"
#include "core/ui/grid_helpers.h"
#include "core/ui/grid_layout_view.h"
#include "core/ui/panel_button.h"
#include "core/ui/panel_dialog.h"
#include "reports/ui/grid_print.h"
#include "store/data_module.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("منو غذا/تعريف سفارش");
const QString kNew = QStringLiteral("جدید");
const QString kEdit = QStringLiteral("ویرایش");
const QString kDelete = QStringLiteral("حذف");
const QString kPrint = QStringLiteral("چاپ");
const QString kPrintTitle = QStringLiteral("منوي غذا");
const QString kDefineGroups = QStringLiteral("تعریف گروه");
const QString kFilter = QStringLiteral("فیلتر");
const QString kRefresh = QStringLiteral("به روز");
const QString kNextMatch = QStringLiteral("~");
const QString kNote = QStringLiteral("براي مرتب كردن ليست برروي عنوان ستون ها كليك كنيد | ميتوانيد قيمت و موجودي را مستقيما در جدول ذيل وارد نماييد");
const QString kPriceFromCost = QStringLiteral("تعيين قيمت فروش براساس قيمت تمام شده");
const QString kVisibleColumns = QStringLiteral("قابل رویت بودن ستون ها");
const QString kInStockOnly = QStringLiteral("فقط سفارشات موجود ليست شوند");
const QString kConfirm = QStringLiteral("تایید");
const QString kBack = QStringLiteral("بازگشت");

QString s(const char* latin) { return QString::fromLatin1(latin); }

// Starting widths of row, KID, Esm, ghymat, moojodi, had, tartib; the group takes the rest.
constexpr int kStartWidths[] = {55, 70, 300, 150, 100, 120, 130};

} // namespace

// The menu grid; it can hand a value being typed to the list before the window closes.
class MenuGrid final : public QTableView {
public:
    using QTableView::QTableView;

    // Commits a cell being typed before actions that read or change the list, so the typed value
    // reaches the model first.
    void finishEditing() { commitOpenEditor(*this); }
};

Tfrmmenu::Tfrmmenu(TDM& dm, MenuItems& items, MenuGroups& menuGroups, const Settings& settings,
                   const QString& programFolder, const ListPrinting* printing, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), dm_(dm), items_(items), groups_(menuGroups),
      settings_(settings), programFolder_(programFolder), printing_(printing), ui_(this) {
    setWindowTitle(kCaption);
    applyCatalogueLook(*this, 13);
    resize(1100, 700);

    // ---- the buttons and the search box ----
    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    // Every bar button gets the same picture size, font and fixed size, and is added left to right
    // in the order created.
    const auto barButton = [this, bar](const QString& title, CataloguePicture picture) {
        TPanelButton* button = catalogueButton(this, title, picture, 30, 13, true);
        button->setFixedSize(104, 78);
        bar->addWidget(button);
        return button;
    };
    TPanelButton* add = barButton(kNew, CataloguePicture::New);
    connect(add, &TPanelButton::clicked, this, [this] { newItem(); });
    edit_ = barButton(kEdit, CataloguePicture::Edit);
    connect(edit_, &TPanelButton::clicked, this, [this] { editItem(); });
    delete_ = barButton(kDelete, CataloguePicture::Delete);
    connect(delete_, &TPanelButton::clicked, this, [this] { deleteItem(); });
    print_ = barButton(kPrint, CataloguePicture::Print);
    // Without a ListPrinting the print button stays disabled, and printList checks for it again.
    print_->setEnabled(printing_ != nullptr);
    connect(print_, &TPanelButton::clicked, this, [this] { printList(); });
    TPanelButton* groups = barButton(kDefineGroups, CataloguePicture::Groups);
    connect(groups, &TPanelButton::clicked, this, [this] { defineGroups(); });
    TPanelButton* filter = barButton(kFilter, CataloguePicture::Filter);
    connect(filter, &TPanelButton::clicked, this, [this] { filterPanel_->show(); });
    TPanelButton* refreshButton = barButton(kRefresh, CataloguePicture::Refresh);
    connect(refreshButton, &TPanelButton::clicked, this, [this] { refresh(); });
    bar->addStretch(1);

    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(s("search"));
    searchBox_->setMinimumWidth(220);
    searchBox_->setMinimumHeight(40);
    // The window filters the search box's key presses, so gridNavigationKeys can act on the grid's
    // search proxy while the box keeps focus.
    searchBox_->installEventFilter(this);
    // Each change of text searches the Esm column by words through GridSearch; the next-match
    // button moves to the following hit.
    connect(searchBox_, &QLineEdit::textChanged, this,
            [this](const QString& text) { findByWords(*search_, text, s("Esm")); });
    TPanelButton* next = catalogueButton(this, kNextMatch, CataloguePicture::Find, 22, 16, false);
    next->setFixedSize(74, 44);
    connect(next, &TPanelButton::clicked, this, [this] { search_->findNext(); });
    bar->addWidget(searchBox_, 0, Qt::AlignVCenter);
    bar->addWidget(next, 0, Qt::AlignVCenter);

    auto* note = new QLabel(kNote, this);
    note->setFont(windowFont(11));
    QPalette notePalette = note->palette();
    notePalette.setColor(QPalette::WindowText, QColor(0xB4, 0xB4, 0xB4));
    note->setPalette(notePalette);

    // ---- the grid ----
    model_ = new MenuGridModel(dm.QSefaresh(), this);
    // Typed cells are saved through saveTyped, so a refusal shows a message and setData returns
    // false.
    model_->setSaveValue([this](int KID, GridField field, const QString& typed) { return saveTyped(KID, field, typed); });
    search_ = new GridSearch(this);
    search_->setSourceModel(model_);
    grid_ = new MenuGrid(this);
    grid_->setModel(search_);
    // Set after setModel, because setModel replaces the view's selection model, and GridSearch
    // must hold the grid's current one.
    search_->setSelectionModel(grid_->selectionModel());
    grid_->setItemDelegate(new MenuGridDelegate(grid_));
    applyGridLook(*grid_);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::SelectedClicked);
    // The view's own sorting stays off; header clicks go to sortBy, which has the list re-sort
    // itself.
    grid_->setSortingEnabled(false);
    QHeaderView* header = grid_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);
    header->setStretchLastSection(true);
    // Sets the first seven widths; the eighth column, the group, stretches to fill the rest.
    for (int c = 0; c < int(std::size(kStartWidths)); ++c)
        header->resizeSection(c, kStartWidths[c]);
    connect(header, &QHeaderView::sectionClicked, this, [this](int logical) { sortBy(logical); });
    // Made after the model is set on the grid, because the link connects to the grid's current
    // selection model.
    link_ = new CurrentRowLink(*grid_, dm.QSefaresh(), this);
    connect(grid_, &QAbstractItemView::activated, this, [this] { editItem(); });

    // The price window comes with the production formulas; until then the command shows, disabled.
    priceAction_ = new QAction(kPriceFromCost, grid_);
    priceAction_->setEnabled(false);
    auto* columns = new QAction(kVisibleColumns, grid_);
    connect(columns, &QAction::triggered, this, [this] { chooseGridColumns(*grid_); });
    grid_->addAction(priceAction_);
    grid_->addAction(columns);
    grid_->setContextMenuPolicy(Qt::ActionsContextMenu);

    // ---- the filter panel ----
    filterPanel_ = new QWidget(this);
    filterPanel_->setObjectName(s("filterPanel"));
    filterPanel_->setFixedWidth(240);
    inStockBox_ = new QCheckBox(kInStockOnly, filterPanel_);
    auto* panelColumn = new QVBoxLayout(filterPanel_);
    panelColumn->setContentsMargins(8, 0, 0, 0);
    panelColumn->addWidget(inStockBox_);
    TPanelButton* confirm = catalogueButton(filterPanel_, kConfirm, CataloguePicture::Save, 30, 14, false);
    confirm->setFixedSize(220, 58);
    connect(confirm, &TPanelButton::clicked, this, [this] { confirmFilter(); });
    TPanelButton* back = catalogueButton(filterPanel_, kBack, CataloguePicture::Back, 30, 14, false);
    back->setFixedSize(220, 58);
    connect(back, &TPanelButton::clicked, this, [this] { filterPanel_->hide(); });
    panelColumn->addWidget(confirm);
    panelColumn->addWidget(back);
    panelColumn->addStretch(1);
    // The filter panel starts hidden; the filter button shows it and its back button hides it
    // again.
    filterPanel_->hide();

    auto* body = new QHBoxLayout;
    body->addWidget(grid_, 1);
    body->addWidget(filterPanel_);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);
    top->setSpacing(6);
    top->addLayout(bar);
    top->addWidget(note);
    top->addLayout(body, 1);

    applyMinimumWindowSize(*this);
}

Tfrmmenu::~Tfrmmenu() = default;

QTableView* Tfrmmenu::grid() const { return grid_; }

void Tfrmmenu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return; // the window system showing it again (after minimising) changes nothing
    // An empty family in the settings keeps the grid's present font.
    if (!settings_.listFont.family().isEmpty())
        grid_->setFont(settings_.listFont);
    model_->setStockControl(settings_.app.checkItemStock);
    // Each show starts again from all groups and an empty search before the list is refreshed and
    // the saved column layout loaded.
    items_.showAllGroups();
    searchBox_->clear();
    refresh();
    loadGridLayout(*grid_->horizontalHeader(), programFolder_, QString(GridLayoutFiles::kMenu));
    followRights();
    searchBox_->setFocus();
}

void Tfrmmenu::closeEvent(QCloseEvent* event) {
    // Commits a cell being typed first; a failure saving the layout is reported, and the close
    // still goes on.
    grid_->finishEditing();
    runReporting(ui_, [this] {
        saveGridLayout(*grid_->horizontalHeader(), programFolder_, QString(GridLayoutFiles::kMenu));
    });
    QWidget::closeEvent(event);
}

void Tfrmmenu::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Rights are read again each time the window becomes active, so a change made elsewhere shows
    // on return.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        followRights();
}

bool Tfrmmenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == searchBox_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl and Alt combinations are left to the box itself.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // Returns whether gridNavigationKeys took the key; a taken key does not reach the box.
        return gridNavigationKeys(*search_, key->key());
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrmmenu::followRights() {
    // The services refuse all the same; greying only shows it before a click.
    edit_->setEnabled(items_.mayDeleteOrChange());
    delete_->setEnabled(items_.mayDeleteOrChange());
    model_->setStockAndPriceAllowed(items_.maySetStockAndPrice());
}

std::optional<int> Tfrmmenu::currentKID() const {
    const QVariant KID = dm_.QSefaresh().currentValue(s("KID"));
    return KID.isValid() ? std::optional<int>(KID.toInt()) : std::nullopt;
}

void Tfrmmenu::refresh() {
    // followList runs even when the refresh failed, so the grid matches whatever current row the
    // list has.
    runReporting(ui_, [this] { items_.refresh(); });
    link_->followList();
    // A search typed before the refresh goes on finding in the new rows.
    if (!searchBox_->text().isEmpty())
        findByWords(*search_, searchBox_->text(), s("Esm"));
}

void Tfrmmenu::newItem() {
    grid_->finishEditing();
    // The dialog saves the item itself; whether it ended with OK or cancel, the grid then follows
    // the list's current row.
    Tfrmnewsefaresh dialog(dm_, items_, groups_, programFolder_, std::nullopt, items_.newItemForm(), this);
    dialog.exec();
    link_->followList();
}

void Tfrmmenu::editItem() {
    changeCurrentItem([this](int KID) {
        // beginEdit supplies the boxes for the current KID; it runs inside changeCurrentItem's
        // runReporting, so a refusal from it is shown too.
        const ItemForm form = items_.beginEdit(KID);
        Tfrmnewsefaresh dialog(dm_, items_, groups_, programFolder_, KID, form, this);
        dialog.exec();
    });
}

void Tfrmmenu::deleteItem() {
    changeCurrentItem([this](int KID) { items_.deleteItem(KID); });
}

// Runs `change` on the current item when the user may change or delete items, then follows the
// list; a refusal or a store error is shown.
void Tfrmmenu::changeCurrentItem(const std::function<void(int KID)>& change) {
    grid_->finishEditing();
    runReporting(ui_, [this, &change] {
        // The right is checked here as well as in the button state, because activating a grid row
        // calls editItem without the edit button.
        if (!items_.mayDeleteOrChange())
            throw Refusal(noDeleteRightText());
        const auto KID = currentKID();
        // No current row means nothing to change, and the call returns quietly.
        if (!KID)
            return;
        change(*KID);
        link_->followList();
    }, QString(), MessageKind::Information);
}

void Tfrmmenu::defineGroups() {
    TfrmListageDeGroupes list(dm_, groups_, programFolder_, this);
    list.arrangezPourCreation();
    list.exec();
    link_->followList();
}

void Tfrmmenu::printList() {
    grid_->finishEditing();
    if (!printing_)
        return;
    // From the third grid column: the row number and the code are not printed.
    ListPrintRequest request;
    request.title = kPrintTitle;
    request.firstColumn = 2;
    askAndPrintGrid(*grid_, *printing_, request, ui_, this);
}

void Tfrmmenu::confirmFilter() {
    // The sort choice is not offered: the list is ordered by name after the display order.
    runReporting(ui_, [this] { items_.applyFilter(inStockBox_->isChecked(), MenuRules::MenuSort::ByName); });
    link_->followList();
}

// Shows the filter panel with its box set as asked, then applies it as if confirmed.
void Tfrmmenu::applyInStockFilter(bool inStockOnly) {
    filterPanel_->show();
    inStockBox_->setChecked(inStockOnly);
    confirmFilter();
}

void Tfrmmenu::sortBy(int column) {
    // The field name comes from the header's UserRole through the search proxy, so a moved column
    // still sorts by its own field.
    const QString field = search_->headerData(column, Qt::Horizontal, Qt::UserRole).toString();
    try {
        items_.sortByColumn(field);
    } catch (const ProgramError&) {
        // A sort that fails leaves the list as it was shown.
    }
    link_->followList();
}

bool Tfrmmenu::saveTyped(int KID, GridField field, const QString& typed) {
    // Returns runReporting's result, which MenuGridModel::setData passes back to the view.
    return runReporting(ui_, [this, KID, field, &typed] { items_.setGridValue(KID, field, typed); });
}

