// settings_page.h — one tab of the settings dialog: it reads what it shows when the dialog is
// shown and does its part when the dialog closes (the pages that keep files and keys write them
// back then; a page of table rows drops an edit that was not saved).
#pragma once

#include <QWidget>

class SettingsPage : public QWidget {
public:
    using QWidget::QWidget;
    ~SettingsPage() override;

    // Shows the stored values, with their defaults where nothing is stored.
    virtual void loadPage() = 0;
    // The dialog is closing; closing is never refused. Errors are shown by the page itself.
    virtual void closePage() = 0;
};
