// chart_points.h — the points a chart draws from a periodic report's summary: which rows, their
// values and labels, and the chart types the window offers.
#pragma once

#include "reports/chart_summary.h"

#include <QString>
#include <vector>

// The chart types in the order of the type list; only the comparison has no series.
enum class ChartType { VerticalBars = 0, HorizontalBars, Pie, Line, FastLine, Area, Points, Comparison };
inline constexpr int kChartSeriesCount = 7;

// Which part of a two-part report is drawn: from the first row, or from the second part's start.
enum class ChartPart { First = 0, Second = 1 };

struct ChartPoint {
    QString label;
    double value = 0;
};

// The points of the chosen part: one per row from the part's first row until the end of the lists
// or a row whose amount begins with the tatweel line that separates the parts. A row without a
// label gets an empty one. Throws Refusal when an amount is no number.
std::vector<ChartPoint> chartPoints(const ChartSummary& summary, ChartPart part);

// Throws Refusal for a type that no periodic report can be drawn as (the comparison).
void refuseUndrawableType(ChartType type);
