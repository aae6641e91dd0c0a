// main.cpp — draws the main window's numbered background pictures (bg/0.jpg, bg/1.jpg, ...):
// soft gradients with warm light and faint drawings of food and drink.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTextStream>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Every picture is drawn at this size, and all positions below are in these pixels.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

using Motif = std::function<void(QPainter&)>; // drawn around (0, 0), about 100 x 100

// Round caps and joins soften the ends and corners of the thin outline strokes.
QPen line(const QColor& c, double w) {
    QPen pen(c, w);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// ---- the drawings, each about 100 units across, centred on (0, 0) ----

void plateAndCutlery(QPainter& p) {
    // The drawing functions use whatever pen and brush the caller set; scatter sets no brush, so
    // they come out as outlines. The plate is two circles, radii 34 and 24.
    p.drawEllipse(QPointF(0, 0), 34, 34);
    p.drawEllipse(QPointF(0, 0), 24, 24);
    p.drawLine(QPointF(-48, -30), QPointF(-48, 34));
    // Three tines at x -54, -48 and -42 sit on top of the fork's shaft, which runs from y -30 down
    // to 34.
    for (double x : {-54.0, -48.0, -42.0})
        p.drawLine(QPointF(x, -34), QPointF(x, -20));
    QPainterPath knife;
    knife.moveTo(48, 34);
    knife.lineTo(48, -34);
    // The blade bulges out to x 58 and comes back to (49, -4), left open rather than joined to the
    // back.
    knife.cubicTo(58, -24, 58, -8, 49, -4);
    p.drawPath(knife);
}

void teaGlass(QPainter& p) {
    QPainterPath glass;
    glass.moveTo(-16, -30);
    glass.cubicTo(-20, -10, -8, 0, -12, 22);
    glass.lineTo(12, 22);
    // The right side mirrors the left with x negated, so the glass is symmetric about the y axis.
    glass.cubicTo(8, 0, 20, -10, 16, -30);
    p.drawPath(glass);
    p.drawLine(QPointF(-15, -18), QPointF(15, -18));
    // A flat ellipse 60 wide and 12 tall, below the glass's base at y 22, draws the saucer.
    p.drawEllipse(QPointF(0, 28), 30, 6);
    for (double x : {-6.0, 6.0}) {
        QPainterPath steam;
        steam.moveTo(x, -38);
        // Each wisp climbs 24 units in an S from y -38 to -62, above the glass's rim at -30.
        steam.cubicTo(x - 8, -46, x + 8, -52, x, -62);
        p.drawPath(steam);
    }
}

void teapot(QPainter& p) {
    QPainterPath body;
    // The body is centred 6 below the origin with vertical radius 24, so its top is at y -18,
    // where the lid line sits.
    body.addEllipse(QPointF(0, 6), 30, 24);
    p.drawPath(body);
    p.drawLine(QPointF(-14, -18), QPointF(14, -18));
    p.drawEllipse(QPointF(0, -24), 5, 4);
    QPainterPath spout;
    spout.moveTo(28, 0);
    // The spout leaves the body's right side near x 28 and rises to (52, -20).
    spout.cubicTo(40, -2, 44, -14, 52, -20);
    p.drawPath(spout);
    QPainterPath handle;
    handle.moveTo(-28, -6);
    handle.cubicTo(-48, -8, -48, 22, -26, 18);
    p.drawPath(handle);
}

void pomegranate(QPainter& p) {
    QPainterPath fruit;
    // The fruit's top is at 6 - 28 = -22, so the crown's base at y -20 starts just inside it.
    fruit.addEllipse(QPointF(0, 6), 30, 28);
    p.drawPath(fruit);
    QPainterPath crown;
    crown.moveTo(-9, -20);
    crown.lineTo(-11, -32);
    crown.lineTo(-4, -26);
    crown.lineTo(0, -34);
    crown.lineTo(4, -26);
    crown.lineTo(11, -32);
    crown.lineTo(9, -20);
    p.drawPath(crown);
    QPainterPath leaf;
    leaf.moveTo(18, -18);
    leaf.cubicTo(30, -34, 44, -30, 46, -26);
    // The second curve returns to the start at (18, -18) and closes the leaf.
    leaf.cubicTo(40, -16, 28, -12, 18, -18);
    p.drawPath(leaf);
}

void skewer(QPainter& p) {
    // The skewer runs from (-56, 30) to (56, -30), a slope of -30/56 ≈ -0.536, so the centres
    // below, at x = t × 100 and y = -t × 53.6, lie on it.
    p.drawLine(QPointF(-56, 30), QPointF(56, -30));
    for (int i = 0; i < 4; ++i) {
        // t takes -0.42, -0.15, 0.12 and 0.39, giving four pieces at x -42, -15, 12 and 39.
        const double t = -0.42 + i * 0.27;
        const QPointF c(t * 100, -t * 53.6);
        p.drawEllipse(c, 11, 9);
    }
    p.drawEllipse(QPointF(-56, 30), 4, 4);
}

void bowl(QPainter& p) {
    QPainterPath b;
    b.moveTo(-40, -4);
    b.cubicTo(-38, 30, 38, 30, 40, -4);
    // Closing the path joins the bottom curve back along y -4, which forms the bowl's rim.
    b.closeSubpath();
    p.drawPath(b);
    p.drawLine(QPointF(-14, 28), QPointF(14, 28));
    QPainterPath dome;
    dome.moveTo(-30, -4);
    dome.cubicTo(-24, -28, 24, -28, 30, -4);
    p.drawPath(dome);
    for (double x : {-12.0, 4.0, 18.0}) {
        QPainterPath steam;
        steam.moveTo(x, -26);
        steam.cubicTo(x - 7, -34, x + 7, -40, x, -50);
        p.drawPath(steam);
    }
}

void sprig(QPainter& p) {
    QPainterPath stem;
    stem.moveTo(-6, 46);
    stem.cubicTo(-2, 10, 4, -20, 2, -46);
    p.drawPath(stem);
    for (int i = 0; i < 4; ++i) {
        // Four pairs of leaves sit at y 30, 10, -10 and -30; side -1 or 1 mirrors each leaf about
        // x 0.
        const double y = 30 - i * 20;
        for (int side : {-1, 1}) {
            QPainterPath leaf;
            leaf.moveTo(0, y);
            leaf.cubicTo(side * 10, y - 14, side * 26, y - 16, side * 30, y - 10);
            leaf.cubicTo(side * 22, y - 2, side * 10, y + 2, 0, y);
            p.drawPath(leaf);
        }
    }
}

void cup(QPainter& p) {
    QPainterPath c;
    c.moveTo(-26, -16);
    c.lineTo(26, -16);
    // The two curves meet at (0, 24), the cup's lowest point, under a flat rim at y -16.
    c.cubicTo(26, 14, 14, 24, 0, 24);
    c.cubicTo(-14, 24, -26, 14, -26, -16);
    p.drawPath(c);
    QPainterPath handle;
    handle.moveTo(25, -8);
    handle.cubicTo(44, -10, 42, 14, 20, 12);
    p.drawPath(handle);
    // The saucer is 72 wide, wider than the cup's 52 at its rim.
    p.drawEllipse(QPointF(0, 28), 36, 6);
    for (double x : {-8.0, 8.0}) {
        QPainterPath steam;
        steam.moveTo(x, -24);
        steam.cubicTo(x - 8, -32, x + 8, -38, x, -48);
        p.drawPath(steam);
    }
}

// ---- grounds ----

void fillGradient(QPainter& p, const QPointF& from, const QPointF& to, const std::vector<std::pair<double, QColor>>& stops) {
    QLinearGradient g(from, to);
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    // The gradient covers the whole picture; beyond its two end points Qt pads with the end
    // colours.
    p.fillRect(QRect(0, 0, kWidth, kHeight), g);
}

void glow(QPainter& p, const QPointF& centre, double radius, QColor colour) {
    QRadialGradient g(centre, radius);
    g.setColorAt(0, colour);
    QColor mid = colour;
    // The 0.45 stop keeps 45% of the centre's alpha and the edge is transparent, so the light
    // fades with no hard rim; alpha 150 gives roughly 67 at 0.45 of the radius.
    mid.setAlphaF(colour.alphaF() * 0.45);
    g.setColorAt(0.45, mid);
    colour.setAlpha(0);
    g.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

// Out-of-focus lights: soft discs with a faint rim.
void bokeh(QPainter& p, QRandomGenerator& rng, int count, const std::vector<QColor>& colours, double minR, double maxR,
           const QRectF& area) {
    for (int i = 0; i < count; ++i) {
        // The centres fall anywhere in the area, and the radius is not subtracted, so discs may
        // spill past its edges.
        const QPointF c(area.left() + rng.bounded(area.width()), area.top() + rng.bounded(area.height()));
        const double r = minR + rng.bounded(maxR - minR);
        QColor colour = colours[size_t(rng.bounded(int(colours.size())))];
        // bounded(34) gives 0 to 33, so each light's alpha is between 14 and 47.
        colour.setAlpha(14 + rng.bounded(34));
        QRadialGradient g(c, r);
        QColor centre = colour;
        // The centre gets two thirds of that alpha, the 0.9 stop 12 more and the edge none, giving
        // a disc with a brighter ring and a soft edge; alpha 30 gives 20, 30, then 42.
        centre.setAlpha(colour.alpha() * 2 / 3);
        g.setColorAt(0, centre);
        g.setColorAt(0.8, colour);
        QColor rim = colour;
        rim.setAlpha(std::min(255, colour.alpha() + 12));
        g.setColorAt(0.9, rim);
        rim.setAlpha(0);
        g.setColorAt(1, rim);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    }
}

// The drawings scattered over a loose grid, each turned and sized a little differently.
void scatter(QPainter& p, QRandomGenerator& rng, const std::vector<Motif>& motifs, const QColor& colour, double cell,
             double scale) {
    // The outer save and restore undo the brush change; the inner pair undoes each motif's move,
    // turn and scale.
    p.save();
    p.setBrush(Qt::NoBrush);
    int n = 0;
    // Rows start half a cell down and go half a cell past the bottom; with cell 300 they fall at y
    // 150, 450, 750 and 1050.
    for (double y = cell * 0.5; y < kHeight + cell * 0.5; y += cell) {
        // Odd rows move half a cell to the right, which staggers the grid; with cell 300, y 450
        // gives int(1.5) = 1 and so an offset of 150.
        const double offset = (int(y / cell) % 2) ? cell * 0.5 : 0;
        for (double x = cell * 0.3 + offset; x < kWidth + cell * 0.5; x += cell) {
            p.save();
            // Each motif moves by up to 0.15 of a cell in each direction from its grid point.
            p.translate(x + rng.bounded(cell * 0.3) - cell * 0.15, y + rng.bounded(cell * 0.3) - cell * 0.15);
            p.rotate(rng.bounded(50.0) - 25.0);
            const double s = scale * (0.8 + rng.bounded(0.4));
            p.scale(s, s);
            // The painter's scale multiplies the pen width by s, so dividing by s here gives every
            // motif the same stroke of 3.2 × scale pixels, 4.16 at scale 1.3.
            p.setPen(line(colour, 3.2 / s * scale));
            // Adding 0 to 2 to the running count varies neighbours while still cycling through the
            // list.
            motifs[size_t((n + rng.bounded(3)) % int(motifs.size()))](p);
            p.restore();
            ++n;
        }
    }
    p.restore();
}

// Eight-pointed stars on a lattice, drawn in thin lines.
void starLattice(QPainter& p, double cell, const QColor& colour) {
    p.save();
    p.setPen(line(colour, 2));
    p.setBrush(Qt::NoBrush);
    // The lattice starts at the corner and goes one cell past the edges, so stars cut by the
    // border still show.
    for (double y = 0; y < kHeight + cell; y += cell) {
        for (double x = 0; x < kWidth + cell; x += cell) {
            const double r = cell * 0.36;
            QPolygonF star;
            // Sixteen points at 22.5° steps, alternating between the full radius and 0.62 of it,
            // make eight tips.
            for (int i = 0; i < 16; ++i) {
                const double a = M_PI / 8 * i;
                const double rr = i % 2 ? r * 0.62 : r;
                star << QPointF(x + rr * std::cos(a), y + rr * std::sin(a));
            }
            p.drawPolygon(star);
            p.drawEllipse(QPointF(x, y), r * 0.25, r * 0.25);
            // Crosses between the stars join them into a tiling.
            const QPointF m(x + cell / 2, y + cell / 2);
            const double d = cell * 0.16;
            // A small square turned on its corner sits at each cell's middle, 0.16 of a cell from
            // centre to tip, 24 pixels at cell 150.
            p.drawPolygon(QPolygonF({m + QPointF(0, -d), m + QPointF(d, 0), m + QPointF(0, d), m + QPointF(-d, 0)}));
        }
    }
    p.restore();
}

void vignette(QPainter& p, int alpha) {
    // The radius is 1440, so the picture is untouched within 792 pixels of the centre; the corner
    // (0, 0), about 1186 away (0.82 of the radius), gets roughly 60% of alpha.
    QRadialGradient g(QPointF(kWidth * 0.55, kHeight * 0.5), kWidth * 0.75);
    g.setColorAt(0.55, QColor(0, 0, 0, 0));
    g.setColorAt(1, QColor(0, 0, 0, alpha));
    p.fillRect(QRect(0, 0, kWidth, kHeight), g);
}

// A little grain so the gradients show no bands.
void grain(QImage& image, QRandomGenerator& rng, int amount) {
    for (int y = 0; y < image.height(); ++y) {
        // Reading rows as QRgb relies on the 32-bit image that main makes.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // amount 3 gives d from -3 to 3. The same shift goes to all three channels, so only
            // brightness changes, and clamping stops it from wrapping past 0 or 255.
            const int d = int(rng.bounded(2 * amount + 1)) - amount;
            const QRgb c = row[x];
            row[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                          std::clamp(qBlue(c) + d, 0, 255));
        }
    }
}

// ---- the pictures ----

void saffronDusk(QPainter& p, QRandomGenerator& rng) {
    // The layers go ground, glow, lights, drawings, vignette; each paints over the ones before, so
    // the vignette darkens the drawings too.
    fillGradient(p, {kWidth, 0}, {0, kHeight},
                 {{0, QColor(0xF6, 0xB0, 0x4E)}, {0.45, QColor(0xD9, 0x6A, 0x4A)}, {1, QColor(0x5E, 0x2A, 0x55)}});
    glow(p, {kWidth * 0.78, kHeight * 0.2}, 700, QColor(0xFF, 0xE2, 0x9A, 150));
    bokeh(p, rng, 26, {QColor(0xFF, 0xE0, 0xA0), QColor(0xFF, 0xC0, 0x80), Qt::white}, 20, 90, QRectF(0, 0, kWidth, kHeight));
    scatter(p, rng, {plateAndCutlery, teaGlass, bowl, pomegranate}, QColor(255, 255, 255, 30), 300, 1.3);
    vignette(p, 90);
}

void mintTea(QPainter& p, QRandomGenerator& rng) {
    fillGradient(p, {0, 0}, {kWidth, kHeight},
                 {{0, QColor(0x14, 0x4E, 0x5A)}, {0.55, QColor(0x2E, 0x8B, 0x7A)}, {1, QColor(0x9B, 0xD1, 0x9A)}});
    glow(p, {kWidth * 0.7, kHeight * 0.75}, 800, QColor(0xE8, 0xFF, 0xD8, 110));
    bokeh(p, rng, 22, {QColor(0xE0, 0xFF, 0xE8), QColor(0xB8, 0xF0, 0xD0)}, 25, 110, QRectF(0, 0, kWidth, kHeight));
    scatter(p, rng, {teaGlass, teapot, sprig, cup}, QColor(255, 255, 255, 28), 290, 1.3);
    vignette(p, 80);
}

void pomegranateRed(QPainter& p, QRandomGenerator& rng) {
    // The gradient runs from bottom left to top right.
    fillGradient(p, {0, kHeight}, {kWidth, 0},
                 {{0, QColor(0x4A, 0x0E, 0x1F)}, {0.5, QColor(0x9E, 0x23, 0x3B)}, {1, QColor(0xE8, 0x7A, 0x74)}});
    glow(p, {kWidth * 0.85, kHeight * 0.1}, 650, QColor(0xFF, 0xD6, 0xC0, 140));
    bokeh(p, rng, 24, {QColor(0xFF, 0xB0, 0xB0), QColor(0xFF, 0xD8, 0xC0)}, 18, 80, QRectF(0, 0, kWidth, kHeight));
    scatter(p, rng, {pomegranate, sprig, plateAndCutlery}, QColor(255, 235, 235, 30), 300, 1.35);
    vignette(p, 100);
}

void persianTiles(QPainter& p, QRandomGenerator& rng) {
    // The lattice is drawn before the glow, so the light washes over the tiles; this picture has
    // no scattered drawings.
    fillGradient(p, {0, 0}, {kWidth * 0.4, kHeight},
                 {{0, QColor(0xF7, 0xEC, 0xD6)}, {1, QColor(0xE3, 0xC9, 0x9A)}});
    starLattice(p, 150, QColor(0x2A, 0x8C, 0x8C, 40));
    glow(p, {kWidth * 0.62, kHeight * 0.45}, 900, QColor(0xFF, 0xF8, 0xE8, 150));
    bokeh(p, rng, 18, {QColor(0xFF, 0xF0, 0xC8), QColor(0xF0, 0xC8, 0x80)}, 30, 120, QRectF(0, 0, kWidth, kHeight));
    vignette(p, 70);
}

void eveningLights(QPainter& p, QRandomGenerator& rng) {
    // This picture's gradient runs straight down from top to bottom.
    fillGradient(p, {0, 0}, {0, kHeight},
                 {{0, QColor(0x0F, 0x17, 0x33)}, {0.6, QColor(0x2B, 0x22, 0x4F)}, {1, QColor(0x4A, 0x2C, 0x4A)}});
    // The lights are kept to a band from 15% to 75% of the height, y 162 to 810.
    bokeh(p, rng, 70, {QColor(0xFF, 0xC8, 0x6A), QColor(0xFF, 0xA6, 0x5C), QColor(0xFF, 0xE8, 0xB0)}, 14, 70,
          QRectF(0, kHeight * 0.15, kWidth, kHeight * 0.6));
    // The glow's centre is below the bottom edge, at y 1134, so only its upper part shows.
    glow(p, {kWidth * 0.5, kHeight * 1.05}, 900, QColor(0xFF, 0xB0, 0x60, 90));
    scatter(p, rng, {plateAndCutlery, cup, teaGlass}, QColor(255, 230, 190, 20), 320, 1.4);
    vignette(p, 110);
}

void herbGarden(QPainter& p, QRandomGenerator& rng) {
    fillGradient(p, {0, 0}, {kWidth, kHeight},
                 {{0, QColor(0xE9, 0xEF, 0xC8)}, {0.5, QColor(0xA8, 0xC0, 0x7A)}, {1, QColor(0x4F, 0x6B, 0x3A)}});
    glow(p, {kWidth * 0.25, kHeight * 0.15}, 800, QColor(0xFF, 0xFB, 0xE0, 160));
    bokeh(p, rng, 20, {QColor(0xFF, 0xFF, 0xE0), QColor(0xE8, 0xF5, 0xC0)}, 25, 100, QRectF(0, 0, kWidth, kHeight));
    // Dark green lines on a pale ground, where the other pictures draw light lines on darker
    // grounds.
    scatter(p, rng, {sprig, bowl, skewer, pomegranate}, QColor(40, 70, 30, 34), 300, 1.3);
    vignette(p, 70);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // A wrong argument count exits with 2, a folder or file that cannot be made with 1.
    if (argc != 2) {
        QTextStream(stderr) << "usage: make_backgrounds OUTPUT-FOLDER\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") makes the folder itself along with any missing parents.
    if (!out.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "cannot make " << out.path() << "\n";
        return 1;
    }
    // Each picture's place in this list gives its file number, from 0.jpg for saffronDusk to 5.jpg
    // for herbGarden.
    const std::vector<void (*)(QPainter&, QRandomGenerator&)> pictures = {
        saffronDusk, mintTea, pomegranateRed, persianTiles, eveningLights, herbGarden};
    for (size_t i = 0; i < pictures.size(); ++i) {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        // The seed depends on the index, so adding a picture at the end leaves the earlier ones
        // unchanged.
        QRandomGenerator rng(quint32(1403 + i)); // fixed seeds: the same pictures on every run
        {
            // The painter lives only in this block, so it has finished before grain changes the
            // pixels and before the file is saved.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            pictures[i](p, rng);
        }
        // The grain draws from the same generator after the painting, so it too comes out the same
        // on every run.
        grain(image, rng, 3);
        const QString file = out.filePath(QStringLiteral("%1.jpg").arg(i));
        // JPEG at quality 86; a write failure stops the run and leaves the rest of the pictures
        // unwritten.
        if (!image.save(file, "JPEG", 86)) {
            QTextStream(stderr) << "cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
