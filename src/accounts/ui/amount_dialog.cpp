/*
 * Builds the amount dialog and runs one request at a time. askAmount fills the box list from the
 * boxes dataset, presets the fields from the AmountRequest and runs the dialog modally. The
 * confirm button does not close the dialog by itself. confirm checks the box choice and parses the
 * amount into answer_, and only then closes with OK, which is the only way askAmount returns an
 * answer. Cancel closes with ModalResult::Cancel, and askAmount then yields nothing.
 */
#include "accounts/ui/amount_dialog.h"

#include "core/failure_report.h"
#include "core/tools.h"
#include "core/ui/dialog_interaction.h"
#include "core/ui/edit_keys.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "store/dataset_model.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("دريافت مبلغ");
const QString kAmount = QStringLiteral("مبلغ");
const QString kDescription = QStringLiteral("شرح");
const QString kBoxName = QStringLiteral("نام صندوق");
const QString kBoxHint = QStringLiteral("انتخاب صندوق");
const QString kChooseBox = QStringLiteral("صندوق مورد نظر را انتخاب كنيد");
const QString kConfirm = QStringLiteral("تایید");
const QString kCancel = QStringLiteral("انصراف");
// The longest amount typed, in digits.
constexpr int kAmountDigits = 15;

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

QString TfrmgetMoney::caption() { return kCaption; }

TfrmgetMoney::TfrmgetMoney(DatasetModel& boxes, QWidget* parent)
    : PanelDialog(parent, kCaption, QSize(520, 330)), boxes_(boxes) {
    setObjectName(s("frmgetMoney"));
    heading_ = new QLabel(this);
    heading_->setObjectName(s("heading"));
    heading_->setAlignment(Qt::AlignCenter);
    heading_->setFont(windowFont(16));

    amount_ = new QLineEdit(this);
    amount_->setObjectName(s("amount"));
    amount_->setMinimumHeight(38);
    // Lets at most kAmountDigits (15) digits be typed into the amount.
    useNumberKeys(*amount_, kAmountDigits, true, true);
    description_ = new QLineEdit(this);
    description_->setObjectName(s("description"));
    description_->setMinimumHeight(38);
    boxLabel_ = new QLabel(kBoxName, this);
    boxList_ = new QComboBox(this);
    boxList_->setObjectName(s("boxes"));
    boxList_->setToolTip(kBoxHint);
    boxList_->setMinimumHeight(38);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(8);
    fields->addWidget(new QLabel(kAmount, this), 0, 0);
    fields->addWidget(amount_, 0, 1);
    fields->addWidget(new QLabel(kDescription, this), 1, 0);
    fields->addWidget(description_, 1, 1);
    fields->addWidget(boxLabel_, 2, 0);
    fields->addWidget(boxList_, 2, 1);
    fields->setColumnStretch(1, 1);

    // ModalResult::None keeps this button from closing the dialog on its own, so confirm can
    // refuse and leave it open.
    TPanelButton* confirmButton = addButton(kConfirm, DialogPicture::Tick, 32, ModalResult::None, QRect());
    confirmButton->setObjectName(s("confirm"));
    confirmButton->setFixedSize(150, 58);
    confirmButton->setDefault(true);
    connect(confirmButton, &TPanelButton::clicked, this, [this] { confirm(); });
    TPanelButton* cancel = addButton(kCancel, DialogPicture::Cancel, 32, ModalResult::Cancel, QRect());
    cancel->setFixedSize(150, 58);
    cancel->setCancel(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(confirmButton);
    buttons->addStretch(1);
    buttons->addWidget(cancel);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(16, 14, 16, 12);
    top->addWidget(heading_);
    top->addLayout(fields);
    top->addStretch(1);
    top->addLayout(buttons);
}

void TfrmgetMoney::fillBoxes(int chosenSID) {
    // Cleared first so that a second askAmount does not add the boxes twice.
    boxList_->clear();
    // The dataset is opened only when it is closed; an already open list is reused as it stands.
    if (!boxes_.isOpen())
        boxes_.open();
    for (int row = 0; row < boxes_.rowCount(); ++row)
        boxList_->addItem(boxes_.text(row, s("Sname")), boxes_.value(row, s("SID")));
    // findData returns -1 for an SID that is not in the list, which leaves no box chosen. confirm
    // then asks for one if the list is offered.
    boxList_->setCurrentIndex(boxList_->findData(chosenSID));
}

std::optional<AmountAnswer> TfrmgetMoney::askAmount(const AmountRequest& request) {
    DialogInteraction ui(this);
    // A failure while reading the boxes is reported through ui, and the dialog is not shown.
    if (!runReporting(ui, [&] { fillBoxes(request.cashBox); }, kCaption))
        return std::nullopt;
    heading_->setText(request.label);
    amount_->setText(request.amount.toString());
    description_->setText(request.description);
    boxOffered_ = request.showCashBox;
    boxLabel_->setVisible(boxOffered_);
    boxList_->setVisible(boxOffered_);
    // answer_ is reset on every call but keeps the request's box, so a hidden list still answers
    // with that box.
    answer_ = AmountAnswer{request.cashBox, QString(), Money()};
    amount_->setFocus();
    // Selecting the preset amount lets the user overwrite it just by typing.
    amount_->selectAll();
    if (exec() != ModalResult::OK)
        return std::nullopt;
    return answer_;
}

void TfrmgetMoney::confirm() {
    DialogInteraction ui(this);
    // A hidden box list is the caller's own choice (a discount has no box): only an offered one
    // must have a box chosen.
    if (boxOffered_ && boxList_->currentIndex() < 0) {
        ui.inform(kCaption, kChooseBox, MessageKind::Information);
        boxList_->setFocus();
        return;
    }
    // Persian digits are made Latin before parsing. When Money::parse cannot read the text it
    // gives nothing, and the dialog stays open with the bad-number message.
    const std::optional<Money> amount = Money::parse(TTools::convertNumsToEng(amount_->text()));
    if (!amount) {
        ui.inform(kCaption, TTools::badNumberText(), MessageKind::Information);
        amount_->setFocus();
        return;
    }
    answer_.amount = *amount;
    answer_.description = description_->text();
    // Only an offered list replaces the box; otherwise the request's box set in askAmount stays.
    if (boxOffered_)
        answer_.cashBox = boxList_->currentData().toInt();
    done(ModalResult::OK);
}
