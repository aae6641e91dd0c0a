/*
 * Paints a pseudo-3D chart around a Qt Charts view. ChartSeries holds the shown series with its
 * points, colours and axes, and toScene maps its (category, value) pairs into the chart's
 * coordinates. drawBackground paints the panel picture or gradient, then, for every type but Pie,
 * the depth walls and the solid bars or line ribbons; drawForeground adds the title and value
 * boxes on top. view_ (depth, elevation, zoom, offset) goes through applyView, which reserves
 * margins for the depth and sets scale and translation, ending in refresh. Mouse drags and the
 * wheel change the active tool's value through step, and clicks without a tool toggle the legend
 * and axes.
 */
#include "reports/windows/chart_canvas.h"

#include <QAbstractBarSeries>
#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QValueAxis>
#include <QWheelEvent>
#include <QtMath>

namespace {

// Pixels kept free on each side of the chart, before the room added for depth, and inset around
// the title box.
constexpr int kMargin = 10;
// The depth at 100 per cent, as a share of the chart's shorter side.
constexpr double kFullDepthShare = 0.3;
// How far from the plot a click still counts as a click on an axis.
constexpr double kAxisReach = 60;

// A shape in the box of a bar: across 0..1 over its width, along 0..1 from zero to the value.
QPolygonF shapeOutline(BarShape shape) {
    switch (shape) {
    case BarShape::Pyramid:
        // Pyramid: the base spans the box at zero and the apex sits at the value.
        return {QPointF(0, 0), QPointF(1, 0), QPointF(0.5, 1)};
    case BarShape::InvertedPyramid:
        // Inverted pyramid: the point is at zero and the base spans the box at the value.
        return {QPointF(0.5, 0), QPointF(1, 1), QPointF(0, 1)};
    case BarShape::Ellipse: {
        QPolygonF outline;
        // 32 points on a circle of radius 0.5 centred at (0.5, 0.5), so the ellipse touches all
        // four sides of the bar's box.
        for (int k = 0; k < 32; ++k) {
            const double t = 2 * M_PI * k / 32;
            outline << QPointF(0.5 + 0.5 * std::cos(t), 0.5 + 0.5 * std::sin(t));
        }
        return outline;
    }
    case BarShape::Arrow:
        // Arrow: a shaft between 0.25 and 0.75 runs up to 0.7 of the value, then a full-width head
        // ends at the value.
        return {QPointF(0.25, 0), QPointF(0.75, 0), QPointF(0.75, 0.7), QPointF(1, 0.7),
                QPointF(0.5, 1),  QPointF(0, 0.7),  QPointF(0.25, 0.7)};
    // These shapes keep the plain box; Cylinder and Gradient differ only in the brush that
    // drawBars gives them.
    case BarShape::Rectangle:
    case BarShape::Cylinder:
    case BarShape::Gradient:
        break;
    }
    return {QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 1)};
}

// Draws a flat outline pushed back by depth: the back, the sides facing the viewer (those facing
// up lighter, the others darker), then the front with its own brush.
void drawSolid(QPainter& painter, const QPolygonF& front, QPointF depth, const QColor& colour, const QBrush& frontBrush) {
    painter.setPen(Qt::NoPen);
    if (!depth.isNull()) {
        // The back face goes first so the sides drawn next cover its edges, and the front drawn
        // last covers the sides in turn.
        painter.setBrush(colour.darker(170));
        painter.drawPolygon(front.translated(depth));
        // The vertex average serves as the inside point. An edge normal pointing toward it is
        // flipped, so each normal faces out of the outline.
        QPointF centre;
        for (const QPointF& p : front)
            centre += p / front.size();
        for (int k = 0; k < front.size(); ++k) {
            const QPointF a = front[k];
            const QPointF b = front[(k + 1) % front.size()];
            // (dy, -dx) is perpendicular to the edge a→b.
            QPointF normal(b.y() - a.y(), a.x() - b.x());
            if (QPointF::dotProduct(normal, (a + b) / 2 - centre) < 0)
                normal = -normal;
            // For a rectangle with depth (10, -10), the top edge's normal (0, -1) gives 10 and is
            // drawn, and the right edge's (1, 0) gives 10 and is drawn. The bottom edge's (0, 1)
            // gives -10 and is skipped.
            if (QPointF::dotProduct(normal, depth) <= 0)
                continue; // turned away: hidden behind the front
            // Screen y grows downward, so a negative y normal faces up and gets the lighter shade;
            // in the example the top is lighter and the right side darker.
            painter.setBrush(normal.y() < 0 ? colour.lighter(125) : colour.darker(140));
            painter.drawPolygon(QPolygonF{a, b, b + depth, a + depth});
        }
    }
    painter.setBrush(frontBrush);
    painter.setPen(QPen(colour.darker(160), 0.8));
    painter.drawPolygon(front);
}

} // namespace

