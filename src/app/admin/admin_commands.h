// admin_commands.h — the table of tablora-admin's commands.
#pragma once

#include "app/admin/admin_command.h"

#include <memory>
#include <vector>

// Every command, in the order --help lists them. A new command is one more entry here.
const std::vector<std::unique_ptr<AdminCommand>>& adminCommands();
