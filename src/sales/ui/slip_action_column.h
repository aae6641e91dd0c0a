// slip_action_column.h — SlipActionColumn: the column of large buttons beside the menu grid: add, remove, the three saves, back.
#pragma once

#include "sales/slip_save.h"

#include <QWidget>

class TPanelButton;

// Disabled while a save runs, so that no second save starts.
class SlipActionColumn final : public QWidget {
    Q_OBJECT
public:
    explicit SlipActionColumn(QWidget* parent = nullptr);

    // The terminal button shows only when there is a card terminal.
    void setTerminalShown(bool shown);
    bool terminalUsable() const;
    // Stacks the shown buttons from the top.
    void stackButtons();

Q_SIGNALS:
    void addClicked();
    void removeClicked();
    void saveClicked(SaveButton button);
    void backClicked();

private:
    TPanelButton* btnTerminal_;
};
