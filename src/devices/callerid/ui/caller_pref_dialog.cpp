/*
 * Builds the caller-ID settings dialog: an on/off switch, a line-count choice of 2, 4 or 8 that is
 * visible only while the switch is on, and Save and Cancel buttons. The constructor loads both
 * values from the preferences. save() stores them, then switches caller ID off and on again
 * through setActive so that the monitor is rebuilt with the stored line count. The dialog closes
 * only when caller ID ends up as asked.
 */
#include "devices/callerid/ui/caller_pref_dialog.h"

#include "core/failure_report.h"
#include "core/pref_mng.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace {

const QString kCaption = QStringLiteral("فعالسازي کالر آيدي");
const QString kAbout1 = QStringLiteral(
    "* کالر آيدي هنگام برقراري تماس از سوي مشترک، به طور خودکار اقدام به شناسايي مشترک مي نمايد و در صورت نياز پنجره صدور فيش را براي مشترک ايجاد خواهد نمود.");
const QString kAbout2 = QStringLiteral(
    "* به منظور استفاده از امکانات کالر آيدي ابتدا بايستي دستگاه کالر آيدي را تهيه نماييد. براي ثبت سفارش خريد دستگاه کالر آيدي لطفا با ما تماس بگيريد.");
const QString kSwitch = QStringLiteral("دستگاه کالر آيدي (Caller id) فعال شود");
const QString kLineCount = QStringLiteral("تعداد خطوط");
const QString kSave = QStringLiteral("ذخیره");
const QString kCancel = QStringLiteral("انصراف");
const QString kChooseLines = QStringLiteral("لطفا تعداد خطوط دستگاه را تعيين نماييد");

constexpr int kDefaultLines = 2;

// Creates a word-wrapped label at a fixed place; the parent owns it, so callers may ignore the
// pointer.
QLabel* wrapped(QWidget* parent, const QString& text, const QRect& at) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setGeometry(at);
    return l;
}

} // namespace

TfrmCallerPref::TfrmCallerPref(TPrefMng& prefs, std::function<bool(bool)> setActive, QWidget* parent)
    : PanelDialog(parent, kCaption, QSize(560, 400)), prefs_(prefs), setActive_(std::move(setActive)) {
    setObjectName(QStringLiteral("frmCallerPref"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    wrapped(this, kAbout1, QRect(20, 12, 520, 90));
    wrapped(this, kAbout2, QRect(20, 104, 520, 80));
    chkCallerId_ = new QCheckBox(kSwitch, this);
    chkCallerId_->setObjectName(QStringLiteral("chkCallerId"));
    chkCallerId_->setGeometry(20, 196, 520, 36);
    lineCountLabel_ = new QLabel(kLineCount, this);
    lineCountLabel_->setObjectName(QStringLiteral("lblLineCount"));
    lineCountLabel_->setGeometry(400, 244, 140, 36);
    cmbLineCount_ = new QComboBox(this);
    cmbLineCount_->setObjectName(QStringLiteral("cmbLineCount"));
    cmbLineCount_->addItems({QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8")});
    cmbLineCount_->setGeometry(280, 244, 110, 36);

    // Save carries no modal result, so the click alone does not close the dialog; save() calls
    // accept only on success.
    TPanelButton* save = addButton(kSave, DialogPicture::Tick, 28, ModalResult::None, QRect(290, 316, 250, 64));
    save->setObjectName(QStringLiteral("btnSave"));
    TPanelButton* cancel = addButton(kCancel, DialogPicture::Cancel, 28, ModalResult::Cancel, QRect(20, 316, 250, 64));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setCancel(true);

    chkCallerId_->setChecked(prefs_.getUseCallerId());
    // findText gives -1 when the stored count is not 2, 4 or 8, which leaves nothing selected;
    // save() then refuses while the switch is on.
    cmbLineCount_->setCurrentIndex(cmbLineCount_->findText(QString::number(prefs_.readLineCount())));
    // Matches visibility to the loaded state, since toggled fires only on later changes.
    showLineCount(chkCallerId_->isChecked());
    connect(chkCallerId_, &QCheckBox::toggled, this, &TfrmCallerPref::showLineCount);
    connect(save, &TPanelButton::clicked, this, &TfrmCallerPref::save);
}

void TfrmCallerPref::showLineCount(bool shown) {
    lineCountLabel_->setVisible(shown);
    cmbLineCount_->setVisible(shown);
}

void TfrmCallerPref::save() {
    const bool on = chkCallerId_->isChecked();
    if (on && cmbLineCount_->currentIndex() < 0) {
        ui_.inform(QString(), kChooseLines, MessageKind::Information);
        return;
    }
    // With the switch off, kDefaultLines is stored whatever is selected; for example, off with "8"
    // chosen stores 2.
    const int lines = on ? cmbLineCount_->currentText().toInt() : kDefaultLines;
    const bool stored = runReporting(ui_, [&] {
        prefs_.saveUseCallerId(on);
        prefs_.saveLineCount(lines);
    });
    // When runReporting reports that the write failed, nothing is switched and the dialog stays
    // open.
    if (!stored)
        return;
    // Off first, so a monitor made again takes the new number of lines.
    setActive_(false);
    if (setActive_(on)) {
        accept();
        return;
    }
    // Activation failed: the controls return to off and index 0, which is "2" and matches
    // kDefaultLines.
    chkCallerId_->setChecked(false);
    cmbLineCount_->setCurrentIndex(0);
}
