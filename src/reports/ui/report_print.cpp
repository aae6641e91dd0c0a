/*
 * Sends every list print down one path. A cash-desk printer must be set, then CashPrinterChoice
 * picks the target through the caller's chooser or a dialog made on demand. Only then is the
 * report built and handed to the output's preview or print. Any ProgramError on the way is shown
 * through ui and gives false.
 */
#include "reports/ui/report_print.h"

#include "core/errors.h"
#include "core/failure_report.h"
#include "core/interaction.h"
#include "core/settings.h"
#include "reports/print_choice.h"
#include "reports/report_output.h"
#include "reports/two_column_print.h"
#include "reports/ui/printer_chooser.h"

namespace {

const QString kNoPrinter = QStringLiteral("از طريق منو تنظيمات چاپگر مورد نظر را تعيين کنيد");
const QString kErrorCaption = QStringLiteral("خطا");

// The printer chooser dialog, made only when the choice asks for it.
class ChooserDialog final : public PrinterChooser {
public:
    // Each choose call makes and destroys its own TFrmSelPrn on parent_.
    explicit ChooserDialog(QWidget* parent) : parent_(parent) {}
    bool choose(const QStringList& numbered, PrinterPick& pick) override {
        TFrmSelPrn dialog(parent_);
        return dialog.choose(numbered, pick);
    }

private:
    QWidget* parent_;
};

} // namespace

std::optional<PrintTarget> listPrintTarget(const ListPrinting& printing, Interaction& ui, QWidget* parent) {
    if (printing.printerChoice.none()) {
        ui.inform(QString(), kNoPrinter, MessageKind::Information);
        return std::nullopt;
    }
    ChooserDialog dialog(parent);
    // The stack dialog is used only when no chooser was supplied, and it lives until target
    // returns.
    return printing.printerChoice.target(printing.printers, printing.chooser ? printing.chooser : &dialog);
}

bool printReport(const ListPrinting& printing, const std::function<BandedReport()>& build, Interaction& ui,
                 QWidget* parent) {
    try {
        const std::optional<PrintTarget> target = listPrintTarget(printing, ui, parent);
        if (!target)
            return false;
        // The report is built only now, so a missing printer or a cancelled choice costs no
        // report.
        const BandedReport report = build();
        if (printing.settings.print.previewLists)
            return printing.output.preview(report, *target);
        printing.output.print(report, *target);
        return true;
    } catch (const ProgramError& error) {
        reportFailure(ui, error, kErrorCaption);
        return false;
    }
}

bool printTwoColumns(const TwoColumnPrint& print, const ListPrinting& printing, Interaction& ui, QWidget* parent) {
    return printReport(printing, [&] { return TFrmPrnTras(printing.settings).build(print); }, ui, parent);
}
