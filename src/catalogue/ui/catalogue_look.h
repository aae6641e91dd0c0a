// catalogue_look.h — what the menu and group windows share: the dark right-to-left look, their
// button pictures and buttons, and showing a refusal or a database failure.
#pragma once

#include "core/ui/message_dialog.h"

#include <QPixmap>
#include <QString>

class GroupGridModel;
class QTableView;
class TPanelButton;
class QWidget;

// The white pictures of the catalogue windows' buttons, drawn in code.
enum class CataloguePicture { New, Edit, Delete, Print, Groups, Filter, Refresh, Find, Save, Back, AllItems };
QPixmap cataloguePicture(CataloguePicture picture, int size);

// Right to left, dark grey ground, white bold window font, white edit fields.
void applyCatalogueLook(QWidget& window, int fontSize = 14);

// The grids' common setting: whole rows selected, no row titles, and columns that may be narrow
// (the window font's widest glyph would otherwise make every column about 200 pixels wide).
void applyGridLook(QTableView& grid);

// A grid of groups over model, in the grids' look: pictures painted, one row chosen at a time,
// nothing edited in place, rows as high as the pictures and the picture column a little wider.
QTableView* groupGrid(GroupGridModel* model, QWidget* parent);

// A panel button of the program's look: the title at fontSize, the picture at pictureSize above
// the title (top) or beside it.
TPanelButton* catalogueButton(QWidget* parent, const QString& title, CataloguePicture picture, int pictureSize,
                              int fontSize, bool pictureOnTop);

