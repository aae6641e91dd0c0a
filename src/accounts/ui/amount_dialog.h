// amount_dialog.h — TfrmgetMoney: the amount dialog (amount, description, cash box) of deposits,
// withdrawals and the customer ledger's receipts, payments and discounts.
#pragma once

#include "core/ui/panel_dialog.h"
#include "sales/slip_ledger.h"

class DatasetModel;
class QComboBox;
class QLabel;
class QLineEdit;

// Caption "دريافت مبلغ": the request's heading, "مبلغ" (numbers only, "," separators as typed),
// "شرح" and, only when the request offers a box, "نام صندوق" with the cash box list preset to
// the request's box. "تایید" (default) turns Persian digits into Latin and closes with OK; an
// offered box list must have a box chosen. "انصراف" (Escape) cancels.
class TfrmgetMoney final : public PanelDialog, public AmountDialog {
    Q_OBJECT
public:
    // boxes: the cash box list (the data module's QSandoogh), opened here when it is not yet.
    explicit TfrmgetMoney(DatasetModel& boxes, QWidget* parent = nullptr);

    // Shows the dialog for the request; nothing when cancelled (or the box list cannot be read,
    // which is shown).
    std::optional<AmountAnswer> askAmount(const AmountRequest& request) override;

    static QString caption();

private:
    void fillBoxes(int chosenSID);
    void confirm();

    DatasetModel& boxes_;
    QLabel* heading_;
    QLineEdit* amount_;
    QLineEdit* description_;
    QLabel* boxLabel_;
    QComboBox* boxList_;
    bool boxOffered_ = false;
    AmountAnswer answer_;
};