ChartCanvas::ChartCanvas(QWidget* parent) : QChartView(parent), seriesOwner_(std::make_unique<QObject>()) {
    setObjectName(QStringLiteral("chart"));
    setRenderHint(QPainter::Antialiasing);
    // With no rubber band, a drag reaches mouseMoveEvent and the chosen tool.
    setRubberBand(QChartView::NoRubberBand);
    QChart* c = chart();
    c->setBackgroundVisible(false); // the panel is drawn below, with its gradient or picture
    c->setLocalizeNumbers(true);
    c->setLocale(QLocale(QLocale::English, QLocale::UnitedStates)); // "1,250,000" as in the reports
    c->legend()->setAlignment(Qt::AlignRight);
    c->legend()->setLabelColor(QColor(0x20, 0x2a, 0x3a)); // not the window's white text
    QFont title = c->titleFont();
    title.setPointSize(14);
    title.setBold(true);
    c->setTitleFont(title);
    // The chart keeps the title's room below the depth; the title itself is drawn above it.
    c->setTitleBrush(Qt::transparent);
    series_ = std::make_unique<ChartSeries>(*c, *seriesOwner_);
    // The walls, bars and ribbons drawn in drawBackground follow the plot area, so a change in it
    // repaints the viewport.
    connect(c, &QChart::plotAreaChanged, this, [this] { viewport()->update(); });
    // Sets the margins and scale for the starting view_ before anything is drawn.
    applyView();
}

ChartCanvas::~ChartCanvas() {
    // The shown series goes with the others, before the chart they are drawn in.
    for (QAbstractSeries* s : chart()->series()) {
        chart()->removeSeries(s);
        s->setParent(seriesOwner_.get());
    }
}

void ChartCanvas::draw(ChartType type, const std::vector<ChartPoint>& points, const QString& title,
                       const QString& name) {
    // The type decides whether there is depth, so applyView runs again after the series and title
    // change.
    series_->show(type, points, name);
    chart()->setTitle(title);
    applyView();
}

void ChartCanvas::setBarShape(BarShape shape) {
    barShape_ = shape;
    refresh();
}

void ChartCanvas::setAxesVisible(bool visible) {
    series_->setAxesVisible(visible);
    // The signal is emitted on every call, even when visibility did not change.
    emit axesToggled(visible);
    refresh();
}

void ChartCanvas::setLegendVisible(bool visible) {
    chart()->legend()->setVisible(visible);
    emit legendToggled(visible);
}

void ChartCanvas::setMonochrome(bool monochrome) {
    monochrome_ = monochrome;
    series_->setMonochrome(monochrome);
    refresh();
}

// The viewport repaint reruns drawBackground and drawForeground, and the scene update redraws the
// chart's own items.
void ChartCanvas::refresh() {
    viewport()->update();
    scene()->update();
}

// Every type except Pie gets depth, walls and the axis click.
bool ChartCanvas::threeD() const { return series_->type() != ChartType::Pie; }

