// login_parts.h — what the two login windows share: their ground, the yellow date box, their
// buttons and the messages of a login outcome.
#pragma once

#include "store/users.h"

#include <QRect>
#include <QString>

class QLineEdit;
class QWidget;
class TPanelButton;

namespace LoginParts {

// The read-only yellow box that shows the current date.
QLineEdit* makeDateBox(QWidget* parent, const QString& text, const QRect& geometry);
// A button of the window look. A "&" in the title marks the letter that Alt presses.
TPanelButton* makeButton(QWidget* parent, const QString& title, const QRect& geometry);
// A password box: every character drawn as a dot.
QLineEdit* makePasswordBox(QWidget* parent, const QRect& geometry);
// Paints the windows' ground.
void paintGround(QWidget& window);
// Shows the outcome's message, when it has one.
void showOutcomeMessage(const Users::LoginOutcome& outcome, QWidget* parent);

} // namespace LoginParts
