/*
 * Keeps one Qt Charts series per chart type for the window's whole life, plus a percent bar series
 * for the vertical bars stacked to the whole, and moves at most one of them into the QChart at a
 * time. show() takes every series out of the chart back to the owner, refills the chosen one from
 * the points, rebuilds its axes and then calls restyle(). Each look setter stores its flag and
 * calls restyle(), which re-applies all flags to whatever shown() returns, so the looks survive a
 * change of type. Colours come from a ten-entry palette, greyed by drawnColour() in monochrome.
 */
#include "reports/windows/chart_series.h"

#include "core/money.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QHorizontalBarSeries>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPercentBarSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QValueAxis>
#include <cmath>

namespace {

// Indexed by point number when each point has its own colour, by chart type otherwise;
// pointColour() wraps any index past the tenth.
const std::array<QColor, 10> kPalette{QColor(0xd9, 0x3b, 0x3b), QColor(0x2f, 0x7e, 0xd8), QColor(0x3c, 0xa5, 0x5c),
                                      QColor(0xf0, 0xa2, 0x02), QColor(0x8e, 0x4c, 0xc7), QColor(0x1f, 0xa8, 0xb0),
                                      QColor(0xe3, 0x6f, 0xa8), QColor(0x7a, 0x8b, 0x1d), QColor(0xa0, 0x52, 0x2d),
                                      QColor(0x55, 0x60, 0x6e)};
constexpr qreal kMarkerSize = 14;
// Explode distance of the biggest pie slice, as a share of the pie's radius.
constexpr qreal kExplodeShare = 0.30;
// Starting bar width as a share of a category, 70 per cent.
constexpr qreal kStartingBarWidth = 0.70;
// Marks show amounts whole, never in exponent form.
constexpr int kWholeDigits = 16;

// ChartType's underlying value is used directly as the slot in series_ and as a palette index.
int index(ChartType type) { return static_cast<int>(type); }

// Category axes refuse repeated and empty names; such a label gets invisible marks that keep it apart.
QStringList distinctLabels(const std::vector<ChartPoint>& points) {
    QStringList labels;
    for (const ChartPoint& p : points) {
        QString label = p.label;
        // Each clash adds one more zero-width space: labels "A", "", "A" become "A", a lone space,
        // and "A" with one space, so a third "A" would get two.
        while (label.isEmpty() || labels.contains(label))
            label += QChar(0x200B);
        labels << label;
    }
    return labels;
}

// The point shapes the series has no marker of its own for, drawn as pictures.
QImage drawnMarker(PointShape shape, const QColor& colour) {
    // Draws into a transparent 14-pixel square; shapes the switch does not handle come back fully
    // transparent.
    const int size = int(kMarkerSize);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Plus and cross are only lines, so they get a 3-pixel pen to be seen; the filled shapes get a
    // 1-pixel darker outline.
    p.setPen(QPen(colour.darker(150), shape == PointShape::Plus || shape == PointShape::Cross ? 3 : 1));
    p.setBrush(colour);
    // e is the last pixel row and column, 13 for the 14-pixel square, so the shapes span 1 to 13.
    const qreal e = size - 1;
    switch (shape) {
    case PointShape::DownTriangle:
        p.drawPolygon(QPolygonF{QPointF(1, 1), QPointF(e, 1), QPointF(e / 2, e)});
        break;
    case PointShape::Plus:
        p.drawLine(QPointF(e / 2, 1), QPointF(e / 2, e));
        p.drawLine(QPointF(1, e / 2), QPointF(e, e / 2));
        break;
    case PointShape::Cross:
        p.drawLine(QPointF(2, 2), QPointF(e - 1, e - 1));
        p.drawLine(QPointF(e - 1, 2), QPointF(2, e - 1));
        break;
    case PointShape::Dot:
        p.drawEllipse(QPointF(e / 2, e / 2), 2.5, 2.5);
        break;
    default:
        break;
    }
    return image;
}

} // namespace

QString amountText(double value) {
    // The double is scaled by Money::kScale and rounded to the nearest whole stored unit before
    // formatting, so any fraction finer than one stored unit is lost.
    return Money::fromStored(qint64(std::llround(value * double(Money::kScale)))).toString();
}

