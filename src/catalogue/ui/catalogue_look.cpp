/*
 * Draws the catalogue windows' button pictures in code and gives windows, grids and buttons their
 * shared look. cataloguePicture takes the Save and Back pictures from the dialog pictures and
 * paints every other picture white onto a transparent square pixmap. Each drawing helper measures
 * in fractions of the side s, so one figure serves every size. applyGridLook holds the settings
 * common to all grids, and groupGrid builds on it. catalogueButton joins the window font, a drawn
 * picture and the button look into one panel button.
 */
#include "catalogue/ui/catalogue_look.h"
#include "catalogue/ui/menu_grid_model.h"

#include "core/ui/dialog_pictures.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "core/ui/panel_dialog.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QTableView>
#include <QWidget>

namespace {

// Round caps and joins, so the line ends and corners of every stroked figure come out rounded.
QPen whitePen(qreal width) { return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void plus(QPainter& p, qreal s) {
    // The pen is 14% of the side and each bar runs from 18% to 82%; at size 30 that is a 4.2-pixel
    // pen with bars from 5.4 to 24.6.
    p.setPen(whitePen(s * 0.14));
    p.drawLine(QPointF(s * 0.5, s * 0.18), QPointF(s * 0.5, s * 0.82));
    p.drawLine(QPointF(s * 0.18, s * 0.5), QPointF(s * 0.82, s * 0.5));
}

void pencil(QPainter& p, qreal s) {
    p.save();
    // Draws about the centre, turned 45° so the body lies on a diagonal; the point lands towards
    // the bottom left and the end cap towards the top right. save and restore keep the turn and
    // brush from reaching later drawing.
    p.translate(s * 0.5, s * 0.5);
    p.rotate(-45);
    const qreal w = s * 0.2, body = s * 0.5;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The body is half the side long and a fifth wide. The point and the end cap each stand 0.04·s
    // clear of it, leaving thin gaps.
    p.drawRoundedRect(QRectF(-body / 2, -w / 2, body, w), s * 0.03, s * 0.03);
    QPainterPath tip;
    tip.moveTo(-body / 2 - s * 0.04, -w / 2);
    tip.lineTo(-body / 2 - s * 0.22, 0);
    tip.lineTo(-body / 2 - s * 0.04, w / 2);
    tip.closeSubpath();
    p.drawPath(tip);
    p.drawRect(QRectF(body / 2 + s * 0.04, -w / 2, s * 0.1, w));
    p.restore();
}

// Draws the lid bar and the handle above it first. The can is an open path with three sides and no
// closeSubpath, so it has no top edge and the lid line closes it.
void bin(QPainter& p, qreal s) {
    p.setPen(whitePen(s * 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(s * 0.2, s * 0.26), QPointF(s * 0.8, s * 0.26));
    p.drawLine(QPointF(s * 0.4, s * 0.16), QPointF(s * 0.6, s * 0.16));
    QPainterPath can;
    can.moveTo(s * 0.27, s * 0.34);
    can.lineTo(s * 0.32, s * 0.84);
    can.lineTo(s * 0.68, s * 0.84);
    can.lineTo(s * 0.73, s * 0.34);
    p.drawPath(can);
    // A thinner pen for the two grooves, set at 42% and 58% across.
    p.setPen(whitePen(s * 0.06));
    for (qreal x : {0.42, 0.58})
        p.drawLine(QPointF(s * x, s * 0.44), QPointF(s * x, s * 0.74));
}

// Draws the paper outline first and then the filled white body over its lower edge. The coloured
// tray is drawn over the body's lower part, with two lines standing for printed text.
void printer(QPainter& p, qreal s) {
    p.setPen(whitePen(s * 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(s * 0.3, s * 0.14, s * 0.4, s * 0.22));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(s * 0.14, s * 0.36, s * 0.72, s * 0.3), s * 0.06, s * 0.06);
    p.setBrush(QColor(0x31, 0xB3, 0x4F));
    p.drawRect(QRectF(s * 0.3, s * 0.56, s * 0.4, s * 0.3));
    p.setPen(whitePen(s * 0.04));
    p.drawLine(QPointF(s * 0.37, s * 0.68), QPointF(s * 0.63, s * 0.68));
    p.drawLine(QPointF(s * 0.37, s * 0.77), QPointF(s * 0.63, s * 0.77));
}

void groups(QPainter& p, qreal s) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Centres a 2 × 2 block of squares that are 0.3·s wide with a 0.08·s gap between them; for s =
    // 28, c = 8.4, g = 2.24 and o = (28 − 16.8 − 2.24) / 2 = 4.48. In the loop, i % 2 picks the
    // column and i / 2 the row.
    const qreal c = s * 0.3, g = s * 0.08, o = (s - 2 * c - g) / 2;
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(o + (i % 2) * (c + g), o + (i / 2) * (c + g), c, c), s * 0.06, s * 0.06);
}

// One closed outline, stroked and filled white: a wide top narrowing to a stem, with a slanted
// foot.
void funnel(QPainter& p, qreal s) {
    QPainterPath path;
    path.moveTo(s * 0.16, s * 0.2);
    path.lineTo(s * 0.84, s * 0.2);
    path.lineTo(s * 0.57, s * 0.52);
    path.lineTo(s * 0.57, s * 0.8);
    path.lineTo(s * 0.43, s * 0.86);
    path.lineTo(s * 0.43, s * 0.52);
    path.closeSubpath();
    p.setPen(whitePen(s * 0.05));
    p.setBrush(Qt::white);
    p.drawPath(path);
}

void arrowRound(QPainter& p, qreal s) {
    const QRectF ring(s * 0.22, s * 0.22, s * 0.56, s * 0.56);
    p.setPen(whitePen(s * 0.1));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree. The arc starts at 30° and sweeps 280°
    // anticlockwise, ending at 310°, so an 80° gap stays open on the right. The arrowhead sits at
    // the upper end of that gap.
    p.drawArc(ring, 30 * 16, 280 * 16);
    QPainterPath head;
    head.moveTo(s * 0.86, s * 0.2);
    head.lineTo(s * 0.86, s * 0.48);
    head.lineTo(s * 0.6, s * 0.42);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(head);
}

void magnifier(QPainter& p, qreal s) {
    p.setPen(whitePen(s * 0.1));
    p.setBrush(Qt::NoBrush);
    // The lens ring is centred at 0.39·s. The thicker handle starts just outside the ring and runs
    // to the bottom-right corner.
    p.drawEllipse(QRectF(s * 0.16, s * 0.16, s * 0.46, s * 0.46));
    p.setPen(whitePen(s * 0.14));
    p.drawLine(QPointF(s * 0.58, s * 0.58), QPointF(s * 0.82, s * 0.82));
}

void plate(QPainter& p, qreal s) {
    p.setPen(whitePen(s * 0.07));
    p.setBrush(Qt::NoBrush);
    // Two concentric rings centred on the square, the inner one about half the outer's size.
    p.drawEllipse(QRectF(s * 0.18, s * 0.18, s * 0.64, s * 0.64));
    p.drawEllipse(QRectF(s * 0.33, s * 0.33, s * 0.34, s * 0.34));
}

} // namespace

