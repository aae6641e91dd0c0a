// ring_command.h — "ring" and "caller-event": tell the caller-ID simulator plug-in of the program folder to raise a call or another device event.
#pragma once

#include "app/admin/admin_command.h"

class RingCommand final : public AdminCommand {
public:
    QString name() const override { return QStringLiteral("ring"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
};

class CallerEventCommand final : public AdminCommand {
public:
    QString name() const override { return QStringLiteral("caller-event"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
};
