// set_password_command.h — "set-password": sets or removes the delete or the date-change password.
#pragma once

#include "app/admin/admin_command.h"

class SetPasswordCommand final : public AdminCommand {
public:
    QString name() const override { return QStringLiteral("set-password"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
};
