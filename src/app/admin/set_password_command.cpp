#include "app/admin/set_password_command.h"

#include "core/ini_file.h"
#include "core/program_files.h"
#include "core/protected_passwords.h"

#include <QDir>
#include <QFileInfo>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Turns the terminal's echo off while a password is typed, and back on whatever happens.
class NoEcho {
public:
    NoEcho() {
        if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_) != 0)
            return;
        termios quiet = saved_;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~NoEcho() {
        if (active_)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    }
    NoEcho(const NoEcho&) = delete;
    NoEcho& operator=(const NoEcho&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

} // namespace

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

    std::string line;
    bool got = false;
    {
        const bool terminal = isatty(STDIN_FILENO);
        if (terminal) {
            context.err << "New password (an empty line removes it): ";
            context.err.flush();
        }
        NoEcho quiet;
        got = bool(std::getline(std::cin, line));
        if (terminal) {
            context.err << "\n";
            context.err.flush();
        }
    }
    if (!got)
        throw AdminFailure(QStringLiteral("no password on standard input: give one line (an empty line removes the password)"));
    QString password = QString::fromUtf8(line.data(), qsizetype(line.size()));
    if (password.endsWith(QLatin1Char('\r')))
        password.chop(1);

    IniFile ini(QDir(folder).filePath(ProgramFiles::kProgramIni));
    storeProtectedPassword(ini, del ? ProtectedPassword::Delete : ProtectedPassword::Date, password);
    const char* which = del ? "delete" : "date-change";
    if (password.isEmpty())
        context.out << "The " << which << " password was removed.\n";
    else
        context.out << "The " << which << " password was set (stored as a salted hash).\n";
    return 0;
}
