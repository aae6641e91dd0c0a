// grid_print.cpp — the list print of a grid, from the question to the printer.
#include "reports/ui/grid_print.h"

#include "core/interaction.h"
#include "core/tools.h"
#include "reports/column_sums.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

// Walks the header in visual order and maps each position back to its model column, so a column
// the user dragged prints where it is seen. Hidden columns stay in the list with width 0 rather
// than being dropped. Without a header or a model the list is empty.
std::vector<ListColumn> gridColumns(const QTableView& grid) {
    std::vector<ListColumn> columns;
    const QHeaderView* header = grid.horizontalHeader();
    const QAbstractItemModel* model = grid.model();
    if (!header || !model)
        return columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        ListColumn c;
        c.logical = logical;
        c.title = model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        c.hidden = header->isSectionHidden(logical);
        c.widthPx = c.hidden ? 0 : header->sectionSize(logical);
        columns.push_back(c);
    }
    return columns;
}

// A cell-level selection yields one index per selected cell, and the set folds cells of the same
// row into one row number.
QSet<int> selectedGridRows(const QTableView& grid) {
    QSet<int> rows;
    const auto mode = grid.selectionMode();
    if (mode != QAbstractItemView::ExtendedSelection && mode != QAbstractItemView::MultiSelection)
        return rows;
    if (const QItemSelectionModel* selection = grid.selectionModel())
        for (const QModelIndex& index : selection->selectedIndexes())
            rows.insert(index.row());
    return rows;
}

// request arrives by value, so the answer is written into a copy and the caller's request is left
// unchanged.
bool askAndPrintGrid(QTableView& grid, const ListPrinting& printing, ListPrintRequest request, Interaction& ui,
                     QWidget* parent) {
    request.printAllRows = ui.ask(QString(), printAllRowsQuestion(), MessageKind::Information);
    return printGrid(grid, printing, request, ui, parent);
}

bool printGrid(QTableView& grid, const ListPrinting& printing, const ListPrintRequest& request, Interaction& ui,
               QWidget* parent) {
    if (!grid.model())
        return false;
    return printReport(
        printing,
        [&] {
            // The form is made inside the callback, which printReport runs only once a printer
            // target exists. Its stamp joins realContoir() and Time24hour() with a hyphen.
            TPFrmPrnLv form(printing.settings,
                            printing.tools.realContoir() + QLatin1Char('-') + printing.tools.Time24hour());
            return form.build(*grid.model(), gridColumns(grid), selectedGridRows(grid), request);
        },
        ui, parent);
}
