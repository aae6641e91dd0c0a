// periodic_reports_window.h — TRFrmReps: the periodic reports (per month, per item, per table) in
// two side-by-side lists with their total, printed in two columns or handed to the chart.
#pragma once

#include "core/ui/dialog_interaction.h"
#include "reports/periodic_reports.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class TTools;
struct ListPrinting;

// Shows the chart of a report over the given parent (the chart window, made elsewhere).
using ShowChart = std::function<void(const ChartSummary& summary, QWidget* parent)>;

// Caption "گزارش ها". Made per use and shown modally. The report choice "تهيه گ&زارش از", the
// box "از تار&يخ" (ticked) enabling the two date boxes (the current year's first and last day),
// "بازگشت" (Escape), "رسم نمودار", "چاپ" and "تهیه گزارش"; the heading, the labels' list on
// the right and the amounts' list on the left (a row chosen in one is chosen in the other), the
// total caption and the total. The chosen report is built when the window is shown. The rules
// are those of PeriodicReports.
class TRFrmReps final : public QDialog {
    Q_OBJECT
public:
    // tools: the current year. printing: where "چاپ" goes; without it printing stays disabled.
    // showChart: draws "رسم نمودار"; without it the command stays disabled. All outlive the window.
    TRFrmReps(PeriodicReports& reports, const TTools& tools, const ListPrinting* printing, ShowChart showChart,
              QWidget* parent = nullptr);
    ~TRFrmReps() override;

    // "تهیه گزارش". False when the report failed (told to the user).
    bool buildReport();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::optional<DateRange> range() const;
    void rangeSwitched(bool on);
    void keepInStep(QListWidget& from, QListWidget& to);
    void printReport();
    void drawChart();

    PeriodicReports& reports_;
    const ListPrinting* printing_;
    ShowChart showChart_;
    DialogInteraction ui_;
    QComboBox* choice_;
    QCheckBox* rangeBox_;
    QLineEdit* from_;
    QLineEdit* to_;
    QLabel* toWord_;
    QLabel* heading_;
    QListWidget* labels_;
    QListWidget* amounts_;
    QLabel* totalCaption_;
    QLabel* total_;
    PeriodicResult shown_;
};
