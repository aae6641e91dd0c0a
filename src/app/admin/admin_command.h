// admin_command.h — one command of tablora-admin, and what every command is given to work with.
#pragma once

#include "core/errors.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>

class Store;

struct AdminContext {
    QString programFolder; // absolute, with a trailing "/"
    QString dataFolder;    // the shipped files to copy into a new program folder; empty when none
    QTextStream& out;
    QTextStream& err;
};

// A command line the user got wrong: the message and the command's usage go to stderr, exit 2.
class UsageError : public ProgramError {
public:
    using ProgramError::ProgramError;
};

// The command could not do its work: the message goes to stderr, exit 1.
class AdminFailure : public ProgramError {
public:
    using ProgramError::ProgramError;
};

// "--name VALUE" and "--name=VALUE" options among the known names, by name without dashes.
// Anything else is a UsageError; so is an option given twice or without its value.
QMap<QString, QString> parseOptions(const QStringList& arguments, const QStringList& known);

// The whole number of option `name` (fallback when not given); outside low..high it is a UsageError.
int wholeNumberOption(const QMap<QString, QString>& options, const QString& name, int fallback, int low, int high);

// AdminFailure unless the program folder names a main store, and unless that store holds this
// program's tables: a command on a folder nobody set up says how to set it up.
void requireMainLocation(const QString& programFolder);
void requireMainTables(Store& store);

class AdminCommand {
public:
    virtual ~AdminCommand() = default;
    virtual QString name() const = 0;
    // One line for the program's --help.
    virtual QString summary() const = 0;
    // The command's own --help: its arguments and what it does.
    virtual QString usage() const = 0;
    // Runs with the arguments that follow the command's name and returns the exit code.
    // Failures are thrown (Refusal, StoreError, FileError, FatalStartupError, UsageError).
    virtual int run(AdminContext& context, const QStringList& arguments) = 0;
    // Whether the command lays text out (and so needs the font database).
    virtual bool drawsText() const { return false; }
};
