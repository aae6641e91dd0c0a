// interaction.h — how operations below the windows ask or tell the user something.
#pragma once

#include <QString>
#include <optional>

enum class MessageKind { Information, Warning, Error, Question };

// Windows pass a dialog-backed implementation; tests pass a scripted one; the admin
// program passes one that writes to the terminal.
class Interaction {
public:
    virtual ~Interaction() = default;
    // Shows a message with an OK button.
    virtual void inform(const QString& caption, const QString& text, MessageKind kind) = 0;
    // Asks a yes/no question; true only for Yes.
    virtual bool ask(const QString& caption, const QString& text, MessageKind kind) = 0;
    // Asks for a line of text (a password when secret); nothing when the user cancels.
    virtual std::optional<QString> askText(const QString& caption, const QString& prompt, bool secret) = 0;
    // Asks for a date "yyyy/mm/dd"; nothing when the user cancels. Where no date box is offered
    // it is asked as a line of text.
    virtual std::optional<QString> askDate(const QString& caption, const QString& prompt) {
        return askText(caption, prompt, false);
    }
};
