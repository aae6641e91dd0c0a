/*
 * Reads one line of standard input as a password and hides the typing on a terminal. NoEcho turns
 * echo off when it is built and puts the saved terminal settings back when it is destroyed. The
 * prompt and the closing newline go to the error stream only when input is a terminal, so piped
 * input adds nothing there.
 */
#include "app/admin/password_input.h"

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
        // active_ is set only when echo was really switched off, so the destructor restores only
        // what it changed. On a pipe, or when tcgetattr fails, the terminal is left alone.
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

std::optional<QString> readPasswordLine(AdminContext& context, const QString& prompt) {
    std::string line;
    bool got = false;
    {
        const bool terminal = isatty(STDIN_FILENO);
        if (terminal) {
            context.err << prompt;
            context.err.flush();
        }
        NoEcho quiet;
        got = bool(std::getline(std::cin, line));
        if (terminal) {
            // Enter is typed while echo is off, so it does not show; this newline moves the cursor
            // past the prompt instead.
            context.err << "\n";
            context.err.flush();
        }
    }
    if (!got)
        return std::nullopt;
    QString password = QString::fromUtf8(line.data(), qsizetype(line.size()));
    if (password.endsWith(QLatin1Char('\r')))
        password.chop(1);
    return password;
}
