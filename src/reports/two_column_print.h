// two_column_print.h — TFrmPrnTras: a report of labels and their values in two columns under a
// title, with a summary under each column.
#pragma once

#include "reports/banded_report.h"

#include <QStringList>

struct Settings;

struct TwoColumnPrint {
    QString title;
    QStringList labels;   // the right-hand column
    QStringList values;   // the left-hand column, value n beside label n
    QString rightSummary; // under the labels
    QString leftSummary;  // under the values
};

class TFrmPrnTras {
public:
    // The page and the body font come from the settings.
    explicit TFrmPrnTras(const Settings& settings) : settings_(settings) {}

    // One row per label; a missing value prints empty.
    BandedReport build(const TwoColumnPrint& print) const;

private:
    const Settings& settings_;
};

