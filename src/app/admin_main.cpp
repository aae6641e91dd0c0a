// tablora-admin: sets up and inspects a program folder from the command line.
#include "app/admin/admin_commands.h"
#include "core/errors.h"
#include "core/font_substitutions.h"
#include "core/tools.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace {

// Each command name is left-aligned in a 14-character column through arg's negative field width,
// so the summaries line up; "user" is followed by ten spaces.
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
    // Candidates are tried in order: data beside the executable, then ../share/tablora/data, then
    // the build-time source folder when it is defined. The first existing directory wins and is
    // cleaned so ".." is resolved; an empty string means none was found.
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    return QString();
}

// The command named on the command line, looked up before the application object exists.
const AdminCommand* commandInArguments(int argc, char** argv) {
    // Scans raw argv: "--home" skips its value, any other dash word is passed over, and the first
    // plain word decides. An unknown word gives nullptr at once rather than searching further.
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--home")) {
            ++i;
            continue;
        }
        if (a.startsWith(QLatin1String("-")))
            continue;
        for (const auto& c : adminCommands())
            if (c->name() == a)
                return c.get();
        return nullptr;
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    // Laying text out needs the font database, which only a GUI application has; no window is
    // ever shown, so it runs on the offscreen platform.
    std::unique_ptr<QCoreApplication> application;
    // The command is looked up from raw argv because the choice between QGuiApplication and
    // QCoreApplication has to be made before either exists.
    const AdminCommand* named = commandInArguments(argc, argv);
    if (named && named->drawsText()) {
        // A QT_QPA_PLATFORM the user already set is left as it is.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
        installFontSubstitutions();
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *application;
    QTextStream out(stdout);
    QTextStream err(stderr);

    // Options before the command are the program's; everything after belongs to the command.
    QStringList arguments = app.arguments().mid(1);
    QStringList global;
    // Only leading "--" words are global options; the first word without "--" ends the loop and
    // becomes the command. "--home" takes the next word as its value even if that word starts with
    // "--"; "--home=DIR" is kept whole.
    while (!arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--"))) {
        const QString a = arguments.takeFirst();
        global << a;
        if (a == QLatin1String("--home") && !arguments.isEmpty())
            global << arguments.takeFirst();
        else if (a != QLatin1String("--help") && a != QLatin1String("-h") && !a.startsWith(QLatin1String("--home="))) {
            // Only the part before '=' is echoed, so "--colour=red" is reported as "--colour".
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
    // A --help anywhere after the command shows its usage instead of running it, even when its
    // other arguments are wrong.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        out << command->usage();
        return 0;
    }

    // The context is built inside the try, so a failure to resolve the program folder is reported
    // as this command's error. Exit status is the command's own result, 2 for a usage error
    // (followed by the command's usage), 1 for a store or other program error.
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
