// print_preview.cpp — the preview window over the print preview widget.
#include "reports/ui/print_preview.h"

#include "core/errors.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "core/ui/panel_dialog.h"
#include "reports/report_painter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

namespace {

const QString kPrint = QStringLiteral("چاپ");
const QString kCancelPrint = QStringLiteral("انصراف از چاپ");
const QString kNextPage = QStringLiteral("صفحه بعد");
const QString kPreviousPage = QStringLiteral("صفحه قبلی");
const QString kActualSize = QStringLiteral("اندازه واقعي");
const QString kFit = QStringLiteral("قابل رويت");
const QString kPage = QStringLiteral("صفحه ");
const QString kOf = QStringLiteral(" از ");

} // namespace

// pagePrinter_ only gives the preview the report's page layout. The real print runs through
// printAll_, so the two printers may differ.
TCustPreview::TCustPreview(const BandedReport& report, std::function<void()> printAll, QWidget* parent)
    : QDialog(parent), report_(report), printAll_(std::move(printAll)),
      pagePrinter_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setWindowTitle(kPrint);
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setWindowState(windowState() | Qt::WindowMaximized);
    pagePrinter_->setPageLayout(reportPageLayout(report.page));

    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    // Each button gets the same look, a 13-point font and a fixed 120 by 44 size. It is returned
    // so a caller can adjust it further, as the cancel button is.
    const auto addButton = [this, bar](const QString& title, auto action) {
        auto* b = new TPanelButton(this);
        applyWindowButtonLook(*b);
        b->setTitleFont(windowFont(13));
        b->setTitle(title);
        b->setFixedSize(120, 44);
        connect(b, &TPanelButton::clicked, this, action);
        bar->addWidget(b);
        return b;
    };
    addButton(kPrint, [this] { printReport(); });
    addButton(kCancelPrint, [this] { done(ModalResult::Cancel); })->setCancel(true);
    // The page buttons ask for one past or one before the current page, and showPage drops a step
    // beyond either end.
    addButton(kNextPage, [this] { showPage(view_->currentPage() + 1); });
    addButton(kPreviousPage, [this] { showPage(view_->currentPage() - 1); });
    addButton(kActualSize, [this] { view_->setZoomFactor(1.0); });
    addButton(kFit, [this] { view_->fitInView(); });
    bar->addStretch(1);

    pageLine_ = new QLabel(this);
    pageLine_->setObjectName(QStringLiteral("pageLine"));
    pageLine_->setFont(windowFont(12));

    view_ = new QPrintPreviewWidget(pagePrinter_.get(), this);
    view_->setZoomMode(QPrintPreviewWidget::FitInView);
    // The widget asks for pages on every preview refresh, and previewChanged then brings the page
    // line up to date.
    connect(view_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) { paintPages(printer); });
    connect(view_, &QPrintPreviewWidget::previewChanged, this, [this] { updatePageLine(); });

    auto* column = new QVBoxLayout(this);
    column->addLayout(bar);
    column->addWidget(pageLine_);
    column->addWidget(view_, 1);
    // The first preview is requested only after both signals are connected, so its painting
    // reaches paintPages and the page line shows its count.
    view_->updatePreview();
    updatePageLine();
}

TCustPreview::~TCustPreview() = default;

// Looks through every TPanelButton child for the given title, and returns null when none matches.
TPanelButton* TCustPreview::button(const QString& title) const {
    for (TPanelButton* b : findChildren<TPanelButton*>())
        if (b->title() == title)
            return b;
    return nullptr;
}

void TCustPreview::paintPages(QPrinter* printer) {
    try {
        paintReport(report_, *printer);
    } catch (const PrintError&) {
        // The preview then shows no page; printing from it reports the reason.
    }
}

// Success sets printed_ and closes with OK. A ProgramError closes with Cancel and keeps its
// message for the caller to read through printError().
void TCustPreview::printReport() {
    try {
        printAll_();
        printed_ = true;
        done(ModalResult::OK);
    } catch (const ProgramError& error) {
        printError_ = error.message();
        done(ModalResult::Cancel);
    }
}

// Pages count from 1: with 5 pages, a request for 0 or 6 changes nothing.
void TCustPreview::showPage(int page) {
    if (page < 1 || page > view_->pageCount())
        return;
    view_->setCurrentPage(page);
    updatePageLine();
}

void TCustPreview::updatePageLine() {
    pageLine_->setText(kPage + QString::number(view_->currentPage()) + kOf + QString::number(view_->pageCount()));
}
