// voices_command.h — "voices": makes the announcer's recordings in the program folder with the speech synthesiser.
#pragma once

#include "app/admin/admin_command.h"

class VoicesCommand final : public AdminCommand {
public:
    QString name() const override { return QStringLiteral("voices"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
};

// The recordings the program folder lacks, made when the synthesiser is installed; otherwise a
// note says how to add them later. Never fails: a folder without voices only stays silent.
void makeMissingVoices(AdminContext& context);
