// grid_print.h — printing what a list window's grid shows: the question, the printer, the
// report, the preview; and the grid's columns and selected rows as the list printer takes them.
#pragma once

#include "reports/list_print.h"
#include "reports/report_output.h"

#include <QSet>
#include <optional>
#include <vector>

class CashPrinterChoice;
class Interaction;
class PrinterCatalogue;
class PrinterChooser;
class QTableView;
class QWidget;
class TTools;
struct Settings;

// What list prints need from the run; the main window owns the pieces.
struct ListPrinting {
    const Settings& settings;
    CashPrinterChoice& printerChoice; // the cash-desk printer, whose choice lasts for the run
    const PrinterCatalogue& printers;
    ReportOutput& output;
    const TTools& tools;              // the date stamp
    PrinterChooser* chooser = nullptr; // none: the printer chooser dialog
};

// The grid's columns in the order the user sees them, with titles, widths and visibility.
std::vector<ListColumn> gridColumns(const QTableView& grid);
// The model rows selected in the grid. A grid that offers no multi-row selection has none.
QSet<int> selectedGridRows(const QTableView& grid);

// Asks "all rows?" and prints the grid: every row on Yes, the selected rows on No. The request's
// printAllRows is set from the answer. True when printed.
bool askAndPrintGrid(QTableView& grid, const ListPrinting& printing, ListPrintRequest request, Interaction& ui,
                     QWidget* parent);
// The printer a list print goes to, the chooser asked when the choice says so; nothing, after
// telling the user, when no printer is chosen. Throws PrintError as CashPrinterChoice::target does.
std::optional<PrintTarget> listPrintTarget(const ListPrinting& printing, Interaction& ui, QWidget* parent);
// Prints the grid as requested, without asking. With no printer chosen the user is told so and
// nothing is printed; a failure is shown through ui. True when printed.
bool printGrid(QTableView& grid, const ListPrinting& printing, const ListPrintRequest& request, Interaction& ui,
               QWidget* parent);
