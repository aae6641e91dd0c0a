/*
 * Builds the card terminal tab as three numbered steps: choose the kind, address and money unit,
 * run a test payment, then save. The tick box enables the step widgets, and unticking it stores
 * the use flag as off at once. The save button starts disabled, is disabled again by unticking,
 * and is enabled only by a paid test. Settings are read from and written to the PosPreferences
 * copy, and ProgramErrors from testing and saving are caught and told through ui_.
 */
#include "settings/ui/pos_settings_page.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/tools.h"
#include "devices/cardpos/ui/payment_window.h"
#include "sales/slip_devices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAbout = QStringLiteral(
    "اين قسمت مربوط به تنظيمات دستگاه پوز اينترنتي مي باشد. با تنظيم کردن مقادير ذيل پس از ثبت فيش، مبلغ فيش به طور "
    "خودکار برروي پوز ارسال مي شود و فقط کافي است مشتري کارت را برروي دستگاه بکشد و رمز خود را وارد نمايد (احتياجي به "
    "وارد کردن مبلغ برروي دستگاه پوز نيست).");
const QString kNote = QStringLiteral(
    "نکته مهم: در حال حاضر فقط پوز شرکت سداد (مدل Blue bird) پشتیبانی میشود که به اکثر حسابهای بانکی نیز متصل میشود. "
    "ابتدا بایستی دستگاه را تهیه نمایید و از IP Address آن نیز مطلع باشید.");
const QString kUse = QStringLiteral("قابليت استفاده از پوز بانکي فعال شود (دکمه \"پوز\" در پنجره فيش نشان داده خواهد شد)");
const QString kKindLabel = QStringLiteral("نوع دستگاه پوز");
// Index 0 is a placeholder, so a kind counts as chosen only above 0; that index is what gets saved
// as the provider.
const QStringList kKinds{QStringLiteral("-"), QStringLiteral("پوز سداد (اتصال به اکثر بانکها)"),
                         QStringLiteral("پوز آسان پرداخت (اتصال به اکثر بانکها و راه اندازی آسان)")};
const QString kAddressLabel = QStringLiteral("IP آدرس دستگاه پوز");
const QString kExample = QStringLiteral("مثال:(") + QStringLiteral("(192.168.1.5");
const QString kUnitLabel = QStringLiteral("مبالغ را در نرم افزار براساس چه واحد پولي وارد مي نماييد؟");
// The money units in the order of cmbUnit's items. A combo index maps to the unit at the same
// position, and a stored unit maps back to its index.
const QList<int> kUnits{1, 10, 10000};
const QString kTest = QStringLiteral("تست دستگاه پوز");
const QString kSave = QStringLiteral("ذخيره تنظيمات دستگاه پوز");
const QString kSaveNote = QStringLiteral("(در پايان کار حتما دکمه ذخيره را کليک نماييد)");

const QString kSwitchedOff = QStringLiteral("قابليت استفاده از پوز غير فعال شد");
const QString kChooseKind = QStringLiteral("نوع پوز را انتخاب نماييد");
const QString kAskAmount = QStringLiteral("مبلغ مورد نظر را وارد نماييد");
const QString kChooseUnit = QStringLiteral("واحد پول را تعيين نماييد");
const QString kTestPaid =
    QStringLiteral("پرداخت با موفقيت انجام شد\r\nلطفا مرحله 3 را انجام دهيد تا تنظيمات دائمي ذخيره شوند");
const QString kNotPaid = QStringLiteral("عمليات پرداخت انجام نشد");
const QString kSaved = QStringLiteral("استفاده از پوز فعال شد");
const QString kErrorCaption = QStringLiteral("خطا");

// Round step marker: a 28-pixel square with a 14-pixel border radius is drawn as a circle.
QLabel* stepMark(const QString& number, QWidget* parent) {
    auto* mark = new QLabel(number, parent);
    mark->setAlignment(Qt::AlignCenter);
    mark->setFixedSize(28, 28);
    mark->setStyleSheet(QStringLiteral("border: 2px solid #2c3e50; border-radius: 14px; font-weight: bold;"));
    return mark;
}

} // namespace

