/*
 * Lists the printers the catalogue reports and, for each print role, the printer number, queue
 * name and copies stored in the program's ini. With --set it first stores a new choice.
 * numberedPrinters gives the list whose indexes are the stored numbers. describe calls
 * resolvePrinter to mark a stored choice that no longer matches that list.
 */
#include "app/admin/printers_command.h"

#include "core/ini_file.h"
#include "core/program_files.h"
#include "reports/printer_settings.h"
#include "reports/printers.h"
#include "reports/ui/printer_output.h"

#include <QDir>
#include <memory>

namespace {

// Every print role's name, joined with commas, for the message about an unknown role.
QString roleList() {
    QStringList names;
    for (const PrintRole& role : printRoles())
        names << role.name;
    return names.join(QLatin1String(", "));
}

const PrintRole& role(const QString& name) {
    const PrintRole* found = findPrintRole(name);
    if (!found)
        throw UsageError(QStringLiteral("unknown print \"%1\"; the prints are %2").arg(name, roleList()));
    return *found;
}

// A negative stored number means the print has no printer. resolvePrinter throws PrintError when
// the stored number and queue do not match the list. For example, a stored 2 with queue "kitchen"
// while the list has "office" at 2 gives the "at 2 now" text. A stored 5 with only three printers
// gives "not in the list".
QString describe(const StoredPrinter& stored, const QStringList& numbered) {
    if (stored.number < 0)
        return QStringLiteral("none");
    QString text = QStringLiteral("printer %1").arg(stored.number);
    if (!stored.queue.isEmpty())
        text += QStringLiteral(" \"%1\"").arg(stored.queue);
    text += QStringLiteral(", %1 %2").arg(stored.copies).arg(stored.copies == 1 ? "copy" : "copies");
    try {
        // The result is not used; only whether resolvePrinter throws matters here.
        resolvePrinter(numbered, stored.number, stored.queue);
    } catch (const PrintError&) {
        text += stored.number < numbered.size()
                    ? QStringLiteral(" -- the list has \"%1\" at %2 now: prints fail until it is chosen again")
                          .arg(numbered[stored.number])
                          .arg(stored.number)
                    : QStringLiteral(" -- not in the list: prints fail until another is chosen");
    }
    return text;
}

} // namespace

QString PrintersCommand::summary() const {
    return QStringLiteral("list the printers and the printer of each print; choose one");
}

QString PrintersCommand::usage() const {
    return QStringLiteral(
        "Usage: tablora-admin [--home DIR] printers [--set PRINT=NUMBER | --set PRINT=none]\n"
        "\n"
        "Lists the printers the system reports, numbered as the settings store them (sorted by\n"
        "name), and the printer, copies and queue name each print of a slip uses: customer,\n"
        "kitchen, 3 and 4. A stored number whose queue name no longer matches the list is shown\n"
        "as failing: slips never go to another printer than the one chosen.\n"
        "\n"
        "  --set PRINT=NUMBER   print PRINT on printer NUMBER of the list (its name is stored too)\n"
        "  --set PRINT=none     print nothing for PRINT\n"
        "\n"
        "TABLORA_PRINTERS=\"a;b\" in the environment stands in for the system's list.\n");
}

int PrintersCommand::run(AdminContext& context, const QStringList& arguments) {
    const QMap<QString, QString> options = parseOptions(arguments, {QStringLiteral("set")});
    const QStringList numbered = numberedPrinters(*programPrinterCatalogue());
    IniFile ini(QDir(context.programFolder).filePath(ProgramFiles::kProgramIni));

    if (options.contains(QStringLiteral("set"))) {
        const QString choice = options.value(QStringLiteral("set"));
        const qsizetype eq = choice.indexOf(QLatin1Char('='));
        if (eq < 0)
            throw UsageError(QStringLiteral("--set takes PRINT=NUMBER or PRINT=none, e.g. --set kitchen=1"));
        const PrintRole& chosen = role(choice.left(eq).trimmed());
        const QString value = choice.mid(eq + 1).trimmed();
        // "none" becomes -1, the number describe shows as "none". Only numbers below -1 are
        // refused, so a typed "-1" is taken the same way.
        bool ok = value == QLatin1String("none");
        const int number = ok ? -1 : value.toInt(&ok);
        if (!ok || number < -1)
            throw UsageError(QStringLiteral("\"%1\" is not a printer number").arg(value));
        try {
            storePrinter(ini, chosen, number, numbered);
        } catch (const PrintError&) {
            // A PrintError from storePrinter is reported as "no such printer", together with how
            // many printers the system reports.
            throw AdminFailure(QStringLiteral("there is no printer %1; the system reports %2 printer(s)")
                                   .arg(number)
                                   .arg(numbered.size()));
        }
    }

    // The listing comes after any --set, so it already shows the new choice.
    context.out << "Printers the system reports (the number is what the settings store):\n";
    if (numbered.isEmpty())
        context.out << "  none\n";
    for (int i = 0; i < numbered.size(); ++i)
        context.out << QStringLiteral("  %1  %2\n").arg(i, 2).arg(numbered[i]);
    context.out << "Prints:\n";
    for (const PrintRole& r : printRoles())
        context.out << QStringLiteral("  %1%2\n").arg(r.name, -10).arg(describe(storedPrinter(ini, r), numbered));
    return 0;
}
