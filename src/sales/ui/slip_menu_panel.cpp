/*
 * Builds and runs the slip window's item-entry area: a search row, a menu grid and an options
 * menu, with the keys and clicks that reach the add calls. The grid shows dm_.QSefaresh() through
 * MenuGridModel, wrapped by SlipMenuModel, which picks the columns and runs the searches. Sorting,
 * the in-stock filter and refresh go through services_.menuItems. Enter, arrow and Escape keys on
 * the search box, quantity box and grid all pass through eventFilter. The group chooser is made on
 * first use, and it and the two keypads are held by QPointer, so each pointer reads null once its
 * window is deleted.
 */
#include "sales/ui/slip_menu_panel.h"

#include "catalogue/menu_rules.h"
#include "catalogue/ui/group_chooser.h"
#include "catalogue/ui/menu_grid_model.h"
#include "core/errors.h"
#include "core/failure_report.h"
#include "core/grid_layout.h"
#include "core/grid_search.h"
#include "core/pref_mng.h"
#include "core/settings.h"
#include "core/ui/column_chooser.h"
#include "core/ui/edit_keys.h"
#include "core/ui/grid_layout_view.h"
#include "core/ui/panel_button.h"
#include "sales/slip_window_services.h"
#include "sales/slip_window_settings.h"
#include "sales/ui/amount_keypad.h"
#include "sales/ui/quantity_keypad.h"
#include "sales/ui/slip_menu_grid.h"
#include "sales/ui/slip_rows.h"
#include "store/data_module.h"
#include "store/pref_table.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace {

const QString kSearch = QStringLiteral("جستجو نام يا کد");
const QString kSearchHint = QStringLiteral("نام يا کد را در اين قسمت وارد کنيد - F4");
const QString kSearchAgain = QStringLiteral("جستجو");
const QString kGroup = QStringLiteral("گروه");
const QString kGroupHint = QStringLiteral("انتخاب براساس گروه");
const QString kQuantity = QStringLiteral("تعداد");
const QString kInStock = QStringLiteral("فقط سفارشات موجود");
const QString kRefresh = QStringLiteral("به روز");
const QString kThisWindow = QStringLiteral("وارد کردن تعداد در همين پنجره");
const QString kOneClick = QStringLiteral("ثبت سريع فقط با يک Enter يا کليک ماوس");
const QString kAutoGroup = QStringLiteral("پنجره گروه به صورت پیش فرض نمایش داده شود");

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

// The panel is a QObject child of window, so it is deleted along with the window.
SlipMenuPanel::SlipMenuPanel(TDM& dm, SlipWindowServices& services, const Settings& settings, Interaction& ui,
                             const QString& programFolder, QWidget* window)
    : QObject(window), dm_(dm), services_(services), settings_(settings), ui_(ui), programFolder_(programFolder),
      window_(window) {
    // The build order matters: buildEntryMenu attaches its menu to entryOptions_ and connects
    // searchBox_, which are both created by buildSearchRow. The tab order can only be set once all
    // three widgets exist.
    searchRow_ = buildSearchRow();
    buildMenuGrid();
    buildEntryMenu();
    QWidget::setTabOrder(searchBox_, quantityBox_);
    QWidget::setTabOrder(quantityBox_, menuGrid_);
}

