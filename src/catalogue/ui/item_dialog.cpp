/*
 * Builds and runs the dialog that adds or changes one menu item: five boxes filled from an
 * ItemForm, a picture button showing the item's group, and save and back buttons. The group button
 * opens the group list in choosing mode and, after OK, takes the GID from the current row of
 * QGroupes, then redraws itself through showGroup. save gathers the boxes back into an ItemForm
 * and hands it to MenuItems, calling saveItem when KID_ is set and addItem otherwise. A successful
 * add keeps the new code in KID_, which savedKID reports after OK.
 */
#include "catalogue/ui/item_dialog.h"

#include "catalogue/ui/catalogue_look.h"
#include "catalogue/ui/group_picture_window.h"
#include "catalogue/ui/group_windows.h"
#include "core/failure_report.h"
#include "core/ui/edit_keys.h"
#include "core/ui/grid_helpers.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "store/data_module.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("اضافه كردن سفارش");
const QString kStockNote = QStringLiteral(
    "گزينه «کنترل موجودي» در قسمت «تنظيمات» و سپس «تنظيمات جانبي» را فعال نماييد تا موجودي سفارشات کنترل شوند.");
const QString kOrderNote = QStringLiteral(
    "ترتيب ظاهر شدن غذاها در منو هنگام صدور فيش: عدد صفر باعث نمايش سفارش در بالاي ليست ميشود.");
const QString kSave = QStringLiteral("ثبت");
const QString kBack = QStringLiteral("بازگشت");

// Turns the ASCII field names into QString for the dataset calls.
QString s(const char* latin) { return QString::fromLatin1(latin); }

// Builds the grey, word-wrapped hint labels shown under the boxes; the palette is copied, changed
// and set back, so only this label's text colour changes.
QLabel* note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(windowFont(11));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0xB4, 0xB4, 0xB4));
    label->setPalette(pal);
    return label;
}

} // namespace

Tfrmnewsefaresh::Tfrmnewsefaresh(TDM& dm, MenuItems& items, MenuGroups& groups, const QString& programFolder,
                                 std::optional<int> KID, const ItemForm& form, QWidget* parent)
    : PanelDialog(parent, kCaption, QSize(660, 430)), dm_(dm), items_(items), groups_(groups),
      programFolder_(programFolder), KID_(KID), idDeGroupe_(form.idDeGroupe) {
    // The QSefaresh list is read here only for its field captions, which label the five boxes
    // below.
    const DatasetModel& list = dm.QSefaresh();
    const auto box = [this](const QString& text) {
        auto* edit = new QLineEdit(text, this);
        edit->setMinimumHeight(38);
        return edit;
    };
    name_ = box(form.Esm);
    name_->setMaxLength(50);
    price_ = box(QString());
    // The key rules match MenuGridDelegate's editors for the same fields, so a value typed here
    // and one typed in the grid are checked alike.
    useNumberKeys(*price_, 15, true, true);
    price_->setText(form.ghymat); // after the key rules, so the price shows its separators
    // stockAsShown_ keeps the stock text as first shown, or "0" when the form has none, so save
    // can tell whether the user changed it.
    stockAsShown_ = form.moojodi.value_or(s("0"));
    stock_ = box(stockAsShown_);
    useNumberKeys(*stock_, 12, true, false);
    // Without the stock-and-price right the stock box is greyed, and save then never sends a stock
    // value.
    stock_->setEnabled(items.maySetStockAndPrice());
    minimum_ = box(form.had);
    useNumberKeys(*minimum_, 12, true, false);
    order_ = box(form.tartib);
    useNumberKeys(*order_, 9, false, false);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(6);
    int row = 0;
    // One label row per box, in the order name, price, stock, minimum, display order; each label
    // is the field's caption in QSefaresh.
    for (const auto& [field, edit] : {std::pair{"Esm", name_}, std::pair{"ghymat", price_}, std::pair{"moojodi", stock_},
                                      std::pair{"had", minimum_}, std::pair{"tartib", order_}}) {
        fields->addWidget(new QLabel(list.caption(s(field)), this), row, 0);
        fields->addWidget(edit, row, 1);
        ++row;
    }
    fields->setColumnStretch(1, 1);

    group_ = new TPanelButton(this);
    applyWindowButtonLook(*group_);
    group_->setTitleFont(windowFont(13));
    group_->setPictureLayout(TPanelButton::Place::Top);
    group_->setFixedSize(180, 150);
    connect(group_, &TPanelButton::clicked, this, [this] { chooseGroup(); });

    auto* upper = new QHBoxLayout;
    upper->addLayout(fields, 1);
    upper->addSpacing(10);
    upper->addWidget(group_, 0, Qt::AlignTop);

    auto* buttons = new QHBoxLayout;
    save_ = catalogueButton(this, kSave, CataloguePicture::Save, 36, 16, false);
    save_->setFixedSize(150, 60);
    connect(save_, &TPanelButton::clicked, this, [this] { save(); });
    TPanelButton* back = catalogueButton(this, kBack, CataloguePicture::Back, 36, 16, false);
    back->setFixedSize(150, 60);
    back->setModalResult(ModalResult::Cancel);
    back->setCancel(true);
    buttons->addWidget(save_);
    buttons->addStretch(1);
    buttons->addWidget(back);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(16, 12, 16, 12);
    top->addLayout(upper);
    top->addWidget(note(kStockNote, this));
    top->addWidget(note(kOrderNote, this));
    top->addStretch(1);
    top->addLayout(buttons);

    setTabOrder(name_, price_);
    setTabOrder(price_, stock_);
    setTabOrder(stock_, minimum_);
    setTabOrder(minimum_, order_);
    setTabOrder(order_, group_);
    setTabOrder(group_, save_);
    setTabOrder(save_, back);
    enterToNextControl(*this);
    // showGroup fills the group button from idDeGroupe_, which is 1 unless the form names another
    // group.
    showGroup();
    name_->setFocus();
}

