// slip_report.h — lays a saved slip out as a banded report: the customer slip, the kitchen slip
// and the extra printers' item lists.
#pragma once

#include "reports/banded_report.h"
#include "sales/slip_devices.h"

#include <QImage>
#include <QString>
#include <optional>
#include <vector>

struct Settings;

enum class SlipPrintKind { Customer, Kitchen, ItemList };

// Everything one slip print shows, texts already composed.
struct SlipReportContent {
    SlipPrintKind kind = SlipPrintKind::Customer;
    QImage logo;               // customer slip only; null: none
    QString firstHeading;
    QString secondHeading;
    QString number;
    QString dateTime;          // as saved; printed shortened
    QString customerBlock;
    std::vector<WorkingLine> lines;
    std::vector<SlipGridColumn> gridColumns; // empty: the default columns
    std::optional<Money> total;
    QString footer;
    QString poem;              // "/" already turned into line breaks
};

// The columns the lines grid shows when the window gives none.
std::vector<SlipGridColumn> defaultSlipGridColumns();

// The printed columns: visible, wider than 10 pixels, in the grid's order (right to left), and on
// the kitchen slip and item lists without the prices.
std::vector<SlipGridColumn> printedSlipColumns(const std::vector<SlipGridColumn>& gridColumns, SlipPrintKind kind);

// A line's display text in a grid field ("ghymat" with thousands separators).
QString slipCellText(const WorkingLine& line, const QString& field);

// The report of one slip print with the page, fonts and drawing options of `settings`.
BandedReport buildSlipReport(const SlipReportContent& content, const Settings& settings);
