// update_install.h — UpdateInstall: installs the downloaded, signed update over the program's folder: version and running checks, the program's backup, a journaled copy, and the way back when anything fails.
#pragma once

#include <QString>
#include <functional>

struct InstallPlace {
    QString programFolder; // updateInfo.ini, tablora.ini, updates/ — with a trailing "/"
    QString installFolder; // where the programs are: Renovo's own folder — with a trailing "/"
};

// One step of the install as the window shows it.
struct InstallProgress {
    QString status;   // the status line; empty: unchanged
    QString fileName; // the file being copied; empty: none
    int step = 0;     // 0 to 4
};

class UpdateInstall {
public:
    enum class Outcome { Installed, NotNewer, ProgramRunning };

    UpdateInstall(InstallPlace place, std::function<bool(const QString& exePath)> isRunning);

    // The program's file in the install folder: "tablora".
    QString programPath() const;

    // An install a crash cut short is undone first (see recoverInterrupted). Then: the
    // downloaded version must be newer than the installed one ("app"/"CVer" of tablora.ini), the
    // program must not be running, the package must carry the maker's signature under the
    // settings' public key and is unpacked afresh from the signed bytes; the program moves to its
    // backup name ("tablora_" + the installed version's digits, then "_2", "_3", ...), every file
    // of the package but Renovo itself is written under a temporary name and renamed into place,
    // and the new program must be there and runnable. Any failure puts the folder back as it was
    // (the program under its own name) and throws ProgramError with the reason.
    // `progress` hears every step and every file as it is written.
    Outcome install(std::function<void(const InstallProgress&)> progress = {});

    // Whether an earlier install was cut short, and undoing it. Throws FileError when a file
    // cannot be put back.
    bool interrupted() const;
    void recoverInterrupted();

private:
    void copyPackage(const QString& from, const QString& relative);
    QString backupName() const;
    void report(const QString& status, int step, const QString& fileName = QString());

    InstallPlace place_;
    std::function<bool(const QString&)> isRunning_;
    std::function<void(const InstallProgress&)> progress_;
    int step_ = 0;
};

namespace InstallTexts {
inline const QString kNotNewer = QStringLiteral("نسخه دانلود شده قديمي تر از نسخه فعلي مي باشد\r\nامکان نصب آپديت وجود ندارد");
inline const QString kBackupFailed = QStringLiteral("خطا در ايجاد فايل پشتيبان");
inline const QString kNoFolder = QStringLiteral("خطا\r\nپوشه دانلود شده يافت نشده");
inline const QString kCopyFailed = QStringLiteral("خطا در کپي\r\n");
inline const QString kRestoreFailed = QStringLiteral("خطا در بازگرداني فايل اوليه");
inline const QString kProgramMissing = QStringLiteral("فايل اجرايي نرم افزار پس از کپي يافت نشد");
} // namespace InstallTexts
