// bench_command.h — "bench": slip-save throughput and latency through the save service beside bare statements, and the cost of the ledger's read paths, at growing history sizes.
#pragma once

#include "app/admin/admin_command.h"

class BenchCommand final : public AdminCommand {
public:
    QString name() const override { return QStringLiteral("bench"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
};
