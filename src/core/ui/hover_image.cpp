/*
 * On mouse entry the shown picture is set aside and the hover picture takes its place; leaving
 * puts it back. hovering_ keeps a repeated entry from overwriting the set-aside picture.
 */
#include "core/ui/hover_image.h"

THoverImage::THoverImage(QWidget* parent) : QLabel(parent) {}

void THoverImage::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    if (hovering_)
        return;
    hovering_ = true;
    setAside_ = pixmap();
    setPixmap(hoverPicture_);
}

void THoverImage::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    if (!hovering_)
        return;
    hovering_ = false;
    setPixmap(setAside_);
}
