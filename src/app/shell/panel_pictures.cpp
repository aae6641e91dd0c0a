/*
 * Draws the program's pictures in code with QPainter instead of loading image files. The panel
 * symbols and the default user picture use a 100 x 100 grid through Canvas, which scales the
 * painter to the asked pixel size, so one set of coordinates serves every size. Each draw function
 * sets its own pen and brush before drawing. panelPicture picks a symbol by its enum value and
 * centredPanelPicture pads that symbol to a larger picture. The emblem and the login background
 * work in real pixels, scaled from the given width or size.
 */
#include "app/shell/panel_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Symbols are drawn on a 100 x 100 grid and scaled to the asked size.
class Canvas {
public:
    // For size 48 each grid unit is 0.48 pixels, so grid coordinate 100 lands on pixel 48. The
    // painter stays active on the pixmap until the Canvas is destroyed.
    Canvas(QPixmap& target, int size) : p_(&target) {
        p_.setRenderHint(QPainter::Antialiasing);
        p_.scale(size / 100.0, size / 100.0);
    }
    QPainter& p() { return p_; }

private:
    QPainter p_;
};

// Widths are in grid units, so width 6 on a 48-pixel symbol comes out at about 2.9 pixels.
QPen stroke(const QColor& colour, double width) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void drawMenuList(QPainter& p, const QColor& c) {
    p.setPen(stroke(c, 6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(20, 10, 60, 80), 8, 8);
    p.setBrush(c);
    for (int i = 0; i < 3; ++i) {
        const double y = 34 + i * 18;
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(64, y), 4, 4);
        p.setPen(stroke(c, 6));
        p.drawLine(QPointF(34, y), QPointF(54, y));
    }
    p.setPen(stroke(c, 5));
    p.drawLine(QPointF(34, 20), QPointF(66, 20));
}

// Outline of a slip whose bottom edge is a zigzag of five teeth, drawn from right to left. For
// example, left 18, width 50 and height 78 give steps of 10. The edge runs from x 68 up 6 units to
// a peak at 63, down again at 58, and so on, until the fifth tooth ends at x 18. closeSubpath then
// joins that point back to the top-left corner.
QPainterPath receipt(double left, double top, double width, double height) {
    QPainterPath path;
    path.moveTo(left, top);
    path.lineTo(left + width, top);
    path.lineTo(left + width, top + height);
    const int teeth = 5;
    const double step = width / teeth;
    for (int i = 0; i < teeth; ++i) {
        const double x = left + width - i * step;
        path.lineTo(x - step / 2, top + height - 6);
        path.lineTo(x - step, top + height);
    }
    path.closeSubpath();
    return path;
}

void drawNewSlip(QPainter& p, const QColor& c) {
    p.setPen(stroke(c, 6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(receipt(18, 8, 50, 78));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(28, 26 + i * 14), QPointF(58, 26 + i * 14));
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(70, 70), 20, 20);
    p.setPen(stroke(QColor(0x31, 0xB3, 0x4F), 6));
    p.drawLine(QPointF(70, 60), QPointF(70, 80));
    p.drawLine(QPointF(60, 70), QPointF(80, 70));
}

// The polyline is only the back slip's top and right edges. It stops at y 20 and x 74, just
// outside the front slip, which spans x 16 to 72 from y 22.
void drawSlipList(QPainter& p, const QColor& c) {
    p.setPen(stroke(c, 6));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(30, 20), QPointF(30, 10), QPointF(84, 10), QPointF(84, 76), QPointF(74, 76)}));
    p.drawPath(receipt(16, 22, 56, 70));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(27, 40 + i * 13), QPointF(61, 40 + i * 13));
}

// Every bar stands on y 86, so each top is at 86 minus its height. The second polyline is the
// arrowhead at the trend line's last point, (84, 12).
void drawDailySales(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const double heights[] = {26, 42, 34, 60};
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(16 + i * 19, 86 - heights[i], 13, heights[i]), 3, 3);
    p.setPen(stroke(c, 6));
    p.drawLine(QPointF(10, 92), QPointF(90, 92));
    p.setPen(stroke(c, 5));
    p.drawPolyline(QPolygonF({QPointF(18, 44), QPointF(40, 28), QPointF(58, 36), QPointF(84, 12)}));
    p.drawPolyline(QPolygonF({QPointF(72, 12), QPointF(84, 12), QPointF(84, 24)}));
}

void drawExit(QPainter& p, const QColor& c) {
    p.setPen(stroke(c, 6));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(52, 30), QPointF(52, 10), QPointF(88, 10), QPointF(88, 90), QPointF(52, 90),
                              QPointF(52, 70)}));
    p.drawLine(QPointF(12, 50), QPointF(66, 50));
    p.drawPolyline(QPolygonF({QPointF(28, 34), QPointF(12, 50), QPointF(28, 66)}));
}

// There are two chevrons, at x 30 and x 58, each 22 units wide. With left, the tips are at 30 and
// 58 and the backs at 52 and 80. Otherwise the tips are at 52 and 80 and the backs at 30 and 58.
void drawChevrons(QPainter& p, const QColor& c, bool left) {
    p.setPen(stroke(c, 9));
    p.setBrush(Qt::NoBrush);
    for (double x : {30.0, 58.0}) {
        const double tip = left ? x : x + 22;
        const double back = left ? x + 22 : x;
        p.drawPolyline(QPolygonF({QPointF(back, 22), QPointF(tip, 50), QPointF(back, 78)}));
    }
}

} // namespace

