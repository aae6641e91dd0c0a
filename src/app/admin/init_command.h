// init_command.h — "init": a new program folder with its location files, shipped files and stores.
#pragma once

#include "app/admin/admin_command.h"

class InitCommand final : public AdminCommand {
public:
    QString name() const override { return QStringLiteral("init"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
};
