// font_button.cpp — the font dialog starts from the kept font; cancelling keeps it.
#include "settings/ui/font_button.h"

#include <QFontDialog>

// Every click opens the font dialog through choose.
FontButton::FontButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    connect(this, &QPushButton::clicked, this, &FontButton::choose);
}

void FontButton::setChosenFont(const QFont& font) {
    font_ = font;
    // The tooltip shows family and point size, for example "family، 12".
    setToolTip(QStringLiteral("%1، %2").arg(font.family()).arg(font.pointSize()));
}

void FontButton::choose() {
    QFontDialog dialog(font_, this);
    dialog.setWindowTitle(text());
    // A cancelled dialog leaves font_ and the tooltip as they were and emits nothing.
    if (dialog.exec() != QDialog::Accepted)
        return;
    setChosenFont(dialog.selectedFont());
    // Emitted only after an accepted dialog, never from setChosenFont.
    emit fontChosen(font_);
}
