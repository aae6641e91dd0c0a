/*
 * Wraps every event delivery in a try block, so an exception thrown by a handler is shown to the
 * user instead of ending the program. A refusal shows its own message; any other error gets the
 * unexpected-error wording.
 */
#include "core/ui/guarded_application.h"

#include "core/errors.h"
#include "core/ui/message_dialog.h"
#include "core/ui/modal_result.h"

#include <exception>

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Refusal& r) {
        report(r.message());
    } catch (const ProgramError& e) {
        report(unexpectedErrorText(e.message()));
    } catch (const std::exception& e) {
        report(unexpectedErrorText(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        report(unexpectedErrorText(QStringLiteral("unknown error")));
    }
    // Reached only after a caught exception, so the event counts as not handled.
    return false;
}

void GuardedApplication::report(const QString& text) {
    // A failure while the message itself is shown is not reported again, so it cannot loop.
    if (reporting_)
        return;
    reporting_ = true;
    try {
        if (reporter_)
            reporter_(text);
        else
            showDialog(DialogKind::Error, QString(), text, {}, 10, DialogButton::OK, activeWindow());
    } catch (...) {
        // Nothing more can be told.
    }
    reporting_ = false;
}
