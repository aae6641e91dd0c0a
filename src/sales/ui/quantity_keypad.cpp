/*
 * Puts a KeypadPanel in a stay-on-top dialog that stores a typed quantity for one menu item
 * through a SlipEntry made from the shared SlipEntries. showFor sets the lines and the item and
 * shows the dialog without blocking. The panel's confirm runs confirmQuantity and its cancel runs
 * cancel. PriceQuestion wraps the dialog's Interaction so that a typed price question can open a
 * number box with the menu price preset.
 */
#include "sales/ui/quantity_keypad.h"

#include "core/failure_report.h"
#include "core/ui/dialog_interaction.h"
#include "core/ui/input_box.h"
#include "core/ui/modal_result.h"
#include "sales/ui/keypad.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("دريافت تعداد");
const QString kPrompt = QStringLiteral("تعداد مورد نظر را وارد كنيد");
// The digit count passed to showInputBox for the price question.
constexpr int kPriceDigits = 10;

// The price question of a new line: asked in the number box with the menu price preset when the
// dialogs are in use; otherwise (a test's interaction) passed on as it comes.
class PriceQuestion final : public Interaction {
public:
    PriceQuestion(Interaction& base, bool numberBox, QWidget* parent, const MenuItemRef& item)
        : base_(base), numberBox_(numberBox), parent_(parent), item_(item) {}

    void inform(const QString& caption, const QString& text, MessageKind kind) override {
        base_.inform(caption, text, kind);
    }
    bool ask(const QString& caption, const QString& text, MessageKind kind) override {
        return base_.ask(caption, text, kind);
    }
    std::optional<QString> askText(const QString& caption, const QString& prompt, bool secret) override {
        // A secret prompt, or an interaction other than the dialog's own, gets the question
        // unchanged.
        if (!numberBox_ || secret)
            return base_.askText(caption, prompt, secret);
        QString typed;
        // Cancelling the number box gives no answer; otherwise the typed text is returned. The
        // preset is the item's menu price rounded to a unit.
        if (!showInputBox(item_.esm, prompt, kPriceDigits, typed, item_.ghymat.roundedToUnit().toPlainString(), snum,
                          false, parent_))
            return std::nullopt;
        return typed;
    }

private:
    Interaction& base_;
    bool numberBox_;
    QWidget* parent_;
    // This is a reference, so the question must not outlive the MenuItemRef it was made with; here
    // that is the dialog's item_.
    const MenuItemRef& item_;
};

} // namespace

Tfrmtedad::Tfrmtedad(const SlipEntries& entries, QWidget* parent)
    : PanelDialog(parent, kCaption, QSize(400, 560)), entries_(entries), ownUi_(std::make_unique<DialogInteraction>(this)), ui_(ownUi_.get()) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    keypad_ = new KeypadPanel(kPrompt, false, false, this);
    layout->addWidget(keypad_);
    connect(keypad_, &KeypadPanel::confirmRequested, this, [this] { confirmQuantity(); });
    connect(keypad_, &KeypadPanel::cancelRequested, this, &Tfrmtedad::cancel);
    // Cancel, and any other close whose result is not OK, ends here and emits cancelled.
    connect(this, &QDialog::finished, this, [this](int result) {
        if (result != ModalResult::OK)
            emit cancelled();
    });
}

Tfrmtedad::~Tfrmtedad() = default;

void Tfrmtedad::showFor(WorkingLines& lines, const MenuItemRef& item) {
    lines_ = &lines;
    item_ = item;
    keypad_->setText(QString(), false);
    show();
    raise();
    activateWindow();
    keypad_->edit()->setFocus();
}

bool Tfrmtedad::confirmQuantity() {
    // lines_ is a QPointer, so a lines object destroyed since showFor reads as null and the
    // confirm does nothing.
    if (!lines_)
        return false;
    // The number box is used only while ui_ is the dialog's own interaction. With one set by
    // setInteraction, the question goes to that interaction as asked.
    PriceQuestion question(*ui_, ui_ == ownUi_.get(), this, item_);
    SlipEntry entry = entries_.entry(question);
    if (!runReporting(*ui_, [&] { entry.confirmQuantity(*lines_, item_, keypad_->text(), chg_oldPrice_); }, kCaption)) {
        // The keypad stays with what was typed, so the cashier can correct it.
        keypad_->edit()->setFocus();
        return false;
    }
    // The kept old price is dropped only after a stored line or a cancel, so a refused confirm is
    // retried with it.
    chg_oldPrice_.reset();
    done(ModalResult::OK);
    // done(OK) runs first, so the finished handler sees OK and does not emit cancelled.
    emit confirmed();
    return true;
}

void Tfrmtedad::cancel() {
    chg_oldPrice_.reset();
    done(ModalResult::Cancel);
}
