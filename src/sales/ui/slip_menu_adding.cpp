// The slip window's menu panel, adding: the current item goes on the slip through the quantity
// box, the quantity keypad or, for a charge, the amount keypad.
#include "sales/ui/slip_menu_panel.h"

#include "core/errors.h"
#include "core/failure_report.h"
#include "sales/slip_ledger.h"
#include "sales/slip_window_rules.h"
#include "sales/slip_window_services.h"
#include "sales/ui/amount_keypad.h"
#include "sales/ui/quantity_keypad.h"
#include "sales/ui/slip_menu_grid.h"
#include "sales/ui/slip_rows.h"
#include "store/data_module.h"
#include "store/dataset_rules.h"

#include <QAction>
#include <QLineEdit>

namespace {

const QString kNoManualTax = QStringLiteral("امکان اضافه کردن دستي ارزش افزوده نيست\r\nبراي فعالسازي از منوي \"ارزش افزوده\" استفاده نماييد");
const QString kBadQuantity = QStringLiteral("تعداد وارد شده صحيح نمي باشد");

QString s(const char* latin) { return QString::fromLatin1(latin); }

bool isChargeItem(const QString& esm) { return DatasetRules::isReservedItemName(esm); }

} // namespace

std::optional<MenuItemRef> SlipMenuPanel::currentMenuItem() const {
    const DatasetModel& menu = dm_.QSefaresh();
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

void SlipMenuPanel::oneClickToggled(bool on) {
    // Quick entry types the quantity here, so that option is forced on and locked.
    if (on)
        actThisWin_->setChecked(true);
    actThisWin_->setEnabled(!on);
}

void SlipMenuPanel::addClick() {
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
std::optional<MenuItemRef> SlipMenuPanel::itemToAdd() {
    const auto item = currentMenuItem();
    if (item && item->esm == ChargeItem::tax()) {
        SlipRows::showMessage(window_, kNoManualTax);
        return std::nullopt;
    }
    return item;
}

// The current menu item when it is added with a quantity. A charge has an amount, not a quantity:
// its amount dialog opens instead and nothing is returned.
std::optional<MenuItemRef> SlipMenuPanel::itemForQuantity() {
    const auto item = itemToAdd();
    if (item && isChargeItem(item->esm)) {
        openAmountDialog(*item);
        return std::nullopt;
    }
    return item;
}

void SlipMenuPanel::quickAdd() {
    if (!itemForQuantity())
        return;
    quantityBox_->setText(s("1"));
    addWithQuantityBox();
}

// Enter in the quantity box.
void SlipMenuPanel::addWithQuantityBox() {
    const auto item = itemForQuantity();
    if (!item)
        return;
    const QString typed = quantityBox_->text();
    if (!SlipWindowRules::isQuantityText(typed)) {
        SlipRows::showMessage(window_, kBadQuantity);
        quantityBox_->setFocus(Qt::OtherFocusReason);
        return;
    }
    try {
        services_.entries.entry(ui_).confirmQuantity(dm_.clfakitm(), *item, typed);
    } catch (const ProgramError& e) {
        reportFailure(ui_, e);
        quantityBox_->setFocus(Qt::OtherFocusReason);
        return;
    }
    quantityBox_->clear();
    afterEntry();
}

Tfrmtedad& SlipMenuPanel::quantityDialog() {
    if (!tedad_) {
        tedad_ = new Tfrmtedad(services_.entries, window_);
        connect(tedad_, &Tfrmtedad::confirmed, this, [this] { afterEntry(); });
        connect(tedad_, &Tfrmtedad::cancelled, this, [this] { searchBox_->setFocus(Qt::OtherFocusReason); });
    }
    return *tedad_;
}

Tfrmtakhdlv& SlipMenuPanel::amountDialog() {
    if (!takhdlv_) {
        takhdlv_ = new Tfrmtakhdlv(window_);
        connect(takhdlv_, &Tfrmtakhdlv::chosen, this, [this] { afterEntry(); });
        connect(takhdlv_, &Tfrmtakhdlv::cancelled, this, [this] { searchBox_->setFocus(Qt::OtherFocusReason); });
    }
    return *takhdlv_;
}

void SlipMenuPanel::openAmountDialog(const MenuItemRef& item) {
    WorkingLines& lines = dm_.clfakitm();
    amountDialog().showFor(item.esm, item.ghymat, SlipEntry::slipTotal(lines.allLines()), &lines);
}

void SlipMenuPanel::openQuantityDialog(const MenuItemRef& item) {
    Tfrmtedad& dialog = quantityDialog();
    dialog.setChgOldPrice(std::nullopt);
    dialog.showFor(dm_.clfakitm(), item);
}

void SlipMenuPanel::afterEntry() {
    Q_EMIT lineAdded();
    clearSearch();
    searchBox_->setFocus(Qt::OtherFocusReason);
}
