// printers_command.h — "printers": the printers the system reports, with their numbers, and the
// printer each print of a slip uses; chooses or switches off the printer of a print.
#pragma once

#include "app/admin/admin_command.h"

class PrintersCommand final : public AdminCommand {
public:
    QString name() const override { return QStringLiteral("printers"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
};
