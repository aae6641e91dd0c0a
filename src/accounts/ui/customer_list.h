// customer_list.h — Tfrmcust: the customer list, plain or with every customer's balance, where
// customers are added, changed, deleted, printed and their ledgers opened.
#pragma once

#include "core/ui/dialog_interaction.h"

#include <QWidget>
#include <optional>

class CashListGrid;
class Customers;
class QCheckBox;
class QLineEdit;
class TDM;
class Tfrmhesab;
struct ListPrinting;
struct Settings;

// Caption "مشتركين". A search box with "~" that finds customers by name; the commands "جدید",
// "ویرایش", "حذف", "چاپ", "حسابرسی" (also Enter and a double click on a row) and "به روز"; the
// switch "مانده حساب مشترک نوشته شود", which shows the balance column (cells light red below zero,
// light blue above) with its legend; the grid with its column choice, and the current customer's
// address under it. With balances shown nothing can be added, changed or deleted.
class Tfrmcust final : public QWidget {
    Q_OBJECT
public:
    // ledger: the window "حسابرسی" opens. printing: where the list prints go; without it printing
    // stays disabled. All outlive the window.
    Tfrmcust(TDM& dm, Customers& customers, Tfrmhesab& ledger, const Settings& settings,
             const QString& programFolder, const ListPrinting* printing, QWidget* parent = nullptr);
    ~Tfrmcust() override;

    // The main window's command: the plain list read again, the window shown and restored.
    void showList();
    // Adds a customer through the customer dialog with the phone and the name preset when given;
    // refused while balances are shown. The new CID; nothing when refused or cancelled.
    std::optional<int> newCust(const QString& defPhoneNO = QString(), const QString& custName = QString(),
                               QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool balancesShown() const;
    void showBalances(bool on);
    void showBalanceColumn();
    void showAddress();
    void refresh();
    void editCust();
    void deleteCust();
    void openLedger();
    void printList();
    // Tells the user that the list with balances allows no change; true when it is shown.
    bool refuseInBalanceMode();

    TDM& dm_;
    Customers& customers_;
    Tfrmhesab& ledger_;
    const Settings& settings_;
    QString programFolder_;
    const ListPrinting* printing_;
    DialogInteraction ui_;
    CashListGrid* list_;
    QCheckBox* balances_;
    QWidget* legend_;
    QLineEdit* address_;
};
