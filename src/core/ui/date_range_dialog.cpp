/*
 * Asks for a from-date and a to-date, each typed through the date mask, or for all dates when the
 * range box is unticked. OK goes through confirm. Unticked, it closes with Yes and does not look
 * at the fields. Ticked, it checks both dates with TTools::TstTarikh and closes with OK only when
 * both pass. askDateRange runs the dialog and copies the dates out only on OK.
 */
#include "core/ui/date_range_dialog.h"

#include "core/tools.h"
#include "core/ui/dialog_interaction.h"
#include "core/ui/dialog_pictures.h"
#include "core/ui/edit_keys.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kCaption = QStringLiteral("دريافت تاريخ");
const QString kHeading = QStringLiteral("تعیین تاریخ");
const QString kFrom = QStringLiteral("تاریخ از");
const QString kTo = QStringLiteral("تا");
const QString kOk = QStringLiteral("تایید");
const QString kBack = QStringLiteral("بازگشت");

// useDateKeys restricts the field to date keys and puts in the empty mask when the given date is
// empty.
QLineEdit* dateField(QWidget* parent, const QString& date, const QRect& geometry) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(geometry);
    edit->setFont(windowFont(16));
    edit->setAlignment(Qt::AlignCenter);
    edit->setText(date);
    useDateKeys(*edit);
    return edit;
}

} // namespace

Tfrmtarikh::Tfrmtarikh(const TTools& tools, const QString& initialFrom, QWidget* parent)
    : PanelDialog(parent, kCaption, QSize(507, 292)), tools_(tools) {
    auto* picture = new QLabel(this);
    picture->setPixmap(dialogPicture(DialogPicture::Calendar, 64));
    picture->setGeometry((507 - 64) / 2, 8, 64, 64);
    auto* heading = new QLabel(kHeading, this);
    heading->setFont(windowFont(18));
    heading->setAlignment(Qt::AlignCenter);
    heading->setGeometry(0, 72, 507, 44);

    // From the right: the box, the from-date, the word "to", the to-date.
    rangeBox_ = new QCheckBox(kFrom, this);
    rangeBox_->setFont(windowFont(16));
    rangeBox_->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 20px; height: 20px; }"));
    rangeBox_->setGeometry(364, 128, 120, 44);
    // The working date is read once, so both fields start from the same reading of the clock.
    const QString working = tools.Contoir();
    fromField_ = dateField(this, initialFrom.isEmpty() ? working : initialFrom, QRect(214, 128, 145, 44));
    toWord_ = new QLabel(kTo, this);
    toWord_->setFont(windowFont(16));
    toWord_->setAlignment(Qt::AlignCenter);
    toWord_->setGeometry(173, 128, 36, 44);
    toField_ = dateField(this, working, QRect(23, 128, 145, 44));

    rangeBox_->setChecked(true);
    // Each toggle flips the enabled state of the three widgets. They start enabled while the box
    // is ticked, so they stay in step with the box.
    connect(rangeBox_, &QCheckBox::toggled, this, [this](bool) {
        for (QWidget* w : {static_cast<QWidget*>(fromField_), static_cast<QWidget*>(toField_), static_cast<QWidget*>(toWord_)})
            w->setEnabled(!w->isEnabled());
    });

    TPanelButton* ok = addButton(kOk, DialogPicture::Tick, 48, ModalResult::None, QRect(12, 206, 177, 68));
    ok->setDefault(true);
    connect(ok, &TPanelButton::clicked, this, [this] { confirm(); });
    TPanelButton* back = addButton(kBack, DialogPicture::Cancel, 48, ModalResult::Cancel, QRect(507 - 12 - 177, 206, 177, 68));
    back->setCancel(true);
    fromField_->setFocus();
}

void Tfrmtarikh::confirm() {
    // For all dates the fields are not checked, and from_ and to_ stay empty.
    if (!rangeBox_->isChecked()) {
        done(ModalResult::Yes);
        return;
    }
    // Persian digits are changed to Latin ones first, because TstTarikh accepts only the digits 0
    // to 9.
    const QString from = TTools::convertNumsToEng(fromField_->text());
    const QString to = TTools::convertNumsToEng(toField_->text());
    DialogInteraction ui(this);
    // Year check 0 means the user is never asked about a year far from the working year. Any
    // refusal shows over this dialog, which stays open with focus on the field at fault.
    if (!tools_.TstTarikh(from, 0, ui)) {
        fromField_->setFocus();
        return;
    }
    if (!tools_.TstTarikh(to, 0, ui)) {
        toField_->setFocus();
        return;
    }
    from_ = from;
    to_ = to;
    done(ModalResult::OK);
}

int askDateRange(QString& fromDate, QString& toDate, const TTools& tools, const QString& initialFrom, QWidget* parent) {
    Tfrmtarikh form(tools, initialFrom, parent);
    const int result = form.exec();
    // On any other result, fromDate and toDate are left as the caller passed them.
    if (result == ModalResult::OK) {
        fromDate = form.fromDate();
        toDate = form.toDate();
    }
    return result;
}
