// archive_command.h — "archive": archives the main store up to a date into an archive file, for
// scripts and scheduled runs.
#pragma once

#include "app/admin/admin_command.h"

#include <functional>
#include <memory>

class TBackUp;

class ArchiveCommand final : public AdminCommand {
public:
    // makeBackUp: the backup of the store the command opened, which writes the archive file and shrinks.
    using BackUpMaker = std::function<std::unique_ptr<TBackUp>(Store&)>;
    explicit ArchiveCommand(BackUpMaker makeBackUp) : makeBackUp_(std::move(makeBackUp)) {}

    QString name() const override { return QStringLiteral("archive"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
    // The work itself on an open store: the options as run() takes them.
    int archive(Store& store, AdminContext& context, const QStringList& arguments);

private:
    BackUpMaker makeBackUp_;
};
