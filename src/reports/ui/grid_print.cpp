// grid_print.cpp — the list print of a grid, from the question to the printer.
#include "reports/ui/grid_print.h"

#include "core/errors.h"
#include "core/failure_report.h"
#include "core/interaction.h"
#include "core/settings.h"
#include "core/tools.h"
#include "reports/column_sums.h"
#include "reports/print_choice.h"
#include "reports/report_output.h"
#include "reports/ui/printer_chooser.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace {

const QString kNoPrinter = QStringLiteral("از طريق منو تنظيمات چاپگر مورد نظر را تعيين کنيد");
const QString kErrorCaption = QStringLiteral("خطا");

// The printer chooser dialog, made only when the choice asks for it.
class ChooserDialog final : public PrinterChooser {
public:
    explicit ChooserDialog(QWidget* parent) : parent_(parent) {}
    bool choose(const QStringList& numbered, PrinterPick& pick) override {
        TFrmSelPrn dialog(parent_);
        return dialog.choose(numbered, pick);
    }

private:
    QWidget* parent_;
};

} // namespace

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

bool askAndPrintGrid(QTableView& grid, const ListPrinting& printing, ListPrintRequest request, Interaction& ui,
                     QWidget* parent) {
    request.printAllRows = ui.ask(QString(), printAllRowsQuestion(), MessageKind::Information);
    return printGrid(grid, printing, request, ui, parent);
}

std::optional<PrintTarget> listPrintTarget(const ListPrinting& printing, Interaction& ui, QWidget* parent) {
    if (printing.printerChoice.none()) {
        ui.inform(QString(), kNoPrinter, MessageKind::Information);
        return std::nullopt;
    }
    ChooserDialog dialog(parent);
    return printing.printerChoice.target(printing.printers, printing.chooser ? printing.chooser : &dialog);
}

bool printGrid(QTableView& grid, const ListPrinting& printing, const ListPrintRequest& request, Interaction& ui,
               QWidget* parent) {
    try {
        const std::optional<PrintTarget> target = listPrintTarget(printing, ui, parent);
        if (!target || !grid.model())
            return false;
        TPFrmPrnLv form(printing.settings, printing.tools.realContoir() + QLatin1Char('-') + printing.tools.Time24hour());
        const BandedReport report = form.build(*grid.model(), gridColumns(grid), selectedGridRows(grid), request);
        if (printing.settings.print.previewLists)
            return printing.output.preview(report, *target);
        printing.output.print(report, *target);
        return true;
    } catch (const ProgramError& error) {
        reportFailure(ui, error, kErrorCaption);
        return false;
    }
}
