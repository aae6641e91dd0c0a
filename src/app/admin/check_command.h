// check_command.h — "check": verifies the ledger's invariants over the whole store, one line per violation.
#pragma once

#include "app/admin/admin_command.h"

class CheckCommand final : public AdminCommand {
public:
    QString name() const override { return QStringLiteral("check"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
};
