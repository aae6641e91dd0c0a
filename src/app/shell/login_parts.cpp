/*
 * Builds the widgets both login windows share and paints their ground. Each maker creates its
 * widget as a child of the given parent and places it by absolute geometry, so the calling window
 * does no layout of its own. showOutcomeMessage turns a login outcome into a dialog, or into
 * nothing when the outcome carries no text.
 */
#include "app/shell/login_parts.h"

#include "app/shell/panel_pictures.h"
#include "core/ui/message_dialog.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "core/ui/panel_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>

namespace LoginParts {

QLineEdit* makeDateBox(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("edtDate"));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setFont(windowFont(13));
    box->setAlignment(Qt::AlignCenter);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: #FFF59D; color: #3A2C00; border: 1px solid #D4B106;"
                                      " border-radius: 4px; }"));
    box->setText(text);
    box->setGeometry(geometry);
    return box;
}

TPanelButton* makeButton(QWidget* parent, const QString& title, const QRect& geometry) {
    auto* button = new TPanelButton(parent);
    applyWindowButtonLook(*button);
    // Only the first "&" counts, and only when a character follows it: "E&xit" is shown as "Exit"
    // and gets Alt+x, while a title ending in "&" keeps the mark and gets no shortcut.
    const qsizetype mark = title.indexOf(QLatin1Char('&'));
    QString shown = title;
    if (mark >= 0 && mark + 1 < title.size()) {
        shown.remove(mark, 1);
        // The shortcut belongs to the parent window, so it works wherever the focus is inside that
        // window, and it clicks the button, which runs the same clicked handlers a mouse click
        // does.
        auto* key = new QShortcut(QKeySequence(QStringLiteral("Alt+") + title.at(mark + 1)), parent);
        QObject::connect(key, &QShortcut::activated, button, &TPanelButton::click);
    }
    button->setTitle(shown);
    button->setTitleFont(windowFont(13));
    button->setPicture(QPixmap(1, 1)); // the title alone, centred
    button->pictureLabel()->hide();
    button->setPictureLayout(TPanelButton::Place::Top);
    button->setGeometry(geometry);
    return button;
}

QLineEdit* makePasswordBox(QWidget* parent, const QRect& geometry) {
    auto* box = new QLineEdit(parent);
    box->setEchoMode(QLineEdit::Password);
    QFont font = windowFont(14);
    font.setBold(true);
    box->setFont(font);
    box->setGeometry(geometry);
    return box;
}

void paintGround(QWidget& window) {
    QPainter p(&window);
    p.drawPixmap(0, 0, loginBackground(window.size()));
    // A frame of its own, so the window stands out where no window manager draws one.
    p.setPen(QColor(0xC9, 0xA7, 0x7A));
    // The rectangle is pulled in by one pixel on the right and bottom so the one-pixel pen draws
    // inside the widget rather than just past its edge.
    p.drawRect(window.rect().adjusted(0, 0, -1, -1));
}

void showOutcomeMessage(const Users::LoginOutcome& outcome, QWidget* parent) {
    // An outcome without text shows no dialog, whatever its kind.
    if (outcome.message.isEmpty())
        return;
    // Any kind other than Information is shown as an error.
    const DialogKind kind = outcome.kind == MessageKind::Information ? DialogKind::Information : DialogKind::Error;
    showDialog(kind, QString(), outcome.message, {}, 10, DialogButton::OK, parent);
}

} // namespace LoginParts
