// errors.h — the two kinds of failure the program reports: business refusals and store errors.
#pragma once

#include <QString>
#include <stdexcept>

// A rule said no. The message is the Persian text shown to the user as it stands.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The store failed (connection, statement). Carries the database's own text.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Start-up cannot go on: the message is shown and the program takes its orderly exit.
class FatalStartupError : public std::runtime_error {
public:
    explicit FatalStartupError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The text the program shows when an action fails unexpectedly, followed by the error itself.
inline QString unexpectedErrorText(const QString& detail) {
    return QStringLiteral("خطايي در روند برنامه پيش آمد\r\n") + detail;
}