// The hidden "~" button is still wired to findNextMatch. The search button reruns the search on
// the box's current text, so the same text can be searched again without editing it.
QWidget* SlipMenuPanel::buildSearchRow() {
    using namespace SlipRows;
    auto* row = new QWidget(window_);
    QHBoxLayout* h = layOutStrip(*row);
    h->addWidget(label(row, kSearch));
    searchBox_ = edit(row, 0);
    searchBox_->setObjectName(s("searchBox"));
    searchBox_->setMinimumWidth(220);
    searchBox_->setToolTip(kSearchHint);
    searchBox_->setPlaceholderText(kSearchHint);
    // A custom context menu replaces the standard edit menu. The right-click handler set up in
    // buildEntryMenu opens the entry options there.
    searchBox_->setContextMenuPolicy(Qt::CustomContextMenu);
    searchBox_->installEventFilter(this);
    // textEdited fires only for the cashier's typing, not for setText or clear(). So clearSearch
    // does not start a search of its own.
    connect(searchBox_, &QLineEdit::textEdited, this, [this](const QString& text) { searchTextChanged(text); });
    h->addWidget(searchBox_, 2);
    auto* nextMatch = smallButton(row, s("~"), QString());
    nextMatch->hide();
    connect(nextMatch, &QToolButton::clicked, this, [this] { findNextMatch(); });
    h->addWidget(nextMatch);
    auto* again = rowButton(row, kSearchAgain, 80);
    connect(again, &TPanelButton::clicked, this, [this] { searchTextChanged(searchBox_->text()); });
    h->addWidget(again);
    auto* group = rowButton(row, kGroup, 70);
    group->setToolTip(kGroupHint);
    connect(group, &TPanelButton::clicked, this, [this] { showGroupChooser(); });
    h->addWidget(group);
    quantityLabel_ = label(row, kQuantity);
    h->addWidget(quantityLabel_);
    quantityBox_ = edit(row, 80);
    quantityBox_->setObjectName(s("quantityBox"));
    quantityBox_->setToolTip(s("F9"));
    quantityBox_->installEventFilter(this);
    useNumberKeys(*quantityBox_, 15, true, false);
    h->addWidget(quantityBox_);
    chkInStock_ = new QCheckBox(kInStock, row);
    connect(chkInStock_, &QCheckBox::toggled, this, [this](bool on) { inStockOnlyToggled(on); });
    h->addWidget(chkInStock_);
    auto* refresh = rowButton(row, kRefresh, 70);
    // The refresh button only forwards refreshRequested; the panel reloads nothing here itself.
    connect(refresh, &TPanelButton::clicked, this, &SlipMenuPanel::refreshRequested);
    h->addWidget(refresh);
    entryOptions_ = smallButton(row, s("▾"), QString());
    entryOptions_->setFixedWidth(34);
    // InstantPopup opens the attached menu on the first press instead of needing a hold or the
    // arrow.
    entryOptions_->setPopupMode(QToolButton::InstantPopup);
    entryOptions_->setObjectName(s("entryOptions"));
    h->addWidget(entryOptions_);
    h->addStretch(1);
    return row;
}

// The data runs dm_.QSefaresh() → MenuGridModel → SlipMenuModel → QTableView. The search model is
// handed the view's selection model so that its current-row moves show up as the grid's selection.
void SlipMenuPanel::buildMenuGrid() {
    menuModel_ = new MenuGridModel(dm_.QSefaresh(), this);
    menuModel_->setLowStockColour(MenuRules::slipLowStockColour());
    menuSearch_ = new SlipMenuModel(this);
    menuSearch_->setSourceModel(menuModel_);
    menuGrid_ = new QTableView(window_);
    menuGrid_->setObjectName(s("menuGrid"));
    menuGrid_->setModel(menuSearch_);
    menuSearch_->setSelectionModel(menuGrid_->selectionModel());
    menuGrid_->setToolTip(s("F7"));
    // The grid is read-only and selects one whole row at a time, so a click or a key always points
    // at exactly one item.
    menuGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    menuGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    menuGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    menuGrid_->setAlternatingRowColors(false);
    menuGrid_->verticalHeader()->hide();
    menuGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    menuGrid_->installEventFilter(this);
    QHeaderView* header = menuGrid_->horizontalHeader();
    header->setSectionsMovable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    // The style would otherwise keep every column as wide as the widest title.
    header->setMinimumSectionSize(24);
    // Stock, price, name and code from the right, the name widest.
    for (int visual = 0; visual < SlipMenuModel::shownFields().size(); ++visual) {
        const int logical = menuSearch_->shownColumn(SlipMenuModel::shownFields()[visual]);
        if (logical >= 0)
            header->moveSection(header->visualIndex(logical), visual);
    }
    // These widths are starting values. loadLayout can replace them with the cashier's saved
    // layout.
    const auto width = [&](const char* field, int pixels) {
        const int column = menuSearch_->shownColumn(s(field));
        if (column >= 0)
            header->resizeSection(column, pixels);
    };
    width("moojodi", 70);
    width("ghymat", 100);
    width("Esm", 260);
    width("KID", 60);
    menuLink_ = new CurrentRowLink(*menuGrid_, dm_.QSefaresh(), this);
    // Clicking a header sorts the underlying list through services_.menuItems, by the field under
    // that column, rather than sorting the view itself.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { menuSortByColumn(column); });
    // With one-click on, the single-click handler has already added the item, so the double click
    // must not add it again.
    connect(menuGrid_, &QAbstractItemView::doubleClicked, this, [this] {
        if (!actOneClick_->isChecked())
            addClick();
    });
    connect(menuGrid_, &QAbstractItemView::clicked, this, [this] {
        // A click quick-adds only while the grid holds focus.
        if (actOneClick_->isChecked() && menuGrid_->hasFocus())
            quickAdd();
    });
    SlipRows::addColumnsMenu(*menuGrid_, &chooseGridColumns);
}

