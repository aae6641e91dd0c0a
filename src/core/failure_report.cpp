/*
 * Turns a ProgramError into what the user is told. Refusals keep their own text, other failures
 * get the program's error heading, and runReporting wraps an action so that any ProgramError it
 * throws ends as a message and a false result.
 */
#include "core/failure_report.h"

#include "core/errors.h"

QString failureText(const ProgramError& error) {
    if (dynamic_cast<const Refusal*>(&error))
        return error.message();
    // Some saves already put the program's error text before the database's: not twice.
    if (error.message().startsWith(unexpectedErrorText(QString())))
        return error.message();
    return unexpectedErrorText(error.message());
}

void reportFailure(Interaction& ui, const ProgramError& error, const QString& caption, MessageKind refusalKind) {
    const bool refusal = dynamic_cast<const Refusal*>(&error) != nullptr;
    ui.inform(caption, failureText(error), refusal ? refusalKind : MessageKind::Error);
}

bool runReporting(Interaction& ui, const std::function<void()>& work, const QString& caption, MessageKind refusalKind) {
    try {
        work();
        return true;
    } catch (const ProgramError& error) {
        reportFailure(ui, error, caption, refusalKind);
        return false;
    }
}
