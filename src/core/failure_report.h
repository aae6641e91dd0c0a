// failure_report.h — the one way a window tells the user why an action stopped: a refusal's own text, or the program's error text with the failure's message.
#pragma once

#include "core/interaction.h"

#include <QString>
#include <functional>

class ProgramError;

// A refusal's message as it stands; any other failure after the program's error text, which is
// not repeated when the message already starts with it.
QString failureText(const ProgramError& error);

// Tells the failure through the interaction; refusals with refusalKind, other failures as errors.
void reportFailure(Interaction& ui, const ProgramError& error, const QString& caption = QString(),
                   MessageKind refusalKind = MessageKind::Error);

// Runs an action of a window; a refusal or failure that stops it is told as reportFailure does.
// True when the action ran through.
bool runReporting(Interaction& ui, const std::function<void()>& work, const QString& caption = QString(),
                  MessageKind refusalKind = MessageKind::Error);
