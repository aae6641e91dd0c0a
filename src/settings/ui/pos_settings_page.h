// pos_settings_page.h — PosSettingsPage: the settings tab "پوز بانکي": terminal kind, address and money unit, a test charge, then saving.
#pragma once

#include "devices/cardpos/pos_preferences.h"
#include "settings/ui/settings_page.h"

class Interaction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class PosSettingsPage final : public SettingsPage {
    Q_OBJECT
public:
    PosSettingsPage(PosPreferences prefs, Interaction& ui, QWidget* parent = nullptr);

    void loadPage() override;
    // Everything is stored by its own button (or at once, for switching the terminal off).
    void closePage() override {}

private:
    void useTicked(bool clicked);
    void testTerminal();
    void savePreferences();
    // The unit of the chosen list entry; 0 when none is chosen.
    int chosenUnit() const;
    void enableSteps(bool on);

    PosPreferences prefs_;
    Interaction& ui_;
    QCheckBox* chkPOS;
    QComboBox* cmbPOSKind;
    QLineEdit* edtIPAddr;
    QComboBox* cmbUnit;
    QPushButton* btnTest;
    QPushButton* btnSavePosPref;
    QList<QWidget*> steps_;
};
