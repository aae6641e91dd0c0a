// grid_helpers.h — small helpers of the list windows: Enter to the next control, window size, button stacks, date column width.
#pragma once

#include <QSize>

class QAbstractItemView;
class QHeaderView;
class QObject;
class QTableView;
class QWidget;

// From now on Enter in any control of the window moves the focus to the next control in tab
// order, Shift+Enter to the previous one; buttons and multi-line text fields keep their own Enter. The returned filter belongs to
// the window.
QObject* enterToNextControl(QWidget& window);

// On a screen wider than 1280 pixels a narrower window becomes 1280 wide; on a screen taller
// than 768 a lower window becomes 768 high.
void applyMinimumWindowSize(QWidget& window, const QSize& screenSize);
// The same on the screen the window is on.
void applyMinimumWindowSize(QWidget& window);

// The panel's visible buttons, in the panel's order, stacked from the top, each overlapping the
// one above by a pixel.
void stackVisibleButtons(QWidget& panel);

// The first date column ("تاريخ") narrower than 97 pixels, and not hidden, gets the width 97.
void widenDateColumn(QHeaderView& header);
void widenDateColumn(QTableView& grid);

// The value being typed in the current cell is handed to the model and the editor closed, as
// leaving the cell would (a window closing or saving must not lose it).
void commitOpenEditor(QAbstractItemView& grid);
