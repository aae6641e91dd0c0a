/*
 * Builds a modal window that lists the deletion log query from TDM in a CashListGrid, with a bar
 * of three commands above it. The first show the program makes queues a call that asks for the
 * dates and then loads the saved grid layout. done() saves that layout again before the dialog
 * ends. The date, refresh and print commands work through DeletionLog and the print helpers, and
 * any failure is reported on ui_. from_ carries the last accepted start date from one ask to the
 * next.
 */
#include "reports/windows/deletion_log_window.h"

#include "accounts/ui/cash_list_parts.h"
#include "catalogue/ui/catalogue_look.h"
#include "core/failure_report.h"
#include "core/grid_layout.h"
#include "core/grid_search.h"
#include "core/ui/date_range_dialog.h"
#include "core/ui/grid_helpers.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "reports/deletion_log.h"
#include "reports/list_print.h"
#include "reports/ui/grid_print.h"
#include "store/data_module.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("ليست حذفيات و تغييرات");
const QString kDates = QStringLiteral("تعیین تاریخ");
const QString kPrint = QStringLiteral("چاپ");
const QString kRefresh = QStringLiteral("به روز");
const QString kPrintTitle = QStringLiteral("ليست حذفيات");

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

TFrmLogs::TFrmLogs(TDM& dm, DeletionLog& log, const TTools& tools, const Settings& settings,
                   const QString& programFolder, const ListPrinting* printing, QWidget* parent)
    : QDialog(parent), log_(log), tools_(tools), settings_(settings), programFolder_(programFolder),
      printing_(printing), ui_(this) {
    setObjectName(s("FrmLogs"));
    setWindowTitle(kCaption);
    setModal(true);
    applyCatalogueLook(*this, 13);
    resize(1000, 660);

    list_ = new CashListGrid(dm.QLogDels(), true, this);
    list_->setSearchField(s("sharh"));
    // Akey is hidden from view but stays in the query, because refresh uses it to find the row
    // again after rereading.
    list_->setHiddenFields({s("Akey")});
    list_->grid()->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(4);
    const auto command = [this, bar](const char* name, const QString& title, CataloguePicture picture,
                                     void (TFrmLogs::*action)()) {
        TPanelButton* button = addListCommand(this, *bar, name, title, picture);
        connect(button, &TPanelButton::clicked, this, action);
        return button;
    };
    command("dates", kDates, CataloguePicture::Filter, &TFrmLogs::chooseDates);
    // The button is disabled without a ListPrinting, and printList checks the same condition
    // again.
    command("print", kPrint, CataloguePicture::Print, &TFrmLogs::printList)->setEnabled(printing_ != nullptr);
    command("refresh", kRefresh, CataloguePicture::Refresh, &TFrmLogs::refresh);
    list_->endBar(*bar);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);
    top->setSpacing(6);
    top->addLayout(bar);
    top->addWidget(list_->grid(), 1);

    applyMinimumWindowSize(*this);
}

TFrmLogs::~TFrmLogs() = default;

void TFrmLogs::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, for example a restore, so the dates are asked
    // and the layout loaded only when the program itself shows the window.
    if (event->spontaneous())
        return;
    // Queued: the date dialog comes up over the window once it is on screen.
    QMetaObject::invokeMethod(
        this,
        [this] {
            chooseDates();
            list_->loadLayout(programFolder_, QString(GridLayoutFiles::kLogs), settings_);
        },
        Qt::QueuedConnection);
}

void TFrmLogs::done(int result) {
    // accept, reject and the close button all end here, so the layout is saved however the dialog
    // closes.
    list_->saveLayout(programFolder_, QString(GridLayoutFiles::kLogs), this);
    QDialog::done(result);
}

void TFrmLogs::chooseDates() {
    QString from = from_;
    QString to;
    const int answer = askDateRange(from, to, tools_, from_, this);
    std::optional<DateRange> range;
    // OK keeps the new start date and lists that range. Yes lists with no range at all. Any other
    // answer leaves everything unchanged.
    if (answer == ModalResult::OK) {
        from_ = from;
        range = DateRange{from, to};
    } else if (answer != ModalResult::Yes) {
        return; // cancelled: the list stays as it was
    }
    runReporting(ui_, [&] { log_.listLines(range); }, kCaption);
}

void TFrmLogs::refresh() {
    // The callback returns runReporting's result, so the grid learns whether the reread succeeded
    // before it restores the row by Akey.
    list_->rereadKeepingRow(s("Akey"), [this] { return runReporting(ui_, [this] { log_.refresh(); }, kCaption); });
}

void TFrmLogs::printList() {
    if (!printing_)
        return;
    ListPrintRequest request;
    request.title = kPrintTitle;
    // The print starts at column 1 instead of column 0.
    request.firstColumn = 1;
    askAndPrintGrid(*list_->grid(), *printing_, request, ui_, this);
}
