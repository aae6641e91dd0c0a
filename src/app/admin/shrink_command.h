// shrink_command.h — "shrink": gives the space of deleted rows of the main store back.
#pragma once

#include "app/admin/admin_command.h"

class ShrinkCommand final : public AdminCommand {
public:
    QString name() const override { return QStringLiteral("shrink"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
};
