// chart_tools.h — the chart window's tools as numbers: the steps and limits of bar width, viewing
// angle, magnification and depth, the pie's turn, the move offsets and the picture file's name.
#pragma once

#include <QPoint>
#include <QString>

// The drag tools; while one is down, moving the mouse up or down (or turning the wheel) steps it.
enum class ChartTool { None, BarWidth, Elevation, Zoom, Depth, Move };

// What the tools adjust for the whole chart, at the values a new chart starts with (each bar
// series keeps its own width).
struct ChartView {
    int elevation = 315; // degrees
    int zoom = 100;      // per cent
    int depth = 15;      // per cent
    QPoint offset;       // pixels
};

// The value after `steps` steps of the tool (negative: down): bar width by 1 within 1..100,
// elevation by 5 within 270..360, zoom by 5 and never below 5 (a chart zoomed to nothing or
// mirrored shows nothing), depth by 1 within 1..100. Other tools leave the value.
int steppedToolValue(ChartTool tool, int value, int steps);

// The steps of `notches` wheel notches for the tool: one per notch in the wheel's direction,
// except the viewing angle, which always goes up. Tools the wheel does not drive get none.
int wheelSteps(ChartTool tool, int notches);

// The view after steps of the tool; the bar width is not the view's.
ChartView steppedView(ChartView view, ChartTool tool, int steps);

// The pie's start angle for a typed turn: the angle modulo 360, a negative remainder plus 360.
int pieRotation(int angle);

// The move tool: the offset follows the mouse from where it was pressed.
QPoint movedOffset(QPoint offsetAtPress, QPoint pressedAt, QPoint now);

// The file a picture is saved in: the chosen name with ".bmp" added unless it already ends so.
QString bitmapFileName(const QString& chosen);
