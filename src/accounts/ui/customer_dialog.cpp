/*
 * Shows the customer details dialog, which either creates a customer or changes one, and stores
 * the result through Customers. The constructor fills four length-limited fields from a preset
 * record; the preset's CID decides whether saving changes that customer or creates a new one. It
 * also reads the preference for printing the customer's own code into a checkable menu entry. save
 * collects the fields, stores them, reopens the customer query if it is open, tells TDM and closes
 * with OK. done writes the preference back on every close when it could be read, and newCust runs
 * the dialog and returns the saved code.
 */
#include "accounts/ui/customer_dialog.h"

#include "core/errors.h"
#include "core/failure_report.h"
#include "core/pref_mng.h"
#include "core/ui/dialog_interaction.h"
#include "core/ui/edit_keys.h"
#include "core/ui/grid_helpers.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "store/data_module.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("مشخصات مشترك");
const QString kName = QStringLiteral("نام مشترک");
const QString kPhone = QStringLiteral("تلفن/موبايل");
const QString kAddress = QStringLiteral("آدرس");
const QString kUserCode = QStringLiteral("کد اشتراک (کد کاربر)");
const QString kOptional = QStringLiteral("(اختياري)");
const QString kUserCodeNote =
    QStringLiteral("(وارد کردن کد اشتراک اختياري ميباشد، نرم افزار به طور خودکار براي مشترک کد تعريف مي نمايد)");
const QString kPrintCode = QStringLiteral("اين کد در فيش چاپ شود");
const QString kSave = QStringLiteral("ثبت");
const QString kBack = QStringLiteral("بازگشت");

// A small grey label that wraps, used for hints.
QLabel* note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(windowFont(11));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0xB4, 0xB4, 0xB4));
    label->setPalette(pal);
    return label;
}

// A field limited to maxLength characters. The phone and user code fields are laid out left to
// right.
QLineEdit* box(const QString& text, int maxLength, bool leftToRight, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setMinimumHeight(38);
    edit->setMaxLength(maxLength);
    if (leftToRight) {
        edit->setLayoutDirection(Qt::LeftToRight);
        edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    useShiftQuoteRefusal(*edit);
    return edit;
}

} // namespace

QString Tfrmnewcust::caption() { return kCaption; }

Tfrmnewcust::Tfrmnewcust(Customers& customers, TDM& dm, const QString& programFolder, const CustomerRecord& preset,
                         QWidget* parent)
    : PanelDialog(parent, kCaption, QSize(620, 430)), customers_(customers), dm_(dm), programFolder_(programFolder), CID_(preset.CID),
      ownUi_(std::make_unique<DialogInteraction>(this)), ui_(ownUi_.get()) {
    name_ = box(preset.Cname, Customers::kNameLength, false, this);
    phone_ = box(preset.Cphone, Customers::kPhoneLength, true, this);
    address_ = box(preset.CAddr, Customers::kAddressLength, false, this);
    userCode_ = box(preset.userCode, Customers::kUserCodeLength, true, this);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(8);
    fields->addWidget(new QLabel(kName, this), 0, 0);
    fields->addWidget(name_, 0, 1, 1, 3);
    fields->addWidget(new QLabel(kPhone, this), 1, 0);
    fields->addWidget(phone_, 1, 1, 1, 3);
    fields->addWidget(new QLabel(kAddress, this), 2, 0);
    fields->addWidget(address_, 2, 1, 1, 3);
    fields->addWidget(new QLabel(kUserCode, this), 3, 0);
    fields->addWidget(userCode_, 3, 1);
    fields->addWidget(note(kOptional, this), 3, 2);

    // The settings button: whether the slip prints this own code instead of the customer code.
    auto* settings = new QToolButton(this);
    settings->setText(QStringLiteral("\u2699"));
    settings->setToolButtonStyle(Qt::ToolButtonTextOnly);
    settings->setPopupMode(QToolButton::InstantPopup);
    settings->setFixedSize(38, 38);
    settings->setFocusPolicy(Qt::NoFocus);
    auto* menu = new QMenu(settings);
    printCode_ = menu->addAction(kPrintCode);
    printCode_->setCheckable(true);
    // printCodeRead_ becomes true only after a successful read; done relies on it before writing
    // anything back.
    try {
        printCode_->setChecked(TPrefMng(programFolder_).getPrintUserCustCode());
        printCodeRead_ = true;
    } catch (const ProgramError&) {
        // An unreadable configuration file leaves the tick off and is not written back.
    }
    settings->setMenu(menu);
    fields->addWidget(settings, 3, 3);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    // With ModalResult::None the button does not close the dialog by itself; save closes it only
    // after the customer is stored.
    save_ = addButton(kSave, DialogPicture::Tick, 32, ModalResult::None, QRect());
    save_->setFixedSize(150, 58);
    connect(save_, &TPanelButton::clicked, this, [this] { save(); });
    TPanelButton* back = addButton(kBack, DialogPicture::Cancel, 32, ModalResult::Cancel, QRect());
    back->setFixedSize(150, 58);
    back->setCancel(true);
    buttons->addWidget(save_);
    buttons->addStretch(1);
    buttons->addWidget(back);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(16, 14, 16, 12);
    top->addLayout(fields);
    top->addWidget(note(kUserCodeNote, this));
    top->addStretch(1);
    top->addLayout(buttons);

    setTabOrder(name_, phone_);
    setTabOrder(phone_, address_);
    setTabOrder(address_, userCode_);
    setTabOrder(userCode_, save_);
    setTabOrder(save_, back);
    enterToNextControl(*this);
    name_->setFocus();
}

