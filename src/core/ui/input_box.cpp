/*
 * Builds and runs the modal one-line question box behind showInputBox. The constructor prepares
 * the edit for the requested kind through the edit_keys helpers. Enter moves the focus between the
 * edit, OK and Cancel, and only clicking OK runs confirm, which checks the text and closes the box
 * with OK. showInputBox copies the result out only when the box closed with OK.
 */
#include "core/ui/input_box.h"

#include "core/clock.h"
#include "core/errors.h"
#include "core/tools.h"
#include "core/ui/dialog_interaction.h"
#include "core/ui/edit_keys.h"
#include "core/ui/message_dialog.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "core/ui/panel_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kOk = QStringLiteral("تایید");
const QString kCancel = QStringLiteral("انصراف");
const QString kNothingCaption = QStringLiteral("اطلاعات وارد نشده");
const QString kNothingText = QStringLiteral(" هيچ اطلاعاتي وارد نشده");

bool isEnterKey(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }
bool withShift(const QKeyEvent& key) { return key.modifiers() & Qt::ShiftModifier; }

class InputBox final : public PanelDialog {
public:
    InputBox(const QString& caption, const QString& prompt, int maxLength, const QString& initialText, sedtformat kind,
             bool allowDecimal, QWidget* parent)
        : PanelDialog(parent, caption, QSize(701, 186)), kind_(kind) {
        auto* label = new QLabel(prompt, this);
        label->setGeometry(11, 2, 679, 36);
        label->setFont(windowFont(16));

        edit_ = new QLineEdit(this);
        edit_->setGeometry(11, 40, 679, 45);
        edit_->setFont(windowFont(16));
        // OK carries no modal result, so clicking it only runs confirm, which decides whether the
        // box closes. Cancel closes the box with Cancel directly.
        ok_ = addButton(kOk, DialogPicture::Tick, 48, ModalResult::None, QRect(11, 103, 177, 68));
        cancel_ = addButton(kCancel, DialogPicture::Cancel, 48, ModalResult::Cancel, QRect(701 - 11 - 177, 103, 177, 68));
        // Marks Cancel as the button Escape presses.
        cancel_->setCancel(true);

        // The 255 limit stays for every kind except stext, which sets its own.
        edit_->setMaxLength(255);
        switch (kind) {
        case stext:
            edit_->setLayoutDirection(Qt::RightToLeft);
            edit_->setMaxLength(maxLength > 0 ? maxLength : 32767); // QLineEdit's own "no limit"
            useShiftQuoteRefusal(*edit_);
            edit_->setText(initialText);
            break;
        case SPassWord:
            edit_->setLayoutDirection(Qt::LeftToRight);
            edit_->setEchoMode(QLineEdit::Password);
            useShiftQuoteRefusal(*edit_);
            edit_->setText(initialText);
            break;
        case starikh:
            // The date kind ignores initialText and starts from the date mask.
            useDateKeys(*edit_);
            break;
        case snum_sprator:
        case snum:
            useNumberKeys(*edit_, maxLength, allowDecimal, kind == snum_sprator);
            edit_->setText(initialText);
            break;
        }
        // Connected before the first call, so the preset text and every later change both lose
        // their leading spaces. The setText inside the call fires it once more, and that second
        // call finds no spaces and stops.
        connect(edit_, &QLineEdit::textChanged, this, [this] { dropLeadingSpaces(); });
        dropLeadingSpaces();
        connect(ok_, &TPanelButton::clicked, this, [this] { confirm(); });
        // The box filters key presses on its three controls itself, so Enter can move the focus
        // instead of reaching them.
        for (QObject* o : {static_cast<QObject*>(edit_), static_cast<QObject*>(ok_), static_cast<QObject*>(cancel_)})
            o->installEventFilter(this);
        edit_->setFocus();
    }

    const QString& result() const { return result_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !isEnterKey(*static_cast<QKeyEvent*>(event)))
            return PanelDialog::eventFilter(watched, event);
        const bool shift = withShift(*static_cast<QKeyEvent*>(event));
        if (watched == edit_) {
            (shift ? cancel_ : ok_)->setFocus();
            return true;
        }
        // Shift+Enter walks back: from OK to the edit, from Cancel to OK. Plain Enter on a button
        // is passed on from here.
        if (shift && watched == ok_) {
            edit_->setFocus();
            return true;
        }
        if (shift && watched == cancel_) {
            ok_->setFocus();
            return true;
        }
        return PanelDialog::eventFilter(watched, event);
    }

private:
    // Counts the leading spaces, removes them and moves the caret back by the same count. "  ab"
    // with the caret at 4 becomes "ab" with the caret at 2.
    void dropLeadingSpaces() {
        const QString t = edit_->text();
        int n = 0;
        while (n < t.size() && t.at(n) == QLatin1Char(' '))
            ++n;
        if (n == 0)
            return;
        const int caret = edit_->cursorPosition();
        edit_->setText(t.mid(n));
        edit_->setCursorPosition(qMax(0, caret - n));
    }

    void refuse(const QString& caption, const QString& text) {
        showDialog(DialogKind::Error, caption, text, {}, 8, DialogButton::OK, this);
        edit_->setFocus();
    }

    void confirm() {
        // Digits are made Latin before trimming, so the empty, date and number checks all see
        // Latin digits.
        const QString text = TTools::convertNumsToEng(edit_->text()).trimmed();
        if (text.isEmpty())
            return refuse(kNothingCaption, kNothingText);
        if (kind_ == starikh) {
            // The date check needs no clock without the year-distance test.
            const SystemClock clock;
            const TTools tools(clock, QString());
            DialogInteraction ui(this);
            // When the date check fails, the box stays open and the focus returns to the edit; no
            // message is shown here.
            if (!tools.TstTarikh(text, 0, ui)) {
                edit_->setFocus();
                return;
            }
        }
        if (kind_ == snum_sprator || kind_ == snum) {
            try {
                // A value equal to zero becomes "0", so "0.00" or "-0" give "0". Any other number
                // keeps the text as typed.
                result_ = TTools::MyStrFloat(text) != 0 ? text : QStringLiteral("0");
            } catch (const Refusal& r) {
                // Only "." or a sign with a point gets here: the keys let nothing else in.
                return refuse(QString(), r.message());
            }
        } else {
            result_ = text;
        }
        done(ModalResult::OK);
    }

    sedtformat kind_;
    QLineEdit* edit_;
    TPanelButton* ok_;
    TPanelButton* cancel_;
    QString result_;
};

} // namespace

bool showInputBox(const QString& caption, const QString& prompt, int maxLength, QString& result,
                  const QString& initialText, sedtformat kind, bool allowDecimal, QWidget* parent) {
    // Cleared first, so a cancelled box leaves result empty.
    result.clear();
    InputBox box(caption, prompt, maxLength, initialText, kind, allowDecimal, parent);
    if (box.exec() != ModalResult::OK)
        return false;
    result = box.result();
    return true;
}
