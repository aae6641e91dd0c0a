// The slip window's customer row, delivery, table and cash boxes, and the keys of its boxes.
#include "core/errors.h"
#include "core/failure_report.h"
#include "core/grid_search.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/tools.h"
#include "sales/slip_window_rules.h"
#include "sales/tables.h"
#include "sales/ui/customer_chooser.h"
#include "sales/ui/slip_lines_grid.h"
#include "sales/ui/slip_menu_grid.h"
#include "sales/ui/slip_window.h"
#include "store/data_module.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

namespace {

// The question deliveryLeft puts to the cashier before a delivery name that is not yet in the list
// is kept for later slips.
const QString kAddCourier = QStringLiteral("آيا نام نوشته شده به ليست اضافه شود؟");

// Both the main Return key and the keypad Enter count, so every box reacts the same to either.
bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// The four keys that move the menu grid's current row. The search and quantity boxes pass them on
// to the grid only when no modifier is held.
bool isRowMove(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

// Focus that left because a dialog or a list popped up is not the cashier leaving the box.
bool cashierLeft(const QFocusEvent* focus) {
    // Every other reason (Tab, mouse, shortcut, other) counts as the cashier moving. The FocusOut
    // branch of eventFilter stops early when this is false, and the customer boxes select their
    // text on FocusIn only when it is true.
    return focus->reason() != Qt::ActiveWindowFocusReason && focus->reason() != Qt::PopupFocusReason;
}

} // namespace

// ---- customer ----

void Tfrmfish::customerCheckChanged(bool shown) {
    // The customer row follows the check box. Ticking it puts the cursor in the code box with its
    // text selected, so a typed code replaces the old one.
    customerRow_->setVisible(shown);
    if (shown) {
        custCode_->setFocus(Qt::OtherFocusReason);
        custCode_->selectAll();
        return;
    }
    // A slip of no customer: nobody can owe it, so it is settled.
    custCode_->setText(QStringLiteral("0"));
    custName_->clear();
    custPhone_->clear();
    custAddr_->clear();
    chkSettle_->setChecked(true);
    // Back to 1, forgetting any touch of the settle box (settleClicked sets 3), because here the
    // box was ticked by the program, not by the cashier.
    settleCounter_ = 1;
    // Both steps are needed: an editable combo keeps its typed text even when no item is chosen.
    deliveryBox_->setCurrentIndex(-1);
    deliveryBox_->clearEditText();
}

// Reads the current row of the data module's customer set and copies its CID, Cname, Cphone and
// CAddr into the row. With no current row (-1) the boxes are left as they are.
void Tfrmfish::fillCustInfo() {
    const DatasetModel& customers = ctx_.dm.QCust();
    const int row = customers.currentRow();
    if (row < 0)
        return;
    custCode_->setText(customers.value(row, QStringLiteral("CID")).toString());
    custName_->setText(customers.value(row, QStringLiteral("Cname")).toString());
    custPhone_->setText(customers.value(row, QStringLiteral("Cphone")).toString());
    custAddr_->setText(customers.value(row, QStringLiteral("CAddr")).toString());
    // Moves to the start, so a long address shows its beginning in the narrow read-only box.
    custAddr_->setCursorPosition(0);
}

// The chooser is made on first use as a child of this window and kept, so later searches reuse it.
// It takes its list font from the loaded settings.
void Tfrmfish::openCustomerChooser(QLineEdit* from) {
    if (!selCust_) {
        selCust_ = new TfrmSelCust(ctx_.dm, ctx_.newCustomer, this);
        selCust_->setListFont(ctx_.settings.listFont);
    }
    // Tells the chooser which box the search began in, and gives it the text of both boxes. A call
    // from any widget other than the code or name box gives Box::None.
    CustomerSearchStart start;
    start.focused = from == custCode_ ? CustomerSearchStart::Box::Code
                    : from == custName_ ? CustomerSearchStart::Box::Name
                                        : CustomerSearchStart::Box::None;
    start.codeText = custCode_->text();
    start.nameText = custName_->text();
    std::optional<int> chosen;
    // chosen keeps no value unless choose returns one.
    runReporting(ui_, [&] {
        chosen = selCust_->choose(start);
    });
    // A choice refills the row from the customer list's current row, then moves on to the delivery
    // box, the next stop after the name in the tab order.
    if (chosen) {
        fillCustInfo();
        deliveryBox_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // With nothing chosen, the box the search began in gets back the text it held when it gained
    // the focus. Example: the code box held 120, the cashier typed "ah" and pressed Ctrl+Enter,
    // then cancelled; the box shows 120 again.
    if (from == custCode_)
        custCode_->setText(oldValCID);
    else if (from == custName_)
        custName_->setText(oldValCName);
}

// "مشترکین": straight to the chooser, searching by name.
void Tfrmfish::customersButtonClick() {
    // The button does nothing while the customer check box is disabled or hidden.
    if (!chkCust_->isEnabled() || !chkCust_->isVisible())
        return;
    // Ticking the box shows the row through customerCheckChanged. Clearing the name and setting
    // code 0 makes the search start empty.
    if (!chkCust_->isChecked()) {
        chkCust_->setChecked(true);
        custName_->clear();
        custCode_->setText(QStringLiteral("0"));
    }
    custName_->setFocus(Qt::OtherFocusReason);
    // Stored here as well as on FocusIn, because no FocusIn arrives when the name box already had
    // the focus.
    oldValCName = custName_->text();
    openCustomerChooser(custName_);
}

// ---- delivery ----

void Tfrmfish::deliveryLeft() {
    // Empty text, or a name already in the list (exact, case-sensitive match), asks nothing.
    const QString name = deliveryBox_->currentText().trimmed();
    if (name.isEmpty() || deliveryNames_.contains(name))
        return;
    // A No leaves the typed name in the box for this slip but keeps it out of the list.
    if (!ui_.ask(QString(), kAddCourier, MessageKind::Question))
        return;
    deliveryNames_ << name;
    // Signals are blocked so that adding and selecting the item does not fire the box's change
    // handlers.
    const QSignalBlocker block(deliveryBox_);
    deliveryBox_->addItem(name);
    // The new item is the last one; selecting it makes it the box's chosen entry rather than loose
    // edit text.
    deliveryBox_->setCurrentIndex(deliveryBox_->count() - 1);
}

void Tfrmfish::removeDeliveryName() {
    // Every copy of the trimmed name leaves deliveryNames_. The combo item goes only if findText
    // finds it. The box is emptied either way, even when the text was never in the list.
    const QString name = deliveryBox_->currentText().trimmed();
    const int at = deliveryBox_->findText(name);
    deliveryNames_.removeAll(name);
    if (at >= 0)
        deliveryBox_->removeItem(at);
    deliveryBox_->setCurrentIndex(-1);
    deliveryBox_->clearEditText();
}

// ---- table and cash box ----

void Tfrmfish::showTableState() {
    try {
        // A ProgramError from the table service puts the unknown-table text in the label and is
        // reported; other exceptions are not caught here.
        tableStatus_->setText(services_.tables.getTableStatus(tableBox_->currentText()));
    } catch (const ProgramError& e) {
        tableStatus_->setText(TableService::unknownTableStatus());
        reportFailure(ui_, e);
    }
}

void Tfrmfish::selectTableName(const QString& name) {
    // An empty name clears the box. A name that findText does not find also gives -1, so an
    // unknown table leaves no table chosen.
    tableBox_->setCurrentIndex(name.isEmpty() ? -1 : tableBox_->findText(name));
    showTableState();
}

void Tfrmfish::fillCashBoxes() {
    DatasetModel& boxes = ctx_.dm.QSandoogh();
    // Reopening an open set (or opening a closed one) rereads the cash boxes, so boxes added
    // elsewhere appear.
    boxes.isOpen() ? boxes.reopen() : boxes.open();
    // The current choice is kept by its SID. With nothing chosen, the settings' SanId is used.
    // Example: box id 3 is chosen, so kept is 3 and it is chosen again after the reload; if 3 no
    // longer exists, findData gives -1 and no box is chosen.
    const std::optional<int> kept = cashBox_->currentIndex() >= 0 ? selectedCashBox() : options_.SanId;
    // Signals stay blocked while the list is cleared and refilled, so the passing empty state
    // fires no change handlers.
    const QSignalBlocker block(cashBox_);
    cashBox_->clear();
    for (int row = 0; row < boxes.rowCount(); ++row)
        cashBox_->addItem(boxes.text(row, QStringLiteral("Sname")), boxes.value(row, QStringLiteral("SID")));
    cashBox_->setCurrentIndex(kept ? cashBox_->findData(*kept) : -1);
}

std::optional<int> Tfrmfish::selectedCashBox() const {
    if (cashBox_->currentIndex() < 0)
        return std::nullopt;
    // The SID stored by fillCashBoxes; a value that does not convert gives 0.
    return cashBox_->currentData().toInt();
}

// Wired to the box's clicked signal, which only a click by the user emits. The setChecked in
// customerCheckChanged therefore does not come here.
void Tfrmfish::settleClicked() {
    // A settle box the cashier touched is asked about on the next three saves.
    settleCounter_ = 3;
}

// ---- keys and focus of the boxes ----

bool Tfrmfish::eventFilter(QObject* watched, QEvent* event) {
    // An editable combo delivers keys and focus to its inner line edit, so both the combo and its
    // edit count as the delivery box. Events that no branch consumes fall through to
    // QDialog::eventFilter at the end.
    const bool deliveryEdit = watched == deliveryBox_ || (deliveryBox_ && watched == deliveryBox_->lineEdit());
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == searchBox_) {
            if (isEnter(key)) {
                if (key->modifiers() & Qt::ControlModifier)
                    findNextMatch();
                else if (actOneClick_->isChecked())
                    quickAdd();
                else
                    addClick();
                // Consumed, so Enter in the search box never reaches the dialog's default button.
                return true;
            }
            // Unmodified row keys move the menu grid's row while the cursor stays in the box.
            // gridNavigationKeys decides whether the key is consumed. With a modifier held, the
            // key stays in the box.
            if (isRowMove(key->key()) && key->modifiers() == Qt::NoModifier)
                return gridNavigationKeys(*menuSearch_, key->key());
        } else if (watched == quantityBox_) {
            if (isEnter(key)) {
                addWithQuantityBox();
                return true;
            }
            // Escape returns to the search box. The window's own keyPressEvent would swallow it
            // anyway.
            if (key->key() == Qt::Key_Escape) {
                searchBox_->setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (isRowMove(key->key()) && key->modifiers() == Qt::NoModifier)
                return gridNavigationKeys(*menuSearch_, key->key());
        } else if (watched == menuGrid_) {
            if (isEnter(key)) {
                addClick();
                return true;
            }
        } else if (watched == linesGrid_) {
            // Enter in the description editor reaches the grid too; that one belongs to the editor.
            if (isEnter(key) && linesGrid_->hasFocus()) {
                changeLine(linesGrid_->currentIndex());
                return true;
            }
        } else if (watched == tableBox_) {
            // Backspace and Delete clear the choice (no table) instead of editing the combo.
            if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
                tableBox_->setCurrentIndex(-1);
                return true;
            }
            // After a table comes the menu search, so Enter jumps straight there.
            if (isEnter(key)) {
                searchBox_->setFocus(Qt::TabFocusReason);
                return true;
            }
        } else if (deliveryEdit || watched == numberBox_ || watched == custName_ || watched == custCode_
                   || watched == cashBox_) {
            // Ctrl+Enter in a customer box opens the chooser when the key is released.
            if (isEnter(key) && !(key->modifiers() & Qt::ControlModifier)) {
                focusNextChild();
                return true;
            }
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The chooser opens on the key's release, and auto-repeat releases are ignored, so holding
        // the key opens it once. SlipWindowRules decides which keys count.
        if ((watched == custCode_ || watched == custName_) && !key->isAutoRepeat()
            && SlipWindowRules::opensCustomerChooser(key->key(), key->modifiers())) {
            openCustomerChooser(static_cast<QLineEdit*>(watched));
            return true;
        }
        break;
    }
    case QEvent::FocusIn: {
        auto* focus = static_cast<QFocusEvent*>(event);
        if (watched == numberBox_) {
            // The text on entry is kept so that the focus-out can tell whether the cashier changed
            // the number.
            TmpStr = numberBox_->text();
            reshowGroupChooser();
        } else if (watched == custCode_ || watched == custName_) {
            // On a mouse click the selection is put off until the event loop runs again; otherwise
            // the press that gave the focus would place the cursor and drop the selection.
            auto* box = static_cast<QLineEdit*>(watched);
            // The text is saved only when the cashier moved in, not when the focus came back from
            // a dialog or popup such as the chooser. The saved value therefore stays the one from
            // before the search.
            if (focus->reason() != Qt::ActiveWindowFocusReason && focus->reason() != Qt::PopupFocusReason)
                (watched == custCode_ ? oldValCID : oldValCName) = box->text();
            // What the cashier types replaces the box's text, also after a click.
            if (focus->reason() == Qt::MouseFocusReason)
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
            else if (cashierLeft(focus))
                box->selectAll();
        } else if (deliveryEdit) {
            // The remove-delivery button is visible only while the delivery box or its edit holds
            // the focus.
            btnRemoveDelivery_->show();
        } else if (watched == searchBox_ || watched == quantityBox_) {
            reshowGroupChooser();
        }
        break;
    }
    case QEvent::FocusOut: {
        auto* focus = static_cast<QFocusEvent*>(event);
        // Focus taken by a dialog or popup is not a departure, so nothing below runs.
        if (!cashierLeft(focus))
            break;
        if (watched == numberBox_) {
            // Only a changed number sets bolUserSetNum; an unchanged one leaves the flag as it
            // was.
            if (numberBox_->text() != TmpStr)
                bolUserSetNum = true;
        } else if (watched == tableBox_) {
            showTableState();
        } else if (deliveryEdit) {
            // The box and its edit both lose the focus when the cashier leaves it: ask once.
            if (!deliveryBox_->hasFocus() && !(deliveryBox_->lineEdit() && deliveryBox_->lineEdit()->hasFocus())) {
                // The combo and its edit both get a FocusOut, but only the combo's own event
                // schedules the question.
                btnRemoveDelivery_->hide();
                // Asked once the focus has settled, not in the middle of its move.
                if (watched == deliveryBox_)
                    QTimer::singleShot(0, this, [this] { deliveryLeft(); });
            }
        }
        break;
    }
    default:
        break;
    }
    // Anything not consumed above gets the dialog's normal handling.
    return QDialog::eventFilter(watched, event);
}
