// archive_page.h — ArchivePage: the settings dialog's archive tab: archiving up to a date, opening
// an archive for viewing and going back to the live store.
#pragma once

#include "settings/archive_commands.h"
#include "settings/ui/settings_page.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class TPanelButton;

// The file dialogs of the page, starting in the archive folder; an empty answer is a cancel.
struct ArchiveFileDialogs {
    std::function<QString(QWidget* parent, const QString& folder, const QString& proposedName, const QString& filter)> saveAs;
    std::function<QString(QWidget* parent, const QString& folder, const QString& filter)> open;
    // The system's own file dialogs.
    static ArchiveFileDialogs standard();
};

class ArchivePage final : public SettingsPage {
    Q_OBJECT
public:
    // services: what the page's commands work with; workingDate: the date box's first value;
    // viewedArchive: the archive being viewed, shown in "بايگاني فعال".
    ArchivePage(ArchiveServices services, std::function<QString()> workingDate, std::function<QString()> viewedArchive,
                QWidget* parent = nullptr, ArchiveFileDialogs dialogs = ArchiveFileDialogs::standard());

    void loadPage() override;
    void closePage() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void archive();
    void openArchive();
    void backToNormal();
    void closeDialog();

    ArchiveCommands commands_;
    Interaction& ui_;
    std::function<QString()> workingDate_;
    std::function<QString()> viewedArchive_;
    ArchiveFileDialogs dialogs_;
    QLineEdit* date_;
    QCheckBox* balances_;
    QProgressBar* progress_;
    QLineEdit* viewed_;
};
