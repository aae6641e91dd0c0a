/*
 * Builds the slip window's bottom strip and exposes it as getters, setters and signals for the
 * slip window. The cash-box list comes from TDM's QSandoogh dataset, keyed by SID and shown by
 * Sname. fillSlip and storeOptions copy the row's state out, and applyOptions sets it from saved
 * settings. The event filter turns Enter in the cash box into a move to the next field. A
 * right-click menu on the customer check holds the auto-close option.
 */
#include "sales/ui/slip_bottom_row.h"

#include "core/ui/panel_button.h"
#include "sales/slip_save.h"
#include "sales/slip_window_settings.h"
#include "sales/ui/slip_option_menus.h"
#include "sales/ui/slip_rows.h"
#include "store/data_module.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

const QString kCashBox = QStringLiteral("صندوق");
const QString kCashBoxHint = QStringLiteral("انتخاب صندوق");
const QString kCustomerCheck = QStringLiteral("مشخصات مشترك");
const QString kAutoCloseCustomer = QStringLiteral("بستن خودکار مشخصات مشترک پس از ثبت فيش");
const QString kSettle = QStringLiteral("فيش تسويه شود");
const QString kNumberCheck = QStringLiteral("تاريخ و شماره فيش");
const QString kTotal = QStringLiteral("مجموع");
const QString kPreviousTotal = QStringLiteral("مجموع فيش قبلي");
const QString kMessagesButton = QStringLiteral("پيام پايين فيش");
const QString kFooterHint = QStringLiteral("پيام پايين فيش - F11");
const QString kAnnouncerHint = QStringLiteral("Ctrl + F1");
const QString kActiveUser = QStringLiteral("   کاربر فعال: ");

