/*
 * Shows the program folder's help pages in a stay-on-top window. Its text browser follows local
 * links and hands web links to the system browser. The start-up preference is held outside: it is
 * read through autoShow each time the window is shown and written back through saveAutoShow each
 * time it is hidden.
 */
#include "online/ui/help_window.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

TfrmHelp::TfrmHelp(QString programFolder, std::function<bool()> autoShow, std::function<void(bool)> saveAutoShow,
                   QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint), programFolder_(std::move(programFolder)),
      autoShow_(std::move(autoShow)), saveAutoShow_(std::move(saveAutoShow)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("آموزش"));
    setLayoutDirection(Qt::RightToLeft);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("browser"));
    // Pages of the folder open here; addresses on the web open in the user's browser.
    browser_->setOpenExternalLinks(true);
    autoShowBox_ = new QCheckBox(QStringLiteral("آموزش به طور خودکار نشان داده شود"), this);
    autoShowBox_->setObjectName(QStringLiteral("chkAutoShow"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addWidget(autoShowBox_);
    resize(760, 560);
}

QString TfrmHelp::pagePath(const QString& programFolder, const QString& fileName) {
    // The name is joined unchanged: folder "/opt/app" with name "intro" gives
    // "/opt/app/help/intro.htm".
    return QDir(programFolder).filePath(QStringLiteral("help/") + fileName + QStringLiteral(".htm"));
}

void TfrmHelp::showHlp(const QString& fileName) {
    const QString page = pagePath(programFolder_, fileName);
    // For a missing page the browser shows a notice with the escaped path instead of staying blank
    // or keeping the previous page.
    if (QFileInfo(page).isFile())
        browser_->setSource(QUrl::fromLocalFile(page));
    else
        browser_->setHtml(QStringLiteral("<p dir=\"rtl\">صفحه آموزش يافت نشد:<br>%1</p>").arg(page.toHtmlEscaped()));
    show();
    raise();
    activateWindow();
}

void TfrmHelp::showEvent(QShowEvent* event) {
    autoShowBox_->setChecked(autoShow_());
    QDialog::showEvent(event);
}

// Closed by its button, by Escape or with the program: the choice is kept every way.
void TfrmHelp::hideEvent(QHideEvent* event) {
    saveAutoShow_(autoShowBox_->isChecked());
    QDialog::hideEvent(event);
}
