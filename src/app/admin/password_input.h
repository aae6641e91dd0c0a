// password_input.h — reads a password as one line of standard input, unechoed on a terminal.
#pragma once

#include "app/admin/admin_command.h"

#include <optional>

// Shows the prompt on a terminal only; the line's end (and a trailing "\r") is dropped. Nothing
// when standard input holds no line at all.
std::optional<QString> readPasswordLine(AdminContext& context, const QString& prompt);
