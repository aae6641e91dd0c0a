// printer_chooser.h — TFrmSelPrn: the dialog that picks the printer and the number of copies.
#pragma once

#include "core/ui/panel_dialog.h"
#include "reports/print_choice.h"

class QComboBox;
class QLineEdit;

class TFrmSelPrn final : public PanelDialog, public PrinterChooser {
    Q_OBJECT
public:
    explicit TFrmSelPrn(QWidget* parent = nullptr);

    // Shows the numbered printers preset to pick; "تایید" refuses a missing printer or copy
    // count and stays open; on OK pick holds the choice, on cancel it is left as it was.
    bool choose(const QStringList& numbered, PrinterPick& pick) override;

    QComboBox* printerBox() const { return printers_; }
    QLineEdit* copiesBox() const { return copies_; }

private:
    void confirm();
    // The copies typed (Persian digits read as digits); 0 when none.
    int copiesTyped() const;

    QComboBox* printers_;
    QLineEdit* copies_;
};
