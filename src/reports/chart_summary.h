// chart_summary.h — ChartSummary: what the periodic reports window hands to the chart window.
#pragma once

#include <QString>
#include <QStringList>

// The two lists of a periodic report as shown: labels and amounts (texts with thousands
// separators), row by row, and the report's name for the chart's title.
struct ChartSummary {
    QString reportName;
    QStringList labels;
    QStringList amounts;
    // The row where the report's second part starts, for "نيمه دوم" (0: the first row).
    int secondPartStart = 0;
    // Whether the chart offers the choice of part (the reports window decides).
    bool partsEnabled = false;
};
