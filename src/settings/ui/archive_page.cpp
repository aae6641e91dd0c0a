/*
 * Builds the archive tab and runs its three actions through ArchiveCommands: archiving everything
 * up to the typed date, opening an archive file for viewing, and going back to the live store. The
 * file dialogs come from ArchiveFileDialogs, so they can be swapped, and each action runs inside
 * runReporting, which tells failures through the shared Interaction. loadPage refills the date box
 * and the viewed-archive box from the two functions given to the constructor and zeroes the
 * progress bar. A finished archive or a successful return to normal closes the window that holds
 * the page.
 */
#include "settings/ui/archive_page.h"

#include "core/failure_report.h"
#include "core/interaction.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/edit_keys.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace {

const QString kUpTo = QStringLiteral("کليه اطلاعات موجود تا تاريخ");
const QString kArchived = QStringLiteral("بايگاني شوند.");
const QString kBalances = QStringLiteral("مانده حساب مشترکين محاسبه شود");
const QString kArchive = QStringLiteral("انجام عمليات بايگاني");
const QString kOpenArchive = QStringLiteral("بازيابي فايل بايگاني");
const QString kBackToNormal = QStringLiteral("برگشت به حالت عادي");
const QString kViewed = QStringLiteral("بايگاني فعال");
const QString kExplanations[] = {
    QStringLiteral("با استفاده از اين قسمت مي توانيد اطلاعات ماههاي گذشته را بايگاني کنيد"),
    QStringLiteral("اين عمل باعث کم شدن حجم اطلاعات و افزايش کارايي برنامه مي شود"),
    QStringLiteral("در ضمن غذاهاي تعريف شده در منو و اسامي مشترکين از بين نمي روند."),
    QStringLiteral("همچنين درصورت تمايل مانده حساب مشترکين محاسبه و در حساب آنها قيد مي شود."),
};
const QString kAfterViewing = QStringLiteral("پس از مشاهده فايل بايگاني حتما دکمه برگشت به حالت عادي را بفشاريد");

// Turns the Latin object names used below into QString.
QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

// The save dialog starts at folder/proposedName and does not ask before overwriting, and the open
// dialog starts in folder. Both use the page's captions as titles.
ArchiveFileDialogs ArchiveFileDialogs::standard() {
    return {[](QWidget* parent, const QString& folder, const QString& proposedName, const QString& filter) {
                return QFileDialog::getSaveFileName(parent, kArchive, QDir(folder).filePath(proposedName), filter, nullptr,
                                                    QFileDialog::DontConfirmOverwrite);
            },
            [](QWidget* parent, const QString& folder, const QString& filter) {
                return QFileDialog::getOpenFileName(parent, kOpenArchive, folder, filter);
            }};
}

