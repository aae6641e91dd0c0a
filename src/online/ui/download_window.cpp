/*
 * Shows an update download in a small tool window that stays on top. It has three stacked panels,
 * progress, success and error, and only one is visible at a time. The constructor reparents the
 * UpdateDownload to itself and wires its began, progressed, succeeded and failed signals to the
 * bar, the label and the panel switch. startingDownload only forwards to the download, whose
 * signals are already connected by then. While the progress panel shows, the window refuses to
 * close.
 */
#include "online/ui/download_window.h"

#include "core/interaction.h"
#include "online/update_download.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Makes a named child widget holding one word-wrapped label per line. A non-empty colour fills its
// background through a style sheet scoped to its object name, so its child labels do not take the
// rule.
QWidget* panel(QWidget* parent, const QString& name, const QString& colour, const QStringList& lines) {
    auto* p = new QWidget(parent);
    p->setObjectName(name);
    if (!colour.isEmpty()) {
        p->setAutoFillBackground(true);
        p->setStyleSheet(QStringLiteral("QWidget#%1 { background: %2; }").arg(name, colour));
    }
    auto* layout = new QVBoxLayout(p);
    for (const QString& line : lines) {
        auto* label = new QLabel(line, p);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    return p;
}

} // namespace

TfrmAutoDownload::TfrmAutoDownload(UpdateDownload* download, Interaction& ui, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint), download_(*download), ui_(ui) {
    // The download now lives as long as this window, which deletes itself on close; the download's
    // destructor then aborts any reply and removes its partial file.
    download->setParent(this);
    setObjectName(QStringLiteral("frmAutoDownload"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("دانلود آپديت"));
    setLayoutDirection(Qt::RightToLeft);

    progressPanel_ = panel(this, QStringLiteral("pnlProgress"), {}, {QStringLiteral("در حال دانلود آپديت، لطفا صبر نماييد ...")});
    progressLabel_ = new QLabel(QStringLiteral("ميزان پيشرفت: 0%"), progressPanel_);
    progressLabel_->setObjectName(QStringLiteral("lblProgress"));
    bar_ = new QProgressBar(progressPanel_);
    bar_->setObjectName(QStringLiteral("pgBar"));
    bar_->setTextVisible(false);
    progressPanel_->layout()->addWidget(progressLabel_);
    progressPanel_->layout()->addWidget(bar_);
    successPanel_ = panel(this, QStringLiteral("pnlSuccess"), QStringLiteral("#b4f0b4"),
                          {QStringLiteral("- دانلود ويرايش جديد با موفقيت پايان يافت."),
                           QStringLiteral("- براي نصب آپديت جديد از نرم افزار حسابداري خارج شويد و مجددا آنرا اجرا نماييد."),
                           QStringLiteral("- توصيه مي نماييم هنگام خروج از اطلاعات  \"ذخيره\" يا \"نسخه پشتيبان\" بگيريد.")});
    errorPanel_ = panel(this, QStringLiteral("pnlError"), QStringLiteral("#ffc8c8"),
                        {QStringLiteral("- خطايي در دانلود پيش آمد، عمليات دانلود به طور خودکار مجددا انجام خواهد شد.")});
    errorLabel_ = new QLabel(errorPanel_);
    errorLabel_->setObjectName(QStringLiteral("lblError"));
    errorLabel_->setWordWrap(true);
    errorPanel_->layout()->addWidget(errorLabel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(progressPanel_);
    layout->addWidget(successPanel_);
    layout->addWidget(errorPanel_);
    showPanel(progressPanel_);
    resize(420, 170);
    if (mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        // Its bottom-right corner near the main window's, all of it on the screen.
        move(main.left() + main.width() - width() - 30, main.top() + main.height() - height() - 35);
    }

    connect(&download_, &UpdateDownload::began, this, [this](qint64 expected) {
        // An unknown length (-1 or 0) gives the range 0..0, which makes the bar show a busy
        // animation. A length beyond INT_MAX is clamped, because the bar holds ints.
        bar_->setRange(0, expected > 0 ? int(std::min<qint64>(expected, INT_MAX)) : 0);
        bar_->setValue(0);
    });
    connect(&download_, &UpdateDownload::progressed, this, [this](qint64 received, qint64 expected) {
        if (expected <= 0)
            return;
        // The share is scaled to the bar's own maximum: 3,000,000 of 12,000,000 bytes gives 0.25,
        // so even a clamped bar fills a quarter, and the label shows 25%.
        const double share = double(received) / double(expected);
        bar_->setValue(int(share * bar_->maximum()));
        progressLabel_->setText(QStringLiteral("ميزان پيشرفت: %1%").arg(std::lround(share * 100)));
    });
    connect(&download_, &UpdateDownload::succeeded, this, [this] {
        progressLabel_->setText(QStringLiteral("ميزان پيشرفت: 100%"));
        showPanel(successPanel_);
    });
    connect(&download_, &UpdateDownload::failed, this, [this](const QString& message) {
        errorLabel_->setText(QStringLiteral("- پيام خطا:\r\n") + message);
        showPanel(errorPanel_);
    });
}

void TfrmAutoDownload::startingDownload(const VersionDetails& details, const QString& versionFromWeb) {
    download_.start(details, versionFromWeb);
}

void TfrmAutoDownload::showPanel(QWidget* shown) {
    for (QWidget* p : {progressPanel_, successPanel_, errorPanel_})
        p->setVisible(p == shown);
}

void TfrmAutoDownload::closeEvent(QCloseEvent* event) {
    // Closing is refused only while the progress panel shows; after success or error the window
    // closes and is deleted.
    if (!progressPanel_->isVisible())
        return QWidget::closeEvent(event);
    event->ignore();
    ui_.inform(windowTitle(), QStringLiteral("نرم افزار در حال دانلود ميباشد، لطفا صبر نماييد."), MessageKind::Information);
}
