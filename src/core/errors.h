// errors.h — the kinds of failure the program reports, each carrying the text the user sees.
#pragma once

#include <QString>
#include <stdexcept>

// Every failure of ours: a message ready to show (Persian for users, or the database's own text).
class ProgramError : public std::runtime_error {
public:
    explicit ProgramError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A rule said no. The message is the Persian text shown to the user as it stands.
class Refusal : public ProgramError {
public:
    using ProgramError::ProgramError;
};

// The store failed (connection, statement). Carries the database's own text and, when the
// database gave one, its error code (PostgreSQL's SQLSTATE, SQLite's result code), so a caller
// can tell a lock conflict worth retrying from a real failure.
class StoreError : public ProgramError {
public:
    explicit StoreError(const QString& message, QString code = QString())
        : ProgramError(message), code_(std::move(code)) {}
    const QString& code() const { return code_; }

private:
    QString code_;
};

// A file of the program folder could not be written or read as required.
class FileError : public ProgramError {
public:
    using ProgramError::ProgramError;
};

// A print could not be made: no such printer, the printer list changed, the device refused.
class PrintError : public ProgramError {
public:
    using ProgramError::ProgramError;
};

// The password hashing could not run: the library did not start, or the memory a hash needs
// was refused.
class HashingError : public ProgramError {
public:
    using ProgramError::ProgramError;
};

// Start-up cannot go on: the message is shown and the program takes its orderly exit.
class FatalStartupError : public ProgramError {
public:
    using ProgramError::ProgramError;
};

// The text the program shows when an action fails unexpectedly, followed by the error itself.
inline QString unexpectedErrorText(const QString& detail) {
    return QStringLiteral("خطايي در روند برنامه پيش آمد\r\n") + detail;
}