// Save and Back return the dialog's Tick and Cancel pictures before any painting is done. Every
// other picture is drawn fresh, at size × size, on each call.
QPixmap cataloguePicture(CataloguePicture picture, int size) {
    switch (picture) {
    case CataloguePicture::Save: return dialogPicture(DialogPicture::Tick, size);
    case CataloguePicture::Back: return dialogPicture(DialogPicture::Cancel, size);
    default: break;
    }
    QPixmap pixmap(size, size);
    // The transparent fill leaves only the white figure over whatever the button's ground is.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    switch (picture) {
    case CataloguePicture::New: plus(p, s); break;
    case CataloguePicture::Edit: pencil(p, s); break;
    case CataloguePicture::Delete: bin(p, s); break;
    case CataloguePicture::Print: printer(p, s); break;
    case CataloguePicture::Groups: groups(p, s); break;
    case CataloguePicture::Filter: funnel(p, s); break;
    case CataloguePicture::Refresh: arrowRound(p, s); break;
    case CataloguePicture::Find: magnifier(p, s); break;
    case CataloguePicture::AllItems: plate(p, s); break;
    case CataloguePicture::Save:
    case CataloguePicture::Back: break;
    }
    return pixmap;
}

// Sets the same colours in the Active, Inactive and Disabled groups, so a window without focus
// keeps the look. Only the disabled group gets grey text and a grey edit ground.
void applyCatalogueLook(QWidget& window, int fontSize) {
    window.setLayoutDirection(Qt::RightToLeft);
    window.setFont(windowFont(fontSize));
    QPalette pal = window.palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, windowColour());
        pal.setColor(group, QPalette::WindowText, group == QPalette::Disabled ? QColor(0xA0, 0xA0, 0xA0) : Qt::white);
        pal.setColor(group, QPalette::Base, group == QPalette::Disabled ? QColor(0xC8, 0xC8, 0xC8) : Qt::white);
        pal.setColor(group, QPalette::AlternateBase, QColor(0xF2, 0xF2, 0xF2));
        pal.setColor(group, QPalette::Text, group == QPalette::Disabled ? QColor(0x60, 0x60, 0x60) : Qt::black);
        pal.setColor(group, QPalette::ButtonText, Qt::black);
        pal.setColor(group, QPalette::Highlight, QColor(0x2F, 0x6F, 0xB5));
        pal.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    window.setPalette(pal);
    // Makes the widget paint its own Window colour; without this a child widget would show its
    // parent's ground.
    window.setAutoFillBackground(true);
}

void applyGridLook(QTableView& grid) {
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.verticalHeader()->hide();
    grid.horizontalHeader()->setMinimumSectionSize(12);
    // Header titles stay plain when a row is selected.
    grid.horizontalHeader()->setHighlightSections(false);
}

// The grid owns the picture delegate, while the model keeps the parent the caller gave it. Row
// height is fixed to the picture size and the picture column is 6 pixels wider; for 48-pixel
// pictures that gives 48-pixel rows and a 54-pixel column. The last column stretches to fill the
// rest of the width.
QTableView* groupGrid(GroupGridModel* model, QWidget* parent) {
    auto* grid = new QTableView(parent);
    grid->setModel(model);
    grid->setItemDelegateForColumn(GroupGridModel::Picture, new GroupPictureDelegate(grid));
    applyGridLook(*grid);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(model->pictureSize());
    grid->horizontalHeader()->resizeSection(GroupGridModel::Picture, model->pictureSize() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// The picture is drawn once at pictureSize and handed to the button. The title font is set apart
// from it, so the picture and text sizes vary independently.
TPanelButton* catalogueButton(QWidget* parent, const QString& title, CataloguePicture picture, int pictureSize,
                              int fontSize, bool pictureOnTop) {
    auto* button = new TPanelButton(parent);
    applyWindowButtonLook(*button);
    button->setTitleFont(windowFont(fontSize));
    button->setPictureLayout(pictureOnTop ? TPanelButton::Place::Top : TPanelButton::Place::Right);
    button->setPicture(cataloguePicture(picture, pictureSize));
    button->setTitle(title);
    return button;
}

