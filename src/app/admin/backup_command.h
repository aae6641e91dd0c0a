// backup_command.h — "backup FILE": a whole, consistent copy of the main store in a backup file.
#pragma once

#include "app/admin/admin_command.h"

class BackupCommand final : public AdminCommand {
public:
    QString name() const override { return QStringLiteral("backup"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
};
