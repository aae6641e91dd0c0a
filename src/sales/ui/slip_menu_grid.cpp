// The slip window's menu grid: finding items and adding them to the slip.
#include "sales/ui/slip_menu_grid.h"

#include "catalogue/menu_items.h"
#include "catalogue/menu_rules.h"
#include "catalogue/ui/group_chooser.h"
#include "catalogue/ui/menu_grid_model.h"
#include "core/errors.h"
#include "core/failure_report.h"
#include "core/pref_mng.h"
#include "core/settings.h"
#include "core/tools.h"
#include "sales/slip_ledger.h"
#include "sales/slip_window_rules.h"
#include "sales/ui/amount_keypad.h"
#include "sales/ui/quantity_keypad.h"
#include "sales/ui/slip_window.h"
#include "store/data_module.h"
#include "store/dataset_rules.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace {

const QString kNoManualTax = QStringLiteral("امکان اضافه کردن دستي ارزش افزوده نيست\r\nبراي فعالسازي از منوي \"ارزش افزوده\" استفاده نماييد");
const QString kBadQuantity = QStringLiteral("تعداد وارد شده صحيح نمي باشد");

QString s(const char* latin) { return QString::fromLatin1(latin); }

bool digitsOnly(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

// ---- SlipMenuModel ----

SlipMenuModel::SlipMenuModel(QObject* parent) : GridSearch(parent) {}

const QStringList& SlipMenuModel::shownFields() {
    static const QStringList fields = {s("moojodi"), s("ghymat"), s("Esm"), s("KID")};
    return fields;
}

int SlipMenuModel::shownColumn(const QString& field) const {
    for (int c = 0; c < columnCount(); ++c)
        if (headerData(c, Qt::Horizontal, Qt::UserRole).toString().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void SlipMenuModel::setNameAlignment(Qt::Alignment alignment) {
    nameAlignment_ = alignment;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::TextAlignmentRole});
}

void SlipMenuModel::setUnavailable(std::set<int> kids) {
    unavailable_ = std::move(kids);
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

bool SlipMenuModel::filterAcceptsColumn(int sourceColumn, const QModelIndex& sourceParent) const {
    if (sourceParent.isValid() || !sourceModel())
        return false;
    const QString field = sourceModel()->headerData(sourceColumn, Qt::Horizontal, Qt::UserRole).toString();
    return shownFields().contains(field, Qt::CaseInsensitive);
}

QVariant SlipMenuModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::BackgroundRole && !unavailable_.empty() && index.isValid()) {
        const int kidColumn = columnOfField(s("KID"));
        const QModelIndex source = mapToSource(index);
        if (kidColumn >= 0 && source.isValid()) {
            const int kid = sourceModel()->index(source.row(), kidColumn).data(Qt::EditRole).toInt();
            if (unavailable_.count(kid))
                return MenuRules::slipLowStockColour();
        }
    }
    if (role == Qt::TextAlignmentRole && index.isValid()
        && headerData(index.column(), Qt::Horizontal, Qt::UserRole).toString().compare(s("Esm"), Qt::CaseInsensitive) == 0)
        return QVariant::fromValue(nameAlignment_ | Qt::AlignAbsolute | Qt::AlignVCenter);
    return GridSearch::data(index, role);
}

bool SlipMenuModel::locate(const QString& typed) {
    const QString text = TTools::convertNumsToEng(typed).trimmed();
    if (text.isEmpty()) {
        clearExpression();
        return false;
    }
    if (digitsOnly(text))
        findByNumber(*this, text, s("KID"));
    else
        findByWords(*this, text, s("Esm"));
    if (currentRow() >= 0 && rowMatches(currentRow()))
        return true;
    // The last match must not stay current: Enter would add an item the cashier never asked for.
    setCurrentRow(-1);
    return false;
}

// ---- the window's menu side ----

