// customer_ledger_window.h — Tfrmhesab: one customer's ledger over a range of dates with its
// totals; money received, paid and discounted, and the rows changed, deleted, summed and printed.
#pragma once

#include "accounts/customer_ledger.h"
#include "core/ui/dialog_interaction.h"

#include <QWidget>
#include <functional>

class CashListGrid;
class QLineEdit;
class TDM;
class TTools;
struct ListPrinting;
struct Settings;

// Opens a stored slip for a change (the slip window's viewfish); true when the slip was changed.
using SlipViewer = std::function<bool(int FID)>;

// Caption "حسابرسي", then "حسابرسي  -  " and the customer's name. A search box with "~" that
// hides the rows whose description does not match; the commands "دريافت وجه", "پرداخت وجه",
// "تخفیف", "به روز", "تعیین تاریخ", "چاپ", "تغییر" (also Enter and a double click on a row) and
// "حذف"; the grid with its pop-up of selected-row sums and column choice; the boxes "بستانكار",
// "بدهكار" and "مانده", the last light red below zero and light blue otherwise. The rules are
// those of CustomerLedger.
class Tfrmhesab final : public QWidget {
    Q_OBJECT
public:
    // tools: the working date of the date range. printing: where the list prints go; without it
    // printing stays disabled. viewSlip opens a slip row's slip. All outlive the window.
    Tfrmhesab(TDM& dm, CustomerLedger& ledger, const TTools& tools, const Settings& settings,
              const QString& programFolder, const ListPrinting* printing, SlipViewer viewSlip,
              QWidget* parent = nullptr);
    ~Tfrmhesab() override;

    // Shows the window for the customer and asks for the dates; cancelling keeps what was shown.
    void ViewRiz(int APersonId, const QString& AName);
    // "تعیین تاریخ".
    void chooseDates();

private:
    void refresh();
    void showTotals(const LedgerTotals& totals);
    void moveMoney(CashDirection direction);
    void giveDiscount();
    void changeRow();
    void deleteRow();
    void showSelectedSums();
    void printList();
    // The current row; nothing when the ledger is empty.
    std::optional<LedgerRow> currentRow();
    // Runs an entry, showing a refusal as information and a failure as an error; the ledger is
    // read again afterwards.
    void runEntry(const std::function<void()>& entry);

    TDM& dm_;
    CustomerLedger& ledger_;
    const TTools& tools_;
    const Settings& settings_;
    QString programFolder_;
    const ListPrinting* printing_;
    SlipViewer viewSlip_;
    DialogInteraction ui_;
    CashListGrid* list_;
    QLineEdit* credit_;
    QLineEdit* debit_;
    QLineEdit* balance_;
    int CID_ = 0;
    QString name_;
    int pendingCID_ = 0;
    QString pendingName_;
    QString from_;
    QString to_;
};
