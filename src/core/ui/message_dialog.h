// message_dialog.h — showDialog: the program's message box with Persian button titles.
#pragma once

#include <QFlags>
#include <QString>
#include <QtGlobal>

class QWidget;

// The picture of the message box; any other value shows none.
enum class DialogKind : quint8 { Error = 0, Information = 1, Question = 2, Plain = 3 };

// Styles added to the message's font; bold is always there.
enum class FontStyle { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
Q_DECLARE_FLAGS(FontStyles, FontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(FontStyles)

// Shows the message modally and gives the answer (ModalResult). buttons is a set of DialogButton
// bits; the buttons stand from the left in this order whatever the bits: OK (1), Yes (6), No (7),
// Retry (4), All (12), Cancel (2). The first button has the focus, so Enter presses it; Escape
// presses Cancel when it is there; the close box gives Cancel (2). The message is written at
// fontSize points, at least 18.
int showDialog(DialogKind kind, const QString& caption, const QString& text, FontStyles fontStyle, int fontSize,
               int buttons, QWidget* parent = nullptr);
