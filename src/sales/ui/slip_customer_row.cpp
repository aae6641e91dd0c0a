/*
 * Builds the slip window's customer strip: code, name, phone, address, a courier combo box and a
 * close button. Customer data are copied from TDM's QCust current row after the customer chooser,
 * which is made once and then reused. The chooser opens on a key that SlipWindowRules accepts in
 * the code or name box. Courier names are read from a pick-list file in the program folder and
 * grow when the cashier leaves the box with a new name and agrees. The list is written back only
 * by saveDeliveryList.
 */
#include "sales/ui/slip_customer_row.h"

#include "core/errors.h"
#include "core/failure_report.h"
#include "core/interaction.h"
#include "core/program_files.h"
#include "core/ui/panel_button.h"
#include "sales/slip_save.h"
#include "sales/slip_window_rules.h"
#include "sales/slip_window_settings.h"
#include "sales/ui/customer_chooser.h"
#include "sales/ui/slip_rows.h"
#include "store/data_module.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace {

const QString kCode = QStringLiteral("كــــــــــــــد");
const QString kCustName = QStringLiteral("نام مشترك");
const QString kPhone = QStringLiteral("تلفن");
const QString kAddress = QStringLiteral("آدرس");
const QString kCourier = QStringLiteral("نام پيک");
const QString kRemoveCourier = QStringLiteral("حذف پیک از لیست");
const QString kCloseCustomer = QStringLiteral("بستن مشخصات مشترك");
const QString kCloseCustomerNote = QStringLiteral("(در صورتي كه مي خواهيد فيش به نام مشترك ثبت نشود دكمه مقابل را كليك كنيد)");
const QString kAddCourier = QStringLiteral("آيا نام نوشته شده به ليست اضافه شود؟");
const QString kDeliveryListFailed = QStringLiteral("هنگام ذخيره ليست 'توسط' خطايي پيش آمد\r\n");

} // namespace

SlipCustomerRow::SlipCustomerRow(TDM& dm, const QFont& listFont, const QString& programFolder, Interaction& ui,
                                 CustomerAdder newCustomer, QWidget* parent)
    : QWidget(parent), dm_(dm), listFont_(listFont), programFolder_(programFolder),
      newCustomer_(std::move(newCustomer)), ui_(ui) {
    setObjectName(QStringLiteral("customerRow"));
    using namespace SlipRows;
    QHBoxLayout* h = layOutStrip(*this);
    h->addWidget(label(this, kCode));
    custCode_ = edit(this, 80);
    custCode_->setObjectName(QStringLiteral("customerCodeBox"));
    custCode_->setText(QStringLiteral("10000"));
    h->addWidget(custCode_);
    h->addWidget(label(this, kCustName));
    custName_ = edit(this, 180);
    custName_->setObjectName(QStringLiteral("customerNameBox"));
    h->addWidget(custName_);
    h->addWidget(label(this, kPhone));
    custPhone_ = edit(this, 110, true);
    // ClickFocus: phone and address are reached by a click, never by Tab.
    custPhone_->setFocusPolicy(Qt::ClickFocus);
    h->addWidget(custPhone_);
    h->addWidget(label(this, kAddress));
    custAddr_ = edit(this, 0, true);
    custAddr_->setMinimumWidth(160);
    custAddr_->setFocusPolicy(Qt::ClickFocus);
    h->addWidget(custAddr_, 1);
    h->addWidget(label(this, kCourier));
    deliveryBox_ = new QComboBox(this);
    deliveryBox_->setObjectName(QStringLiteral("deliveryBox"));
    deliveryBox_->setEditable(true);
    deliveryBox_->setInsertPolicy(QComboBox::NoInsert);
    deliveryBox_->setFixedWidth(140);
    h->addWidget(deliveryBox_);
    btnRemoveDelivery_ = smallButton(this, QStringLiteral("×"), kRemoveCourier);
    btnRemoveDelivery_->hide();
    connect(btnRemoveDelivery_, &QToolButton::clicked, this, [this] { removeDeliveryName(); });
    h->addWidget(btnRemoveDelivery_);
    auto* close = rowButton(this, kCloseCustomer, 150);
    connect(close, &TPanelButton::clicked, this, &SlipCustomerRow::closeRequested);
    h->addWidget(close);
    auto* note = label(this, kCloseCustomerNote);
    QPalette grey = note->palette();
    grey.setColor(QPalette::WindowText, QColor(0xB4, 0xB4, 0xB4));
    note->setPalette(grey);
    QFont small = note->font();
    small.setPointSize(9);
    small.setBold(false);
    note->setFont(small);
    note->setWordWrap(true);
    note->setMaximumWidth(260);
    h->addWidget(note);

    for (QWidget* box : {static_cast<QWidget*>(custCode_), static_cast<QWidget*>(custName_),
                         static_cast<QWidget*>(deliveryBox_)})
        box->installEventFilter(this);
    if (deliveryBox_->lineEdit())
        deliveryBox_->lineEdit()->installEventFilter(this);
    // Tab runs code, name, courier, skipping phone and address.
    setTabOrder(custCode_, custName_);
    setTabOrder(custName_, deliveryBox_);

    deliveryNames_ = PickListFile::read(programFolder_, ProgramFiles::kDeliveryPeople);
    deliveryBox_->addItems(deliveryNames_);
    // No name is preselected after the list is loaded.
    deliveryBox_->setCurrentIndex(-1);
}