void Tfrmfish::buildMenuGrid(QWidget* parent) {
    menuModel_ = new MenuGridModel(ctx_.dm.QSefaresh(), this);
    menuModel_->setLowStockColour(MenuRules::slipLowStockColour());
    menuSearch_ = new SlipMenuModel(this);
    menuSearch_->setSourceModel(menuModel_);
    menuGrid_ = new QTableView(parent);
    menuGrid_->setObjectName(s("menuGrid"));
    menuGrid_->setModel(menuSearch_);
    menuSearch_->setSelectionModel(menuGrid_->selectionModel());
    menuGrid_->setToolTip(s("F7"));
    menuGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    menuGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    menuGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    menuGrid_->setAlternatingRowColors(false);
    menuGrid_->verticalHeader()->hide();
    menuGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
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
    const auto width = [&](const char* field, int pixels) {
        const int column = menuSearch_->shownColumn(s(field));
        if (column >= 0)
            header->resizeSection(column, pixels);
    };
    width("moojodi", 70);
    width("ghymat", 100);
    width("Esm", 260);
    width("KID", 60);
    menuLink_ = new CurrentRowLink(*menuGrid_, ctx_.dm.QSefaresh(), this);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { menuSortByColumn(column); });
    connect(menuGrid_, &QAbstractItemView::doubleClicked, this, [this] {
        if (!actOneClick_->isChecked())
            addClick();
    });
    connect(menuGrid_, &QAbstractItemView::clicked, this, [this] {
        if (actOneClick_->isChecked() && menuGrid_->hasFocus())
            quickAdd();
    });
}

std::optional<MenuItemRef> Tfrmfish::currentMenuItem() const {
    const DatasetModel& menu = ctx_.dm.QSefaresh();
    const int row = menu.currentRow();
    if (!menu.isOpen() || row < 0)
        return std::nullopt;
    MenuItemRef item;
    item.kid = menu.value(row, s("KID")).toInt();
    item.esm = menu.value(row, s("Esm")).toString();
    item.ghymat = menu.money(row, s("ghymat"));
    if (item.kid == 0)
        return std::nullopt;
    return item;
}

bool Tfrmfish::isChargeItem(const QString& esm) const { return DatasetRules::isReservedItemName(esm); }

void Tfrmfish::searchTextChanged(const QString& text) {
    try {
        // The shared menu list follows the grid only to a row; nothing current is handed on here.
        if (!menuSearch_->locate(text) && menuSearch_->currentRow() < 0)
            ctx_.dm.QSefaresh().setCurrentRow(-1);
    } catch (const ProgramError&) {
        // A search that cannot be evaluated leaves the list as it stands.
        menuSearch_->clearExpression();
    }
}

void Tfrmfish::searchAgain() { searchTextChanged(searchBox_->text()); }

void Tfrmfish::findNextMatch() {
    if (!menuSearch_->hasExpression())
        menuSearch_->locate(searchBox_->text());
    else
        menuSearch_->findNext();
}

void Tfrmfish::menuSortByColumn(int column) {
    const QString field = menuSearch_->headerData(column, Qt::Horizontal, Qt::UserRole).toString();
    try {
        menuItems_->sortByColumn(field);
    } catch (const ProgramError& e) {
        reportFailure(ui_, e);
    }
}

void Tfrmfish::inStockOnlyToggled(bool on) {
    runReporting(ui_, [&] {
        menuItems_->applyFilter(on, MenuRules::MenuSort::ByName);
    });
}

void Tfrmfish::refreshLists() {
    TDM& dm = ctx_.dm;
    runReporting(ui_, [&] {
        setUnavailableFoods({});
        menuItems_->refresh();
        dm.QCust().isOpen() ? dm.QCust().reopen() : dm.QCust().open();
        fillCmbTableNames();
    });
}

void Tfrmfish::setUnavailableFoods(const std::vector<int>& foods) {
    menuSearch_->setUnavailable(std::set<int>(foods.begin(), foods.end()));
    menuGrid_->viewport()->update();
}

void Tfrmfish::oneClickToggled(bool on) {
    // Quick entry types the quantity here, so that option is forced on and locked.
    if (on)
        actThisWin_->setChecked(true);
    actThisWin_->setEnabled(!on);
}

// F1, the add button, a double click: the item goes on the slip the way the options say.
void Tfrmfish::addClick() {
    const auto item = itemToAdd();
    if (!item)
        return;
    if (actOneClick_->isChecked()) {
        quickAdd();
        return;
    }
    if (actThisWin_->isChecked()) {
        if (isChargeItem(item->esm)) {
            openAmountDialog(*item);
        } else {
            quantityBox_->setFocus(Qt::OtherFocusReason);
            quantityBox_->selectAll();
        }
        return;
    }
    if (isChargeItem(item->esm))
        openAmountDialog(*item);
    else
        openQuantityDialog(*item);
}

