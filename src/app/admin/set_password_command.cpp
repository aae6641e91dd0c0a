#include "app/admin/set_password_command.h"

#include "app/admin/password_input.h"
#include "core/ini_file.h"
#include "core/program_files.h"
#include "core/protected_passwords.h"

#include <QDir>
#include <QFileInfo>

QString SetPasswordCommand::summary() const {
    return QStringLiteral("set or remove the delete password (del) or the date-change password (date)");
}

QString SetPasswordCommand::usage() const {
    return QStringLiteral(
        "Usage: tablora-admin [--home DIR] set-password del|date\n"
        "\n"
        "Reads the new password as one line from standard input (not echoed on a terminal) and stores\n"
        "a salted hash of it in the program folder's tablora.ini. An empty line removes the password.\n"
        "  del    asked before stored slips and cash movements are deleted or changed\n"
        "  date   asked before the working date is changed\n");
}

int SetPasswordCommand::run(AdminContext& context, const QStringList& arguments) {
    if (arguments.size() != 1 || (arguments.first() != QLatin1String("del") && arguments.first() != QLatin1String("date")))
        throw UsageError(QStringLiteral("set-password takes one argument: del or date"));
    const bool del = arguments.first() == QLatin1String("del");
    const QString folder = context.programFolder;
    if (!QFileInfo(folder).isDir())
        throw AdminFailure(QStringLiteral("the program folder %1 does not exist").arg(folder));

    const std::optional<QString> line = readPasswordLine(context, QStringLiteral("New password (an empty line removes it): "));
    if (!line)
        throw AdminFailure(QStringLiteral("no password on standard input: give one line (an empty line removes the password)"));
    const QString password = *line;

    IniFile ini(QDir(folder).filePath(ProgramFiles::kProgramIni));
    storeProtectedPassword(ini, del ? ProtectedPassword::Delete : ProtectedPassword::Date, password);
    const char* which = del ? "delete" : "date-change";
    if (password.isEmpty())
        context.out << "The " << which << " password was removed.\n";
    else
        context.out << "The " << which << " password was set (stored as a salted hash).\n";
    return 0;
}
