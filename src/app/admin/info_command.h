// info_command.h — "info": what kind of store the program folder uses, where it is, its version and rows.
#pragma once

#include "app/admin/admin_command.h"

class InfoCommand final : public AdminCommand {
public:
    QString name() const override { return QStringLiteral("info"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
};
