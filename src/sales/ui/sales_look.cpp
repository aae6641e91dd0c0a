/*
 * Gives a sales window its direction, font and palette, and makes the text-only buttons that the
 * sales windows share.
 */
#include "sales/ui/sales_look.h"

#include "core/ui/panel_button.h"
#include "core/ui/panel_dialog.h"

#include <QPixmap>
#include <QWidget>

void applySalesWindowLook(QWidget& window, int pointSize) {
    window.setLayoutDirection(Qt::RightToLeft);
    window.setFont(windowFont(pointSize));
    QPalette pal = window.palette();
    // Every colour group gets the same window ground. Only the disabled group greys its window
    // text and its edit ground.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, windowColour());
        pal.setColor(group, QPalette::WindowText, group == QPalette::Disabled ? QColor(0xA0, 0xA0, 0xA0) : Qt::white);
        pal.setColor(group, QPalette::Base, group == QPalette::Disabled ? QColor(0xC8, 0xC8, 0xC8) : Qt::white);
        pal.setColor(group, QPalette::Text, Qt::black);
        pal.setColor(group, QPalette::ButtonText, Qt::black);
    }
    window.setPalette(pal);
    // Without auto-fill, the Window colour set above would not be painted behind the children.
    window.setAutoFillBackground(true);
}

TPanelButton* salesTextButton(QWidget* parent, const QString& title, int pointSize) {
    auto* b = new TPanelButton(parent);
    applyWindowButtonLook(*b);
    b->setTitleFont(windowFont(pointSize));
    // A one-pixel clear picture keeps the title in the middle of the face.
    QPixmap none(1, 1);
    none.fill(Qt::transparent);
    b->setPicture(none);
    b->setPictureLayout(TPanelButton::Place::Bottom);
    b->setTitle(title);
    b->setFixedHeight(52);
    b->setMinimumWidth(90);
    // The button is fixed vertically at 52 pixels, while its width may grow from 90.
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return b;
}
