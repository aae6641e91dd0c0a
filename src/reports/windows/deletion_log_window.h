// deletion_log_window.h — TFrmLogs: the list of deleted and changed slips, lines, cash movements
// and expense/income entries over a range of dates, with its search and print.
#pragma once

#include "core/ui/dialog_interaction.h"

#include <QDialog>

class CashListGrid;
class DeletionLog;
class TDM;
class TTools;
struct ListPrinting;
struct Settings;

// Caption "ليست حذفيات و تغييرات". Made per use and shown modally. On show the dates are asked first;
// the grid (row, date, time, kind, user, description; several rows may be chosen) keeps its
// layout "GLogs". A search box with "~" hides the lines whose description does not hold the
// typed words. The commands "تعیین تاریخ", "چاپ" and "به روز". The rules are those of DeletionLog.
class TFrmLogs final : public QDialog {
    Q_OBJECT
public:
    // tools: the working date of the date range. printing: where the list print goes; without
    // it printing stays disabled. All outlive the window.
    TFrmLogs(TDM& dm, DeletionLog& log, const TTools& tools, const Settings& settings, const QString& programFolder,
             const ListPrinting* printing, QWidget* parent = nullptr);
    ~TFrmLogs() override;

    // "تعیین تاریخ": asks for the dates and lists them; cancelling keeps the list.
    void chooseDates();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void refresh();
    void printList();

    DeletionLog& log_;
    const TTools& tools_;
    const Settings& settings_;
    QString programFolder_;
    const ListPrinting* printing_;
    DialogInteraction ui_;
    CashListGrid* list_;
    QString from_;
};
