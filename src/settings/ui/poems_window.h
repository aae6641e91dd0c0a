// poems_window.h — TfrmPoems: the sayings printed at the foot of the receipts, edited in a grid.
#pragma once

#include "core/ui/dialog_interaction.h"

#include <QDialog>
#include <functional>

class QTableView;
class ReceiptSayings;
class SayingsGridModel;

// The grid shows every saying in the receipts' order and is typed into directly. "جديد" adds an
// empty row, "حذف" deletes the current saying without asking, "ذخيره" stores the row being
// edited and "انصراف" drops that edit. Moving to another row, or closing, stores it as well; a
// refusal is shown and the edit stays.
class TfrmPoems final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPoems(ReceiptSayings& sayings, QWidget* parent = nullptr);

    // Shows the window modally over parent: what the settings dialog's sayings button runs.
    static void showSayings(ReceiptSayings& sayings, QWidget* parent);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void insertRow();
    void deleteRow();
    bool post();
    void cancelEdit();

    SayingsGridModel* model_;
    QTableView* grid_;
    DialogInteraction ui_{this};
};
