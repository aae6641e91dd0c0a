// side_page.cpp — the side settings tab: widgets in, values out through the side page's reader
// and writer.
#include "settings/ui/side_page.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/ui/edit_keys.h"
#include "core/visual_styles.h"
#include "settings/ui/font_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Widget object names are Latin-1 literals turned into QString.
QString n(const char* latin) { return QString::fromLatin1(latin); }
} // namespace

// Only the widgets are built here; values appear when loadPage is called.
SidePage::SidePage(PageStores stores, bool serverStore, Interaction& ui, QWidget* parent)
    : SettingsPage(parent), stores_(stores), ui_(ui) {
    setObjectName(n("sidePage"));
    build(serverStore);
}

SidePage::~SidePage() = default;

// Each check box takes a whole form row, in the order of the calls in build.
QCheckBox* SidePage::addCheck(const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(n(name));
    form_->addRow(box);
    return box;
}

// One line of the form: a check box, a value box and a kind list, each given its own object name.
SidePage::ChargeRow SidePage::addCharge(const char* enabled, const char* value, const char* kind,
                                        const QString& caption) {
    ChargeRow row{new QCheckBox(caption, this), new QLineEdit(this), new QComboBox(this)};
    row.enabled->setObjectName(n(enabled));
    row.value->setObjectName(n(value));
    row.kind->setObjectName(n(kind));
    useNumberKeys(*row.value, 15, true, false);
    // Kind index 0 is read as percent by showValues and collect; any other index is not.
    row.kind->addItems(chargeKinds());
    auto* line = new QHBoxLayout;
    line->addWidget(row.enabled);
    line->addWidget(row.value);
    line->addWidget(row.kind);
    form_->addRow(line);
    return row;
}

SidePage::PasswordRow SidePage::addPassword(const char* name, const QString& caption) {
    PasswordRow row{new QLineEdit(this), new QCheckBox(QStringLiteral("کلمه عبور ذخيره شده حذف شود"), this)};
    row.box->setObjectName(n(name));
    row.box->setEchoMode(QLineEdit::Password);
    useNumberKeys(*row.box, 20, false, false);
    // The removal box is named after the password box, e.g. "passfordel" gives "passfordelRemove".
    row.remove->setObjectName(n(name) + n("Remove"));
    // Typing a new password and removing the old one exclude each other.
    connect(row.remove, &QCheckBox::toggled, row.box, [box = row.box](bool removing) {
        box->setEnabled(!removing);
        if (removing)
            box->clear();
    });
    auto* line = new QHBoxLayout;
    line->addWidget(row.box);
    line->addWidget(row.remove);
    form_->addRow(caption, line);
    return row;
}

