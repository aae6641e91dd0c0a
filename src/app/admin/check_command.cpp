/*
 * Implements the admin "check" command, which verifies the main store's ledger. It opens the main
 * store and, when the folder has one, the companion server store. It first settles transaction
 * halves left prepared, then gathers LedgerCheck's violations and the first broken link of the
 * deletion log. Each violation is printed on standard output, and the exit status tells whether
 * there were any.
 */
#include "app/admin/check_command.h"

#include "core/ini_file.h"
#include "core/program_files.h"
#include "sales/ledger_check.h"
#include "sales/spanning_transaction.h"
#include "store/connection_sequence.h"
#include "store/location.h"
#include "store/log_chain.h"

#include <QDir>

QString CheckCommand::summary() const {
    // The one-line description shown beside the command's name.
    return QStringLiteral("verify the ledger: slips, their lines and cash movements, cash-box balances, the deletion log");
}

QString CheckCommand::usage() const {
    // The text printed for help on this command.
    return QStringLiteral(
        "Usage: tablora-admin [--home DIR] check\n"
        "\n"
        "Verifies the ledger of the main store and prints one line per violation:\n"
        "  - every slip has exactly one cash movement, carrying its total (0 when left on account);\n"
        "  - every cash box's balance equals the sum of its movements;\n"
        "  - every slip's total equals its item lines plus its charge lines (the discount subtracted);\n"
        "  - no item line, charge line or cash movement points at a missing slip;\n"
        "  - on the server store, no transaction half is left prepared;\n"
        "  - every line of the deletion log follows from the line before it (the first broken\n"
        "    link is named: that line, or the one before it, was edited, removed or moved).\n"
        "As every start of the program does, it first settles the halves that a crashed run of this\n"
        "program folder left prepared (a half of another workstation only when it is old).\n"
        "Exit status 0 when the ledger is whole, 1 when anything is wrong.\n");
}

// Settling comes before checking, so halves a crashed run left prepared are committed or rolled
// back rather than reported as violations.
int CheckCommand::run(AdminContext& context, const QStringList& arguments) {
    // Any argument at all is a usage error.
    if (!arguments.isEmpty())
        throw UsageError(QStringLiteral("check takes no arguments"));
    const QString folder = context.programFolder;
    requireMainLocation(folder);
    const StoreLocation main = Location::mainStore(folder);
    auto store = openLocation(main, false);
    // Refuses a store that lacks the main tables before anything is read or settled.
    requireMainTables(*store);
    std::unique_ptr<Store> companion;
    // With no companion the pointer stays null, and both the recovery and the ledger check receive
    // null.
    if (Location::hasCompanion(folder))
        companion = Store::openServer(Location::companionStore(folder, main));

    IniFile ini(QDir(folder).filePath(ProgramFiles::kProgramIni));
    const SpanningTransaction::Recovery settled =
        SpanningTransaction::recoverPreparedHalves(*store, companion.get(), workstationId(ini));
    // Written to the error stream and only when something was settled, so standard output carries
    // only violations.
    if (settled.committed + settled.rolledBack > 0)
        context.err << "Settled transaction halves left prepared: " << settled.committed << " committed, "
                    << settled.rolledBack << " rolled back.\n";

    QStringList violations = LedgerCheck::violations(*store, companion.get());
    // An empty optional means the whole chain is intact; otherwise the line number becomes one
    // more violation.
    if (const std::optional<qint64> broken = LogChain::firstBrokenLink(*store))
        violations << QStringLiteral("deletion log line %1 does not follow from the line before it: a line was edited, "
                                     "removed or moved")
                          .arg(*broken);
    for (const QString& line : violations)
        context.out << line << "\n";
    // Exit 0 when no violation was found, 1 otherwise.
    return violations.isEmpty() ? 0 : 1;
}
