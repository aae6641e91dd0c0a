// tablora-admin: sets up and inspects a program folder from the command line.
#include "app/admin/admin_commands.h"
#include "core/errors.h"
#include "core/tools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

QString programUsage() {
    QString text = QStringLiteral(
        "Usage: tablora-admin [--home DIR] COMMAND [ARGUMENTS]\n"
        "\n"
        "The program folder is DIR, else the folder in TABLORA_HOME, else the folder of this program.\n"
        "\n"
        "Commands:\n");
    for (const auto& command : adminCommands())
        text += QStringLiteral("  %1%2\n").arg(command->name(), -14).arg(command->summary());
    text += QStringLiteral("\n\"tablora-admin COMMAND --help\" explains one command.\n");
    return text;
}

// The shipped files: beside an installed program, or the source tree's data folder for a build.
QString findDataFolder() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
        programDir + QStringLiteral("/data"),
        programDir + QStringLiteral("/../share/tablora/data"),
#ifdef TABLORA_SOURCE_DATA_DIR
        QStringLiteral(TABLORA_SOURCE_DATA_DIR),
#endif
    };
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    return QString();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    // Options before the command are the program's; everything after belongs to the command.
    QStringList arguments = app.arguments().mid(1);
    QStringList global;
    while (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--"))) {
        const QString a = arguments.takeFirst();
        global << a;
        if (a == QLatin1String("--home") && !arguments.isEmpty())
            global << arguments.takeFirst();
        else if (a != QLatin1String("--help") && a != QLatin1String("-h") && !a.startsWith(QLatin1String("--home="))) {
            err << "tablora-admin: unknown option " << a.section(QLatin1Char('='), 0, 0) << "\n\n" << programUsage();
            return 2;
        }
    }
    if (global.contains(QLatin1String("--help")) || global.contains(QLatin1String("-h"))) {
        out << programUsage();
        return 0;
    }
    if (arguments.isEmpty()) {
        err << "tablora-admin: no command given\n\n" << programUsage();
        return 2;
    }

    const QString name = arguments.takeFirst();
    AdminCommand* command = nullptr;
    for (const auto& c : adminCommands())
        if (c->name() == name)
            command = c.get();
    if (!command) {
        err << "tablora-admin: unknown command \"" << name << "\"\n\n" << programUsage();
        return 2;
    }
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        out << command->usage();
        return 0;
    }

    try {
        AdminContext context{TTools::resolveProgramFolder(global), findDataFolder(), out, err};
        return command->run(context, arguments);
    } catch (const UsageError& e) {
        err << "tablora-admin " << name << ": " << e.message() << "\n\n" << command->usage();
        return 2;
    } catch (const StoreError& e) {
        err << "tablora-admin " << name << ": database error: " << e.message() << "\n";
    } catch (const ProgramError& e) {
        err << "tablora-admin " << name << ": " << e.message() << "\n";
    }
    return 1;
}
