/*
 * Builds a right-to-left dialog with a styled card showing the program's name, its line of
 * business and the version text, and below it a flat link button that opens the given site in the
 * desktop's browser.
 */
#include "online/ui/contact_window.h"

#include "core/program_version.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmContactUs::TfrmContactUs(const QUrl& site, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmContactUs"));
    setWindowTitle(QStringLiteral("تماس با ما"));
    setLayoutDirection(Qt::RightToLeft);
    auto* card = new QLabel(this);
    card->setObjectName(QStringLiteral("imgContact"));
    card->setAlignment(Qt::AlignCenter);
    card->setStyleSheet(QStringLiteral("QLabel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fdf6e3, "
                                       "stop:1 #f3e2b8); border: 1px solid #c8a860; border-radius: 8px; padding: 18px; }"));
    card->setText(QStringLiteral("<div align=\"center\"><p style=\"font-size:22pt; font-weight:bold; color:#7a4a10\">تابلورا</p>"
                                 "<p style=\"font-size:12pt\">صدور فيش و حسابداري رستوران</p>"
                                 "<p>ويرايش %1</p></div>")
                      .arg(versionText(kProgramVersion)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(card);
    // An invalid or empty address adds no button, so the dialog shows the card alone and nothing
    // can try to open it.
    if (site.isValid() && !site.isEmpty()) {
        auto* link = new QPushButton(site.toDisplayString(), this);
        link->setObjectName(QStringLiteral("btnSite"));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("QPushButton { color: #1a5fb4; text-decoration: underline; }"));
        // The URL is captured by value, so a click still works after the constructor's argument is
        // gone.
        connect(link, &QPushButton::clicked, this, [site] { QDesktopServices::openUrl(site); });
        layout->addWidget(link);
    }
    resize(380, 260);
}
