// package_commands.h — "keygen" and "sign-package": the maker's side of signed updates.
#pragma once

#include "app/admin/admin_command.h"

// Makes the maker's key pair: the secret key into a file only its owner reads, the public key
// printed as the settings line every program folder needs.
class KeygenCommand final : public AdminCommand {
public:
    QString name() const override { return QStringLiteral("keygen"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
};

// Signs an update package after checking that it unpacks cleanly: writes PACKAGE.sig and prints
// the line for the version details file.
class SignPackageCommand final : public AdminCommand {
public:
    QString name() const override { return QStringLiteral("sign-package"); }
    QString summary() const override;
    QString usage() const override;
    int run(AdminContext& context, const QStringList& arguments) override;
};
