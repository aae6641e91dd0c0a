// slip_report_window.h — TRFrmRepfish: the slips of a range of dates with their total, filtered
// by cash box and kind of slip; a slip is opened, deleted, summed and printed from here.
#pragma once

#include "accounts/ui/customer_ledger_window.h"
#include "core/money.h"
#include "core/ui/dialog_interaction.h"

#include <QWidget>
#include <optional>

class CashListGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class SlipRemoval;
class SlipReport;
class TDM;
class TTools;
struct ListPrinting;
struct Settings;
struct SlipReportFilter;

// Caption "گزارش فيش ها"; stays on top and lives for the run. A search box with "~" that moves to
// the matching row; the commands "تعیین تاریخ", "چاپ", "ویرایش" (also Enter and a double click),
// "حذف", "فیلتر" and "به روز"; the grid (several rows may be chosen) with its pop-up of the
// selected rows' sum and the column choice; the total "مجموع"; the filter panel with
// "فقط صندوق" and its box chooser, "فيش هاي مشترکين", "فيش هاي متفرقه", "بازگشت" and "تایید".
// The rules are those of SlipReport and SlipRemoval.
class TRFrmRepfish final : public QWidget {
    Q_OBJECT
public:
    // tools: the working date of the date range. printing: where the list print goes; without it
    // printing stays disabled. slipViewer opens a slip for a change. All outlive the window.
    TRFrmRepfish(TDM& dm, SlipReport& report, SlipRemoval& removal, const TTools& tools, const Settings& settings,
                 const QString& programFolder, const ListPrinting* printing, SlipViewer slipViewer,
                 QWidget* parent = nullptr);
    ~TRFrmRepfish() override;

    // "تعیین تاریخ": asks for the dates and lists them; cancelling keeps the list.
    void chooseDates();

protected:
    void showEvent(QShowEvent* event) override;

private:
    SlipReportFilter filter() const;
    void refresh();
    void showTotal(const std::optional<Money>& total);
    void boxSwitched(bool onlyOneBox);
    void openSlip();
    void deleteSlip();
    void showSelectedSum();
    void printList();
    // The code of the current slip; nothing when the list is empty.
    std::optional<int> currentSlip() const;

    TDM& dm_;
    SlipReport& report_;
    SlipRemoval& removal_;
    const TTools& tools_;
    const Settings& settings_;
    QString programFolder_;
    const ListPrinting* printing_;
    SlipViewer viewSlip_;
    DialogInteraction ui_;
    CashListGrid* list_;
    QLineEdit* total_;
    QFrame* filterPanel_;
    QCheckBox* onlyBox_;
    QComboBox* boxChooser_;
    QCheckBox* customers_;
    QCheckBox* walkIns_;
    QString from_;
    QString to_;
};
