// caller_pref_dialog.h — TfrmCallerPref: switches caller ID on or off and sets the device's number of lines.
#pragma once

#include "core/ui/dialog_interaction.h"
#include "core/ui/panel_dialog.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class TPrefMng;

class TfrmCallerPref final : public PanelDialog {
    Q_OBJECT
public:
    // setActive: SetCallerIdActive; true when caller ID is now as asked.
    TfrmCallerPref(TPrefMng& prefs, std::function<bool(bool)> setActive, QWidget* parent = nullptr);

private:
    void save();
    void showLineCount(bool shown);

    TPrefMng& prefs_;
    std::function<bool(bool)> setActive_;
    DialogInteraction ui_{this};
    QCheckBox* chkCallerId_;
    QLabel* lineCountLabel_;
    QComboBox* cmbLineCount_;
};
