/*
 * Drives the update install from a dialog. Showing it starts a two-second single-shot timer, and
 * its timeout, or the retry button, calls runInstall. runInstall gives install a callback that
 * updates the status label, file name and progress bar and repaints. Each outcome or error is
 * reported through Interaction, and the warning and retry texts switch to longer ones after their
 * first use. bolCanClose_ is false from construction until a run ends, and any close attempt in
 * that time is refused with a warning.
 */
#include "installer/ui/update_window.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/rtl_text.h"
#include "installer/update_install.h"
#include "online/update_download.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("نصب آپديت");
const QString kRunningFirst =
    QStringLiteral("نرم افزار حسابداري در حال اجرا مي باشد\r\nلطفا از نرم افزار حسابداري خارج شويد و مجددا آپديت را نصب نماييد");
const QString kRunningAgain = QStringLiteral(
    "نرم افزار حسابداري همچنان در حال اجرا مي باشد\r\nلطفا کامپيوتر خود را مجددا راه اندازي نماييد و\r\nمجددا وارد نرم افزار "
    "حسابداري شويد تا نصب آپديت\r\nبدرستي انجام شود");
const QString kRetryFirst = QStringLiteral("لطفا مجددا آپديت را نصب نماييد");
const QString kRetryAgain = QStringLiteral(
    "لطفا مجددا آپديت را نصب نماييد\r\n----------------------------\r\nدر صورتي که پيام خطا تکرار مي شود \r\nلطفا "
    "کامپيوتر خود را مجددا راه اندازي نماييد و\r\nمجددا وارد نرم افزار حسابداري شويد تا نصب آپديت\r\nبدرستي انجام شود");

} // namespace

Tfrmupdate::Tfrmupdate(UpdateInstall& install, const QString& programFolder, Interaction& ui,
                       std::function<void()> startProgram, QWidget* parent)
    : QDialog(parent), install_(install), ui_(ui), startProgram_(std::move(startProgram)),
      strCloseAccApp_(kRunningFirst), strErr_(kRetryFirst) {
    setObjectName(QStringLiteral("frmupdate"));
    setWindowTitle(kCaption);
    setLayoutDirection(Qt::RightToLeft);
    auto* title = new QLabel(QStringLiteral("حسابداري تابلورا: نرم افزار نصب آپديت"), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);
    Label1_ = new QLabel(QStringLiteral("در حال به روز رساني، لطفا صبر نماييد ..."), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    lblFileName_ = new QLabel(this);
    lblFileName_->setObjectName(QStringLiteral("lblFileName"));
    pgBar_ = new QProgressBar(this);
    pgBar_->setObjectName(QStringLiteral("pgBar"));
    // The range 0 to 4 matches the steps the install reports, from 0 at its start to 4 when done,
    // shown for example as "3 / 4".
    pgBar_->setRange(0, 4);
    pgBar_->setValue(0);
    pgBar_->setFormat(QStringLiteral("%v / %m"));
    Memo1_ = new QPlainTextEdit(latestChanges(programFolder).join(u'\n'), this);
    Memo1_->setObjectName(QStringLiteral("Memo1"));
    Memo1_->setReadOnly(true);
    showRightToLeft(Memo1_);
    BitBtn1_ = new QPushButton(QStringLiteral("نصب مجدد آپديت"), this);
    BitBtn1_->setObjectName(QStringLiteral("BitBtn1"));
    // Shown only after a run ends in ProgramRunning or an error; clicking it runs the install
    // again.
    BitBtn1_->hide();
    connect(BitBtn1_, &QPushButton::clicked, this, &Tfrmupdate::runInstall);
    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    // Single-shot, so the install starts once from a show, and later attempts come only from the
    // button.
    Timer1_->setSingleShot(true);
    Timer1_->setInterval(2000);
    connect(Timer1_, &QTimer::timeout, this, &Tfrmupdate::runInstall);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(Label1_);
    layout->addWidget(lblFileName_);
    layout->addWidget(pgBar_);
    layout->addWidget(Memo1_);
    layout->addWidget(BitBtn1_, 0, Qt::AlignLeft);
    resize(460, 360);
}

void Tfrmupdate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Gives the program that started us the time to end.
    if (!bolCanClose_ && !Timer1_->isActive())
        Timer1_->start();
}

void Tfrmupdate::closeEvent(QCloseEvent* event) {
    if (bolCanClose_)
        return QDialog::closeEvent(event);
    event->ignore();
    ui_.inform(kCaption, QStringLiteral("برنامه در حال نصب آپديت مي باشد\r\nلطفا منتظر بمانيد"), MessageKind::Warning);
}

void Tfrmupdate::runInstall() {
    // Closing is refused and the button disabled from here until the run ends.
    bolCanClose_ = false;
    BitBtn1_->setEnabled(false);
    UpdateInstall::Outcome outcome;
    {
        BusyCursor busy;
        try {
            // The callback runs inside install, on this thread, at each reported step and each
            // copied file.
            outcome = install_.install([this](const InstallProgress& p) {
                // Per-file reports carry an empty status, so the label keeps the last step's text
                // while only the file name changes.
                if (!p.status.isEmpty())
                    Label1_->setText(p.status);
                lblFileName_->setText(p.fileName);
                pgBar_->setValue(p.step);
                // The window repaints while the files are copied.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        } catch (const ProgramError& e) {
            // failed re-enables and shows the button itself, since this return skips the line
            // below.
            return failed(e.message());
        }
    }
    BitBtn1_->setEnabled(true);
    switch (outcome) {
    case UpdateInstall::Outcome::NotNewer:
        // NotNewer lets the window close but does not offer the retry button.
        bolCanClose_ = true;
        ui_.inform(kCaption, InstallTexts::kNotNewer, MessageKind::Error);
        return;
    case UpdateInstall::Outcome::ProgramRunning:
        ui_.inform(kCaption, strCloseAccApp_, MessageKind::Warning);
        // A second refusal shows the longer kRunningAgain text instead.
        strCloseAccApp_ = kRunningAgain;
        BitBtn1_->show();
        bolCanClose_ = true;
        return;
    case UpdateInstall::Outcome::Installed:
        ui_.inform(kCaption, QStringLiteral("آپديت جديد با موفقيت نصب شد\r\nنرم افزار حسابداري اجرا خواهد شد"),
                   MessageKind::Information);
        bolCanClose_ = true;
        // The program is started before the dialog is accepted.
        startProgram_();
        accept();
        return;
    }
}

void Tfrmupdate::failed(const QString& message) {
    BitBtn1_->setEnabled(true);
    ui_.inform(kCaption, QStringLiteral("خطا در به روز رساني نرم افزار\r\n") + message, MessageKind::Error);
    BitBtn1_->show();
    ui_.inform(kCaption, strErr_, MessageKind::Warning);
    // Any later failure shows the longer kRetryAgain text instead.
    strErr_ = kRetryAgain;
    bolCanClose_ = true;
}