ChartSeries::ChartSeries(QChart& chart, QObject& owner) : chart_(chart), owner_(owner) {
    // Each bar series gets one empty bar set, parented to the series; show() and restyle() rely on
    // it by taking barSets().constFirst().
    auto bars = [&](QAbstractBarSeries* s) {
        s->append(new QBarSet(QString(), s));
        s->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        s->setLabelsPrecision(kWholeDigits);
        s->setBarWidth(kStartingBarWidth);
        return s;
    };
    series_[index(ChartType::VerticalBars)] = bars(new QBarSeries(&owner));
    series_[index(ChartType::HorizontalBars)] = bars(new QHorizontalBarSeries(&owner));
    // Kept outside series_, since no chart type maps to it; shown() picks it in place of the plain
    // vertical bars when stacked to the whole.
    fullBars_ = bars(new QPercentBarSeries(&owner));
    series_[index(ChartType::Pie)] = new QPieSeries(&owner);
    auto* line = new QLineSeries(&owner);
    line->setPointsVisible(true);
    series_[index(ChartType::Line)] = line;
    // Unlike Line, the fast line shows no point markers; restyle() also gives it a thinner pen.
    series_[index(ChartType::FastLine)] = new QLineSeries(&owner);
    auto* area = new QAreaSeries(&owner);
    area->setUpperSeries(new QLineSeries(area)); // goes with its area
    series_[index(ChartType::Area)] = area;
    auto* points = new QScatterSeries(&owner);
    points->setMarkerSize(kMarkerSize);
    series_[index(ChartType::Points)] = points;
    // Names start empty; show() sets the legend name of the series it shows.
    for (QAbstractSeries* s : series_)
        s->setName(QString());
}

QAbstractSeries* ChartSeries::shown() const {
    // Only the vertical bars have a second series; horizontal bars ignore the stacked mode.
    return type_ == ChartType::VerticalBars && stackedToFull_ ? fullBars_ : series_[index(type_)];
}

void ChartSeries::setMultiBarMode(int mode) {
    // Only mode 3 changes anything; modes 0 to 2 all use the plain bar series.
    stackedToFull_ = mode == kStackedToFull;
    // Re-showing swaps the plain and percent bar series in the chart; with nothing shown yet, the
    // mode waits for the next show().
    if (type_ == ChartType::VerticalBars && !chart_.series().isEmpty())
        show(type_, points_, name_);
}

double ChartSeries::drawnValue(int i) const {
    const double value = points_[std::size_t(i)].value;
    // Example when stacked to the whole: 250 is drawn at 100, -3 at -100, and 0 stays 0; every
    // other type and mode returns the point's own value.
    if (!(isBars() && type_ == ChartType::VerticalBars && stackedToFull_))
        return value;
    // Stacked to the whole: the one bar of a category is all of it.
    return value == 0 ? 0 : (value > 0 ? 100 : -100);
}

void ChartSeries::show(ChartType type, const std::vector<ChartPoint>& points, const QString& name) {
    // Taking each series out of the chart rather than deleting it lets the same series objects be
    // reused on every redraw.
    for (QAbstractSeries* s : chart_.series()) {
        chart_.removeSeries(s);
        s->setParent(&owner_); // given back without a parent
    }
    type_ = type;
    points_ = points;
    name_ = name;
    // shown() is read after type_ is set, so it already names the series being shown.
    QAbstractSeries* series = shown();
    switch (type) {
    case ChartType::VerticalBars:
    case ChartType::HorizontalBars: {
        QBarSet* set = static_cast<QAbstractBarSeries*>(series)->barSets().constFirst();
        // Empties the single set by removing all its values, then appends one value per point.
        set->remove(0, set->count());
        for (const ChartPoint& p : points)
            set->append(p.value);
        break;
    }
    case ChartType::Pie: {
        auto* pie = static_cast<QPieSeries*>(series);
        pie->clear();
        for (const ChartPoint& p : points)
            pie->append(p.label, p.value);
        break;
    }
    case ChartType::Area: {
        QLineSeries* upper = static_cast<QAreaSeries*>(series)->upperSeries();
        upper->clear();
        // The x of each point is its position, 0, 1, 2 and on, in step with the category axis
        // built in makeAxes().
        for (std::size_t i = 0; i < points.size(); ++i)
            upper->append(qreal(i), points[i].value);
        break;
    }
    case ChartType::Line:
    case ChartType::FastLine:
    case ChartType::Points: {
        auto* xy = static_cast<QXYSeries*>(series);
        xy->clear();
        for (std::size_t i = 0; i < points.size(); ++i)
            xy->append(qreal(i), points[i].value);
        break;
    }
    // Comparison fills nothing and returns here: the chart is left with no series, and axes, name
    // and styles stay as they were.
    case ChartType::Comparison:
        return;
    }
    // The bar legend shows the set's label, so the name goes to both the series and its single
    // set.
    series->setName(name);
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(series))
        bars->barSets().constFirst()->setLabel(name);
    // Order matters: the series must be in the chart before makeAxes() attaches axes to it, and
    // restyle() then finds its legend markers.
    chart_.addSeries(series);
    makeAxes();
    restyle();
}

