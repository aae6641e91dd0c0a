// font_button.h — FontButton: a settings button that keeps one font and lets the user pick
// another in the font dialog.
#pragma once

#include <QFont>
#include <QPushButton>

class FontButton : public QPushButton {
    Q_OBJECT
public:
    explicit FontButton(const QString& caption, QWidget* parent = nullptr);

    const QFont& chosenFont() const { return font_; }
    void setChosenFont(const QFont& font);

signals:
    // The user picked a font in the dialog.
    void fontChosen(const QFont& font);

private:
    void choose();

    QFont font_;
};
