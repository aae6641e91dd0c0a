// item_sales_window.h — Tfrmtranskala: the item sales report, every slip line over a range of
// dates above their totals per item, with the daily sales prints.
#pragma once

#include "core/ui/dialog_interaction.h"
#include "reports/ui/report_dates.h"

#include <QWidget>

class CashListGrid;
class IniFile;
class ItemSales;
class OneBoxFilter;
class QCheckBox;
class QSplitter;
class TDM;
class TTools;
class TableService;
struct ListPrinting;
struct Settings;

// Caption "گزارش فروش روزانه". Made once, stays on top. The commands "به روز", "تعیین تاریخ" and
// "چاپ فروش روزانه" with the search box (the lines whose item name holds the typed words; the
// arrow and page keys move the per-item grid); the per-item grid over a splitter above the line
// grid, which keeps its height in the ini; under it "فقط صندوق" with its box chooser and "تایید",
// "انتخاب ميز" (the table chooser after the dates) and "چاپ جزییات". Moving in the line grid
// moves the per-item grid to the same item. The rules are those of ItemSales.
class Tfrmtranskala final : public QWidget {
    Q_OBJECT
public:
    // tables: the table chooser's list. ini: the program's, for the line grid's height.
    // printing: where the prints go; without it printing stays disabled. All outlive the window.
    Tfrmtranskala(TDM& dm, ItemSales& sales, TableService& tables, const TTools& tools, const Settings& settings,
                  IniFile& ini, const QString& programFolder, const ListPrinting* printing, QWidget* parent = nullptr);
    ~Tfrmtranskala() override;

    // "تعیین تاریخ": asks for the dates (and the table under "انتخاب ميز") and lists them;
    // cancelling the dates keeps the lists.
    void chooseDates();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void printSales();
    void printDetail();
    void printList(CashListGrid& list, const QString& amountField, const QString& title, const QString& footer);
    void addPopUps(CashListGrid& list, const QString& amountField);
    void followLine();

    TDM& dm_;
    ItemSales& sales_;
    TableService& tables_;
    const TTools& tools_;
    IniFile& ini_;
    QString programFolder_;
    const ListPrinting* printing_;
    DialogInteraction ui_;
    CashListGrid* items_;
    CashListGrid* lines_;
    QSplitter* splitter_;
    OneBoxFilter* boxFilter_;
    QCheckBox* onlyTable_;
    ReportDates dates_;
};
