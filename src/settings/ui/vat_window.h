// vat_window.h — TfrmVAT: switches the value-added tax on or off and sets its two rates.
#pragma once

#include "core/ui/dialog_interaction.h"
#include "core/ui/panel_dialog.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QWidget;
class TaxSettings;

class TfrmVAT final : public PanelDialog {
    Q_OBJECT
public:
    // Asks whether the terms are accepted; true for accepted.
    using TermsQuestion = std::function<bool(QWidget* parent)>;

    // taxes: the rules and the store behind the window; terms: the terms window by default.
    explicit TfrmVAT(TaxSettings& taxes, QWidget* parent = nullptr, TermsQuestion terms = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void switched(bool on);
    void showTotal();
    void save();

    TaxSettings& taxes_;
    TermsQuestion terms_;
    DialogInteraction ui_{this};
    QCheckBox* enabled_;
    QWidget* panel_;
    QLineEdit* vat_;
    QLineEdit* municipal_;
    QLineEdit* total_;
    bool movedUp_ = false;
};