// A read-only amount, standing at the right as numbers do.
QLineEdit* amountBox(QWidget* parent, int width, const QString& name) {
    // LeftToRight with AlignAbsolute keeps the digits at the physical right, even though the sales
    // windows run right to left.
    QLineEdit* box = SlipRows::edit(parent, width, true);
    box->setObjectName(name);
    box->setLayoutDirection(Qt::LeftToRight);
    box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    // NoFocus keeps both Tab and clicks from stopping on a box that the code fills.
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

SlipBottomRow::SlipBottomRow(TDM& dm, SlipOptionMenus& menus, QWidget* parent) : QWidget(parent), dm_(dm) {
    using namespace SlipRows;
    QHBoxLayout* h = layOutStrip(*this);
    h->addWidget(label(this, kCashBox));
    cashBox_ = new QComboBox(this);
    cashBox_->setObjectName(QStringLiteral("cashBoxBox"));
    cashBox_->setToolTip(kCashBoxHint);
    cashBox_->setFixedWidth(130);
    // The event filter below catches Enter in this box.
    cashBox_->installEventFilter(this);
    h->addWidget(cashBox_);
    chkCust_ = new QCheckBox(kCustomerCheck, this);
    chkCust_->setObjectName(QStringLiteral("customerCheck"));
    chkCust_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chkCust_, &QCheckBox::toggled, this, &SlipBottomRow::customerToggled);
    h->addWidget(chkCust_);
    chkSettle_ = new QCheckBox(kSettle, this);
    chkSettle_->setObjectName(QStringLiteral("settleCheck"));
    // Connected to clicked, not toggled: only the cashier's clicks emit settleClicked, never
    // setSettle or applyOptions.
    connect(chkSettle_, &QCheckBox::clicked, this, &SlipBottomRow::settleClicked);
    h->addWidget(chkSettle_);
    chkNumber_ = new QCheckBox(kNumberCheck, this);
    chkNumber_->setObjectName(QStringLiteral("numberRowCheck"));
    // Connected to toggled, so changes made by code, applyOptions included, also emit
    // numberRowToggled.
    connect(chkNumber_, &QCheckBox::toggled, this, &SlipBottomRow::numberRowToggled);
    h->addWidget(chkNumber_);
    h->addSpacing(10);
    h->addWidget(label(this, kTotal));
    totalBox_ = amountBox(this, 140, QStringLiteral("totalBox"));
    QFont big = totalBox_->font();
    big.setPointSize(14);
    totalBox_->setFont(big);
    h->addWidget(totalBox_);
    h->addWidget(label(this, kPreviousTotal));
    prevTotalBox_ = amountBox(this, 110, QStringLiteral("previousTotalBox"));
    h->addWidget(prevTotalBox_);
    auto* messages = rowButton(this, kMessagesButton, 120);
    messages->setObjectName(QStringLiteral("messagesButton"));
    // menus is captured by reference, so it must outlive this row.
    connect(messages, &TPanelButton::clicked, this, [&menus, messages] { menus.popUpMessages(messages); });
    h->addWidget(messages);
    auto* automatic = rowButton(this, QStringLiteral("..."), 40);
    automatic->setObjectName(QStringLiteral("automaticButton"));
    connect(automatic, &TPanelButton::clicked, this, [&menus, automatic] { menus.popUpAutomatic(automatic); });
    h->addWidget(automatic);
    footerBox_ = new QComboBox(this);
    footerBox_->setEditable(true);
    // Typed text is used as the note but is not added to the list.
    footerBox_->setInsertPolicy(QComboBox::NoInsert);
    footerBox_->setToolTip(kFooterHint);
    footerBox_->setMinimumWidth(160);
    h->addWidget(footerBox_, 1);
    btnCallerId_ = smallButton(this, QStringLiteral("☎"), QString());
    btnCallerId_->setObjectName(QStringLiteral("btnCallerId"));
    // Stays hidden until setCallerIdShown(true).
    btnCallerId_->hide();
    connect(btnCallerId_, &QToolButton::clicked, this, &SlipBottomRow::callerIdClicked);
    h->addWidget(btnCallerId_);
    auto* announcer = smallButton(this, QStringLiteral("♪"), kAnnouncerHint);
    connect(announcer, &QToolButton::clicked, this, &SlipBottomRow::announcerClicked);
    h->addWidget(announcer);
    statusLine_ = label(this, QString());
    h->addWidget(statusLine_);

    auto* custMenu = new QMenu(this);
    custMenu->setLayoutDirection(Qt::RightToLeft);
    actAutoCloseCust_ = custMenu->addAction(kAutoCloseCustomer);
    actAutoCloseCust_->setCheckable(true);
    // A right-click on the customer check opens the menu at the click point.
    connect(chkCust_, &QWidget::customContextMenuRequested, this,
            [this, custMenu](const QPoint& at) { custMenu->popup(chkCust_->mapToGlobal(at)); });
}

void SlipBottomRow::fillCashBoxes(std::optional<int> fallback) {
    DatasetModel& boxes = dm_.QSandoogh();
    // Reopening reloads the rows, so the list follows the dataset as it now stands.
    boxes.isOpen() ? boxes.reopen() : boxes.open();
    // The current choice wins over fallback. fallback is used only when nothing is selected, for
    // example on the first fill.
    const std::optional<int> kept = cashBox_->currentIndex() >= 0 ? selectedCashBox() : fallback;
    // The blocker stops index-change signals while the box is cleared and refilled.
    const QSignalBlocker block(cashBox_);
    cashBox_->clear();
    for (int row = 0; row < boxes.rowCount(); ++row)
        cashBox_->addItem(boxes.text(row, QStringLiteral("Sname")), boxes.value(row, QStringLiteral("SID")));
    // An id that is no longer listed, or no id at all, leaves nothing chosen. For example, if SID
    // 3 was chosen and box 3 is gone, findData gives -1.
    cashBox_->setCurrentIndex(kept ? cashBox_->findData(*kept) : -1);
}

std::optional<int> SlipBottomRow::selectedCashBox() const {
    if (cashBox_->currentIndex() < 0)
        return std::nullopt;
    // This is the SID stored as item data in fillCashBoxes.
    return cashBox_->currentData().toInt();
}

