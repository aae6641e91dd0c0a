// keypad.h — KeypadPanel: the touch keypad the quantity and amount dialogs share (prompt, one box, big digit buttons).
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class TPanelButton;

// The prompt, the edit box, the digit buttons "0" to "9", "پاك كردن" (clear), ">>>" (delete the
// last character), "تایید" (default, Enter) and "انصراف" (cancel, Escape). The box takes keys
// through the number key filter (15 digits, a decimal point); typed Persian digits count.
class KeypadPanel final : public QWidget {
    Q_OBJECT
public:
    // grouping: the box shows "," thousands separators as it changes.
    // clearSelectedOnDigit: a digit button first empties the box when its whole text is selected.
    KeypadPanel(const QString& prompt, bool grouping, bool clearSelectedOnDigit, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    QString text() const;
    void setText(const QString& text, bool selectAll);

    TPanelButton* digitButton(int digit) const { return digits_[digit]; }
    TPanelButton* clearButton() const { return clear_; }
    TPanelButton* backButton() const { return back_; }
    TPanelButton* okButton() const { return ok_; }
    TPanelButton* cancelButton() const { return cancel_; }

    // A further button under "پاك كردن", for a dialog that adds its own (the amount dialog's "%").
    TPanelButton* addSideButton(const QString& title);

    // Presses a digit as its button does.
    void pressDigit(int digit);

Q_SIGNALS:
    void confirmRequested();
    void cancelRequested();

private:
    QLineEdit* edit_;
    TPanelButton* digits_[10];
    TPanelButton* clear_;
    TPanelButton* back_;
    TPanelButton* ok_;
    TPanelButton* cancel_;
    class QVBoxLayout* side_;
    bool clearSelectedOnDigit_;
};

// The face and hover colours, font and size of a keypad button.
void applyKeypadButtonLook(TPanelButton& button, int pointSize);