QPointF ChartCanvas::depthVector() const {
    if (!threeD())
        return {};
    const QSizeF size = chart()->size();
    // With depth 50 on an 800 by 400 chart, the length is 0.5 × 0.3 × 400 = 60.
    const double length = view_.depth / 100.0 * kFullDepthShare * std::min(size.width(), size.height());
    // Elevation 315 gives an angle of 45 degrees and the vector (42.4, -42.4). That points right
    // and up on screen, since y is negated.
    const double angle = qDegreesToRadians(double(360 - view_.elevation));
    return {length * std::cos(angle), -length * std::sin(angle)};
}

void ChartCanvas::applyView() {
    const QPointF depth = depthVector();
    // Room for the depth above and beside the plot.
    chart()->setMargins(QMargins(kMargin, kMargin + int(-depth.y()), kMargin + int(depth.x()), kMargin));
    // Zoom is a percentage scaled about the chart's centre, so 150 enlarges the chart 1.5 times
    // with its middle in place. The offset then moves the chart by that many pixels.
    chart()->setTransformOriginPoint(chart()->rect().center());
    chart()->setScale(view_.zoom / 100.0);
    chart()->setTransform(QTransform::fromTranslate(view_.offset.x(), view_.offset.y()));
    refresh();
}

void ChartCanvas::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    // The depth length depends on the chart's size, so the margins are set again after the base
    // class resizes.
    applyView();
}

// Maps a (category, value) pair against the shown series' axes. For horizontal bars, callers pass
// (value, category).
QPointF ChartCanvas::toScene(QPointF value) const { return chart()->mapToPosition(value, series_->shown()); }

void ChartCanvas::drawBackground(QPainter* painter, const QRectF& rect) {
    QChartView::drawBackground(painter, rect);
    painter->save();
    drawPanel(*painter);
    painter->restore();
    // With no series, only the panel is painted.
    if (chart()->series().isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // From here in the chart's own coordinates, so zoom and offsets carry the drawing along.
    painter->setTransform(chart()->sceneTransform(), true);
    // Walls come before bars and ribbons, so those cover them.
    if (threeD())
        drawWalls(*painter);
    // Bars and line or area series get painted solids; other types show only what Qt Charts draws.
    if (series_->isBars())
        drawBars(*painter);
    else if (series_->type() == ChartType::Line || series_->type() == ChartType::Area)
        drawRibbon(*painter);
    painter->restore();
}

void ChartCanvas::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    QChart* c = chart();
    // With an empty title nothing is added, value boxes included, since drawMarks runs only after
    // this check.
    if (c->title().isEmpty())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setTransform(c->sceneTransform(), true);
    painter->setFont(c->titleFont());
    // The title is painted here because the chart's own title brush is transparent.
    painter->setPen(series_->drawnColour(QColor(0x20, 0x2a, 0x3a)));
    // The title box starts at the top margin and is one and a half lines high.
    const QRectF room = c->rect().adjusted(kMargin, kMargin, -kMargin, 0);
    painter->drawText(QRectF(room.topLeft(), QSizeF(room.width(), QFontMetricsF(c->titleFont()).height() * 1.5)),
                      Qt::AlignCenter, c->title());
    // Value boxes appear only when the series shows marks and is neither bars nor pie.
    if (series_->marksVisible() && !series_->isBars() && series_->type() != ChartType::Pie)
        drawMarks(*painter);
    painter->restore();
}

void ChartCanvas::drawMarks(QPainter& painter) const {
    // The amounts in small boxes above the points, written as the reports write them.
    QFont font = chart()->legend()->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const auto& points = series_->points();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QString text = amountText(points[i].value);
        // Category i lies at x = i, so each point is mapped as (i, value).
        const QPointF at = toScene(QPointF(double(i), points[i].value));
        QRectF box(0, 0, metrics.horizontalAdvance(text) + 8, metrics.height() + 2);
        // The box is centred so that its bottom edge sits 10 pixels above the point.
        box.moveCenter(at - QPointF(0, box.height() / 2 + 10));
        painter.setPen(QPen(series_->drawnColour(QColor(0x80, 0x80, 0x80)), 0.8));
        painter.setBrush(series_->drawnColour(QColor(0xff, 0xff, 0xe1)));
        painter.drawRect(box);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, text);
    }
}

