// renovo_main.cpp — Renovo, the update installer: one copy at a time per program folder, its window, then the new program.
#include "core/errors.h"
#include "core/tools.h"
#include "core/ui/dialog_interaction.h"
#include "core/ui/guarded_application.h"
#include "installer/process_check.h"
#include "installer/ui/update_window.h"
#include "installer/update_install.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QLockFile>
#include <QProcess>
#include <clocale>

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QApplication::setApplicationName(QStringLiteral("renovo"));
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");

    // The program folder as the program that started us has it (TABLORA_HOME, --home), the
    // programs themselves in our own folder.
    QString folder;
    try {
        folder = TTools::resolveProgramFolder(QApplication::arguments());
    } catch (const ProgramError& e) {
        DialogInteraction().inform(QStringLiteral("نصب آپديت"), e.message(), MessageKind::Error);
        return 1;
    }
    const QString installFolder = QApplication::applicationDirPath() + u'/';
    // A second Renovo ends at once: two installs over one folder would undo each other.
    QLockFile single(QDir(folder).filePath(QStringLiteral("renovo.lock")));
    single.setStaleLockTime(0);
    if (!single.tryLock(0))
        return 0;

    UpdateInstall install(InstallPlace{folder, installFolder}, ProcessExists);
    DialogInteraction ui;
    Tfrmupdate window(install, folder, ui, [&install] {
        // The same environment goes on: the new program finds the same program folder.
        QProcess::startDetached(install.programPath(), {});
    });
    window.show();
    return app.exec();
}
