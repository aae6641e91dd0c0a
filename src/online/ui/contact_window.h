// contact_window.h — TfrmContactUs: the maker's contact details, and a link to the maker's site.
#pragma once

#include <QDialog>
#include <QUrl>

class TfrmContactUs : public QDialog {
    Q_OBJECT
public:
    // site: the maker's site from the settings; without one the link is not shown.
    explicit TfrmContactUs(const QUrl& site, QWidget* parent = nullptr);
};
