// user_command.h — "user": lists, adds and removes users, sets their passwords and rights.
#pragma once

#include "app/admin/admin_command.h"

class UserCommand final : public AdminCommand {
public:
    QString name() const override { return QStringLiteral("user"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
};
