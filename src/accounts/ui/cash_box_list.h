// cash_box_list.h — Tfrmlstsan: the cash box list, where boxes are created, renamed, deleted,
// given and relieved of money, added up, printed and, where in use, opened and closed.
#pragma once

#include "accounts/cash_boxes.h"
#include "core/ui/dialog_interaction.h"

#include <QWidget>

class CashListGrid;
class QLabel;
class TDM;
class TPanelButton;
struct ListPrinting;
struct Settings;

// Caption "ليست موجودي". A search box with "~", the commands "جدید", "ویرایش", "حذف", "چاپ",
// "به روز", "واریز وجه", "برداشت وجه" and, with box opening in use, "باز کردن صندوق F1",
// "بستن صندوق F2", "ليست باز و بسته شدن  F3" with the chosen box's state; the grid (F4) of code,
// name and balance with its pop-up of column choice and sums. The rules are those of CashBoxes.
class Tfrmlstsan final : public QWidget {
    Q_OBJECT
public:
    // openingInUse: box opening and closing, as the security level was at start-up. printing:
    // where the list prints go; without it printing stays disabled. All outlive the window.
    Tfrmlstsan(TDM& dm, CashBoxes& boxes, const Settings& settings, bool openingInUse, const QString& programFolder,
               const ListPrinting* printing, QWidget* parent = nullptr);
    ~Tfrmlstsan() override;

Q_SIGNALS:
    // A box was opened: the first slip number of its day is asked for next.
    void boxOpened();
    // "ليست باز و بسته شدن  F3".
    void openCloseListRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();
    // Makes the box current again after its list was read anew (the first box when it is gone).
    void returnTo(const QVariant& SID);
    void newBox();
    void renameBox();
    void deleteBox();
    void moveCash(CashDirection direction);
    void showSum(bool allRows);
    void printList();
    void openBox();
    void closeBox();
    void showStatus();
    void requestOpenCloseList();
    // The current box; nothing (after telling the user) when the list is empty.
    std::optional<int> chosenBox();

    TDM& dm_;
    CashBoxes& boxes_;
    const Settings& settings_;
    bool openingInUse_;
    QString programFolder_;
    const ListPrinting* printing_;
    DialogInteraction ui_;
    CashListGrid* list_;
    QLabel* status_;
};
