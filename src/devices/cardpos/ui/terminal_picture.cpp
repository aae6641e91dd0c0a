/*
 * Paints a fixed-size card terminal made of a translucent shadow, a rounded body, a screen and a
 * keypad.
 */
#include "devices/cardpos/ui/terminal_picture.h"

#include <QPainter>

TerminalPicture::TerminalPicture(QWidget* parent) : QWidget(parent) { setFixedSize(120, 150); }

void TerminalPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Shadow, body, screen, then a three-by-four keypad.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QRectF(14, 132, 92, 14));
    p.setBrush(QColor(52, 73, 94));
    p.drawRoundedRect(QRectF(24, 6, 72, 130), 12, 12);
    p.setBrush(QColor(166, 226, 190));
    p.drawRoundedRect(QRectF(32, 16, 56, 32), 4, 4);
    p.setBrush(QColor(236, 240, 241));
    // Keys sit on an 18-pixel pitch. Columns start at 34, 52 and 70, and rows start at 58 through
    // 112, so the last row ends at 124, inside the body, which ends at 136.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRoundedRect(QRectF(34 + col * 18, 58 + row * 18, 14, 12), 3, 3);
}
