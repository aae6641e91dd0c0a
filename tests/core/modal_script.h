// modal_script.h — answers the modal windows that a window under test opens, one step at a time,
// and keeps the messages they showed.
#pragma once

#include "core/ui/panel_button.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <deque>
#include <functional>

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
            typeInto(field, text);
        };
    }
    // Types as a keyboard does; letters outside Latin-1 (Persian) arrive as key text.
    static void typeInto(QWidget* field, const QString& text) {
        for (QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(field, c.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    static Step typeAndPress(const QString& text, const QString& title) {
        return [text, title](QWidget* w) {
            type(text)(w);
            clickButton(w, title);
        };
    }
    static Step act(std::function<void(QWidget*)> f) { return f; }

    static TPanelButton* buttonTitled(QWidget* w, const QString& title) {
        for (TPanelButton* b : w->findChildren<TPanelButton*>())
            if (b->title() == title && b->isVisible())
                return b;
        return nullptr;
    }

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
            if (auto* memo = w->findChild<QTextEdit*>(QStringLiteral("message")))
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
