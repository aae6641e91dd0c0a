/*
 * Paints the main window's ground. A loaded picture is stretched over the whole widget, ignoring
 * its aspect ratio, and cached at the current size; without a picture a diagonal two-colour
 * gradient fills the area.
 */
#include "app/shell/background_view.h"

#include <QLinearGradient>
#include <QPainter>

BackgroundView::BackgroundView(QWidget* parent) : QWidget(parent) {
    // Each paint covers every pixel, so Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BackgroundView::setPictureFile(const QString& file) {
    file_ = file;
    picture_ = file.isEmpty() ? QPixmap() : QPixmap(file);
    // Clearing the cache forces a rescale on the next paint.
    scaled_ = QPixmap();
    update();
}

void BackgroundView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!picture_.isNull()) {
        // Scaled once per size: painting a large picture scaled on every repaint is slow.
        if (scaled_.size() != size())
            scaled_ = picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p.drawPixmap(0, 0, scaled_);
        return;
    }
    QLinearGradient ground(0, 0, width(), height());
    ground.setColorAt(0, QColor(0xF7, 0xE9, 0xD7));
    ground.setColorAt(1, QColor(0xE2, 0xB8, 0x8E));
    p.fillRect(rect(), ground);
}
