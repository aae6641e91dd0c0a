/*
 * Draws the dialog and button pictures with QPainter onto a transparent square pixmap. Every
 * coordinate and pen width is a fraction of the side s, so each picture scales with the requested
 * size. dialogPicture picks the picture from the enum and combines the helpers. The three signs
 * are coloured discs; the button pictures are white strokes inside buttonRing.
 */
#include "core/ui/dialog_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

const QColor kWhite(Qt::white);

QPen roundPen(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A round sign: a filled disc with a slightly darker rim.
void disc(QPainter& p, qreal s, const QColor& colour) {
    // The pen straddles the outline, so the ellipse is inset by the rim width to keep the whole
    // stroke inside the pixmap.
    const qreal rim = s * 0.04;
    p.setPen(QPen(colour.darker(115), rim));
    p.setBrush(colour);
    p.drawEllipse(QRectF(rim, rim, s - 2 * rim, s - 2 * rim));
}

// The faint white ring the button pictures stand in.
void buttonRing(QPainter& p, qreal s) {
    p.setPen(roundPen(QColor(255, 255, 255, 200), s * 0.06));
    p.setBrush(QColor(255, 255, 255, 40));
    // Same inset as the pen width, so the ring is not clipped at the edges.
    const qreal m = s * 0.06;
    p.drawEllipse(QRectF(m, m, s - 2 * m, s - 2 * m));
}

// A check mark drawn at `scale` of the picture, moved by (dx, dy).
void tick(QPainter& p, qreal scale, qreal dx = 0, qreal dy = 0) {
    QPainterPath path;
    // Three points as fractions of scale: the start of the short stroke, the bottom of the tick,
    // and the top of the long stroke. dx and dy move the whole mark.
    path.moveTo(scale * 0.28 + dx, scale * 0.52 + dy);
    path.lineTo(scale * 0.44 + dx, scale * 0.68 + dy);
    path.lineTo(scale * 0.73 + dx, scale * 0.36 + dy);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void cross(QPainter& p, qreal s, qreal inset) {
    p.drawLine(QPointF(s * inset, s * inset), QPointF(s * (1 - inset), s * (1 - inset)));
    p.drawLine(QPointF(s * (1 - inset), s * inset), QPointF(s * inset, s * (1 - inset)));
}

// The text rectangle is 2 percent taller than the picture, which moves the centred glyph down
// slightly.
void glyph(QPainter& p, qreal s, const QString& text) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(int(s * 0.62));
    p.setFont(f);
    p.setPen(kWhite);
    p.drawText(QRectF(0, 0, s, s * 1.02), Qt::AlignCenter, text);
}

void information(QPainter& p, qreal s) {
    disc(p, s, QColor(0x2F, 0x80, 0xED));
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(s * 0.5, s * 0.29), s * 0.075, s * 0.075);
    p.drawRoundedRect(QRectF(s * 0.43, s * 0.42, s * 0.14, s * 0.34), s * 0.05, s * 0.05);
}

void retry(QPainter& p, qreal s) {
    const qreal w = s * 0.09;
    const QRectF arc(s * 0.28, s * 0.28, s * 0.44, s * 0.44);
    p.setPen(roundPen(kWhite, w));
    p.setBrush(Qt::NoBrush);
    // drawArc measures angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // arc starts at 100 degrees and runs 290, leaving a 70-degree gap.
    p.drawArc(arc, 100 * 16, 290 * 16);
    // Arrow head at the arc's start (top), pointing along the turn.
    const qreal a = qDegreesToRadians(100.0);
    // The y term is subtracted because screen y grows downward while the angle is measured as on
    // paper. This puts the tip on the arc's starting point.
    const QPointF tip(arc.center().x() + arc.width() / 2 * qCos(a), arc.center().y() - arc.height() / 2 * qSin(a));
    QPainterPath head;
    head.moveTo(tip + QPointF(s * 0.13, 0));
    head.lineTo(tip + QPointF(-s * 0.03, -s * 0.11));
    head.lineTo(tip + QPointF(-s * 0.03, s * 0.11));
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawPath(head);
}

void calendar(QPainter& p, qreal s) {
    const QRectF page(s * 0.1, s * 0.16, s * 0.8, s * 0.74);
    const qreal r = s * 0.08;
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawRoundedRect(page, r, r);
    // Header band.
    QPainterPath band;
    // A rounded rectangle joined with a plain rectangle that covers its lower corners gives a band
    // that is rounded only at the top. simplified merges the two into one outline.
    band.addRoundedRect(QRectF(page.left(), page.top(), page.width(), s * 0.22), r, r);
    band.addRect(QRectF(page.left(), page.top() + s * 0.12, page.width(), s * 0.1));
    p.setBrush(QColor(0xD6, 0x45, 0x41));
    p.drawPath(band.simplified());
    // Rings.
    p.setBrush(QColor(0x55, 0x55, 0x55));
    for (qreal x : {0.3, 0.7})
        p.drawRoundedRect(QRectF(s * x - s * 0.04, s * 0.08, s * 0.08, s * 0.17), s * 0.04, s * 0.04);
    // Days.
    const qreal cell = s * 0.12, gap = s * 0.05;
    // This centres the 4-column grid on the page. With s = 64: cell 7.68, gap 3.2, grid width
    // 40.32, page width 51.2, so left = 6.4 + 5.44 = 11.84.
    const qreal left = page.left() + (page.width() - (4 * cell + 3 * gap)) / 2;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // The cell in row 1, column 2 is drawn green; all others are grey.
            const bool today = row == 1 && col == 2;
            p.setBrush(today ? QColor(0x31, 0xB3, 0x4F) : QColor(0xC8, 0xC8, 0xC8));
            p.drawRoundedRect(QRectF(left + col * (cell + gap), s * 0.45 + row * (cell + gap * 0.6), cell, cell * 0.8),
                              s * 0.02, s * 0.02);
        }
}

} // namespace

QPixmap dialogPicture(DialogPicture picture, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    switch (picture) {
    case DialogPicture::Error:
        disc(p, s, QColor(0xD6, 0x45, 0x41));
        p.setPen(roundPen(kWhite, s * 0.1));
        cross(p, s, 0.33);
        break;
    case DialogPicture::Information:
        information(p, s);
        break;
    case DialogPicture::Question:
        disc(p, s, QColor(0xF2, 0x99, 0x1E));
        glyph(p, s, QStringLiteral("?"));
        break;
    case DialogPicture::Tick:
        buttonRing(p, s);
        p.setPen(roundPen(kWhite, s * 0.1));
        tick(p, s);
        break;
    case DialogPicture::Cross:
        buttonRing(p, s);
        p.setPen(roundPen(kWhite, s * 0.1));
        cross(p, s, 0.34);
        break;
    case DialogPicture::Cancel:
        buttonRing(p, s);
        p.setPen(roundPen(kWhite, s * 0.1));
        p.drawLine(QPointF(s * 0.3, s * 0.5), QPointF(s * 0.7, s * 0.5));
        break;
    case DialogPicture::Retry:
        buttonRing(p, s);
        retry(p, s);
        break;
    case DialogPicture::All:
        buttonRing(p, s);
        p.setPen(roundPen(kWhite, s * 0.08));
        // Two ticks drawn at 80 percent size, 0.15 s apart horizontally.
        tick(p, s * 0.8, s * 0.05, s * 0.09);
        tick(p, s * 0.8, s * 0.2, s * 0.09);
        break;
    case DialogPicture::Calendar:
        calendar(p, s);
        break;
    }
    return pixmap;
}
