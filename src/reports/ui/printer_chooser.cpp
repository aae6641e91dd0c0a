// printer_chooser.cpp — the printer and copies dialog.
#include "reports/ui/printer_chooser.h"

#include "core/tools.h"
#include "core/ui/message_dialog.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

const QString kCaption = QStringLiteral("انتخاب چاپگر و تعداد دفعات چاپ");
const QString kPrinterName = QStringLiteral("نام چاپگر");
const QString kCopies = QStringLiteral("تعداد کپي");
const QString kOk = QStringLiteral("تایید");
const QString kCancel = QStringLiteral("انصراف");
const QString kNoPrinter = QStringLiteral("چاپگر مورد نظر را انتخاب کنيد");
const QString kNoCopies = QStringLiteral("تعداد دفعات کپي را وارد کنيد");

// Three digits allow at most 999 copies, the same bound that choose clamps the preset to.
constexpr int kMostCopyDigits = 3;

} // namespace

// The text goes through TTools::convertNumsToEng before toInt. An empty box gives 0, which confirm
// refuses.
int TFrmSelPrn::copiesTyped() const { return TTools::convertNumsToEng(copies_->text()).toInt(); }

// The dialog uses fixed geometry in a 520 by 230 panel: captions sit at x 380 on the right, the
// fields to their left, and the buttons along the bottom.
TFrmSelPrn::TFrmSelPrn(QWidget* parent) : PanelDialog(parent, kCaption, QSize(520, 230)) {
    auto* nameLabel = new QLabel(kPrinterName, this);
    nameLabel->setGeometry(380, 16, 130, 36);
    printers_ = new QComboBox(this);
    printers_->setObjectName(QStringLiteral("printers"));
    printers_->setGeometry(12, 16, 360, 36);
    printers_->setLayoutDirection(Qt::LeftToRight);

    auto* copiesLabel = new QLabel(kCopies, this);
    copiesLabel->setGeometry(380, 66, 130, 36);
    copies_ = new QLineEdit(this);
    copies_->setObjectName(QStringLiteral("copies"));
    copies_->setGeometry(272, 66, 100, 36);
    copies_->setLayoutDirection(Qt::LeftToRight);
    copies_->setMaxLength(kMostCopyDigits);
    // Accepts up to three characters, each an ASCII digit or one of U+06F0 to U+06F9, so letters
    // and signs never reach copiesTyped.
    copies_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9\\x{06F0}-\\x{06F9}]{0,3}")), copies_));

    // The OK button is added with ModalResult::None, so a click does not close the dialog by
    // itself. confirm closes it with OK only after both checks pass.
    TPanelButton* ok = addButton(kOk, DialogPicture::Tick, 40, ModalResult::None, QRect(12, 140, 170, 70));
    connect(ok, &TPanelButton::clicked, this, [this] { confirm(); });
    TPanelButton* cancel = addButton(kCancel, DialogPicture::Cancel, 40, ModalResult::Cancel, QRect(338, 140, 170, 70));
    cancel->setCancel(true);
}

bool TFrmSelPrn::choose(const QStringList& numbered, PrinterPick& pick) {
    printers_->clear();
    printers_->addItems(numbered);
    // A stored number outside the list leaves the box with no printer (index -1), which confirm
    // will refuse. For example, number 4 with three printers gives -1.
    printers_->setCurrentIndex(pick.number >= 0 && pick.number < numbered.size() ? pick.number : -1);
    // The copies shown always start within 1..999: a stored 0 shows 1, and 1500 shows 999.
    copies_->setText(QString::number(std::clamp(pick.copies, 1, 999)));
    printers_->setFocus();
    if (exec() != ModalResult::OK)
        return false;
    pick.number = printers_->currentIndex();
    pick.copies = copiesTyped();
    return true;
}

void TFrmSelPrn::confirm() {
    // The checks run in field order, and each failure moves the focus to the field that caused it.
    if (printers_->currentIndex() < 0) {
        showDialog(DialogKind::Information, QString(), kNoPrinter, {}, 8, DialogButton::OK, this);
        printers_->setFocus();
        return;
    }
    if (copiesTyped() <= 0) {
        showDialog(DialogKind::Information, QString(), kNoCopies, {}, 8, DialogButton::OK, this);
        copies_->setFocus();
        return;
    }
    done(ModalResult::OK);
}
