// make_group_pictures: draws the menu-group pictures from a colour emoji font on soft rounded tiles.
//
// Usage: make_group_pictures OUTPUT_FOLDER
// Writes OUTPUT_FOLDER/large/N.png (64 x 64) and OUTPUT_FOLDER/small/N.png (48 x 48), N = 1..42.
// The numbers are fixed: groups store them, so a picture never moves to another number.
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <algorithm>
#include <iterator>
#include <cstdio>

namespace {

// Tile colours by kind of food: a light top and a deeper bottom of one hue.
struct Tint { QRgb top; QRgb bottom; };
const Tint kGeneral{0xFFFFF3E0, 0xFFFFD9A8};
const Tint kFastFood{0xFFFFF0DC, 0xFFFFC58A};
const Tint kSweet{0xFFFFEEF5, 0xFFFFC2DB};
const Tint kCold{0xFFEFF7FF, 0xFFB9DCFF};
const Tint kDrink{0xFFE8F8FF, 0xFFA8DDF5};
const Tint kHot{0xFFF7EEE6, 0xFFE2C3A5};
const Tint kMeat{0xFFFFEDE8, 0xFFFFB9A6};
const Tint kSea{0xFFE6FAF7, 0xFFA5E6DA};
const Tint kGreen{0xFFF0FBE6, 0xFFC3EBA2};
const Tint kGrain{0xFFFFFBE8, 0xFFFFE59A};

// One picture: a main emoji and, for the second and third pictures of a subject, a small
// companion in the lower corner so that pictures of one subject stay apart.
struct Picture {
    int number;
    const char* subject;
    const char* emoji;
    Tint tint;
    const char* companion = nullptr;
    bool mirrored = false;
};

// No emoji shows a skewer of minced-meat kebab: that picture is drawn (the main emoji is empty).
const char* const kDrawnKebab = "";

const Picture kPictures[] = {
    {1, "all foods", "\U0001F37D\uFE0F", kGeneral},
    {2, "hamburger", "\U0001F354", kFastFood},
    {3, "pizza", "\U0001F355", kFastFood},
    {4, "cake", "\U0001F382", kSweet},
    {5, "ice cream", "\U0001F368", kCold},
    {6, "ice cream, second", "\U0001F366", kCold},
    {7, "drink", "\U0001F379", kDrink},
    {8, "cola", "\U0001F964", kDrink},
    {9, "glass", "\U0001F95B", kDrink},
    {10, "bottle", "\U0001F9C3", kDrink, "\U0001F964"},
    {11, "food", "\U0001F958", kGeneral},
    {12, "doner kebab", "\U0001F959", kMeat},
    {13, "kebab", kDrawnKebab, kMeat, "\U0001F345"},
    {14, "doner kebab, second", "\U0001F32F", kMeat},
    {15, "meat", "\U0001F969", kMeat},
    {16, "fish", "\U0001F41F", kSea},
    {17, "shrimp", "\U0001F364", kSea},
    {18, "potatoes", "\U0001F954", kGreen},
    {19, "chips", "\U0001F35F", kFastFood},
    {20, "pizza, second", "\U0001F355", kFastFood, "\U0001F9C0", true},
    {21, "pizza, third", "\U0001F355", kGrain, "\U0001F344"},
    {22, "hamburger, second", "\U0001F354", kGrain, "\U0001F35F"},
    {23, "sandwich", "\U0001F96A", kFastFood},
    {24, "club sandwich", "\U0001F96A", kGrain, "\U0001F96A", true},
    {25, "dessert", "\U0001F9C1", kSweet},
    {26, "jelly", "\U0001F36E", kSweet},
    {27, "jelly, second", "\U0001F367", kSweet},
    {28, "ice cream, third", "\U0001F366", kSweet, "\U0001F352", true},
    {29, "coffee", "\u2615", kHot},
    {30, "coffee, second", "\u2615", kHot, "\U0001F36A", true},
    {31, "cake, second", "\U0001F370", kSweet},
    {32, "meat, second", "\U0001F356", kMeat},
    {33, "chicken", "\U0001F357", kMeat},
    {34, "rice", "\U0001F35A", kGrain},
    {35, "rice, second", "\U0001F35B", kGrain},
    {36, "chocolate", "\U0001F36B", kHot},
    {37, "soup", "\U0001F372", kGeneral},
    {38, "carrot", "\U0001F955", kGreen},
    {39, "aubergine", "\U0001F346", kGreen},
    {40, "pasta", "\U0001F35D", kGrain},
    {41, "cheese", "\U0001F9C0", kGrain},
    {42, "salad", "\U0001F957", kGreen},
};

static_assert(std::size(kPictures) == 42, "the picture library holds 42 pictures");

// Draws one emoji centred on a box, as large as the box allows.
void drawEmoji(QPainter& p, const QString& family, const QString& text, const QRectF& box, bool mirrored) {
    QFont font(family);
    font.setPixelSize(int(box.height()));
    p.setFont(font);
    const QRectF bounds = p.boundingRect(QRectF(0, 0, box.width() * 4, box.height() * 4), Qt::AlignCenter, text);
    // The glyph's advance box is wider than tall for some emoji: fit it into the box.
    const qreal scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    p.save();
    p.translate(box.center());
    p.scale(mirrored ? -scale : scale, scale);
    p.drawText(QRectF(-bounds.width() / 2, -bounds.height() / 2, bounds.width(), bounds.height()), Qt::AlignCenter, text);
    p.restore();
}

// A steel skewer with a ridged, grilled kebab on it, across the box from lower left to upper right.
void drawKebab(QPainter& p, const QRectF& box) {
    const qreal w = box.width();
    p.save();
    p.translate(box.center());
    p.rotate(-32);
    // The skewer: a flat blade with a light edge, and a darker grip at its lower end.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9A, 0xA3, 0xAD));
    p.drawRoundedRect(QRectF(-0.62 * w, -0.03 * w, 1.22 * w, 0.06 * w), 0.025 * w, 0.025 * w);
    p.setBrush(QColor(0xD8, 0xDE, 0xE4));
    p.drawRect(QRectF(-0.62 * w, -0.03 * w, 1.22 * w, 0.015 * w));
    p.setBrush(QColor(0x5F, 0x66, 0x6E));
    p.drawRoundedRect(QRectF(-0.7 * w, -0.06 * w, 0.18 * w, 0.12 * w), 0.035 * w, 0.035 * w);
    // The meat: a long rounded roll with the pinched ridges of a hand-pressed kebab.
    const QRectF meat(-0.42 * w, -0.16 * w, 0.92 * w, 0.32 * w);
    QLinearGradient brown(meat.topLeft(), meat.bottomLeft());
    brown.setColorAt(0, QColor(0xC2, 0x6A, 0x32));
    brown.setColorAt(0.55, QColor(0x9C, 0x4A, 0x1E));
    brown.setColorAt(1, QColor(0x6E, 0x30, 0x12));
    p.setBrush(brown);
    p.drawRoundedRect(meat, 0.16 * w, 0.16 * w);
    p.setPen(QPen(QColor(0x5A, 0x25, 0x0C, 200), 0.028 * w, Qt::SolidLine, Qt::RoundCap));
    for (int i = 1; i <= 6; ++i) {
        const qreal x = meat.left() + meat.width() * i / 7.0;
        QPainterPath ridge;
        ridge.moveTo(x - 0.015 * w, meat.top() + 0.03 * w);
        ridge.quadTo(x + 0.025 * w, meat.center().y(), x - 0.015 * w, meat.bottom() - 0.03 * w);
        p.drawPath(ridge);
    }
    // A shine along the top, so the roll looks round.
    p.setPen(QPen(QColor(255, 230, 200, 110), 0.03 * w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(meat.left() + 0.08 * w, meat.top() + 0.045 * w), QPointF(meat.right() - 0.1 * w, meat.top() + 0.045 * w));
    p.restore();
}

QImage drawPicture(const Picture& picture, const QString& family, int size) {
    // Drawn four times larger and scaled down, so the edges of the tile and the emoji stay smooth.
    const int big = size * 4;
    QImage image(big, big, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    const qreal margin = big * 0.03;
    const QRectF tile(margin, margin, big - 2 * margin, big - 2 * margin);
    QPainterPath path;
    path.addRoundedRect(tile, big * 0.2, big * 0.2);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, QColor::fromRgba(picture.tint.top));
    fill.setColorAt(1, QColor::fromRgba(picture.tint.bottom));
    p.fillPath(path, fill);
    p.setPen(QPen(QColor::fromRgba(picture.tint.bottom).darker(115), big * 0.012));
    p.drawPath(path);

    const qreal emoji = big * 0.66;
    QRectF main((big - emoji) / 2, (big - emoji) / 2, emoji, emoji);
    if (picture.companion)
        main.translate(big * 0.06, -big * 0.05);
    if (picture.emoji == kDrawnKebab)
        drawKebab(p, main.translated(0, big * 0.04));
    else
        drawEmoji(p, family, QString::fromUtf8(picture.emoji), main, picture.mirrored);
    if (picture.companion) {
        const qreal small = big * 0.36;
        drawEmoji(p, family, QString::fromUtf8(picture.companion),
                  QRectF(big * 0.09, big - small - big * 0.08, small, small), false);
    }
    p.end();
    return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: make_group_pictures OUTPUT_FOLDER\n";
        return 2;
    }
    const QStringList families = QFontDatabase::families();
    QString family;
    for (const QString& f : families)
        if (f.contains(QLatin1String("Color Emoji"), Qt::CaseInsensitive))
            family = f;
    if (family.isEmpty()) {
        err << "no colour emoji font is installed (Debian: fonts-noto-color-emoji)\n";
        return 1;
    }
    for (std::size_t i = 0; i < std::size(kPictures); ++i)
        if (kPictures[i].number != int(i) + 1) {
            err << "picture " << kPictures[i].subject << " is out of its place\n";
            return 1;
        }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const auto& [folder, size] : {std::pair{"large", 64}, std::pair{"small", 48}}) {
        if (!out.mkpath(QLatin1String(folder))) {
            err << "cannot create " << out.filePath(QLatin1String(folder)) << "\n";
            return 1;
        }
        for (const Picture& picture : kPictures) {
            const QString file = out.filePath(QStringLiteral("%1/%2.png").arg(QLatin1String(folder)).arg(picture.number));
            if (!drawPicture(picture, family, size).save(file)) {
                err << "cannot write " << file << "\n";
                return 1;
            }
        }
    }
    return 0;
}