// The current menu item when one may be added by hand: the tax line is refused with its message.
std::optional<MenuItemRef> Tfrmfish::itemToAdd() {
    const auto item = currentMenuItem();
    if (item && item->esm == ChargeItem::tax()) {
        showMessage(kNoManualTax);
        return std::nullopt;
    }
    return item;
}

// The current menu item when it is added with a quantity. A charge has an amount, not a quantity:
// its amount dialog opens instead and nothing is returned.
std::optional<MenuItemRef> Tfrmfish::itemForQuantity() {
    const auto item = itemToAdd();
    if (item && isChargeItem(item->esm)) {
        openAmountDialog(*item);
        return std::nullopt;
    }
    return item;
}

void Tfrmfish::quickAdd() {
    if (!itemForQuantity())
        return;
    quantityBox_->setText(s("1"));
    addWithQuantityBox();
}

// Enter in the quantity box.
void Tfrmfish::addWithQuantityBox() {
    const auto item = itemForQuantity();
    if (!item)
        return;
    const QString typed = quantityBox_->text();
    if (!SlipWindowRules::isQuantityText(typed)) {
        showMessage(kBadQuantity);
        quantityBox_->setFocus(Qt::OtherFocusReason);
        return;
    }
    try {
        SlipEntry entry(ctx_.dm.Conn(), ui_, ctx_.settings.app.checkItemStock, ctx_.prefs.getAskPrice());
        entry.confirmQuantity(ctx_.dm.clfakitm(), *item, typed);
    } catch (const ProgramError& e) {
        reportFailure(ui_, e);
        quantityBox_->setFocus(Qt::OtherFocusReason);
        return;
    }
    quantityBox_->clear();
    afterEntry();
}

Tfrmtedad& Tfrmfish::quantityDialog() {
    const bool check = ctx_.settings.app.checkItemStock;
    const bool ask = ctx_.prefs.getAskPrice();
    // Made once and kept; made again only when the settings it was made with changed.
    if (tedad_ && (tedadCheckStock_ != check || tedadAskPrice_ != ask)) {
        tedad_->deleteLater();
        tedad_.clear();
    }
    if (!tedad_) {
        tedad_ = new Tfrmtedad(ctx_.dm.Conn(), check, ask, this);
        tedadCheckStock_ = check;
        tedadAskPrice_ = ask;
        connect(tedad_, &Tfrmtedad::confirmed, this, [this] { afterEntry(); });
        connect(tedad_, &Tfrmtedad::cancelled, this, [this] { searchBox_->setFocus(Qt::OtherFocusReason); });
    }
    return *tedad_;
}

Tfrmtakhdlv& Tfrmfish::amountDialog() {
    if (!takhdlv_) {
        takhdlv_ = new Tfrmtakhdlv(this);
        connect(takhdlv_, &Tfrmtakhdlv::chosen, this, [this] { afterEntry(); });
        connect(takhdlv_, &Tfrmtakhdlv::cancelled, this, [this] { searchBox_->setFocus(Qt::OtherFocusReason); });
    }
    return *takhdlv_;
}

void Tfrmfish::openAmountDialog(const MenuItemRef& item) {
    WorkingLines& lines = ctx_.dm.clfakitm();
    amountDialog().showFor(item.esm, item.ghymat, SlipEntry::slipTotal(lines.allLines()), &lines);
}

void Tfrmfish::openQuantityDialog(const MenuItemRef& item) {
    Tfrmtedad& dialog = quantityDialog();
    dialog.setChgOldPrice(std::nullopt);
    dialog.showFor(ctx_.dm.clfakitm(), item);
}

// After a keypad or the quantity box stored a line.
void Tfrmfish::afterEntry() {
    refreshTotal();
    selectLastLine();
    searchBox_->clear();
    menuSearch_->clearExpression();
    searchBox_->setFocus(Qt::OtherFocusReason);
}

void Tfrmfish::showGroupChooser() {
    groupChooser()->showBeside();
}

void Tfrmfish::reshowGroupChooser() {
    if (groupChooser_ && groupChooser_->isVisible())
        groupChooser_->showBeside();
}
