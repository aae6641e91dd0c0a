/*
 * Carries out the Interaction requests with the program's message dialogs and input boxes, all
 * parented to the window given at construction.
 */
#include "core/ui/dialog_interaction.h"

#include "core/ui/input_box.h"
#include "core/ui/message_dialog.h"
#include "core/ui/modal_result.h"

namespace {

// Warnings use the Error dialog. The Plain fallback is reached only for a value outside the listed
// kinds.
DialogKind kindFor(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information: return DialogKind::Information;
    case MessageKind::Warning: return DialogKind::Error;
    case MessageKind::Error: return DialogKind::Error;
    case MessageKind::Question: return DialogKind::Question;
    }
    return DialogKind::Plain;
}

} // namespace

void DialogInteraction::inform(const QString& caption, const QString& text, MessageKind kind) {
    showDialog(kindFor(kind), caption, text, {}, 8, DialogButton::OK, parent_);
}

// Only a Yes answer returns true. No, or closing the dialog any other way, gives false.
bool DialogInteraction::ask(const QString& caption, const QString& text, MessageKind kind) {
    return showDialog(kindFor(kind), caption, text, {}, 8, DialogButton::Yes | DialogButton::No, parent_)
           == ModalResult::Yes;
}

// A cancelled input box gives nullopt, so callers can tell it apart from an empty answer. secret
// selects the SPassWord input kind.
std::optional<QString> DialogInteraction::askText(const QString& caption, const QString& prompt, bool secret) {
    QString text;
    if (!showInputBox(caption, prompt, 0, text, QString(), secret ? SPassWord : stext, false, parent_))
        return std::nullopt;
    return text;
}

std::optional<QString> DialogInteraction::askDate(const QString& caption, const QString& prompt) {
    QString text;
    if (!showInputBox(caption, prompt, 0, text, QString(), starikh, false, parent_))
        return std::nullopt;
    return text;
}
