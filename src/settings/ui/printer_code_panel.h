// printer_code_panel.h — PrinterCodePanel: the item codes one extra printer prints or leaves out,
// with their choice, as a panel of the print settings page.
#pragma once

#include "settings/printer_code_lists.h"

#include <QFrame>

class Interaction;
class QButtonGroup;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class PrinterCodePanel : public QFrame {
    Q_OBJECT
public:
    PrinterCodePanel(Interaction& ui, QWidget* parent = nullptr);
    ~PrinterCodePanel() override;

    PrinterCodeList list() const;
    void setList(const PrinterCodeList& list);

    // Shown under its button; it closes with its close button or when the focus moves to
    // another part of the window.
    void open();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void disableList();
    void codesEntered();
    void codesLeft();
    void focusMoved(QWidget* now);

    Interaction& ui_;
    QRadioButton* printOnly_;
    QRadioButton* printAllBut_;
    QButtonGroup* choices_;
    QPushButton* disable_;
    QPlainTextEdit* codes_;
    bool refusing_ = false; // a refusal is being shown: the focus it moves is not the user's
};
