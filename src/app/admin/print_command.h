// print_command.h — "print": a stored slip's customer or kitchen print written to a PDF file, as
// the printers would get it (a copy for the records, or a look at the layout without a printer).
#pragma once

#include "app/admin/admin_command.h"

class PrintCommand final : public AdminCommand {
public:
    QString name() const override { return QStringLiteral("print"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
    bool drawsText() const override { return true; }
};