void ChartCanvas::drawPanel(QPainter& painter) const {
    // The visible viewport is mapped into the scene, so the panel fills what is seen at any zoom
    // or offset.
    const QRectF area = mapToScene(viewport()->rect()).boundingRect();
    const QColor first = series_->drawnColour(background_.first);
    const QColor second = series_->drawnColour(background_.second);
    // White goes first, so a transparent picture or a gradient with transparent colours lies on
    // white.
    painter.fillRect(area, Qt::white);
    // A picture, when set, replaces the gradient entirely.
    if (!background_.picture.isNull()) {
        const QPixmap picture = QPixmap::fromImage(monochrome_ ? background_.picture.convertToFormat(QImage::Format_Grayscale8)
                                                                : background_.picture);
        switch (background_.layout) {
        case PictureLayout::Tiled:
            // Tiles start at the area's top-left corner.
            painter.drawTiledPixmap(area, picture, area.topLeft());
            break;
        case PictureLayout::Centred: {
            // The picture is centred at its own pixel size.
            QRectF box(QPointF(), picture.size());
            box.moveCenter(area.center());
            painter.drawPixmap(box, picture, picture.rect());
            break;
        }
        case PictureLayout::Stretched:
            painter.drawPixmap(area, picture, picture.rect());
            break;
        }
        return;
    }
    if (!background_.gradient)
        return;
    QGradient* gradient = nullptr;
    QLinearGradient linear;
    // The radius is half the longer side, so with FromCentre the second colour is reached at that
    // distance from the centre.
    QRadialGradient radial(area.center(), std::max(area.width(), area.height()) / 2);
    switch (background_.direction) {
    case GradientDirection::BottomToTop: linear = QLinearGradient(area.bottomLeft(), area.topLeft()); break;
    case GradientDirection::TopToBottom: linear = QLinearGradient(area.topLeft(), area.bottomLeft()); break;
    case GradientDirection::LeftToRight: linear = QLinearGradient(area.topLeft(), area.topRight()); break;
    case GradientDirection::RightToLeft: linear = QLinearGradient(area.topRight(), area.topLeft()); break;
    case GradientDirection::FromTopLeft: linear = QLinearGradient(area.topLeft(), area.bottomRight()); break;
    case GradientDirection::FromBottomLeft: linear = QLinearGradient(area.bottomLeft(), area.topRight()); break;
    case GradientDirection::FromCentre: gradient = &radial; break;
    }
    // Each linear direction leaves gradient null, so it falls back to linear; only FromCentre
    // chooses radial.
    if (!gradient)
        gradient = &linear;
    // The first colour is at the start point, for example at the bottom for BottomToTop.
    gradient->setColorAt(0, first);
    gradient->setColorAt(1, second);
    painter.fillRect(area, *gradient);
}

