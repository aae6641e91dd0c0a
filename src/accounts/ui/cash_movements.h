// cash_movements.h — Tfrmsantrans: the report of cash movements over a range of dates, of every
// box or of one, with their net total; a movement is changed or deleted from here.
#pragma once

#include "accounts/cash_boxes.h"
#include "core/ui/dialog_interaction.h"
#include "reports/ui/report_dates.h"

#include <QWidget>

class CashListGrid;
class OneBoxFilter;
class QLineEdit;
class TDM;
class TTools;
struct ListPrinting;
struct Settings;

// Caption "گزارش موجودي". A search box with "~" that hides the rows not matching, the commands
// "تعیین تاریخ", "چاپ", "به روز", "ویرایش" (also Enter and a double click on a row) and "حذف";
// the grid with its pop-up of selection, sums (money in less money out) and column choice; the
// total "مجموع" of the chosen movements, and "فقط صندوق" with its box chooser and "تایید".
// The rules are those of CashBoxes.
class Tfrmsantrans final : public QWidget {
    Q_OBJECT
public:
    // tools: the working date of the date range. printing: where the list prints go; without it
    // printing stays disabled. All outlive the window.
    Tfrmsantrans(TDM& dm, CashBoxes& boxes, const TTools& tools, const Settings& settings,
                 const QString& programFolder, const ListPrinting* printing, QWidget* parent = nullptr);
    ~Tfrmsantrans() override;

    // "تعیین تاریخ": asks for the dates and lists them; cancelling keeps the list.
    void chooseDates();

private:
    void refresh();
    void showTotal(const std::optional<Money>& total);
    void editMovement();
    void deleteMovement();
    void showSum(bool allRows);
    void printList();

    TDM& dm_;
    CashBoxes& boxes_;
    const TTools& tools_;
    const Settings& settings_;
    QString programFolder_;
    const ListPrinting* printing_;
    DialogInteraction ui_;
    CashListGrid* list_;
    QLineEdit* total_;
    OneBoxFilter* boxFilter_;
    ReportDates dates_;
};