QString SlipCustomerRow::code() const { return custCode_->text(); }

void SlipCustomerRow::setCode(const QString& code) { custCode_->setText(code); }

void SlipCustomerRow::setDelivery(const QString& name) { deliveryBox_->setEditText(name); }

QWidget* SlipCustomerRow::lastBox() const { return deliveryBox_; }

void SlipCustomerRow::fillCustInfo() {
    const DatasetModel& customers = dm_.QCust();
    const int row = customers.currentRow();
    // Without a current customer row, the fields stay as they are.
    if (row < 0)
        return;
    custCode_->setText(customers.value(row, QStringLiteral("CID")).toString());
    custName_->setText(customers.value(row, QStringLiteral("Cname")).toString());
    custPhone_->setText(customers.value(row, QStringLiteral("Cphone")).toString());
    custAddr_->setText(customers.value(row, QStringLiteral("CAddr")).toString());
    // The address shows from its start, not from where setText left the cursor.
    custAddr_->setCursorPosition(0);
}

void SlipCustomerRow::clearCustomer() {
    custCode_->setText(QStringLiteral("0"));
    custName_->clear();
    custPhone_->clear();
    custAddr_->clear();
}

void SlipCustomerRow::showWalkIn() {
    clearCustomer();
    deliveryBox_->setCurrentIndex(-1);
    deliveryBox_->clearEditText();
}

void SlipCustomerRow::focusDelivery() { deliveryBox_->setFocus(Qt::OtherFocusReason); }

void SlipCustomerRow::focusCode() {
    custCode_->setFocus(Qt::OtherFocusReason);
    custCode_->selectAll();
}

void SlipCustomerRow::searchByName(bool fresh) {
    if (fresh) {
        custName_->clear();
        custCode_->setText(QStringLiteral("0"));
    }
    custName_->setFocus(Qt::OtherFocusReason);
    // Saved so that a cancelled chooser puts the name back.
    oldValCName = custName_->text();
    openCustomerChooser(custName_);
}

void SlipCustomerRow::fillSlip(SlipOnScreen& slip) const {
    slip.customerCode = custCode_->text();
    slip.customerName = custName_->text();
    slip.customerPhone = custPhone_->text();
    slip.customerAddress = custAddr_->text();
    slip.delivery = deliveryBox_->currentText();
}