// All three options are checkable. The first two are saved through applyOptions/storeOptions; the
// third is saved as a preference when toggled.
void SlipMenuPanel::buildEntryMenu() {
    entryMenu_ = new QMenu(window_);
    entryMenu_->setLayoutDirection(Qt::RightToLeft);
    actThisWin_ = entryMenu_->addAction(kThisWindow);
    actThisWin_->setObjectName(s("thisWindowOption"));
    actThisWin_->setCheckable(true);
    // Hiding the quantity box also makes focusQuantity do nothing until this option is on again.
    connect(actThisWin_, &QAction::toggled, this, [this](bool on) {
        quantityLabel_->setVisible(on);
        quantityBox_->setVisible(on);
    });
    actOneClick_ = entryMenu_->addAction(kOneClick);
    actOneClick_->setObjectName(s("quickAddOption"));
    actOneClick_->setCheckable(true);
    connect(actOneClick_, &QAction::toggled, this, [this](bool on) { oneClickToggled(on); });
    entryMenu_->addSeparator();
    actAutoGroup_ = entryMenu_->addAction(kAutoGroup);
    actAutoGroup_->setCheckable(true);
    // A failed write of the preference is reported through ui_ and not thrown. The tick and the
    // chooser are updated either way.
    connect(actAutoGroup_, &QAction::toggled, this, [this](bool on) {
        runReporting(ui_, [&] {
            dm_.prefs().writeBoolean(QString::fromLatin1(PrefKeys::kAutoShowGroup), on);
        });
        updateAutoShowGroupUI(on);
    });
    entryOptions_->setMenu(entryMenu_);
    connect(searchBox_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { entryMenu_->popup(searchBox_->mapToGlobal(at)); });
}

QWidget* SlipMenuPanel::searchBox() const { return searchBox_; }

QWidget* SlipMenuPanel::quantityBox() const { return quantityBox_; }

// selectAll means the next keys replace the old search instead of adding to it.
void SlipMenuPanel::focusSearch() {
    searchBox_->setFocus(Qt::ShortcutFocusReason);
    searchBox_->selectAll();
}

void SlipMenuPanel::focusQuantity() {
    if (!quantityBox_->isVisible())
        return;
    quantityBox_->setFocus(Qt::ShortcutFocusReason);
    quantityBox_->selectAll();
}

// clear() does not emit textEdited, so the expression is dropped here explicitly.
void SlipMenuPanel::clearSearch() {
    searchBox_->clear();
    menuSearch_->clearExpression();
}

void SlipMenuPanel::clearSearchExpression() { menuSearch_->clearExpression(); }

// checkItemStock drives three things together: the in-stock checkbox, stock control in the model,
// and whether the moojodi column is visible.
void SlipMenuPanel::applySettings() {
    const bool stock = settings_.app.checkItemStock;
    chkInStock_->setVisible(stock);
    menuModel_->setStockControl(stock);
    const int stockColumn = menuSearch_->shownColumn(s("moojodi"));
    if (stockColumn >= 0)
        menuGrid_->horizontalHeader()->setSectionHidden(stockColumn, !stock);
    menuSearch_->setNameAlignment(settings_.leftAlignedMenu ? Qt::AlignLeft : Qt::AlignRight);
    const QFont& font = settings_.menuFont;
    menuGrid_->setFont(font);
    const int rowHeight = settings_.app.menuRowHeight;
    // A zero or negative row height falls back to the font height plus 8. For example, a font 20
    // px high gives rows of 28 px.
    menuGrid_->verticalHeader()->setDefaultSectionSize(rowHeight > 0 ? rowHeight : QFontMetrics(font).height() + 8);
}

