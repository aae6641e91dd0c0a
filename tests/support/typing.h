// typing.h — test helper that types text into a widget as a keyboard does.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

// One key press and release per character; a Latin letter carries its key code, every other
// character (Persian letters and digits) its own code as the key.
inline void typeKeys(QWidget* w, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (QChar c : text) {
        int key = c.unicode();
        if (c.unicode() < 128 && c.isLetter())
            key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(c));
        QApplication::sendEvent(w, &release);
    }
}
