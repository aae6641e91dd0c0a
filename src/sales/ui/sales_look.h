// sales_look.h — what the sales windows share: the dark grey right-to-left window and text-only panel buttons.
#pragma once

#include <QString>

class QWidget;
class TPanelButton;

// Right to left, dark grey ground, white bold window font, white edit fields.
void applySalesWindowLook(QWidget& window, int pointSize = 13);
// A green panel button showing only its title, in the window font at pointSize.
TPanelButton* salesTextButton(QWidget* parent, const QString& title, int pointSize);
