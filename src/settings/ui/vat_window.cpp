/*
 * Shows the value-added tax switch and its two rates, works out their total as they are typed, and
 * stores them through TaxSettings. The stored values are loaded once in the constructor, before
 * any signal is connected. After that, ticking the switch asks the terms question, and the save
 * button checks the rates, stores them and closes the window only when storing succeeded. Store
 * and rule failures are reported through the window's DialogInteraction and leave the window open.
 */
#include "settings/ui/vat_window.h"

#include "core/failure_report.h"
#include "core/tools.h"
#include "core/ui/edit_keys.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "settings/tax_settings.h"
#include "settings/ui/vat_terms_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kCaption = QStringLiteral("ماليات ارزش افزوده");
const QString kSwitch = QStringLiteral("ماليات ارزش افزوده فعال باشد");
const QString kVat = QStringLiteral("ارزش افزوده");
const QString kMunicipal = QStringLiteral("عــــــــــــوارض");
const QString kTotal = QStringLiteral("جمع کل ماليات ارزش افزوده");
const QString kPercent = QStringLiteral("درصد");
const QString kSave = QStringLiteral("ذخيره اطلاعات و بستن پنجره");
const QString kCancel = QStringLiteral("لغو تغييرات و بستن پنجره");

// Lifted on the first save with the tax on, so the question does not cover the window.
constexpr int kLiftPixels = 250;
constexpr int kRateLength = 5;

// The default terms question shows the terms window modally over parent; only its OK result counts
// as accepted.
bool termsWindowAccepted(QWidget* parent) {
    TfrmVATContract terms(parent);
    return terms.exec() == ModalResult::OK;
}

} // namespace

TfrmVAT::TfrmVAT(TaxSettings& taxes, QWidget* parent, TermsQuestion terms)
    : PanelDialog(parent, kCaption, QSize(560, 380)), taxes_(taxes),
      terms_(terms ? std::move(terms) : TermsQuestion(termsWindowAccepted)) {
    setObjectName(QStringLiteral("frmVAT"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    enabled_ = new QCheckBox(kSwitch, this);
    enabled_->setObjectName(QStringLiteral("chkVATEnabled"));
    enabled_->setGeometry(20, 16, 520, 40);

    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("pnlRates"));
    panel_->setGeometry(20, 64, 520, 200);
    auto* grid = new QGridLayout(panel_);
    const auto row = [this, grid](int at, const QString& caption, const QString& name) {
        auto* edit = new QLineEdit(panel_);
        edit->setObjectName(name);
        edit->setMinimumHeight(38);
        grid->addWidget(new QLabel(caption, panel_), at, 0);
        grid->addWidget(edit, at, 1);
        grid->addWidget(new QLabel(kPercent, panel_), at, 2);
        return edit;
    };
    vat_ = row(0, kVat, QStringLiteral("edtVAT"));
    municipal_ = row(1, kMunicipal, QStringLiteral("edtMunicipal"));
    total_ = row(2, kTotal, QStringLiteral("edtTotal"));
    total_->setReadOnly(true);
    for (QLineEdit* rate : {vat_, municipal_}) {
        useNumberKeys(*rate, 0, true, false);
        rate->setMaxLength(kRateLength);
    }

    // ModalResult::None keeps the save button from closing the window on its own; save() closes it
    // with accept(), and only once the values are stored.
    TPanelButton* save = addButton(kSave, DialogPicture::Tick, 28, ModalResult::None, QRect(290, 290, 250, 64));
    save->setObjectName(QStringLiteral("btnSave"));
    TPanelButton* cancel = addButton(kCancel, DialogPicture::Cancel, 28, ModalResult::Cancel, QRect(20, 290, 250, 64));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setCancel(true);

    // The stored values are set before the signals below are connected, so checking the switch
    // here neither asks the terms question nor runs showTotal; the total and the panel are then
    // brought in line by hand.
    runReporting(ui_, [this] {
        const TaxSettings::Shown shown = taxes_.load();
        vat_->setText(shown.vat);
        municipal_->setText(shown.municipal);
        enabled_->setChecked(shown.enabled);
    });
    showTotal();
    panel_->setVisible(enabled_->isChecked());

    connect(vat_, &QLineEdit::textChanged, this, &TfrmVAT::showTotal);
    connect(municipal_, &QLineEdit::textChanged, this, &TfrmVAT::showTotal);
    connect(enabled_, &QCheckBox::toggled, this, &TfrmVAT::switched);
    connect(save, &TPanelButton::clicked, this, &TfrmVAT::save);
    for (QWidget* w : {static_cast<QWidget*>(enabled_), static_cast<QWidget*>(vat_), static_cast<QWidget*>(municipal_)})
        w->installEventFilter(this);
}

// Return and Enter in the switch or a rate box move focus to the next box and are consumed, so
// they never reach the dialog's buttons.
bool TfrmVAT::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return PanelDialog::eventFilter(watched, event);
}

void TfrmVAT::switched(bool on) {
    // Only turning the switch on while the window is shown asks the terms. On refusal the switch
    // goes back off with its signals blocked, so this method does not run again, and the rates
    // stay hidden.
    if (on && isVisible() && !terms_(this)) {
        const QSignalBlocker quiet(enabled_);
        enabled_->setChecked(false);
        on = false;
    }
    panel_->setVisible(on);
}

void TfrmVAT::showTotal() { total_->setText(TaxSettings::totalText(vat_->text(), municipal_->text())); }

void TfrmVAT::save() {
    // Persian digits are turned into Latin ones first, so the rate check and the store both see
    // Latin digits; rewriting the boxes also refreshes the total.
    for (QLineEdit* rate : {vat_, municipal_})
        rate->setText(TTools::convertNumsToEng(rate->text()));
    const bool on = enabled_->isChecked();
    if (on && !runReporting(ui_, [this] { TaxSettings::checkRates(vat_->text(), municipal_->text()); }, QString(),
                            MessageKind::Information))
        return;
    // movedUp_ limits the lift to once per window, however many saves fail after it.
    if (on && !movedUp_) {
        move(x(), y() - kLiftPixels);
        movedUp_ = true;
    }
    bool stored = false;
    runReporting(ui_, [this, on, &stored] { stored = taxes_.save(on, vat_->text(), municipal_->text()); });
    if (stored)
        accept();
}
