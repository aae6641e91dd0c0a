// slip_rows.h — SlipRows: the pieces the slip window's rows are made of (strips, labels, boxes, buttons), the change-mode colours and the window's error box.
#pragma once

#include <QString>

class QFocusEvent;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;
class QWidget;
class TPanelButton;

namespace SlipRows {

inline constexpr int kRowHeight = 38;

// Makes the widget a strip of the window holding one row of boxes; gives the row's layout.
QHBoxLayout* layOutStrip(QWidget& strip);
QLabel* label(QWidget* parent, const QString& text);
QLineEdit* edit(QWidget* parent, int width, bool readOnly = false);
QToolButton* smallButton(QWidget* parent, const QString& text, const QString& hint);
TPanelButton* rowButton(QWidget* parent, const QString& title, int width);
// The grid's own menu, offering the choice of its shown columns through choose.
void addColumnsMenu(QTableView& grid, bool (*choose)(QTableView&));
// Change mode must be impossible to miss: the number and search rows turn green.
void paintForMode(QWidget& row, bool change);
// An error over the slip window.
void showMessage(QWidget* over, const QString& text, const QString& caption = QString());

bool isEnter(const QKeyEvent* key);
bool isRowMove(int key);
// Focus that left because a dialog or a list popped up is not the cashier leaving the box.
bool cashierLeft(const QFocusEvent* focus);

} // namespace SlipRows
