// terminal_picture.h — TerminalPicture: the drawing of a card terminal over its grey shadow at the top of the payment window.
#pragma once

#include <QWidget>

class TerminalPicture final : public QWidget {
public:
    explicit TerminalPicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