void SidePage::build(bool serverStore) {
    auto* outer = new QVBoxLayout(this);
    form_ = new QFormLayout;
    outer->addLayout(form_);

    checkStock_ = addCheck("Checkmj", QStringLiteral("موجودي سفارشات کنترل شود"));
    rawMaterials_ = addCheck("chkrawmj", QStringLiteral("موجودي مواد خام بررسي شود (مربوط به سيستم حسابداري بازرگاني)"));
    // Hidden unless on the server store, but it is still shown from and collected into the values
    // like the other boxes.
    rawMaterials_->setVisible(serverStore);
    rawWarning_ = addCheck("chkrawmj2", QStringLiteral("هشدار باقي مانده مواد خام نمايش داده شود"));
    rawColour_ = addCheck("chkrawmj3", QStringLiteral("سفارشات مربوطه قرمز رنگ شوند"));
    // The warning and colour boxes can only be changed while the raw-material check is ticked.
    connect(rawMaterials_, &QCheckBox::toggled, this, &SidePage::followRawMaterials);
    leftAlign_ = addCheck("leftalign", QStringLiteral("چپ چين بودن منو هنگام صدور فيش"));

    listFont_ = new FontButton(QStringLiteral("نوع خط ليست ها"), this);
    listFont_->setObjectName(n("btnFontList"));
    menuFont_ = new FontButton(QStringLiteral("خط منو هنگام صدور فيش"), this);
    menuFont_->setObjectName(n("btnFontMenu"));
    auto* fonts = new QHBoxLayout;
    fonts->addWidget(listFont_);
    fonts->addWidget(menuFont_);
    form_->addRow(fonts);

    kitchenFontSize_ = new QLineEdit(this);
    kitchenFontSize_->setObjectName(n("fntsizekit"));
    useNumberKeys(*kitchenFontSize_, 4, false, false);
    form_->addRow(QStringLiteral("اندازه خط فيش آشپزخانه"), kitchenFontSize_);
    kitchenTopMargin_ = new QLineEdit(this);
    kitchenTopMargin_->setObjectName(n("tmargkit"));
    useNumberKeys(*kitchenTopMargin_, 4, false, false);
    form_->addRow(QStringLiteral("حاشيه از بالاي فيش آشپزخانه "), kitchenTopMargin_);
    choosePrinter_ = addCheck("selprnevery", QStringLiteral("انتخاب چاپگر صندوق در هر چاپ"));

    deletePassword_ = addPassword("passfordel", QStringLiteral("دريافت کلمه عبور هنگام حذف و تغيير"));
    datePassword_ = addPassword("passforTarikh", QStringLiteral("دريافت کلمه عبور هنگام تغيير دادن تاريخ"));
    namePrefix_ = new QLineEdit(this);
    namePrefix_->setObjectName(n("preName"));
    form_->addRow(QStringLiteral("پيش عنوان مشترک در چاپ"), namePrefix_);
    askPrice_ = addCheck("CAskPrice", QStringLiteral("تغيير دادن قيمت هنگام صدور فيش"));

    // The order service, discount, delivery must match the pointer arrays in showValues and
    // collect.
    charges_[0] = addCharge("addsrv", "asval", "asdarsad", QStringLiteral("اضافه کردن اتوماتيک سرويس به فيش به ميزان "));
    charges_[1] = addCharge("addtakh", "atval", "atdarsad", QStringLiteral("اضافه کردن اتوماتيک تخفيف به فيش به ميــزان "));
    charges_[2] = addCharge("adddlv", "adval", "addarsad", QStringLiteral("اضافه کردن اتوماتيک تحويل به فيش به ميــــزان "));

    style_ = new QComboBox(this);
    style_->setObjectName(n("app_style"));
    style_->addItems(VisualStyles::names());
    form_->addRow(QStringLiteral("ظاهر گرافیکی نرم افزار"), style_);

    auto* save = new QPushButton(QStringLiteral("ذخیره"), this);
    save->setObjectName(n("btnSaveSide"));
    connect(save, &QPushButton::clicked, this, &SidePage::savePage);
    outer->addWidget(save, 0, Qt::AlignLeft);
    outer->addStretch();
}

void SidePage::followRawMaterials() {
    // Only enabling changes here; the ticks of the two dependent boxes are kept and still
    // collected.
    rawWarning_->setEnabled(rawMaterials_->isChecked());
    rawColour_->setEnabled(rawMaterials_->isChecked());
}

// The print page pushes these values in; they are written only when this page is saved.
void SidePage::followTopMargin(const QString& text) { kitchenTopMargin_->setText(text); }

void SidePage::followBodyFontSize(int size) { kitchenFontSize_->setText(QString::number(size)); }

// When the read fails, the error is shown and the last values read are shown again, which on a
// first load are those of a default SidePageValues.
void SidePage::loadPage() {
    try {
        values_ = readSidePage(stores_);
    } catch (const ProgramError& e) {
        ui_.inform(QString(), e.message(), MessageKind::Error);
    }
    showValues(values_);
}