PosSettingsPage::PosSettingsPage(PosPreferences prefs, Interaction& ui, QWidget* parent)
    : SettingsPage(parent), prefs_(std::move(prefs)), ui_(ui) {
    auto* about = new QLabel(kAbout, this);
    about->setWordWrap(true);
    auto* note = new QLabel(kNote, this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: maroon;"));
    chkPOS = new QCheckBox(kUse, this);
    chkPOS->setObjectName(QStringLiteral("chkPOS"));
    cmbPOSKind = new QComboBox(this);
    cmbPOSKind->setObjectName(QStringLiteral("cmbPOSKind"));
    cmbPOSKind->addItems(kKinds);
    edtIPAddr = new QLineEdit(this);
    edtIPAddr->setObjectName(QStringLiteral("edtIPAddr"));
    // The address is typed left to right inside the right-to-left dialog.
    edtIPAddr->setLayoutDirection(Qt::LeftToRight);
    cmbUnit = new QComboBox(this);
    cmbUnit->setObjectName(QStringLiteral("cmbUnit"));
    for (int unit : kUnits)
        cmbUnit->addItem(PosPreferences::unitName(unit));
    btnTest = new QPushButton(kTest, this);
    btnTest->setObjectName(QStringLiteral("btnTest"));
    btnSavePosPref = new QPushButton(kSave, this);
    btnSavePosPref->setObjectName(QStringLiteral("btnSavePosPref"));

    auto* kindLabel = new QLabel(kKindLabel, this);
    auto* addressLabel = new QLabel(kAddressLabel, this);
    auto* example = new QLabel(kExample, this);
    auto* unitLabel = new QLabel(kUnitLabel, this);
    auto* grid = new QGridLayout;
    grid->addWidget(stepMark(QStringLiteral("1"), this), 0, 0);
    grid->addWidget(kindLabel, 0, 1);
    grid->addWidget(cmbPOSKind, 0, 2);
    grid->addWidget(addressLabel, 1, 1);
    grid->addWidget(edtIPAddr, 1, 2);
    grid->addWidget(example, 1, 3);
    grid->addWidget(unitLabel, 2, 1);
    grid->addWidget(cmbUnit, 2, 2);
    grid->addWidget(stepMark(QStringLiteral("2"), this), 3, 0);
    grid->addWidget(btnTest, 3, 1);
    grid->addWidget(stepMark(QStringLiteral("3"), this), 4, 0);
    grid->addWidget(btnSavePosPref, 4, 1);
    grid->addWidget(new QLabel(kSaveNote, this), 4, 2, 1, 2);
    grid->setColumnStretch(4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addWidget(note);
    layout->addWidget(chkPOS);
    layout->addLayout(grid);
    layout->addStretch(1);

    // The widgets that follow the tick box. The save button is kept out, so only a paid test
    // enables it.
    steps_ = {kindLabel, cmbPOSKind, addressLabel, edtIPAddr, example, unitLabel, cmbUnit, btnTest};
    enableSteps(false);
    btnSavePosPref->setEnabled(false);
    // Connected to clicked, not toggled, so loadPage's setChecked neither fires useTicked nor
    // stores the flag.
    connect(chkPOS, &QCheckBox::clicked, this, &PosSettingsPage::useTicked);
    connect(btnTest, &QPushButton::clicked, this, &PosSettingsPage::testTerminal);
    connect(btnSavePosPref, &QPushButton::clicked, this, &PosSettingsPage::savePreferences);
}

void PosSettingsPage::enableSteps(bool on) {
    for (QWidget* w : steps_)
        w->setEnabled(on);
}

void PosSettingsPage::loadPage() {
    chkPOS->setChecked(prefs_.getUsePOS());
    // The steps follow the stored use flag.
    enableSteps(chkPOS->isChecked());
    edtIPAddr->setText(prefs_.loadPosIPAddress());
    const int kind = prefs_.getPOSProvider();
    // A stored provider outside the list leaves no kind selected (index -1).
    cmbPOSKind->setCurrentIndex(kind >= 0 && kind < cmbPOSKind->count() ? kind : -1);
    // indexOf gives -1 for a stored unit not in kUnits, which clears the unit box; a stored 10
    // selects index 1.
    cmbUnit->setCurrentIndex(int(kUnits.indexOf(prefs_.loadInputCurrUnit())));
}

// clicked is the new checked state. Ticking only enables the steps, and nothing is stored until
// savePreferences. Unticking disables the steps and the save button and stores the flag as off.
void PosSettingsPage::useTicked(bool clicked) {
    enableSteps(clicked);
    if (clicked)
        return;
    btnSavePosPref->setEnabled(false);
    try {
        prefs_.saveUsePOS(false);
        ui_.inform(QString(), kSwitchedOff, MessageKind::Information);
    } catch (const ProgramError& e) {
        ui_.inform(kErrorCaption, e.message(), MessageKind::Error);
    }
}

int PosSettingsPage::chosenUnit() const {
    const int index = cmbUnit->currentIndex();
    // Gives the unit of the current item, or 0 when nothing is chosen; index 2 gives 10000.
    return index >= 0 && index < kUnits.size() ? kUnits.at(index) : 0;
}

void PosSettingsPage::testTerminal() {
    // The box is rewritten with the converted text, so the test and a later save read the same
    // address.
    edtIPAddr->setText(TTools::convertNumsToEng(edtIPAddr->text()));
    const int kind = cmbPOSKind->currentIndex();
    // Index 0 is the placeholder and -1 means no selection; either one stops the test.
    if (kind <= 0) {
        ui_.inform(kErrorCaption, kChooseKind, MessageKind::Error);
        return;
    }
    // A prompt that returns no value ends the test silently.
    const std::optional<QString> amount = ui_.askText(QString(), kAskAmount, false);
    if (!amount)
        return;
    try {
        // A ProgramError from the address check reaches the outer catch.
        const QString address = PosPreferences::validateIPAddress(edtIPAddr->text());
        if (chosenUnit() == 0) {
            ui_.inform(kErrorCaption, kChooseUnit, MessageKind::Error);
            return;
        }
        bool paid = false;
        // A failure to build or show the payment window gets its own prefixed message and ends the
        // test.
        try {
            const auto window = TFrmPCPosReq::createPOSForm(this, *amount, QString(), prefs_, ui_, kind);
            window->setIPAddr(address);
            window->setAmountUnit(chosenUnit());
            // Only the Paid result counts; any other result is told as not paid.
            paid = window->showPayment() == TFrmPCPosReq::Paid;
        } catch (const ProgramError& e) {
            ui_.inform(kErrorCaption, CardTerminal::windowFailedText() + e.message(), MessageKind::Error);
            return;
        }
        if (!paid) {
            ui_.inform(kErrorCaption, kNotPaid, MessageKind::Error);
            return;
        }
        // The save button is enabled only after a payment went through.
        btnSavePosPref->setEnabled(true);
        ui_.inform(QString(), kTestPaid, MessageKind::Information);
    } catch (const ProgramError& e) {
        ui_.inform(kErrorCaption, e.message(), MessageKind::Error);
    }
}

void PosSettingsPage::savePreferences() {
    // The same kind check as the test: the placeholder or no selection stops the save.
    if (cmbPOSKind->currentIndex() <= 0) {
        ui_.inform(kErrorCaption, kChooseKind, MessageKind::Error);
        return;
    }
    try {
        // The address is stored before the unit is checked, so a missing unit still leaves the new
        // address stored.
        prefs_.storePOSIPAddress(TTools::convertNumsToEng(edtIPAddr->text()));
        if (chosenUnit() == 0) {
            ui_.inform(kErrorCaption, kChooseUnit, MessageKind::Error);
            return;
        }
        prefs_.storeInputCurrUnit(chosenUnit());
        prefs_.savePOSProvider(cmbPOSKind->currentIndex());
        // The use flag is stored last, taken from the tick box as it stands.
        prefs_.saveUsePOS(chkPOS->isChecked());
        ui_.inform(QString(), kSaved, MessageKind::Information);
    } catch (const ProgramError& e) {
        ui_.inform(kErrorCaption, e.message(), MessageKind::Error);
    }
}