void ChartCanvas::drawWalls(QPainter& painter) const {
    const QRectF plot = chart()->plotArea();
    const QPointF d = depthVector();
    const QColor wall = series_->drawnColour(QColor(255, 255, 255, 150));
    const QColor edge = series_->drawnColour(QColor(0x8a, 0x94, 0xa6));
    painter.setPen(QPen(edge, 0.8));
    painter.setBrush(wall);
    // The back wall is the plot rectangle shifted by the depth vector.
    painter.drawPolygon(QPolygonF(plot.translated(d)));
    painter.setBrush(wall.darker(108));
    // The floor below the plot comes first, then the left wall, both a little darker than the
    // back.
    painter.drawPolygon(QPolygonF{plot.bottomLeft(), plot.bottomRight(), plot.bottomRight() + d, plot.bottomLeft() + d});
    painter.drawPolygon(QPolygonF{plot.topLeft(), plot.bottomLeft(), plot.bottomLeft() + d, plot.topLeft() + d});
    if (!series_->axesVisible())
        return;
    // The value grid on the back wall and the wall beside or below it.
    QValueAxis* values = nullptr;
    // The last value axis in the chart's list is the one used.
    for (QAbstractAxis* axis : chart()->axes())
        if (auto* v = qobject_cast<QValueAxis*>(axis))
            values = v;
    // With fewer than two ticks there is no spacing to divide by.
    if (!values || values->tickCount() < 2)
        return;
    painter.setPen(QPen(edge, 0.6, Qt::DotLine));
    const bool across = series_->type() == ChartType::HorizontalBars;
    for (int k = 0; k < values->tickCount(); ++k) {
        // Ticks spread evenly: min 0, max 100 and 5 ticks give 0, 25, 50, 75 and 100.
        const double v = values->min() + k * (values->max() - values->min()) / (values->tickCount() - 1);
        // Horizontal bars carry values on x, so their grid lines are vertical and run across the
        // floor.
        if (across) {
            const double x = toScene(QPointF(v, 0)).x();
            painter.drawLine(QPointF(x, plot.top()) + d, QPointF(x, plot.bottom()) + d);
            painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom()) + d);
        } else {
            const double y = toScene(QPointF(0, v)).y();
            painter.drawLine(QPointF(plot.left(), y) + d, QPointF(plot.right(), y) + d);
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.left(), y) + d);
        }
    }
}

void ChartCanvas::drawBars(QPainter& painter) const {
    // drawBackground calls this only when isBars() is true, which the cast relies on.
    const auto* bars = static_cast<const QAbstractBarSeries*>(series_->shown());
    // barWidth is in category units: 0.5 spans i − 0.25 to i + 0.25.
    const double half = bars->barWidth() / 2;
    const bool across = series_->type() == ChartType::HorizontalBars;
    const QPointF d = depthVector();
    const QPolygonF outline = shapeOutline(barShape_);
    const auto& points = series_->points();
    // From the back row forward, so the nearer bars cover the depth of the ones behind.
    for (int i = int(points.size()) - 1; i >= 0; --i) {
        const double v = series_->drawnValue(i);
        const auto at = [&](double category, double value) {
            return toScene(across ? QPointF(value, category) : QPointF(category, value));
        };
        // Take vertical bar 2 with half 0.25 and value v: origin is the scene point of (1.75, 0),
        // acrossVec reaches (2.25, 0), and along reaches (1.75, v).
        const QPointF origin = at(i - half, 0);
        const QPointF acrossVec = at(i + half, 0) - origin;
        const QPointF along = at(i - half, v) - origin;
        QPolygonF front;
        // Each unit outline point becomes origin + x·across + y·along. The pyramid apex (0.5, 1)
        // lands at the top centre of the bar.
        for (const QPointF& p : outline)
            front << origin + p.x() * acrossVec + p.y() * along;
        const QColor colour = series_->pointColour(i);
        QBrush brush(colour);
        if (barShape_ == BarShape::Cylinder) {
            // Shaded across the width, brightest at 45 per cent, so the bar looks round.
            QLinearGradient g(origin, origin + acrossVec);
            g.setColorAt(0, colour.darker(150));
            g.setColorAt(0.45, colour.lighter(150));
            g.setColorAt(1, colour.darker(170));
            brush = QBrush(g);
        } else if (barShape_ == BarShape::Gradient) {
            // Shaded along the bar, darker at zero and lighter toward the value.
            QLinearGradient g(origin, origin + along);
            g.setColorAt(0, colour.darker(120));
            g.setColorAt(1, colour.lighter(175));
            brush = QBrush(g);
        }
        // The ellipse is drawn flat, with no depth.
        drawSolid(painter, front, barShape_ == BarShape::Ellipse ? QPointF() : d, colour, brush);
    }
}

