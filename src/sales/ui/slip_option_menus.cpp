/*
 * Builds two popup menus for the slip window's foot and turns their ticks into slip options. The
 * messages menu holds the customer-detail ticks, a define-messages action, a disabled heading, and
 * then one checkable entry per message. The automatic menu holds service, delivery and discount
 * ticks, whose captions come from the settings values. fillSlip copies every tick and the ticked
 * messages into a SlipOnScreen. applyOptions and storeOptions carry only the three customer ticks
 * through SlipWindowSettings.
 */
#include "sales/ui/slip_option_menus.h"

#include "core/settings.h"
#include "sales/slip_save.h"
#include "sales/slip_window_rules.h"
#include "sales/slip_window_settings.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

const QString kCustomerSubmenu = QStringLiteral("مشخصات مشترک");
const QString kPrintAddress = QStringLiteral("آدرس مشترک چاپ شود");
const QString kPrintPhone = QStringLiteral("تلفن مشترک چاپ شود");
const QString kAlsoKitchen = QStringLiteral("تنظيمات فوق  در فيش آشپزخانه نيز اعمال شوند");
const QString kDefineMessages = QStringLiteral("تعريف پيام ها و توضيحات");
const QString kMessagesHeading = QStringLiteral("---------    پيام ها    ---------");

// Actions made here are not ticked, because a new QAction starts unchecked.
QAction* checkable(QMenu* menu, const QString& text) {
    QAction* a = menu->addAction(text);
    a->setCheckable(true);
    return a;
}

// Shown above the button, as a menu of the window's foot.
void popUpAbove(QMenu* menu, QWidget* over) { menu->popup(over->mapToGlobal(QPoint(0, -menu->sizeHint().height()))); }

} // namespace

// The message entries are found by position: messageEntries skips the first kFirstMessageEntry
// actions. The fixed actions added here (the submenu, two separators, the define action and the
// heading) therefore decide where messages start, and adding or removing one shifts that point.
SlipOptionMenus::SlipOptionMenus(const Settings& settings, QWidget* parent) : QObject(parent), settings_(settings) {
    messagesMenu_ = new QMenu(parent);
    messagesMenu_->setLayoutDirection(Qt::RightToLeft);
    QMenu* customer = messagesMenu_->addMenu(kCustomerSubmenu);
    actCustAddr_ = checkable(customer, kPrintAddress);
    actCustTel_ = checkable(customer, kPrintPhone);
    actCustKitchen_ = checkable(customer, kAlsoKitchen);
    messagesMenu_->addSeparator();
    actDefineMessages_ = messagesMenu_->addAction(kDefineMessages);
    connect(actDefineMessages_, &QAction::triggered, this, &SlipOptionMenus::defineMessagesChosen);
    messagesMenu_->addSeparator();
    messagesMenu_->addAction(kMessagesHeading)->setEnabled(false);

    autoMenu_ = new QMenu(parent);
    autoMenu_->setLayoutDirection(Qt::RightToLeft);
    // The three automatic actions start with no caption. The call below sets their captions and
    // ticks them from the settings.
    actService_ = checkable(autoMenu_, QString());
    actDelivery_ = checkable(autoMenu_, QString());
    actDiscount_ = checkable(autoMenu_, QString());
    applyAutomaticOptionCaptions(true);
}

// QList::mid returns an empty list when there are no more actions than the fixed ones, so the
// loops over it simply do nothing.
QList<QAction*> SlipOptionMenus::messageEntries() const { return messagesMenu_->actions().mid(kFirstMessageEntry); }

// Old entries are taken out of the menu first and deleted once control returns to the event loop.
// The new entries appear in the order of messages, all unticked.
void SlipOptionMenus::setMessages(const QStringList& messages) {
    for (QAction* entry : messageEntries()) {
        messagesMenu_->removeAction(entry);
        entry->deleteLater();
    }
    for (const QString& text : messages)
        checkable(messagesMenu_, text)->setChecked(false);
}

void SlipOptionMenus::untickMessages() {
    for (QAction* entry : messageEntries())
        entry->setChecked(false);
}

void SlipOptionMenus::setDefineMessagesEnabled(bool enabled) { actDefineMessages_->setEnabled(enabled); }

// Captions are rebuilt from settings_.service, delivery and discount values every time. Only the
// constructor passes true, so the ticks are reset to the enabled flags only then.
void SlipOptionMenus::applyAutomaticOptionCaptions(bool resetTicks) {
    using SlipWindowRules::AutoOption;
    actService_->setText(SlipWindowRules::automaticOptionCaption(AutoOption::Service, settings_.service.value));
    actDelivery_->setText(SlipWindowRules::automaticOptionCaption(AutoOption::Delivery, settings_.delivery.value));
    actDiscount_->setText(SlipWindowRules::automaticOptionCaption(AutoOption::Discount, settings_.discount.value));
    // The ticks start from the settings on every show; the cashier may change them per slip.
    if (resetTicks)
        setAutomaticTicks(settings_.service.enabled, settings_.delivery.enabled, settings_.discount.enabled);
}

void SlipOptionMenus::setAutomaticTicks(bool service, bool delivery, bool discount) {
    actService_->setChecked(service);
    actDelivery_->setChecked(delivery);
    actDiscount_->setChecked(discount);
}

bool SlipOptionMenus::serviceTicked() const { return actService_->isChecked(); }

bool SlipOptionMenus::deliveryTicked() const { return actDelivery_->isChecked(); }

bool SlipOptionMenus::discountTicked() const { return actDiscount_->isChecked(); }

// True as soon as any one of the three automatic options is ticked.
bool SlipOptionMenus::autoAddItems() const { return serviceTicked() || deliveryTicked() || discountTicked(); }

void SlipOptionMenus::popUpMessages(QWidget* over) { popUpAbove(messagesMenu_, over); }

// The captions are refreshed before each show so changed settings values appear. False keeps the
// ticks the cashier set for this slip.
void SlipOptionMenus::popUpAutomatic(QWidget* over) {
    applyAutomaticOptionCaptions(false);
    popUpAbove(autoMenu_, over);
}

// Ticked messages are appended to footerMessages in menu order, after anything the slip already
// holds. Unticked ones are skipped.
void SlipOptionMenus::fillSlip(SlipOnScreen& slip) const {
    slip.printAddress = actCustAddr_->isChecked();
    slip.printPhone = actCustTel_->isChecked();
    slip.customerOnKitchen = actCustKitchen_->isChecked();
    slip.addDelivery = deliveryTicked();
    slip.addService = serviceTicked();
    slip.addDiscount = discountTicked();
    for (const QAction* entry : messageEntries())
        if (entry->isChecked())
            slip.footerMessages << entry->text();
}

// Only the three customer ticks are restored. The automatic ticks and the message ticks are not
// part of SlipWindowSettings here.
void SlipOptionMenus::applyOptions(const SlipWindowSettings& options) {
    actCustAddr_->setChecked(options.custaddr);
    actCustTel_->setChecked(options.custel);
    actCustKitchen_->setChecked(options.cusKitchen);
}

void SlipOptionMenus::storeOptions(SlipWindowSettings& options) const {
    options.custaddr = actCustAddr_->isChecked();
    options.custel = actCustTel_->isChecked();
    options.cusKitchen = actCustKitchen_->isChecked();
}
