// modal_windows.h — test helper that drives the next modal window a widget test brings up.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs drive on the modal window that comes up above `above` (while that one is open), or on the
// next modal window when `above` is null. Whatever drive leaves open is closed a little later, so
// a failing check cannot hang the test.
inline void onModal(std::function<void(QWidget*)> drive, QWidget* above = nullptr, int tries = 300) {
    QPointer<QWidget> aboveGuard(above);
    QTimer::singleShot(10, [=] {
        if (above && (!aboveGuard || !aboveGuard->isVisible()))
            return; // nothing came up while it was open
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == above) {
            if (tries > 0)
                onModal(drive, above, tries - 1);
            return;
        }
        QPointer<QWidget> guard(w);
        drive(w);
        QTimer::singleShot(3000, [guard] {
            if (guard && guard->isVisible())
                guard->close();
        });
    });
}