void Tfrmnewsefaresh::showGroup() {
    runReporting(ui_, [this] {
        // The group's name and picture number come from MenuItems::groupShown; the picture is
        // looked up by that number in the shared picture window of the program folder.
        const GroupShown shown = items_.groupShown(idDeGroupe_);
        group_->setTitle(shown.nomDeGroupe);
        group_->setPicture(QPixmap::fromImage(TfrmLesPhotoDeGroupes::getIntsance(programFolder_).getImage(shown.photo)));
    });
}

void Tfrmnewsefaresh::chooseGroup() {
    // The list dialog is parented to this one; arrangezPourChoisir must switch it to choosing mode
    // before exec.
    TfrmListageDeGroupes list(dm_, groups_, programFolder_, this);
    list.arrangezPourChoisir();
    if (list.exec() != ModalResult::OK)
        return;
    // TfrmListageDeGroupes leaves the chosen group as QGroupes' current row; an invalid value, as
    // with no current row, keeps the old group.
    const QVariant GID = dm_.QGroupes().currentValue(s("GID"));
    if (!GID.isValid())
        return;
    idDeGroupe_ = GID.toInt();
    showGroup();
}

void Tfrmnewsefaresh::save() {
    ItemForm form;
    form.Esm = name_->text();
    form.ghymat = price_->text();
    // The stock is written only when it was changed here, so what slips sold meanwhile stays.
    if (stock_->isEnabled() && stock_->text() != stockAsShown_)
        form.moojodi = stock_->text();
    form.had = minimum_->text();
    form.tartib = order_->text();
    form.idDeGroupe = idDeGroupe_;
    // A missing name is a plain notice; the other refusals are errors. Nothing was stored on a
    // failure: the dialog stays open with what was typed.
    const MessageKind refusalKind = name_->text().trimmed().isEmpty() ? MessageKind::Information : MessageKind::Error;
    // runReporting returns whether the store call went through; on an add, KID_ is set only once
    // addItem has returned, so a failed add leaves it empty.
    const bool saved = runReporting(ui_, [this, &form] {
        if (KID_)
            items_.saveItem(*KID_, form);
        else
            KID_ = items_.addItem(form);
    }, QString(), refusalKind);
    // On a failure the focus goes back to the name box, and every box keeps its text.
    if (saved)
        done(ModalResult::OK);
    else
        name_->setFocus();
}
