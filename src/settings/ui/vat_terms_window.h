// vat_terms_window.h — TfrmVATContract: the terms a user accepts before the value-added tax is
// switched on.
#pragma once

#include "core/ui/panel_dialog.h"

// Closes with OK when the terms are accepted, with Cancel when they are not.
class TfrmVATContract final : public PanelDialog {
    Q_OBJECT
public:
    explicit TfrmVATContract(QWidget* parent = nullptr);
};
