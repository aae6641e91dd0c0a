// modal_windows.h — test helpers that answer the modal windows a window under test brings up:
// one window driven by a function, or a script of steps, and the buttons and messages they hold.
#pragma once

#include "core/ui/panel_button.h"
#include "support/typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <vector>

// The shown button of that title in window, or null.
inline TPanelButton* buttonTitled(QWidget* window, const QString& title) {
    for (TPanelButton* b : window->findChildren<TPanelButton*>())
        if (b->title() == title && b->isVisibleTo(window))
            return b;
    return nullptr;
}

// The text a message box shows, or null when w is no message box.
inline QTextEdit* messageMemo(QWidget* w) { return w->findChild<QTextEdit*>(QStringLiteral("message")); }

// Runs drive once on the first modal window that match accepts, trying every 10 ms `tries` times
// while keepWaiting says so; a modal window still up that never matched is closed then. Whatever drive
// leaves open is closed later, so a failing check cannot hang the test.
inline void whenModal(std::function<bool(QWidget*)> match, std::function<void(QWidget*)> drive,
                      int tries = 600, std::function<bool()> keepWaiting = [] { return true; }) {
    QTimer::singleShot(10, [=] {
        if (!keepWaiting())
            return;
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !match(w)) {
            if (tries > 0)
                whenModal(match, drive, tries - 1, keepWaiting);
            else if (w)
                w->close(); // never the expected window: fail rather than hang
            return;
        }
        QPointer<QWidget> guard(w);
        drive(w);
        QTimer::singleShot(8000, [guard] {
            if (guard && guard->isVisible())
                guard->close();
        });
    });
}

// Runs drive on the modal window that comes up above `above` while that one is open, or on the
// next modal window when `above` is null.
inline void onModal(std::function<void(QWidget*)> drive, QWidget* above = nullptr) {
    QPointer<QWidget> aboveGuard(above);
    whenModal([above](QWidget* w) { return w != above; }, drive, 300,
              [above, aboveGuard] { return !above || (aboveGuard && aboveGuard->isVisible()); });
}

// Answers the modal windows that come up while it lives, one step at a time, and keeps the
// messages they showed.
class ModalScript {
public:
    using Step = std::function<void(QWidget*)>;

    // Each step acts on the modal window that is up when its turn comes; a window may take
    // several steps. An empty script answers nothing.
    explicit ModalScript(std::vector<Step> steps = {}) : steps_(steps.begin(), steps.end()) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
        poll_.start(15);
    }
    ~ModalScript() { poll_.stop(); }

    // The text of every message box that came up, in order.
    QStringList shown;
    // Windows that came up, or stayed up, with no step left for them (they are hidden then).
    QStringList problems;
    bool allAnswered() const { return steps_.empty(); }

    static Step press(const QString& title) {
        return [title](QWidget* w) { clickButton(w, title); };
    }
    // Types into the line edit with that name (the window's first one when empty), keeping what
    // was there when keep.
    static Step type(const QString& text, const QString& edit = QString(), bool keep = false) {
        return [text, edit, keep](QWidget* w) {
            auto* field = edit.isEmpty() ? w->findChild<QLineEdit*>() : w->findChild<QLineEdit*>(edit);
            if (!field)
                return;
            field->setFocus();
            if (!keep)
                field->clear();
            typeKeys(field, text);
        };
    }
    static Step typeAndPress(const QString& text, const QString& title) {
        return [text, title](QWidget* w) {
            type(text)(w);
            clickButton(w, title);
        };
    }
    static Step act(std::function<void(QWidget*)> f) { return f; }

private:
    static void clickButton(QWidget* w, const QString& title) {
        if (TPanelButton* b = buttonTitled(w, title))
            b->click();
        else
            w->hide(); // no such button: end the window rather than hang
    }

    void look() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            idle_ = 0;
            return;
        }
        const bool fresh = w != lastSeen_;
        lastSeen_ = w;
        if (fresh)
            if (QTextEdit* memo = messageMemo(w))
                shown << memo->toPlainText();
        if (pending_)
            return;
        if (steps_.empty()) {
            // A window nobody answers is hidden, which ends its modal loop.
            if (fresh || ++idle_ > 200) {
                problems << QStringLiteral("unanswered window: ") + w->windowTitle() + QLatin1Char(' ')
                                + w->metaObject()->className();
                w->hide();
                idle_ = 0;
            }
            return;
        }
        idle_ = 0;
        Step step = steps_.front();
        steps_.pop_front();
        pending_ = true;
        QPointer<QWidget> guard(w);
        // Run from the event loop, so a window the step opens is answered by a later look.
        QTimer::singleShot(0, &poll_, [this, guard, step] {
            pending_ = false;
            if (guard)
                step(guard);
        });
    }

    std::deque<Step> steps_;
    QTimer poll_;
    QPointer<QWidget> lastSeen_;
    bool pending_ = false;
    int idle_ = 0;
};
