/*
 * Provides two admin commands for update packages. keygen makes an Ed25519 key pair, writes the
 * secret key to a file that must not exist yet, and prints the public key as an ini line.
 * sign-package first reads every file entry of the zip so a broken or unsafe package is refused.
 * It then signs the package with the secret key read from a file, writes the signature beside it
 * and prints it. Both commands write through writeText, so a target file appears only when the
 * write, the permissions and the commit all succeed.
 */
#include "app/admin/package_commands.h"

#include "online/package_signature.h"
#include "online/zip_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Any open failure becomes an AdminFailure naming the path and the system's reason.
QByteArray readWhole(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw AdminFailure(QStringLiteral("cannot read %1: %2").arg(path, f.errorString()));
    return f.readAll();
}

void writeText(const QString& path, const QByteArray& text, QFileDevice::Permissions permissions) {
    QSaveFile f(path);
    // The checks are chained so that the first failing step throws. A QSaveFile that is not
    // committed leaves the target untouched.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.setPermissions(permissions) || !f.commit())
        throw AdminFailure(QStringLiteral("cannot write %1: %2").arg(path, f.errorString()));
}

} // namespace

QString KeygenCommand::summary() const {
    return QStringLiteral("make the key pair that signs update packages");
}

QString KeygenCommand::usage() const {
    return QStringLiteral(
        "Usage: tablora-admin keygen --secret FILE\n"
        "\n"
        "Makes a new Ed25519 key pair for signing update packages. The secret key is written to FILE,\n"
        "readable by its owner only (an existing FILE is never replaced); keep it away from the\n"
        "restaurants' machines. The public key is printed as the line to put in section [update] of\n"
        "tablora.ini in every program folder; without it no update is installed.\n");
}

int KeygenCommand::run(AdminContext& context, const QStringList& arguments) {
    const auto options = parseOptions(arguments, {QStringLiteral("secret")});
    const QString file = options.value(QStringLiteral("secret"));
    // A missing option and an empty one are both refused here, since value() gives an empty string
    // for either.
    if (file.isEmpty())
        throw UsageError(QStringLiteral("keygen needs --secret FILE"));
    // The check is made before the keys are generated, so an existing secret key is neither
    // replaced nor followed by a mismatched public key.
    if (QFileInfo::exists(file))
        throw AdminFailure(QStringLiteral("%1 exists already; a secret key is never overwritten").arg(file));
    const PackageSignature::KeyPair keys = PackageSignature::generateKeys();
    writeText(file, keys.secretKey.toLatin1() + '\n', QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    context.out << "Secret key written to " << QFileInfo(file).absoluteFilePath() << "\n"
                << "Put this line in section [update] of tablora.ini:\n"
                << "publicKey=" << keys.publicKey << "\n";
    return 0;
}

QString SignPackageCommand::summary() const {
    return QStringLiteral("sign an update package with the maker's secret key");
}

QString SignPackageCommand::usage() const {
    return QStringLiteral(
        "Usage: tablora-admin sign-package --secret FILE PACKAGE.zip\n"
        "\n"
        "Checks that PACKAGE.zip unpacks cleanly (every entry readable, its CRC right, nothing that\n"
        "would land outside the program folder), then signs it: the signature is written to\n"
        "PACKAGE.zip.sig and printed as the line \"signature=...\" for section [gen] of the version\n"
        "details file, beside fullDLPath.\n");
}

int SignPackageCommand::run(AdminContext& context, const QStringList& arguments) {
    // The package is the last argument unless it looks like an option. For example, "--secret
    // k.txt p.zip" gives the package p.zip and the options "--secret k.txt".
    QStringList rest = arguments;
    QString package;
    if (!rest.isEmpty() && !rest.last().startsWith(QLatin1Char('-')))
        package = rest.takeLast();
    const auto options = parseOptions(rest, {QStringLiteral("secret")});
    const QString secretFile = options.value(QStringLiteral("secret"));
    if (secretFile.isEmpty() || package.isEmpty())
        throw UsageError(QStringLiteral("sign-package needs --secret FILE and the package"));

    try {
        // Every non-folder entry is read, not just listed, so a bad CRC or an entry that would
        // land outside the folder surfaces here as a ZipError.
        const ZipReader zip(readWhole(package));
        for (const ZipReader::Entry& entry : zip.entries())
            if (!entry.folder)
                zip.read(entry);
    } catch (const ZipError& e) {
        throw AdminFailure(QStringLiteral("%1 is not a package that can be installed: %2").arg(package, e.message()));
    }
    const QString signature =
        PackageSignature::sign(package, QString::fromLatin1(readWhole(secretFile)).trimmed());
    // Unlike the secret key, the signature file is readable by everyone, since it is published
    // beside the package.
    writeText(package + QStringLiteral(".sig"), signature.toLatin1() + '\n',
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    context.out << "signature=" << signature << "\n";
    return 0;
}