// The room is the viewport width minus every other visible column. For example, an 800 px viewport
// with 70 + 100 + 60 px of other columns leaves 570, so Esm grows from 260 to 570. The name column
// only ever grows here, and nothing happens when it is hidden or absent.
void SlipMenuPanel::widenMenuNames() {
    QHeaderView* header = menuGrid_->horizontalHeader();
    const int name = menuSearch_->shownColumn(s("Esm"));
    if (name < 0 || header->isSectionHidden(name))
        return;
    int others = 0;
    for (int c = 0; c < header->count(); ++c)
        if (c != name && !header->isSectionHidden(c))
            others += header->sectionSize(c);
    const int room = menuGrid_->viewport()->width() - others;
    if (room > header->sectionSize(name))
        header->resizeSection(name, room);
}

// The layout file is kept under programFolder_ with the GridLayoutFiles::kSlipGrid1 name.
// loadLayout and saveLayout use the same one.
void SlipMenuPanel::loadLayout() {
    loadGridLayout(*menuGrid_->horizontalHeader(), programFolder_, QString(GridLayoutFiles::kSlipGrid1));
}

void SlipMenuPanel::saveLayout() {
    saveGridLayout(*menuGrid_->horizontalHeader(), programFolder_, QString(GridLayoutFiles::kSlipGrid1));
}

void SlipMenuPanel::showMode(bool change) { SlipRows::paintForMode(*searchRow_, change); }

// setChecked emits toggled only when the state changes. So the quantity widgets' visibility and
// oneClickToggled are applied directly, to take effect even when the tick is already in the wanted
// state.
void SlipMenuPanel::applyOptions(const SlipWindowSettings& options) {
    actThisWin_->setChecked(options.thiswin);
    quantityLabel_->setVisible(options.thiswin);
    quantityBox_->setVisible(options.thiswin);
    actOneClick_->setChecked(options.oneClick);
    oneClickToggled(options.oneClick);
}

void SlipMenuPanel::storeOptions(SlipWindowSettings& options) const {
    options.thiswin = actThisWin_->isChecked();
    options.oneClick = actOneClick_->isChecked();
}

bool SlipMenuPanel::autoShowGroup() const { return actAutoGroup_->isChecked(); }

// The signal blocker stops setChecked from reaching the toggled handler. Without it, that handler
// would write the preference again and call back into this method.
void SlipMenuPanel::updateAutoShowGroupUI(bool newState) {
    const QSignalBlocker block(actAutoGroup_);
    actAutoGroup_->setChecked(newState);
    if (groupChooser_)
        groupChooser_->setAutoShow(newState);
}

// The connections are made once, when the chooser is created. If the QPointer has gone null, the
// next call builds a new chooser with fresh connections.
TfrmChoisirGroupe* SlipMenuPanel::groupChooser() {
    if (!groupChooser_) {
        groupChooser_ =
            new TfrmChoisirGroupe(dm_, services_.menuItems, services_.menuGroups, programFolder_, window_);
        connect(groupChooser_, &TfrmChoisirGroupe::opened, this, [this] {
            // The chooser is meant for touch: one click adds one portion.
            actOneClick_->setChecked(true);
        });
        // Mirrors the chooser's option with signals blocked, so this tick does not write the
        // preference itself.
        connect(groupChooser_, &TfrmChoisirGroupe::autoShowChanged, this, [this](bool on) {
            const QSignalBlocker block(actAutoGroup_);
            actAutoGroup_->setChecked(on);
        });
        // After a group is chosen, the first row becomes current when none is. This gives Enter
        // and the add calls an item to act on.
        connect(groupChooser_, &TfrmChoisirGroupe::groupChosen, this, [this](int) {
            menuSearch_->clearExpression();
            if (menuSearch_->rowCount() > 0 && menuSearch_->currentRow() < 0)
                menuSearch_->setCurrentRow(0);
        });
    }
    return groupChooser_;
}

void SlipMenuPanel::showGroupChooser() { groupChooser()->showBeside(); }

