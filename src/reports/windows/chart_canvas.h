// chart_canvas.h — ChartCanvas: the chart as drawn in the window: its series, the 3-D look drawn
// around them (walls, depth, bar shapes), the background, and the drag tools and wheel.
#pragma once

#include "reports/chart_tools.h"
#include "reports/windows/chart_series.h"

#include <QChartView>
#include <QImage>
#include <memory>

// The seven gradient directions of the background, in the order of their menu.
enum class GradientDirection { BottomToTop, LeftToRight, RightToLeft, FromCentre, FromTopLeft, FromBottomLeft, TopToBottom };
enum class PictureLayout { Tiled, Centred, Stretched };

struct ChartBackground {
    bool gradient = true;
    QColor first = QColor(0xf4, 0xf7, 0xfb);
    QColor second = QColor(0xc9, 0xd6, 0xe8);
    GradientDirection direction = GradientDirection::TopToBottom;
    QImage picture; // null: none
    PictureLayout layout = PictureLayout::Stretched;
};

class ChartCanvas final : public QChartView {
    Q_OBJECT
public:
    explicit ChartCanvas(QWidget* parent = nullptr);
    ~ChartCanvas() override;

    ChartSeries& series() { return *series_; }
    // Draws the points as the type, under the title, the legend naming them `name`; every type but
    // pie in the 3-D view.
    void draw(ChartType type, const std::vector<ChartPoint>& points, const QString& title, const QString& name);

    void setTool(ChartTool tool) { tool_ = tool; }
    void setBarShape(BarShape shape);
    void setAxesVisible(bool visible);
    void setLegendVisible(bool visible);
    void setMonochrome(bool monochrome);
    ChartBackground& background() { return background_; }
    // Redraws after a change of the background or a look.
    void refresh();

    // The client area drawn into a picture `scale` times its size on screen.
    QImage picture(double scale = 1);

signals:
    void axesToggled(bool visible);
    void legendToggled(bool visible);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(int steps);
    void applyView();
    // The depth of the 3-D view in pixels, towards the back (x right, y up on screen).
    QPointF depthVector() const;
    void drawPanel(QPainter& painter) const;
    void drawWalls(QPainter& painter) const;
    void drawBars(QPainter& painter) const;
    void drawRibbon(QPainter& painter) const;
    void drawMarks(QPainter& painter) const;
    QPointF toScene(QPointF value) const;
    bool threeD() const;

    std::unique_ptr<QObject> seriesOwner_;
    std::unique_ptr<ChartSeries> series_;
    ChartView view_;
    ChartTool tool_ = ChartTool::None;
    BarShape barShape_ = BarShape::Rectangle;
    ChartBackground background_;
    bool monochrome_ = false;
    QPoint lastMouse_;
    QPoint pressedAt_;
    QPoint offsetAtPress_;
};