void ChartSeries::makeAxes() {
    // Every old axis is removed and deleted, since each show() builds fresh ones from the new
    // labels.
    for (QAbstractAxis* axis : chart_.axes()) {
        chart_.removeAxis(axis);
        delete axis;
    }
    // A pie gets no axes at all.
    if (type_ == ChartType::Pie)
        return;
    auto* categories = new QBarCategoryAxis;
    categories->append(distinctLabels(points_));
    categories->setGridLineVisible(false); // the back wall carries the grid
    auto* values = new QValueAxis;
    values->setGridLineVisible(false);
    values->setLabelFormat(QStringLiteral("%.0f"));
    // Horizontal bars swap the sides: categories on the left, values along the bottom.
    const bool across = type_ == ChartType::HorizontalBars;
    chart_.addAxis(categories, across ? Qt::AlignLeft : Qt::AlignBottom);
    chart_.addAxis(values, across ? Qt::AlignBottom : Qt::AlignLeft);
    QAbstractSeries* series = shown();
    series->attachAxis(categories);
    series->attachAxis(values);
    // Nice numbers are applied only after attaching, so the range is taken from the series'
    // values.
    values->applyNiceNumbers();
    // A range starting above zero, say 20 to 100, is widened to 0 to 100; a negative minimum is
    // kept.
    if (values->min() > 0)
        values->setMin(0); // bars and areas stand on zero
}

// Called by every setter, so it sets each property outright from the stored flags rather than
// changing it step by step.
void ChartSeries::restyle() {
    QAbstractSeries* series = shown();
    for (QAbstractAxis* axis : chart_.axes())
        axis->setVisible(axesVisible_);
    // -1 asks pointColour() for the series' colour rather than one point's.
    const QColor colour = pointColour(-1);
    switch (type_) {
    case ChartType::VerticalBars:
    case ChartType::HorizontalBars: {
        auto* bars = static_cast<QAbstractBarSeries*>(series);
        QBarSet* set = bars->barSets().constFirst();
        // The bodies are drawn by the chart view in their shape; the set only measures them.
        set->setBrush(Qt::NoBrush);
        set->setPen(Qt::NoPen);
        set->setLabelColor(Qt::black);
        bars->setLabelsVisible(marks_);
        // With the set's brush removed the legend marker would show no colour, so it is painted
        // with the series' colour directly.
        for (QLegendMarker* marker : chart_.legend()->markers(bars))
            marker->setBrush(colour);
        break;
    }
    case ChartType::Pie: {
        const QList<QPieSlice*> slices = static_cast<QPieSeries*>(series)->slices();
        // Tracks the biggest slice; the strict comparison keeps the first of equal slices.
        int biggest = -1;
        for (int i = 0; i < slices.size(); ++i) {
            slices[i]->setColor(pointColour(i));
            slices[i]->setBorderColor(Qt::white);
            slices[i]->setLabelVisible(marks_);
            // Slice i matches point i because show() appended one slice per point, in order.
            slices[i]->setLabel(points_[std::size_t(i)].label + QStringLiteral(": ") + amountText(slices[i]->value()));
            // Every slice is pulled in first, so turning the option off, or a new biggest slice,
            // leaves at most one exploded.
            slices[i]->setExploded(false);
            if (biggest < 0 || slices[i]->value() > slices[biggest]->value())
                biggest = i;
        }
        if (biggestApart_ && biggest >= 0) {
            slices[biggest]->setExploded(true);
            slices[biggest]->setExplodeDistanceFactor(kExplodeShare);
        }
        auto* pie = static_cast<QPieSeries*>(series);
        // Start and end move together, keeping the full circle while turning it by the stored
        // angle.
        pie->setPieStartAngle(pieRotation_);
        pie->setPieEndAngle(pieRotation_ + 360);
        break;
    }
    case ChartType::Area: {
        auto* area = static_cast<QAreaSeries*>(series);
        QColor fill = colour;
        fill.setAlpha(200);
        area->setBrush(fill);
        area->setPen(QPen(colour.darker(130), 2));
        break;
    }
    case ChartType::Line:
    case ChartType::FastLine:
    case ChartType::Points: {
        auto* xy = static_cast<QXYSeries*>(series);
        // The fast line draws with a 1-pixel pen, the others with 3.
        xy->setPen(QPen(colour, type_ == ChartType::FastLine ? 1 : 3));
        xy->setColor(colour);
        // Old per-point colours are cleared first, so turning colour-each off returns every point
        // to the series' colour.
        xy->clearPointsConfiguration();
        if (colourEach_)
            for (int i = 0; i < xy->count(); ++i)
                xy->setPointConfiguration(i, QXYSeries::PointConfiguration::Color, pointColour(i));
        if (type_ == ChartType::Points) {
            auto* points = static_cast<QScatterSeries*>(series);
            points->setBorderColor(colour.darker(150));
            switch (pointShape_) {
            case PointShape::Cube: points->setMarkerShape(QScatterSeries::MarkerShapeRectangle); break;
            case PointShape::Circle: points->setMarkerShape(QScatterSeries::MarkerShapeCircle); break;
            case PointShape::Triangle: points->setMarkerShape(QScatterSeries::MarkerShapeTriangle); break;
            case PointShape::Star: points->setMarkerShape(QScatterSeries::MarkerShapeStar); break;
            case PointShape::Diamond: points->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle); break;
            default: break;
            }
            // Shapes Qt has no marker for are drawn as an image; an empty image lets the built-in
            // marker shape show again.
            const bool drawn = pointShape_ == PointShape::DownTriangle || pointShape_ == PointShape::Plus
                               || pointShape_ == PointShape::Cross || pointShape_ == PointShape::Dot;
            points->setLightMarker(drawn ? drawnMarker(pointShape_, colour) : QImage());
        }
        break;
    }
    case ChartType::Comparison:
        break;
    }
}