void ChartCanvas::drawRibbon(QPainter& painter) const {
    const QPointF d = depthVector();
    const auto& points = series_->points();
    painter.setPen(Qt::NoPen);
    // Each neighbouring pair makes one strip, so n points give n − 1 strips and fewer than two
    // give none.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const QPointF a = toScene(QPointF(double(i), points[i].value));
        const QPointF b = toScene(QPointF(double(i + 1), points[i + 1].value));
        // When a lies below b on screen, the line rises there, and the strip is shaded lighter
        // (115) than a falling or flat one (150).
        painter.setBrush(series_->pointColour(int(i)).darker(a.y() > b.y() ? 115 : 150));
        painter.drawPolygon(QPolygonF{a, b, b + d, a + d});
    }
}

QImage ChartCanvas::picture(double scale) {
    // A chart drawn a moment ago may not have laid out its axes and legend yet.
    if (QGraphicsLayout* layout = chart()->layout())
        layout->activate();
    // A scale of 2 on an 800 by 600 viewport gives a 1600 by 1200 image.
    QImage image(viewport()->size() * scale, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The viewport is rendered into the whole image, keeping its proportions.
    render(&painter, QRectF(image.rect()), viewport()->rect(), Qt::KeepAspectRatio);
    painter.end();
    // The image is converted to greyscale when the canvas is monochrome.
    return monochrome_ ? image.convertToFormat(QImage::Format_Grayscale8) : image;
}

void ChartCanvas::step(int steps) {
    // Both branches end in applyView, so the margins and scale follow the new values.
    if (tool_ == ChartTool::BarWidth)
        series_->setBarWidth(steppedToolValue(tool_, series_->barWidth(), steps)); // none but bars have one
    else
        view_ = steppedView(view_, tool_, steps);
    applyView();
}

void ChartCanvas::mousePressEvent(QMouseEvent* event) {
    // The press point and offset are kept so a Move drag is measured from where it started.
    lastMouse_ = pressedAt_ = event->position().toPoint();
    offsetAtPress_ = view_.offset;
    if (tool_ != ChartTool::None)
        return;
    // Without a tool, a click on the legend or an axis hides or shows it.
    const QPointF at = chart()->mapFromScene(mapToScene(pressedAt_));
    QLegend* legend = chart()->legend();
    if (legend->isVisible() && legend->geometry().contains(at)) {
        setLegendVisible(false);
        return;
    }
    const QRectF plot = chart()->plotArea();
    // The axis zones reach kAxisReach (60) pixels out from the plot. With the plot's left edge at
    // 100, a click at x 50 level with the plot counts, and one at x 30 does not.
    const bool besideAxis = at.y() >= plot.top() && at.y() <= plot.bottom() && at.x() < plot.left()
                            && at.x() > plot.left() - kAxisReach;
    const bool belowAxis = at.x() >= plot.left() && at.x() <= plot.right() && at.y() > plot.bottom()
                           && at.y() < plot.bottom() + kAxisReach;
    // Only types with depth toggle their axes by a click.
    if (threeD() && (besideAxis || belowAxis)) {
        setAxesVisible(!series_->axesVisible());
        return;
    }
    // Any other click goes on to the base view.
    QChartView::mousePressEvent(event);
}

void ChartCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint now = event->position().toPoint();
    // Without a tool or a held button, the move is left to the base view.
    if (tool_ == ChartTool::None || event->buttons() == Qt::NoButton) {
        QChartView::mouseMoveEvent(event);
        return;
    }
    if (tool_ == ChartTool::Move) {
        // The offset is computed from the values at press time, not added up move by move.
        view_.offset = movedOffset(offsetAtPress_, pressedAt_, now);
        applyView();
    } else if (now.y() != lastMouse_.y()) {
        step(now.y() < lastMouse_.y() ? 1 : -1); // upward is an increase
    }
    lastMouse_ = now;
}

void ChartCanvas::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // One notch is 120, so 240 gives 2. A smaller delta such as 30 or -30 still counts as 1 or -1,
    // and 0 stays 0.
    const int notches = delta / 120 != 0 ? delta / 120 : (delta > 0) - (delta < 0);
    const int steps = wheelSteps(tool_, notches);
    if (steps == 0) {
        // The event is ignored so that it can reach a parent widget.
        event->ignore();
        return;
    }
    step(steps);
    event->accept();
}
