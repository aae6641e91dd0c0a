/*
 * Builds a right-to-left dialog offering to install an update that has already been downloaded. It
 * has no title-bar buttons, so the answer comes from its two buttons: one accepts and the other
 * rejects. The text it shows is built once, in the constructor, from the program folder's update
 * info file and the change list recorded by the download.
 */
#include "online/ui/install_offer_window.h"

#include "core/ini_file.h"
#include "core/program_files.h"
#include "core/ui/rtl_text.h"
#include "online/update_download.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString offerText(const QString& programFolder) {
    const IniFile info(QDir(programFolder).filePath(ProgramFiles::kUpdateInfo));
    // The version comes from key lastDownloadedVersion of section gen, or "0" when none was
    // recorded. A separator line follows, then the heading and "* " lines from latestChanges,
    // which add nothing when no change file exists.
    QStringList lines{QStringLiteral("ويرايش جديد: ") +
                          info.readString(QStringLiteral("gen"), QStringLiteral("lastDownloadedVersion"), QStringLiteral("0")),
                      QStringLiteral("---------------------------")};
    lines << latestChanges(programFolder);
    return lines.join(u'\n');
}

} // namespace

TfrmInstallUpdate::TfrmInstallUpdate(const QString& programFolder, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInstallUpdate"));
    setWindowTitle(QStringLiteral("نصب آپديت"));
    setLayoutDirection(Qt::RightToLeft);
    // No title-bar buttons: the answer is one of the two below.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* list = new QPlainTextEdit(offerText(programFolder), this);
    list->setObjectName(QStringLiteral("lstChanges"));
    list->setReadOnly(true);
    showRightToLeft(list);
    auto* now = new QPushButton(QStringLiteral("بله، هم اکنون آپديت نصب شود"), this);
    now->setObjectName(QStringLiteral("btnInstallNow"));
    auto* later = new QPushButton(QStringLiteral("خیر، بعدا نصب شود"), this);
    later->setObjectName(QStringLiteral("btnLater"));
    connect(now, &QPushButton::clicked, this, &QDialog::accept);
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    // Pressing Enter chooses to install now.
    now->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("آپديت جديدي از نرم افزار دانلود شده و آماده نصب ميباشد،"), this));
    layout->addWidget(new QLabel(QStringLiteral("آيا مي خواهيد هم اکنون نرم افزار خود را به روز نماييد؟"), this));
    layout->addWidget(list);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(now);
    buttons->addWidget(later);
    layout->addLayout(buttons);
    resize(440, 320);
}
