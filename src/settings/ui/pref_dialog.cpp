/*
 * Builds the modal, right-to-left settings dialog from the pages it is given. Every page is
 * reparented to the dialog and hidden. Only pages whose tab appears in visibleSettingsTabs(rights)
 * get a tab, in that list's order, and those pairs are kept in shown_. Showing the dialog the
 * first time makes each shown page load, once. The first call to done makes each shown page close,
 * once, before QDialog::done runs. Pages given but not shown stay hidden children that are never
 * loaded or closed.
 */
#include "settings/ui/pref_dialog.h"

#include "core/ui/fonts.h"
#include "settings/ui/settings_page.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Gives the object name each page takes when it gets its tab; a value outside the switch falls
// through to an empty name.
const char* tabName(SettingsTab tab) {
    switch (tab) {
    case SettingsTab::Messages: return "tabMessages";
    case SettingsTab::Users: return "tabUsers";
    case SettingsTab::Print: return "tabPrint";
    case SettingsTab::SidePrinter: return "tabSidePrinter";
    case SettingsTab::Archive: return "tabArchive";
    case SettingsTab::CardTerminal: return "tabCardTerminal";
    }
    return "";
}

} // namespace

QString TRfrmPref::tabCaption(SettingsTab tab) {
    switch (tab) {
    case SettingsTab::Messages: return QStringLiteral("پيام ها");
    case SettingsTab::Users: return QStringLiteral("کاربران");
    case SettingsTab::Print: return QStringLiteral("چاپ");
    case SettingsTab::SidePrinter: return QStringLiteral("تنظيمات جانبي/چاپگر");
    case SettingsTab::Archive: return QStringLiteral("بايگاني");
    case SettingsTab::CardTerminal: return QStringLiteral("پوز بانکي");
    }
    return QString();
}

TRfrmPref::TRfrmPref(const RightSet& rights, Pages pages, std::optional<SettingsTab> startTab, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("RfrmPref"));
    setWindowTitle(QStringLiteral("تنظيمات"));
    setModal(true);
    setLayoutDirection(Qt::RightToLeft);
    QFont font(QString::fromLatin1(kWindowFontFamily));
    font.setBold(true);
    setFont(font);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("pageControl"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);

    // Each page is made a child first, so the dialog also deletes pages the rights hide. Hiding
    // them keeps them from appearing as loose children of the dialog.
    for (const auto& [tab, page] : pages) {
        page->setParent(this);
        page->hide();
    }
    // A tab the rights show but no page was given for is skipped, so shows() reports false for it.
    for (const SettingsTab tab : visibleSettingsTabs(rights)) {
        const auto given = std::find_if(pages.begin(), pages.end(), [tab](const auto& p) { return p.first == tab; });
        if (given == pages.end())
            continue;
        SettingsPage* page = given->second;
        page->setObjectName(QString::fromLatin1(tabName(tab)));
        const int at = tabs_->addTab(page, tabCaption(tab));
        shown_.emplace_back(tab, page);
        // An empty startTab never equals a tab, so the first tab added stays current.
        if (startTab == tab)
            tabs_->setCurrentIndex(at);
    }
}

bool TRfrmPref::shows(SettingsTab tab) const {
    return std::any_of(shown_.begin(), shown_.end(), [tab](const auto& p) { return p.first == tab; });
}

void TRfrmPref::setVisible(bool visible) {
    // loaded_ keeps a hide-and-show from loading the pages again. Loading happens before
    // QDialog::setVisible, so the pages are filled before the window appears.
    if (visible && !loaded_) {
        loaded_ = true;
        for (const auto& [tab, page] : shown_)
            page->loadPage();
    }
    QDialog::setVisible(visible);
}

void TRfrmPref::done(int result) {
    // A later call to done skips the pages and only forwards to QDialog::done.
    if (!closed_) {
        closed_ = true;
        for (const auto& [tab, page] : shown_)
            page->closePage();
    }
    QDialog::done(result);
}
