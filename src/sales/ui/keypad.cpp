#include "sales/ui/keypad.h"

#include "core/ui/edit_keys.h"
#include "core/ui/panel_button.h"
#include "core/ui/panel_dialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kMaxDigits = 15;

// An empty picture would leave a 50-pixel place beside the title; a one-pixel clear one keeps
// the title in the middle of a small key.
QPixmap noPicture() {
    QPixmap p(1, 1);
    p.fill(Qt::transparent);
    return p;
}

TPanelButton* keypadButton(QWidget* parent, const QString& title, int pointSize) {
    auto* b = new TPanelButton(parent);
    applyKeypadButtonLook(*b, pointSize);
    b->setTitle(title);
    return b;
}

} // namespace

void applyKeypadButtonLook(TPanelButton& button, int pointSize) {
    applyWindowButtonLook(button);
    button.setTitleFont(windowFont(pointSize));
    button.setPicture(noPicture());
    button.setPictureLayout(TPanelButton::Place::Bottom);
    button.setMinimumSize(64, 58);
    button.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The typing stays in the box: a key pressed on screen must not take the focus from it.
    button.setFocusPolicy(Qt::NoFocus);
    button.titleLabel()->setAlignment(Qt::AlignCenter); // titles of two lines too
}

KeypadPanel::KeypadPanel(const QString& prompt, bool grouping, bool clearSelectedOnDigit, QWidget* parent)
    : QWidget(parent), clearSelectedOnDigit_(clearSelectedOnDigit) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 8, 10, 10);
    outer->setSpacing(6);

    auto* label = new QLabel(prompt, this);
    label->setFont(windowFont(14));
    label->setAlignment(Qt::AlignCenter);
    outer->addWidget(label);

    edit_ = new QLineEdit(this);
    edit_->setFont(windowFont(22));
    edit_->setAlignment(Qt::AlignCenter);
    edit_->setMinimumHeight(52);
    useNumberKeys(*edit_, kMaxDigits, true, grouping);
    outer->addWidget(edit_);

    // Digits stand as on a calculator, 7 8 9 on top, whatever the window's direction.
    auto* keys = new QWidget(this);
    keys->setLayoutDirection(Qt::LeftToRight);
    auto* row = new QHBoxLayout(keys);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* digits = new QGridLayout;
    digits->setSpacing(4);
    for (int d = 0; d <= 9; ++d) {
        digits_[d] = keypadButton(keys, QString::number(d), 24);
        connect(digits_[d], &TPanelButton::clicked, this, [this, d] { pressDigit(d); });
        if (d == 0)
            digits->addWidget(digits_[d], 3, 0, 1, 3);
        else
            digits->addWidget(digits_[d], 2 - (d - 1) / 3, (d - 1) % 3);
    }
    row->addLayout(digits, 3);
    side_ = new QVBoxLayout;
    side_->setSpacing(4);
    back_ = keypadButton(keys, QStringLiteral(">>>"), 18);
    clear_ = keypadButton(keys, QStringLiteral("پاك كردن"), 15);
    side_->addWidget(back_);
    side_->addWidget(clear_);
    row->addLayout(side_, 1);
    outer->addWidget(keys, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    ok_ = keypadButton(this, QStringLiteral("تایید"), 18);
    ok_->setDefault(true);
    ok_->setMinimumHeight(64);
    cancel_ = keypadButton(this, QStringLiteral("انصراف"), 18);
    cancel_->setCancel(true);
    cancel_->setMinimumHeight(64);
    buttons->addWidget(ok_, 3);
    buttons->addWidget(cancel_, 2);
    outer->addLayout(buttons);

    connect(clear_, &TPanelButton::clicked, this, [this] {
        edit_->clear();
        edit_->setFocus();
    });
    connect(back_, &TPanelButton::clicked, this, [this] {
        QString t = edit_->text();
        t.chop(1);
        // A separator left at the end goes with the digit before it.
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
        edit_->setText(t);
        edit_->setFocus();
    });
    connect(ok_, &TPanelButton::clicked, this, &KeypadPanel::confirmRequested);
    connect(cancel_, &TPanelButton::clicked, this, &KeypadPanel::cancelRequested);
    // Enter in the box reaches the window, where the default button "تایید" takes it.
}

QString KeypadPanel::text() const { return edit_->text(); }

void KeypadPanel::setText(const QString& text, bool selectAll) {
    edit_->setText(text);
    if (selectAll)
        edit_->selectAll();
    else
        edit_->setCursorPosition(int(edit_->text().size()));
}

TPanelButton* KeypadPanel::addSideButton(const QString& title) {
    auto* b = keypadButton(back_->parentWidget(), title, 16);
    side_->addWidget(b);
    return b;
}

void KeypadPanel::pressDigit(int digit) {
    if (clearSelectedOnDigit_ && edit_->hasSelectedText() && edit_->selectedText() == edit_->text())
        edit_->clear();
    // A digit key appends, as if it were typed at the end of the box.
    edit_->deselect();
    edit_->setCursorPosition(int(edit_->text().size()));
    edit_->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit, Qt::NoModifier, QString::number(digit));
    QCoreApplication::sendEvent(edit_, &press);
}
