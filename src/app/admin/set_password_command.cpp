/*
 * Sets or clears one of three protected secrets in the program's ini from a single line of
 * standard input. The delete and date-change passwords go through storeProtectedPassword, and the
 * delete-all code through storeDeleteAllCode. The argument and the folder are checked before the
 * password is read, so a mistake costs no typing.
 */
#include "app/admin/set_password_command.h"

#include "app/admin/password_input.h"
#include "core/ini_file.h"
#include "core/program_files.h"
#include "core/protected_passwords.h"
#include "store/maintenance.h"

#include <QDir>
#include <QFileInfo>

QString SetPasswordCommand::summary() const {
    return QStringLiteral("set or remove the delete password (del), the date-change password (date) or the "
                          "delete-all code (delall)");
}

QString SetPasswordCommand::usage() const {
    return QStringLiteral(
        "Usage: tablora-admin [--home DIR] set-password del|date|delall\n"
        "\n"
        "Reads the new password as one line from standard input (not echoed on a terminal) and stores\n"
        "a salted hash of it in the program folder's tablora.ini. An empty line removes the password.\n"
        "  del    asked before stored slips and cash movements are deleted or changed\n"
        "  date   asked before the working date is changed\n"
        "  delall the access code asked before all data is deleted (an empty line brings back the\n"
        "         code the program ships with)\n");
}

int SetPasswordCommand::run(AdminContext& context, const QStringList& arguments) {
    const QString which = arguments.value(0);
    if (arguments.size() != 1
        || (which != QLatin1String("del") && which != QLatin1String("date") && which != QLatin1String("delall")))
        throw UsageError(QStringLiteral("set-password takes one argument: del, date or delall"));
    const QString folder = context.programFolder;
    // The ini file lives in this folder; a folder that is not there is refused before anything is
    // read or written.
    if (!QFileInfo(folder).isDir())
        throw AdminFailure(QStringLiteral("the program folder %1 does not exist").arg(folder));

    const std::optional<QString> line = readPasswordLine(context, QStringLiteral("New password (an empty line removes it): "));
    // Input with no line at all, such as an empty pipe, fails here. An empty line is a different
    // case: it goes on and removes the secret.
    if (!line)
        throw AdminFailure(QStringLiteral("no password on standard input: give one line (an empty line removes the password)"));
    const QString password = *line;

    IniFile ini(QDir(folder).filePath(ProgramFiles::kProgramIni));
    // what starts with the delall wording and is replaced in the other two branches; it is used
    // only to name the secret in the message below.
    const char* what = "delete-all code";
    if (which == QLatin1String("delall")) {
        storeDeleteAllCode(ini, password);
    } else if (which == QLatin1String("del")) {
        storeProtectedPassword(ini, ProtectedPassword::Delete, password);
        what = "delete password";
    } else {
        storeProtectedPassword(ini, ProtectedPassword::Date, password);
        what = "date-change password";
    }
    // The message depends only on whether the line was empty, not on which secret was changed.
    if (password.isEmpty())
        context.out << "The " << what << " was removed.\n";
    else
        context.out << "The " << what << " was set (stored as a salted hash).\n";
    return 0;
}
