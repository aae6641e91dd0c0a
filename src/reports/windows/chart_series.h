// chart_series.h — ChartSeries: the chart's seven series, one per type, the one shown with its
// axes, and the looks the window's menus and toggles give them.
#pragma once

#include "reports/chart_points.h"

#include <QColor>
#include <QObject>
#include <array>
#include <vector>

class QAbstractSeries;
class QChart;

// The bar shapes of both bar series, in the order of their menu.
enum class BarShape { Rectangle, Pyramid, InvertedPyramid, Cylinder, Ellipse, Arrow, Gradient };
// The point shapes of the point series, in the order of their menu.
enum class PointShape { Cube, Circle, Triangle, DownTriangle, Plus, Cross, Star, Diamond, Dot };

// An amount as the reports show it ("1,250,000", "-2,500.5").
QString amountText(double value);

class ChartSeries {
public:
    // The series live in `owner` while not shown; the one shown belongs to the chart.
    ChartSeries(QChart& chart, QObject& owner);

    // Makes the type's series the only one in the chart, cleared and filled with the points,
    // with axes of its own kind; the legend names it `name`.
    void show(ChartType type, const std::vector<ChartPoint>& points, const QString& name);
    ChartType type() const { return type_; }
    bool isBars() const { return type_ == ChartType::VerticalBars || type_ == ChartType::HorizontalBars; }
    const std::vector<ChartPoint>& points() const { return points_; }
    QAbstractSeries* shown() const;

    void setAxesVisible(bool visible);
    void setMarksVisible(bool visible);
    void setColourEach(bool each);
    void setMonochrome(bool monochrome);
    // The width of the shown bars, per cent of a category (each bar series keeps its own).
    int barWidth() const;
    void setBarWidth(int percent);
    void setPointShape(PointShape shape);
    void setPieRotation(int degrees);
    // The vertical bars' mode, 0 to 3: with one series in each category the first three draw
    // alike; the last stacks each category to the whole (100 per cent).
    void setMultiBarMode(int mode);
    // The value point `i` is drawn at (a share of the whole when stacked to it).
    double drawnValue(int i) const;
    void toggleBiggestSliceApart();

    // The colour point `index` is drawn in: its own when each point has one (a new chart starts so),
    // the series' otherwise (grey in monochrome); -1: the series' colour.
    QColor pointColour(int index) const;
    // Any colour as it is drawn: grey in monochrome.
    QColor drawnColour(QColor colour) const;
    bool axesVisible() const { return axesVisible_; }
    bool marksVisible() const { return marks_; }

private:
    void makeAxes();
    void restyle();

    QChart& chart_;
    QObject& owner_;
    static constexpr int kStackedToFull = 3;
    std::array<QAbstractSeries*, kChartSeriesCount> series_{};
    QAbstractSeries* fullBars_ = nullptr; // the vertical bars stacked to the whole
    bool stackedToFull_ = false;
    QString name_;
    ChartType type_ = ChartType::VerticalBars;
    std::vector<ChartPoint> points_;
    bool axesVisible_ = true;
    bool marks_ = false;
    bool colourEach_ = true;
    bool monochrome_ = false;
    PointShape pointShape_ = PointShape::Cube;
    int pieRotation_ = 0;
    bool biggestApart_ = false;
};