void SlipBottomRow::setCashBoxEnabled(bool enabled) { cashBox_->setEnabled(enabled); }

void SlipBottomRow::focusCashBox() {
    // A hidden or disabled box is left alone, so the focus stays where it was.
    if (cashBox_->isVisible() && cashBox_->isEnabled())
        cashBox_->setFocus(Qt::OtherFocusReason);
}

bool SlipBottomRow::customerShown() const { return chkCust_->isChecked(); }

void SlipBottomRow::setCustomerShownSilently(bool shown) {
    // The blocker stops customerToggled for this one change.
    const QSignalBlocker block(chkCust_);
    chkCust_->setChecked(shown);
}

// Emits customerToggled when the state changes.
void SlipBottomRow::setCustomerShown(bool shown) { chkCust_->setChecked(shown); }

// isVisible also turns false while the row or its window is hidden.
bool SlipBottomRow::customerBoxUsable() const { return chkCust_->isEnabled() && chkCust_->isVisible(); }

bool SlipBottomRow::autoCloseCustomer() const { return actAutoCloseCust_->isChecked(); }

bool SlipBottomRow::settle() const { return chkSettle_->isChecked(); }

void SlipBottomRow::setSettle(bool settle) { chkSettle_->setChecked(settle); }

void SlipBottomRow::setSettleEnabled(bool enabled) { chkSettle_->setEnabled(enabled); }

void SlipBottomRow::showTotal(Money total) { totalBox_->setText(total.toString()); }

void SlipBottomRow::setPreviousTotal(Money total) { prevTotalBox_->setText(total.toString()); }

void SlipBottomRow::setFooterMessages(const QStringList& messages) {
    footerBox_->clear();
    footerBox_->addItems(messages);
    // Adding to an empty combo box selects its first item; clearFooter undoes that, so no message
    // is preset.
    clearFooter();
}

void SlipBottomRow::clearFooter() {
    footerBox_->setCurrentIndex(-1);
    footerBox_->clearEditText();
}

void SlipBottomRow::focusFooter() { footerBox_->setFocus(Qt::ShortcutFocusReason); }

void SlipBottomRow::setCallerIdShown(bool shown) { btnCallerId_->setVisible(shown); }

void SlipBottomRow::setUserName(const QString& userName) {
    statusLine_->setText(kActiveUser + userName);
    // An empty name hides the line rather than showing the label alone.
    statusLine_->setVisible(!userName.isEmpty());
}

void SlipBottomRow::fillSlip(SlipOnScreen& slip) const {
    slip.customerShown = chkCust_->isChecked();
    slip.cashBox = selectedCashBox();
    slip.settle = chkSettle_->isChecked();
    slip.settleEnabled = chkSettle_->isEnabled();
    // For an editable box, currentText is the edit text, so a typed note counts as well as a
    // chosen one.
    slip.footerNote = footerBox_->currentText();
}

void SlipBottomRow::applyOptions(const SlipWindowSettings& options) {
    // The customer check is set without its handler. The number and settle checks are set plainly,
    // so numberRowToggled can fire here while settleClicked cannot.
    setCustomerShownSilently(options.chkcust);
    chkNumber_->setChecked(options.chknum);
    chkSettle_->setChecked(options.chktas);
}

void SlipBottomRow::storeOptions(SlipWindowSettings& options) const {
    options.chkcust = chkCust_->isChecked();
    options.chknum = chkNumber_->isChecked();
    options.chktas = chkSettle_->isChecked();
    // When no cash box is chosen, SanId is stored empty.
    options.SanId = selectedCashBox();
}

bool SlipBottomRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cashBox_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Enter goes through to the box untouched.
        if (SlipRows::isEnter(key) && !(key->modifiers() & Qt::ControlModifier)) {
            focusNextChild();
            // The event is consumed, so the combo box does not act on this Enter itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