QPixmap panelPicture(PanelPicture picture, int size, const QColor& colour) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    Canvas canvas(pixmap, size);
    QPainter& p = canvas.p();
    switch (picture) {
    case PanelPicture::MenuList: drawMenuList(p, colour); break;
    case PanelPicture::NewSlip: drawNewSlip(p, colour); break;
    case PanelPicture::SlipList: drawSlipList(p, colour); break;
    case PanelPicture::DailySales: drawDailySales(p, colour); break;
    case PanelPicture::Exit: drawExit(p, colour); break;
    case PanelPicture::Collapse: drawChevrons(p, colour, true); break;
    case PanelPicture::Expand: drawChevrons(p, colour, false); break;
    }
    return pixmap;
}

// Integer halves of the spare room place the symbol. For a 60 x 40 picture and a 24-pixel symbol,
// the offsets are 18 and 8. A symbol larger than the picture gets negative offsets and is cut at
// the edges.
QPixmap centredPanelPicture(PanelPicture picture, int symbolSize, const QSize& size, const QColor& colour) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.drawPixmap((size.width() - symbolSize) / 2, (size.height() - symbolSize) / 2,
                 panelPicture(picture, symbolSize, colour));
    return pixmap;
}

// With withName, the plate is a square of six tenths of the width, and the name gets a band of
// three tenths below it. For width 200 the pixmap is 200 x 180, the band is 60 tall and the font
// is 32 pixels. Without the name, the plate fills a width x width square.
QPixmap programEmblem(int width, bool withName) {
    const int plate = withName ? width * 6 / 10 : width;
    const int height = withName ? plate + width * 3 / 10 : plate;
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QPointF centre(width / 2.0, plate / 2.0);
    const double r = plate / 2.0 - 2;
    QRadialGradient rim(centre, r);
    rim.setColorAt(0.0, QColor(0xFF, 0xF8, 0xEC));
    rim.setColorAt(0.78, QColor(0xF4, 0xE6, 0xCF));
    rim.setColorAt(1.0, QColor(0xD9, 0xA4, 0x41));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(centre, r, r);
    p.setBrush(QColor(0x31, 0xB3, 0x4F));
    p.drawEllipse(centre, r * 0.62, r * 0.62);

    // Fork and knife across the inner plate.
    const double s = r / 50.0;
    // Here 50 units are the rim radius, so the inner disc has a radius of 31 and the cutlery,
    // within about 24 of the centre, stays on it. save and restore undo the translate and scale
    // before the name is drawn.
    p.save();
    p.translate(centre);
    p.scale(s, s);
    p.setPen(stroke(Qt::white, 4.5));
    p.drawLine(QPointF(-12, -22), QPointF(-12, 24));
    for (double x : {-18.0, -12.0, -6.0})
        p.drawLine(QPointF(x, -24), QPointF(x, -10));
    // Angles are in sixteenths of a degree. This lower half of a circle centred at (-12, -10)
    // joins the outer tines' ends at x -18 and -6.
    p.drawArc(QRectF(-18, -16, 12, 12), 180 * 16, 180 * 16);
    QPainterPath knife;
    knife.moveTo(10, 24);
    knife.lineTo(10, -24);
    knife.cubicTo(20, -16, 20, -2, 12, 2);
    p.setBrush(Qt::white);
    p.setPen(stroke(Qt::white, 3));
    p.drawPath(knife);
    p.restore();

    if (withName) {
        QFont font(QStringLiteral("B Titr"));
        font.setPixelSize(width * 16 / 100);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, plate, width, height - plate), Qt::AlignCenter, QStringLiteral("تابلورا"));
    }
    return pixmap;
}

// The shoulders ellipse reaches y 122, past the disc. The clip path trims it, so the shoulders end
// at the disc's round edge.
QPixmap defaultUserPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    Canvas canvas(pixmap, size);
    QPainter& p = canvas.p();
    QLinearGradient ground(0, 0, 0, 100);
    ground.setColorAt(0, QColor(0x8F, 0xB8, 0xDE));
    ground.setColorAt(1, QColor(0x4A, 0x78, 0xA8));
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawEllipse(QRectF(2, 2, 96, 96));
    QPainterPath clip;
    clip.addEllipse(QRectF(2, 2, 96, 96));
    p.setClipPath(clip);
    p.setBrush(QColor(0xF5, 0xF7, 0xFA));
    p.drawEllipse(QPointF(50, 40), 17, 17);
    p.drawEllipse(QRectF(18, 62, 64, 60));
    return pixmap;
}

QPixmap loginBackground(const QSize& size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, size.width() * 0.3, size.height());
    ground.setColorAt(0, QColor(0xFF, 0xF7, 0xEA));
    ground.setColorAt(1, QColor(0xF6, 0xDE, 0xC2));
    p.fillRect(pixmap.rect(), ground);
    // A few soft rings of warm light.
    struct Ring { double x, y, r; QColor c; };
    const Ring rings[] = {{0.12, 0.85, 0.35, QColor(0xF2, 0xB2, 0x7A, 70)},
                          {0.92, 0.15, 0.30, QColor(0x9B, 0xD3, 0xA6, 60)},
                          {0.70, 0.95, 0.22, QColor(0xF5, 0xC8, 0x6B, 60)}};
    // Each ring is placed by fractions of the size and sized by the larger side, then fades to
    // full transparency at its edge. For 800 x 600, the first ring is centred at (96, 510) with
    // radius 280.
    for (const Ring& ring : rings) {
        const QPointF centre(ring.x * size.width(), ring.y * size.height());
        const double r = ring.r * std::max(size.width(), size.height());
        QRadialGradient glow(centre, r);
        glow.setColorAt(0, ring.c);
        QColor clear = ring.c;
        clear.setAlpha(0);
        glow.setColorAt(1, clear);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(centre, r, r);
    }
    return pixmap;
}
