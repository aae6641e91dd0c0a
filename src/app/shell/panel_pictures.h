// panel_pictures.h — the pictures of the main window and the login windows, drawn in code: the
// program's emblem, the panel buttons' symbols, the panel arrows and the default user picture.
#pragma once

#include <QColor>
#include <QPixmap>

enum class PanelPicture {
    MenuList,   // the menu of dishes
    NewSlip,    // a slip with a plus
    SlipList,   // a stack of slips
    DailySales, // bars of a chart
    Exit,       // a door with an arrow
    Collapse,   // arrow to the left: hide the large panel
    Expand,     // arrow to the right: show the large panel
};

// The symbol, size x size pixels, drawn in `colour` on a transparent ground.
QPixmap panelPicture(PanelPicture picture, int size, const QColor& colour = Qt::white);
// The symbol centred in a transparent picture of the given size (for buttons without a title).
QPixmap centredPanelPicture(PanelPicture picture, int symbolSize, const QSize& size,
                            const QColor& colour = Qt::white);
// The program's emblem (a plate with fork and knife) with its name under it when withName.
QPixmap programEmblem(int width, bool withName);
// The picture of a user who has none: a head and shoulders on a round ground.
QPixmap defaultUserPicture(int size);
// The window background of the login windows: a soft warm gradient.
QPixmap loginBackground(const QSize& size);
