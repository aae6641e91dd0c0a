// list_print.h — TPFrmPrnLv: turns what a list window's grid shows into a report (title, date
// stamp, the grid's columns right to left, the rows, one column added up).
#pragma once

#include "core/money.h"
#include "reports/banded_report.h"

#include <QSet>
#include <QVariant>
#include <QString>
#include <optional>
#include <vector>

class QAbstractItemModel;
struct Settings;

// One column of a grid as the user sees it.
struct ListColumn {
    int logical = 0;  // the model column it shows, which is the field's index
    QString title;
    int widthPx = 0;  // on-screen width
    bool hidden = false;
};

// What one list print shows.
struct ListPrintRequest {
    QString title;             // the first line, centred
    QString footer;            // above the sum in the closing band; may be empty
    bool printAllRows = true;  // false: only the selected rows
    int firstColumn = 0;       // the first grid column (in the grid's order) that is printed
    int sumField = -1;         // the model column whose printed values are added up; -1: none
    QString sumCaption;        // written before the sum
    QSet<int> numericColumns;  // grid columns (in the grid's order) laid out as numbers whatever their values
};

class TPFrmPrnLv {
public:
    // FTarikh: the date stamp, Jalali date "-" time "HH:mm:ss". The page, the fonts and the
    // line options are taken from the settings.
    TPFrmPrnLv(const Settings& settings, QString FTarikh);

    // The report of the model's rows under the grid's columns (given in the grid's order) for
    // the request; selectedRows are model rows. Throws PrintError when a printed value of the sum
    // field is not a number.
    BandedReport build(const QAbstractItemModel& model, const std::vector<ListColumn>& columns,
                       const QSet<int>& selectedRows, const ListPrintRequest& request);

    // After build: the sum of the printed values of the sum field.
    Money FSumCol1;
    // After build: the field of the first grid column titled as a date, or -1.
    int FTarikhIX = -1;

    // The positions (in the grid's order) of the columns that are printed, in print order from
    // the page's left edge: from the last grid column down to the first printed one, leaving out
    // hidden and narrow columns.
    static std::vector<int> printedColumns(const std::vector<ListColumn>& columns, int firstColumn);

private:
    const Settings& settings_;
    QString FTarikh;
    bool bolDrawVerLine = false;
    bool bolDrawHorLine = false;
};

// A model value as an amount: empty and null count as 0; numbers, amounts and number texts
// (separators and Persian digits allowed) are read exactly. Nothing when it is no number.
std::optional<Money> valueAsAmount(const QVariant& value);
