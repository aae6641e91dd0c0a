/*
 * Builds the table of admin commands once, on first call, and hands out a const reference to it
 * for the rest of the run. The vector owns each command, so callers only borrow them. Entries are
 * pushed in the order --help prints them. The archive command is the only one given a function,
 * because the store it backs up exists only once that command's run() has opened it.
 */
#include "app/admin/admin_commands.h"

#include "app/admin/archive_command.h"
#include "app/admin/backup_command.h"
#include "app/admin/bench_command.h"
#include "app/admin/check_command.h"
#include "app/admin/demo_command.h"
#include "app/admin/info_command.h"
#include "app/admin/init_command.h"
#include "app/admin/package_commands.h"
#include "app/admin/print_command.h"
#include "app/admin/printers_command.h"
#include "app/admin/restore_command.h"
#include "app/admin/ring_command.h"
#include "app/admin/set_password_command.h"
#include "app/admin/shrink_command.h"
#include "app/admin/user_command.h"
#include "app/admin/voices_command.h"
#include "store/backup.h"
#include "store/store.h"

const std::vector<std::unique_ptr<AdminCommand>>& adminCommands() {
    // A function-local static with a lambda initialiser: the list is built on the first call only,
    // and that first initialisation is thread-safe under C++11 rules.
    static const std::vector<std::unique_ptr<AdminCommand>> commands = [] {
        std::vector<std::unique_ptr<AdminCommand>> list;
        list.push_back(std::make_unique<InitCommand>());
        list.push_back(std::make_unique<InfoCommand>());
        list.push_back(std::make_unique<SetPasswordCommand>());
        list.push_back(std::make_unique<UserCommand>());
        list.push_back(std::make_unique<DemoCommand>());
        list.push_back(std::make_unique<CheckCommand>());
        list.push_back(std::make_unique<BackupCommand>());
        list.push_back(std::make_unique<RestoreCommand>());
        list.push_back(std::make_unique<ShrinkCommand>());
        // The lambda turns the store archive opens into its backup object through
        // TBackUp::getBackUpInstance. run() calls it after opening the store.
        list.push_back(std::make_unique<ArchiveCommand>([](Store& store) { return TBackUp::getBackUpInstance(store); }));
        list.push_back(std::make_unique<BenchCommand>());
        list.push_back(std::make_unique<PrintersCommand>());
        list.push_back(std::make_unique<PrintCommand>());
        list.push_back(std::make_unique<KeygenCommand>());
        list.push_back(std::make_unique<SignPackageCommand>());
        list.push_back(std::make_unique<VoicesCommand>());
        list.push_back(std::make_unique<RingCommand>());
        list.push_back(std::make_unique<CallerEventCommand>());
        return list;
    }();
    return commands;
}
