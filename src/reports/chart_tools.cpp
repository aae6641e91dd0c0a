/*
 * Pure arithmetic for the chart window's tools, with no widget state. steppedView routes a tool to
 * its ChartView field and steppedToolValue clamps the stepped value, while bar width is stepped on
 * its own outside the view. wheelSteps turns wheel notches into steps for either function.
 */
#include "reports/chart_tools.h"

#include <algorithm>

int steppedToolValue(ChartTool tool, int value, int steps) {
    switch (tool) {
    case ChartTool::BarWidth:
    case ChartTool::Depth:
        return std::clamp(value + steps, 1, 100);
    case ChartTool::Elevation:
        // Example: 355 stepped by 2 gives 365, which is clamped to 360.
        return std::clamp(value + 5 * steps, 270, 360);
    case ChartTool::Zoom:
        // Zoom has a floor of 5 but no upper limit.
        return std::max(5, value + 5 * steps);
    case ChartTool::None:
    case ChartTool::Move:
        break;
    }
    return value;
}

int wheelSteps(ChartTool tool, int notches) {
    switch (tool) {
    case ChartTool::BarWidth:
    case ChartTool::Zoom:
    case ChartTool::Depth:
        return notches;
    case ChartTool::Elevation:
        // The magnitude only, so scrolling either way raises the angle.
        return notches < 0 ? -notches : notches;
    case ChartTool::None:
    case ChartTool::Move:
        break;
    }
    return 0;
}

ChartView steppedView(ChartView view, ChartTool tool, int steps) {
    int* value = nullptr;
    switch (tool) {
    case ChartTool::Elevation: value = &view.elevation; break;
    case ChartTool::Zoom: value = &view.zoom; break;
    case ChartTool::Depth: value = &view.depth; break;
    case ChartTool::BarWidth:
    case ChartTool::None:
    case ChartTool::Move: return view;
    }
    *value = steppedToolValue(tool, *value, steps);
    return view;
}

// C++ % keeps the sign of the dividend. Example: -30 gives -30 and then 330, and 725 gives 5.
int pieRotation(int angle) {
    const int rest = angle % 360;
    return rest < 0 ? rest + 360 : rest;
}

QPoint movedOffset(QPoint offsetAtPress, QPoint pressedAt, QPoint now) { return offsetAtPress + (now - pressedAt); }

QString bitmapFileName(const QString& chosen) {
    const QString kExtension = QStringLiteral(".bmp");
    return chosen.endsWith(kExtension, Qt::CaseInsensitive) ? chosen : chosen + kExtension;
}