// services is copied into commands_ and services.ui is dereferenced to bind ui_, so it must point
// at an Interaction that lives as long as the page.
ArchivePage::ArchivePage(ArchiveServices services, std::function<QString()> workingDate,
                         std::function<QString()> viewedArchive, QWidget* parent, ArchiveFileDialogs dialogs)
    : SettingsPage(parent), commands_(services), ui_(*services.ui), workingDate_(std::move(workingDate)),
      viewedArchive_(std::move(viewedArchive)), dialogs_(std::move(dialogs)) {
    setObjectName(s("tabArchive"));
    auto* column = new QVBoxLayout(this);
    for (const QString& text : kExplanations) {
        auto* line = new QLabel(text, this);
        line->setWordWrap(true);
        column->addWidget(line);
    }

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(kUpTo, this));
    date_ = new QLineEdit(this);
    date_->setObjectName(s("edtArchiveDate"));
    useDateKeys(*date_);
    // The page filters the date box's events so that eventFilter can select the whole date on a
    // click.
    date_->installEventFilter(this);
    dateRow->addWidget(date_);
    dateRow->addWidget(new QLabel(kArchived, this));
    dateRow->addStretch();
    column->addLayout(dateRow);

    balances_ = new QCheckBox(kBalances, this);
    balances_->setObjectName(s("chkBalances"));
    column->addWidget(balances_);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(s("pbArchive"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    column->addWidget(progress_);

    auto* buttons = new QHBoxLayout;
    // Makes a named button, adds it to the button row and connects its click to one of the page's
    // member slots.
    const auto button = [this, buttons](const QString& caption, const char* name, void (ArchivePage::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    button(kArchive, "btnArchive", &ArchivePage::archive);
    // One opening button per store kind, with the same caption.
    const bool embedded = commands_.kind() == StoreKind::Embedded;
    // Exactly one of the two opening buttons is visible, chosen by whether the store kind is
    // Embedded; both run openArchive.
    button(kOpenArchive, "btnRestoreAcc", &ArchivePage::openArchive)->setVisible(embedded);
    button(kOpenArchive, "BitBtn10", &ArchivePage::openArchive)->setVisible(!embedded);
    button(kBackToNormal, "btnBackToNormal", &ArchivePage::backToNormal);
    buttons->addStretch();
    column->addLayout(buttons);

    auto* viewedRow = new QHBoxLayout;
    viewedRow->addWidget(new QLabel(kViewed, this));
    viewed_ = new QLineEdit(this);
    viewed_->setObjectName(s("edtViewedArchive"));
    viewed_->setReadOnly(true);
    viewedRow->addWidget(viewed_, 1);
    column->addLayout(viewedRow);
    column->addWidget(new QLabel(kAfterViewing, this));
    column->addStretch();
}

// Resets the page from its sources: the date box takes the working date, the viewed box takes the
// current archive, and the bar goes back to 0.
void ArchivePage::loadPage() {
    date_->setText(workingDate_());
    viewed_->setText(viewedArchive_());
    progress_->setValue(0);
}

bool ArchivePage::eventFilter(QObject* watched, QEvent* event) {
    // A click in the date box takes the whole date, so typing replaces it.
    if (watched == date_ && event->type() == QEvent::MouseButtonRelease) {
        date_->selectAll();
        // Consuming the release keeps the line edit from handling it after the text is selected.
        return true;
    }
    return SettingsPage::eventFilter(watched, event);
}

// Reads the folder and filter once, then lets commands_.archive call back for the file name and
// for progress. The busy cursor starts only after the save dialog answers, so the dialog itself
// keeps the normal cursor.
void ArchivePage::archive() {
    runReporting(ui_, [this] {
        const QString folder = commands_.archiveFolder();
        const QString filter = commands_.fileFilter();
        // Stays empty until the save callback runs; optional lets the callback start the cursor
        // partway through the command.
        std::optional<BusyCursor> busy;
        const bool ended = commands_.archive(
            date_->text(), balances_->isChecked(),
            [&](const QString& proposedName) {
                const QString chosen = dialogs_.saveAs(this, folder, proposedName, filter);
                busy.emplace(); // the work itself follows
                return chosen;
            },
            [this](int percent) { progress_->setValue(percent); });
        // Ends the busy cursor whatever ended says, before a possible close.
        busy.reset();
        if (ended)
            closeDialog();
    });
}

// An empty name from a cancelled dialog is still handed to commands_.openArchive, which decides
// what to do with it.
void ArchivePage::openArchive() {
    runReporting(ui_, [this] {
        const QString file = dialogs_.open(this, commands_.archiveFolder(), commands_.fileFilter());
        bool opened = false;
        {
            BusyCursor busy;
            opened = commands_.openArchive(file);
        }
        // Only a successful open refreshes the viewed box from viewedArchive_.
        if (opened)
            viewed_->setText(viewedArchive_());
    });
}

void ArchivePage::backToNormal() {
    // The window closes only when runReporting reports that backToNormal ran without a failure.
    if (runReporting(ui_, [this] { commands_.backToNormal(); }))
        closeDialog();
}

void ArchivePage::closeDialog() {
    // The program ends next: the dialog holding the page goes first.
    if (QWidget* dialog = window(); dialog != this)
        dialog->close();
}
