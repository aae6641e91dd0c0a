// hover_image.h — THoverImage: a picture that shows a second picture while the mouse is over it.
#pragma once

#include <QLabel>
#include <QPixmap>

class THoverImage : public QLabel {
    Q_OBJECT
public:
    explicit THoverImage(QWidget* parent = nullptr);

    QPixmap picture() const { return pixmap(); }
    void setPicture(const QPixmap& picture) { setPixmap(picture); }
    QPixmap hoverPicture() const { return hoverPicture_; }
    void setHoverPicture(const QPixmap& picture) { hoverPicture_ = picture; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap hoverPicture_;
    QPixmap setAside_;
    bool hovering_ = false;
};