void SidePage::showValues(const SidePageValues& v) {
    checkStock_->setChecked(v.checkStock);
    rawMaterials_->setChecked(v.rawMaterials);
    rawWarning_->setChecked(v.rawMaterialWarning);
    rawColour_->setChecked(v.colourRawMaterialItems);
    // setChecked emits toggled only on a real change, so enabling is synced explicitly after the
    // dependent boxes are set.
    followRawMaterials();
    leftAlign_->setChecked(v.leftAlignedMenu);
    listFont_->setChosenFont(v.listFont);
    menuFont_->setChosenFont(v.menuFont);
    kitchenFontSize_->setText(v.kitchenFontSize);
    kitchenTopMargin_->setText(v.kitchenTopMargin);
    choosePrinter_->setChecked(v.choosePrinterEveryTime);
    // Unticking removal also re-enables the box through its toggled handler. Removal is offered
    // only when a password is stored.
    for (const auto& [row, edit] : {std::pair{deletePassword_, v.deletePassword}, std::pair{datePassword_, v.datePassword}}) {
        row.remove->setChecked(false);
        row.remove->setEnabled(edit.stored);
        row.box->clear(); // a stored password is never shown
    }
    namePrefix_->setText(v.namePrefix);
    askPrice_->setChecked(v.askPrice);
    const ChargeValues* charges[] = {&v.service, &v.discount, &v.delivery};
    for (std::size_t i = 0; i < charges_.size(); ++i) {
        charges_[i].enabled->setChecked(charges[i]->enabled);
        charges_[i].value->setText(charges[i]->value);
        // A percent charge selects kind 0, a fixed amount kind 1.
        charges_[i].kind->setCurrentIndex(charges[i]->percent ? 0 : 1);
    }
    // A style not in VisualStyles::names gives index -1, which leaves the list with no selection.
    style_->setCurrentIndex(static_cast<int>(VisualStyles::names().indexOf(v.style)));
}

SidePageValues SidePage::collect() const {
    // Starting from values_ carries over every field that no widget shows, such as whether a
    // password is stored.
    SidePageValues v = values_;
    v.checkStock = checkStock_->isChecked();
    v.rawMaterials = rawMaterials_->isChecked();
    v.rawMaterialWarning = rawWarning_->isChecked();
    v.colourRawMaterialItems = rawColour_->isChecked();
    v.leftAlignedMenu = leftAlign_->isChecked();
    v.listFont = listFont_->chosenFont();
    v.menuFont = menuFont_->chosenFont();
    v.kitchenFontSize = kitchenFontSize_->text();
    v.kitchenTopMargin = kitchenTopMargin_->text();
    v.choosePrinterEveryTime = choosePrinter_->isChecked();
    v.deletePassword.typed = deletePassword_.box->text();
    v.deletePassword.remove = deletePassword_.remove->isChecked();
    v.datePassword.typed = datePassword_.box->text();
    v.datePassword.remove = datePassword_.remove->isChecked();
    v.namePrefix = namePrefix_->text();
    v.askPrice = askPrice_->isChecked();
    ChargeValues* charges[] = {&v.service, &v.discount, &v.delivery};
    for (std::size_t i = 0; i < charges_.size(); ++i)
        *charges[i] = {charges_[i].enabled->isChecked(), charges_[i].kind->currentIndex() == 0, charges_[i].value->text()};
    v.style = style_->currentText();
    return v;
}

bool SidePage::savePage() {
    try {
        SidePageValues v = collect();
        // If writeSidePage throws, values_ and the widgets keep what was typed, so saving can be
        // tried again.
        writeSidePage(v, stores_);
        // What is stored now: a password typed or removed is no longer in a box.
        for (PasswordEdit* edit : {&v.deletePassword, &v.datePassword}) {
            // Worked cases: nothing stored and "1234" typed gives stored; removal ticked gives not
            // stored whatever was typed; an empty box without removal keeps the old state.
            edit->stored = edit->remove ? false : edit->stored || !edit->typed.isEmpty();
            edit->typed.clear();
            edit->remove = false;
        }
        values_ = v;
        // Showing the new values empties the password boxes and sets which removal boxes can be
        // ticked.
        showValues(values_);
        return true;
    } catch (const ProgramError& e) {
        ui_.inform(QString(), e.message(), MessageKind::Error);
        return false;
    }
}

// The result is ignored: a failed save has already been shown, and closing still goes on.
void SidePage::closePage() { savePage(); }
