// grid_print.h — printing what a list window's grid shows: the question, the printer, the
// report, the preview; and the grid's columns and selected rows as the list printer takes them.
#pragma once

#include "reports/list_print.h"
#include "reports/ui/report_print.h"

#include <QSet>
#include <vector>

class Interaction;
class QTableView;
class QWidget;

// The grid's columns in the order the user sees them, with titles, widths and visibility.
std::vector<ListColumn> gridColumns(const QTableView& grid);
// The model rows selected in the grid. A grid that offers no multi-row selection has none.
QSet<int> selectedGridRows(const QTableView& grid);

// Asks "all rows?" and prints the grid: every row on Yes, the selected rows on No. The request's
// printAllRows is set from the answer. True when printed.
bool askAndPrintGrid(QTableView& grid, const ListPrinting& printing, ListPrintRequest request, Interaction& ui,
                     QWidget* parent);
// Prints the grid as requested, without asking. With no printer chosen the user is told so and
// nothing is printed; a failure is shown through ui. True when printed.
bool printGrid(QTableView& grid, const ListPrinting& printing, const ListPrintRequest& request, Interaction& ui,
               QWidget* parent);
