// report_print.h — where the list windows' prints go (ListPrinting) and the one path every such
// print takes: the printer check, the printer choice, then the preview or the printer.
#pragma once

#include "reports/banded_report.h"

#include <functional>
#include <optional>

class CashPrinterChoice;
class Interaction;
class PrinterCatalogue;
class PrinterChooser;
class QWidget;
class ReportOutput;
class TTools;
struct PrintTarget;
struct Settings;
struct TwoColumnPrint;

// What list prints need from the run; the main window owns the pieces.
struct ListPrinting {
    const Settings& settings;
    CashPrinterChoice& printerChoice; // the cash-desk printer, whose choice lasts for the run
    const PrinterCatalogue& printers;
    ReportOutput& output;
    const TTools& tools;              // the date stamp
    PrinterChooser* chooser = nullptr; // none: the printer chooser dialog
};

// The printer a list print goes to: with no printer chosen the user is told so and there is none;
// otherwise the one chosen (asking when the settings say so). A failed choice throws.
std::optional<PrintTarget> listPrintTarget(const ListPrinting& printing, Interaction& ui, QWidget* parent);

// With no printer chosen the user is told so and nothing is built or printed. Otherwise the
// printer is chosen (asking when the settings say so), the report built, and shown in the
// preview when the settings ask for it, else printed. A failure is shown through ui. True when
// printed.
bool printReport(const ListPrinting& printing, const std::function<BandedReport()>& build, Interaction& ui,
                 QWidget* parent);

// The two-column print (labels and values) through the same path.
bool printTwoColumns(const TwoColumnPrint& print, const ListPrinting& printing, Interaction& ui, QWidget* parent);
