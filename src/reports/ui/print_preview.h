// print_preview.h — TCustPreview: the modal preview of a report, page by page, from which the
// user prints it or turns back.
#pragma once

#include "reports/banded_report.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class TPanelButton;

class TCustPreview final : public QDialog {
    Q_OBJECT
public:
    // printAll prints the whole report (throwing PrintError when it cannot); the window keeps a
    // reference to report while it is open.
    TCustPreview(const BandedReport& report, std::function<void()> printAll, QWidget* parent = nullptr);
    ~TCustPreview() override;

    // After the window closed: whether the report was printed from it, or why printing failed.
    bool printed() const { return printed_; }
    const QString& printError() const { return printError_; }

    QPrintPreviewWidget* view() const { return view_; }
    // "صفحه n از m".
    QLabel* pageLine() const { return pageLine_; }
    TPanelButton* button(const QString& title) const;

private:
    void paintPages(QPrinter* printer);
    void printReport();
    void showPage(int page);
    void updatePageLine();

    const BandedReport& report_;
    std::function<void()> printAll_;
    std::unique_ptr<QPrinter> pagePrinter_;
    QPrintPreviewWidget* view_;
    QLabel* pageLine_;
    bool printed_ = false;
    QString printError_;
};