// Called when the search or quantity box gains focus. It repositions a chooser that is already
// open and never opens a closed one.
void SlipMenuPanel::reshowGroupChooser() {
    if (groupChooser_ && groupChooser_->isVisible())
        groupChooser_->showBeside();
}

// Each pointer may be null, for a window never made or already deleted. Only visible windows are
// closed.
void SlipMenuPanel::closeFloatingWindows() {
    for (QWidget* floating : {static_cast<QWidget*>(groupChooser_.data()), static_cast<QWidget*>(tedad_.data()),
                              static_cast<QWidget*>(takhdlv_.data())})
        if (floating && floating->isVisible())
            floating->close();
}

// ---- finding ----

void SlipMenuPanel::searchTextChanged(const QString& text) {
    // When locate fails and no row is current, the shared list is also given no current row. Empty
    // text fails but keeps its row, so the shared list is left alone in that case.
    try {
        // The shared menu list follows the grid only to a row; nothing current is handed on here.
        if (!menuSearch_->locate(text) && menuSearch_->currentRow() < 0)
            dm_.QSefaresh().setCurrentRow(-1);
    } catch (const ProgramError&) {
        // A search that cannot be evaluated leaves the list as it stands.
        menuSearch_->clearExpression();
    }
}

// With no expression yet, the first press runs a full search on the box's text rather than a
// find-next over nothing.
void SlipMenuPanel::findNextMatch() {
    if (!menuSearch_->hasExpression())
        menuSearch_->locate(searchBox_->text());
    else
        menuSearch_->findNext();
}

// The view column is turned into a field name through the header UserRole, so moving columns does
// not change what gets sorted. A ProgramError is reported, not passed on.
void SlipMenuPanel::menuSortByColumn(int column) {
    const QString field = menuSearch_->headerData(column, Qt::Horizontal, Qt::UserRole).toString();
    try {
        services_.menuItems.sortByColumn(field);
    } catch (const ProgramError& e) {
        reportFailure(ui_, e);
    }
}

// Each toggle reapplies the filter with the list sorted by name.
void SlipMenuPanel::inStockOnlyToggled(bool on) {
    runReporting(ui_, [&] {
        services_.menuItems.applyFilter(on, MenuRules::MenuSort::ByName);
    });
}

// The unavailable marks are cleared before the reload, so no mark from the old data stays on the
// new rows.
void SlipMenuPanel::refreshMenu() {
    setUnavailableFoods({});
    services_.menuItems.refresh();
}

// Duplicate codes collapse in the set, and an empty vector clears every mark. The viewport is
// repainted straight away.
void SlipMenuPanel::setUnavailableFoods(const std::vector<int>& foods) {
    menuSearch_->setUnavailable(std::set<int>(foods.begin(), foods.end()));
    menuGrid_->viewport()->update();
}

// Focus into either box only repositions the chooser, and the event still goes on. Key presses
// with a modifier never count as row moves, so for example Shift+Down is left to the widget.
bool SlipMenuPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == searchBox_ || watched == quantityBox_)) {
        reshowGroupChooser();
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool rowMove = SlipRows::isRowMove(key->key()) && key->modifiers() == Qt::NoModifier;
    if (watched == searchBox_) {
        // Enter on the search box is always consumed. Ctrl+Enter finds the next match; otherwise
        // the add follows the one-click option.
        if (SlipRows::isEnter(key)) {
            if (key->modifiers() & Qt::ControlModifier)
                findNextMatch();
            else if (actOneClick_->isChecked())
                quickAdd();
            else
                addClick();
            return true;
        }
        // For arrow-type keys, gridNavigationKeys decides whether the key is consumed, so the
        // typed text and cursor stay in the box while the grid row moves.
        if (rowMove)
            return gridNavigationKeys(*menuSearch_, key->key());
    } else if (watched == quantityBox_) {
        if (SlipRows::isEnter(key)) {
            addWithQuantityBox();
            return true;
        }
        // Escape on the quantity box returns to the search box instead of reaching the window.
        if (key->key() == Qt::Key_Escape) {
            searchBox_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (rowMove)
            return gridNavigationKeys(*menuSearch_, key->key());
    } else if (watched == menuGrid_ && SlipRows::isEnter(key)) {
        addClick();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
