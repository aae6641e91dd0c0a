/*
 * Dialog that takes an amount for a charge named by the caller, pre-filled with the menu price,
 * and can turn a typed percentage into an amount of the slip total. prepare() resets every per-use
 * field, so one dialog can be reused through showFor() or run modally through ask() and
 * addCharge(). The "%" button, or D / Shift+5 in the edit box, replaces the text with the
 * percentage's amount and remembers the text it wrote. Confirming parses the text as Money, checks
 * it against the working lines when there are any, stores the choice, closes with OK and emits
 * chosen; any other close emits cancelled.
 */
#include "sales/ui/amount_keypad.h"

#include "core/errors.h"
#include "core/tools.h"
#include "core/ui/dialog_interaction.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "sales/slip_entry.h"
#include "sales/ui/keypad.h"
#include "store/working_lines.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("تخفيف / سرويس / تحویل");
const QString kPrompt = QStringLiteral("مبلغ مورد نظر را وارد كنيد");

// Physical keys as the X keyboard numbers them (evdev code + 8), whatever the layout.
constexpr quint32 kScanCodeD = 40;
constexpr quint32 kScanCode5 = 14;

// D and Shift+5 whatever layout is active: a Persian layout gives "ی" and "٪" on those keys, and
// key codes of their own, so the physical key and the character are recognised too.
bool isPercentKey(const QKeyEvent& key) {
    // With Ctrl, Alt or Meta held the key is not a percent key, so shortcuts on D or 5 pass
    // through.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Shift matters only for the 5 key and its scan code; D counts with or without it.
    const bool shift = key.modifiers() & Qt::ShiftModifier;
    static const QStringList percentTexts = {QStringLiteral("ی"), QStringLiteral("٪"), QStringLiteral("%"),
                                             QStringLiteral("d"), QStringLiteral("D")};
    return key.key() == Qt::Key_D || key.key() == Qt::Key_Percent || (shift && key.key() == Qt::Key_5)
           || percentTexts.contains(key.text()) || key.nativeScanCode() == kScanCodeD
           || (shift && key.nativeScanCode() == kScanCode5);
}

} // namespace

Tfrmtakhdlv::Tfrmtakhdlv(QWidget* parent)
    : PanelDialog(parent, kCaption, QSize(400, 600)), ownUi_(std::make_unique<DialogInteraction>(this)),
      ui_(ownUi_.get()) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(0);
    itemLabel_ = new QLabel(this);
    itemLabel_->setFont(windowFont(18));
    itemLabel_->setAlignment(Qt::AlignCenter);
    itemLabel_->setStyleSheet(QStringLiteral("color: #FFD966;"));
    layout->addWidget(itemLabel_);
    keypad_ = new KeypadPanel(kPrompt, true, true, this);
    layout->addWidget(keypad_, 1);
    percent_ = keypad_->addSideButton(QStringLiteral("%\n(D)"));
    // The filter sees the edit box's key presses before the box inserts them, so a percent key
    // never lands as text.
    keypad_->edit()->installEventFilter(this);
    connect(percent_, &TPanelButton::clicked, this, &Tfrmtakhdlv::btndarsadClick);
    connect(keypad_, &KeypadPanel::confirmRequested, this, [this] { BitBtn7Click(); });
    connect(keypad_, &KeypadPanel::cancelRequested, this, &Tfrmtakhdlv::cancel);
    // Every result other than OK, closing the window included, emits cancelled; the OK path emits
    // chosen itself.
    connect(this, &QDialog::finished, this, [this](int result) {
        if (result != ModalResult::OK)
            emit cancelled();
    });
}

Tfrmtakhdlv::~Tfrmtakhdlv() = default;

// The percentage state and the previous choice are cleared here, so a reused dialog never carries
// an earlier percent into a new choice.
void Tfrmtakhdlv::prepare(const QString& chargeName, Money menuPrice, Money slipTotal, WorkingLines* lines) {
    chargeName_ = chargeName;
    slipTotal_ = slipTotal;
    lines_ = lines;
    percentText_.reset();
    percentTyped_.reset();
    choice_.reset();
    itemLabel_->setText(chargeName);
    keypad_->setText(menuPrice.toString(), true);
    keypad_->edit()->setFocus();
}