void SlipCustomerRow::openCustomerChooser(QLineEdit* from) {
    // The chooser is made once on first use, parented to the window, and reused after that.
    if (!selCust_) {
        selCust_ = new TfrmSelCust(dm_, newCustomer_, window());
        selCust_->setListFont(listFont_);
    }
    CustomerSearchStart start;
    start.focused = from == custCode_ ? CustomerSearchStart::Box::Code
                    : from == custName_ ? CustomerSearchStart::Box::Name
                                        : CustomerSearchStart::Box::None;
    start.codeText = custCode_->text();
    start.nameText = custName_->text();
    std::optional<int> chosen;
    // A failure inside choose is reported through ui_ and leaves chosen empty, so the text is
    // restored below.
    runReporting(ui_, [&] {
        chosen = selCust_->choose(start);
    });
    if (chosen) {
        // The chosen value itself is not read: fillCustInfo takes the customer from QCust's
        // current row.
        fillCustInfo();
        deliveryBox_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A cancel puts back the text saved when the box took the focus, or by searchByName.
    if (from == custCode_)
        custCode_->setText(oldValCID);
    else if (from == custName_)
        custName_->setText(oldValCName);
}

void SlipCustomerRow::deliveryLeft() {
    const QString name = deliveryBox_->currentText().trimmed();
    // A blank name, or one already listed, is not asked about. The comparison is case-sensitive.
    if (name.isEmpty() || deliveryNames_.contains(name))
        return;
    if (!ui_.ask(QString(), kAddCourier, MessageKind::Question))
        return;
    // The name is added only to the list in memory; saveDeliveryList writes it to the file.
    deliveryNames_ << name;
    // The blocker stops combo box signals while the name is added and selected.
    const QSignalBlocker block(deliveryBox_);
    deliveryBox_->addItem(name);
    deliveryBox_->setCurrentIndex(deliveryBox_->count() - 1);
}

void SlipCustomerRow::removeDeliveryName() {
    const QString name = deliveryBox_->currentText().trimmed();
    const int at = deliveryBox_->findText(name);
    // Every equal name leaves the in-memory list; the file changes only on saveDeliveryList.
    deliveryNames_.removeAll(name);
    if (at >= 0)
        deliveryBox_->removeItem(at);
    // The box is left empty after a removal.
    deliveryBox_->setCurrentIndex(-1);
    deliveryBox_->clearEditText();
}

void SlipCustomerRow::saveDeliveryList() {
    try {
        PickListFile::write(programFolder_, ProgramFiles::kDeliveryPeople, deliveryNames_);
    } catch (const ProgramError& e) {
        // A ProgramError from the write is shown as a message with its text, and the in-memory
        // list stays as it is.
        SlipRows::showMessage(window(), kDeliveryListFailed + e.message());
    }
}

bool SlipCustomerRow::eventFilter(QObject* watched, QEvent* event) {
    // The courier box is checked as both the combo box and its line edit, since either can be the
    // watched object.
    const bool deliveryEdit = watched == deliveryBox_ || watched == deliveryBox_->lineEdit();
    const bool customerBox = watched == custCode_ || watched == custName_;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Enter in a customer box opens the chooser when the key is released.
        if ((deliveryEdit || customerBox) && SlipRows::isEnter(key) && !(key->modifiers() & Qt::ControlModifier)) {
            // Plain Enter moves on and is consumed. Ctrl+Enter falls through, so that its release
            // can open the chooser.
            focusNextChild();
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeats are skipped, so a held key opens the chooser once. The cast below holds
        // because customerBox means the code or the name box.
        if (customerBox && !key->isAutoRepeat()
            && SlipWindowRules::opensCustomerChooser(key->key(), key->modifiers())) {
            openCustomerChooser(static_cast<QLineEdit*>(watched));
            return true;
        }
        break;
    }
    case QEvent::FocusIn: {
        auto* focus = static_cast<QFocusEvent*>(event);
        if (customerBox) {
            // After a mouse click, select-all waits for the next event-loop pass; the click would
            // otherwise place the cursor and drop the selection.
            auto* box = static_cast<QLineEdit*>(watched);
            // The text on entry is saved, so that a cancelled chooser can restore it.
            if (SlipRows::cashierLeft(focus))
                (watched == custCode_ ? oldValCID : oldValCName) = box->text();
            // What the cashier types replaces the box's text, also after a click.
            if (focus->reason() == Qt::MouseFocusReason)
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
            else if (SlipRows::cashierLeft(focus))
                box->selectAll();
        } else if (deliveryEdit) {
            // The remove button shows while the courier box holds the focus.
            btnRemoveDelivery_->show();
        }
        break;
    }
    case QEvent::FocusOut: {
        // Only the courier box's leaving, as SlipRows::cashierLeft judges it, goes further.
        if (!deliveryEdit || !SlipRows::cashierLeft(static_cast<QFocusEvent*>(event)))
            break;
        // The box and its edit both lose the focus when the cashier leaves it: ask once.
        if (!deliveryBox_->hasFocus() && !(deliveryBox_->lineEdit() && deliveryBox_->lineEdit()->hasFocus())) {
            // Reached only when neither the combo box nor its line edit still has the focus, so a
            // move between the two hides nothing. Only the combo box's own event schedules
            // deliveryLeft, and it runs after the focus has settled.
            btnRemoveDelivery_->hide();
            // Asked once the focus has settled, not in the middle of its move.
            if (watched == deliveryBox_)
                QTimer::singleShot(0, this, [this] { deliveryLeft(); });
        }
        break;
    }
    default:
        break;
    }
    // Every event not consumed above goes on to the normal handling.
    return QWidget::eventFilter(watched, event);
}
