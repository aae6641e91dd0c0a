// restore_command.h — "restore FILE": replaces the main store's data with a backup, then upgrades its structure.
#pragma once

#include "app/admin/admin_command.h"

class RestoreCommand final : public AdminCommand {
public:
    QString name() const override { return QStringLiteral("restore"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
};