void ChartSeries::setAxesVisible(bool visible) {
    axesVisible_ = visible;
    restyle();
}

void ChartSeries::setMarksVisible(bool visible) {
    marks_ = visible;
    restyle();
}

void ChartSeries::setColourEach(bool each) {
    colourEach_ = each;
    restyle();
}

void ChartSeries::setMonochrome(bool monochrome) {
    monochrome_ = monochrome;
    restyle();
}

int ChartSeries::barWidth() const {
    // The series' width is a share of a category, reported as a rounded percent: 0.70 gives 70;
    // non-bar types report 0.
    return isBars() ? int(std::lround(static_cast<QAbstractBarSeries*>(shown())->barWidth() * 100)) : 0;
}

void ChartSeries::setBarWidth(int percent) {
    if (!isBars())
        return;
    // For example 55 sets 0.55. Vertical bars set both the plain and the percent series so
    // switching modes keeps the width; horizontal bars set only their own.
    QList<QAbstractSeries*> bars{shown()};
    if (type_ == ChartType::VerticalBars)
        bars = {series_[index(ChartType::VerticalBars)], fullBars_}; // the modes share one width
    for (QAbstractSeries* s : bars)
        static_cast<QAbstractBarSeries*>(s)->setBarWidth(percent / 100.0);
}

void ChartSeries::setPointShape(PointShape shape) {
    pointShape_ = shape;
    restyle();
}

void ChartSeries::setPieRotation(int degrees) {
    pieRotation_ = degrees;
    restyle();
}

void ChartSeries::toggleBiggestSliceApart() {
    biggestApart_ = !biggestApart_;
    restyle();
}

QColor ChartSeries::pointColour(int i) const {
    // Each series has its own colour, so a changed type shows at once.
    const int slot = colourEach_ && i >= 0 ? i : index(type_);
    return drawnColour(kPalette[std::size_t(slot) % kPalette.size()]);
}

QColor ChartSeries::drawnColour(QColor colour) const {
    if (!monochrome_)
        return colour;
    // qGray weighs red, green and blue by brightness; alpha is kept so the translucent area fill
    // stays translucent.
    const int grey = qGray(colour.rgb());
    return QColor(grey, grey, grey, colour.alpha());
}