Tfrmnewcust::~Tfrmnewcust() = default;

// A CID_ of zero means a new customer. After newCust stores one, CID_ holds its code, so saving
// again changes that customer instead of adding a second one.
bool Tfrmnewcust::save() {
    CustomerRecord typed;
    typed.CID = CID_;
    typed.Cname = name_->text();
    typed.Cphone = phone_->text();
    typed.CAddr = address_->text();
    typed.userCode = userCode_->text();
    // Nothing is stored on a failure: the dialog stays with what was typed.
    const bool stored = runReporting(*ui_, [this, &typed] {
        if (CID_)
            customers_.changeCust(typed);
        else
            CID_ = customers_.newCust(typed);
    }, kCaption, MessageKind::Information);
    if (!stored) {
        name_->setFocus();
        return false;
    }
    saved_ = CID_;
    // A closed customer query is left as it is. A failure to reopen is shown, but the dialog still
    // closes with OK because the customer was already stored.
    runReporting(*ui_, [this] {
        if (dm_.QCust().isOpen())
            dm_.QCust().reopen();
    }, kCaption);
    dm_.customersSaved();
    done(ModalResult::OK);
    return true;
}

// done runs for OK and for Cancel alike, so a changed tick is kept even when leaving with
// "بازگشت". The file is written only when the value differs, and a write failure is shown without
// stopping the close.
void Tfrmnewcust::done(int result) {
    if (printCodeRead_) {
        try {
            TPrefMng prefs(programFolder_);
            if (prefs.getPrintUserCustCode() != printCode_->isChecked())
                prefs.savePrintUserCustCode(printCode_->isChecked());
        } catch (const ProgramError& e) {
            ui_->inform(kCaption, e.message(), MessageKind::Error);
        }
    }
    PanelDialog::done(result);
}

// The phone number and name start the form. The saved code is returned only when the dialog ends
// with OK.
std::optional<int> newCust(Customers& customers, TDM& dm, const QString& programFolder, const QString& defPhoneNO,
                           const QString& custName, QWidget* parent) {
    CustomerRecord preset;
    preset.Cphone = defPhoneNO;
    preset.Cname = custName;
    Tfrmnewcust dialog(customers, dm, programFolder, preset, parent);
    if (dialog.exec() != ModalResult::OK)
        return std::nullopt;
    return dialog.savedCID();
}