void Tfrmtakhdlv::showFor(const QString& chargeName, Money menuPrice, Money slipTotal, WorkingLines* lines) {
    prepare(chargeName, menuPrice, slipTotal, lines);
    show();
    raise();
    activateWindow();
    keypad_->edit()->setFocus();
    keypad_->edit()->selectAll();
}

void Tfrmtakhdlv::btndarsadClick() {
    double percent = 0;
    try {
        // Persian digits are normalised before parsing; a Refusal from the parse is shown and the
        // box is left as it was.
        percent = TTools::MyStrFloat(TTools::ch_m_n(keypad_->text()));
    } catch (const Refusal& r) {
        ui_->inform(kCaption, r.message(), MessageKind::Error);
        keypad_->edit()->setFocus();
        return;
    }
    // When percentAmount gives nothing the box is emptied and no percentage is kept.
    const std::optional<Money> amount = SlipEntry::percentAmount(slipTotal_, percent);
    keypad_->setText(amount ? amount->toString() : QString(), false);
    // The percentage counts only while the box still holds what "%" wrote.
    percentTyped_ = amount ? std::optional<double>(percent) : std::nullopt;
    // Records the exact text "%" wrote; if the user edits the box afterwards, the texts differ at
    // confirm and the choice carries no percent.
    percentText_ = keypad_->text();
    keypad_->edit()->setFocus();
}

bool Tfrmtakhdlv::BitBtn7Click() {
    // Persian digits are converted first; text that is not Money keeps the dialog open with the
    // bad-number message.
    const std::optional<Money> amount = Money::parse(TTools::convertNumsToEng(keypad_->text()));
    if (!amount) {
        ui_->inform(kCaption, TTools::badNumberText(), MessageKind::Error);
        keypad_->edit()->setFocus();
        return false;
    }
    AmountChoice choice;
    choice.amount = *amount;
    // With 10 typed and "%" pressed, confirming without touching the box gives the computed amount
    // with percent 10; any edit drops the percent.
    if (percentText_ && *percentText_ == keypad_->text())
        choice.percent = percentTyped_;
    // Only with working lines (addCharge, or showFor given lines) can confirmAmount refuse the
    // amount; the dialog then stays open.
    if (lines_) {
        try {
            SlipEntry::confirmAmount(*lines_, chargeName_, choice.amount);
        } catch (const Refusal& r) {
            ui_->inform(kCaption, r.message(), MessageKind::Error);
            keypad_->edit()->setFocus();
            return false;
        }
    }
    // choice_ is set before done(OK), so exec() callers can read choice() once it returns; chosen
    // is emitted after the dialog has closed.
    choice_ = choice;
    done(ModalResult::OK);
    emit chosen(choice);
    return true;
}

void Tfrmtakhdlv::cancel() { done(ModalResult::Cancel); }

bool Tfrmtakhdlv::eventFilter(QObject* watched, QEvent* event) {
    if (watched == keypad_->edit() && event->type() == QEvent::KeyPress
        && isPercentKey(*static_cast<QKeyEvent*>(event))) {
        btndarsadClick();
        // Returning true swallows the key, so the letter or "%" is not typed into the box.
        return true;
    }
    return PanelDialog::eventFilter(watched, event);
}

std::optional<AmountChoice> Tfrmtakhdlv::ask(QWidget* parent, const QString& chargeName, Money menuPrice,
                                             Money slipTotal) {
    // The dialog lives on the stack, so its choice is copied out before it is destroyed.
    Tfrmtakhdlv keypad(parent);
    keypad.prepare(chargeName, menuPrice, slipTotal, nullptr);
    if (keypad.exec() != ModalResult::OK)
        return std::nullopt;
    return keypad.choice();
}

std::optional<AmountChoice> Tfrmtakhdlv::addCharge(QWidget* parent, WorkingLines& lines, const QString& chargeName,
                                                   Money menuPrice) {
    Tfrmtakhdlv keypad(parent);
    // The percentage base is the total of all working lines at the moment the dialog opens.
    keypad.prepare(chargeName, menuPrice, SlipEntry::slipTotal(lines.allLines()), &lines);
    if (keypad.exec() != ModalResult::OK)
        return std::nullopt;
    return keypad.choice();
}
