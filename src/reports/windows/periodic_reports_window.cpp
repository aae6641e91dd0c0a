/*
 * Builds a modal dialog where the user picks one of PeriodicReports' reports, can limit it to a
 * date range, and sees the rows as two parallel lists of labels and amounts with a total.
 * buildReport clears every view and shown_, runs reports_.build under runReporting and refills the
 * lists from the result. It runs on each program-driven show, on the build command and before
 * every chart. shown_ is the state that printing and charting share, so both work on the last
 * result built. Row choice and scrolling are mirrored between the two lists so that each amount
 * stays beside its label.
 */
#include "reports/windows/periodic_reports_window.h"

#include "catalogue/ui/catalogue_look.h"
#include "core/failure_report.h"
#include "core/tools.h"
#include "core/ui/edit_keys.h"
#include "core/ui/grid_helpers.h"
#include "core/ui/panel_button.h"
#include "reports/ui/report_print.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Captions and accelerator texts of the dialog; a "&" marks the mnemonic letter that setBuddy ties
// to the next field.
const QString kCaption = QStringLiteral("گزارش ها");
const QString kChoice = QStringLiteral("تهيه گ&زارش از");
const QString kRange = QStringLiteral("از تار&يخ");
const QString kTo = QStringLiteral("&تا");
const QString kBack = QStringLiteral("بازگشت");
const QString kChart = QStringLiteral("رسم نمودار");
const QString kPrint = QStringLiteral("چاپ");
const QString kBuild = QStringLiteral("تهیه گزارش");

QString s(const char* latin) { return QString::fromLatin1(latin); }

// A date field preset to date, with the date editing keys installed before the text is set. Its
// fixed width keeps both date boxes the same size in the grid.
QLineEdit* dateBox(QWidget* parent, const char* name, const QString& date) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(s(name));
    useDateKeys(*box);
    box->setText(date);
    box->setMinimumHeight(38);
    box->setFixedWidth(150);
    return box;
}

// Each list allows one chosen row only, which keepInStep depends on: it mirrors a single current
// row, not a selection set.
QListWidget* oneColumnList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(s(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

} // namespace

// Every widget is created with this as parent, so Qt deletes them with the dialog and the raw
// member pointers need no cleanup.
TRFrmReps::TRFrmReps(PeriodicReports& reports, const TTools& tools, const ListPrinting* printing, ShowChart showChart,
                     QWidget* parent)
    : QDialog(parent), reports_(reports), printing_(printing), showChart_(std::move(showChart)), ui_(this) {
    setObjectName(s("RFrmReps"));
    setWindowTitle(kCaption);
    setModal(true);
    applyCatalogueLook(*this, 13);
    resize(760, 640);

    // The combo index is cast straight to PeriodicReport in buildReport, so the row order given by
    // reportNames() is what selects the report.
    choice_ = new QComboBox(this);
    choice_->setObjectName(s("reportChoice"));
    choice_->addItems(PeriodicReports::reportNames());
    choice_->setMinimumHeight(38);
    auto* choiceLabel = new QLabel(kChoice, this);
    choiceLabel->setBuddy(choice_);

    // The first four characters of the working date form the year prefix, and the default range
    // runs from "/01/01" to "/12/30" of that year. The range box starts ticked, so the first build
    // is limited to that range.
    const QString year = tools.realContoir().left(4);
    rangeBox_ = new QCheckBox(kRange, this);
    rangeBox_->setObjectName(s("rangeBox"));
    rangeBox_->setChecked(true);
    from_ = dateBox(this, "fromDate", year + s("/01/01"));
    to_ = dateBox(this, "toDate", year + s("/12/30"));
    toWord_ = new QLabel(kTo, this);
    toWord_->setObjectName(s("toWord"));
    toWord_->setBuddy(to_);
    toWord_->setMinimumWidth(30);
    toWord_->setAlignment(Qt::AlignCenter);
    // The date boxes and the "to" label are enabled or disabled together with the range box.
    // range() also reads the box, so a disabled pair is ignored rather than sent.
    connect(rangeBox_, &QCheckBox::toggled, this, &TRFrmReps::rangeSwitched);

    // Makes a fixed-size command button that never takes focus, so clicking it leaves keyboard
    // focus in the date or choice field.
    const auto command = [this](const char* name, const QString& title, CataloguePicture picture) {
        TPanelButton* button = catalogueButton(this, title, picture, 24, 13, false);
        button->setObjectName(s(name));
        button->setFixedSize(140, 48);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    TPanelButton* back = command("back", kBack, CataloguePicture::Back);
    connect(back, &TPanelButton::clicked, this, &QDialog::reject);
    TPanelButton* chart = command("chart", kChart, CataloguePicture::Find);
    // Charting and printing are offered only when their callbacks exist; the slots check the same
    // things again.
    chart->setEnabled(bool(showChart_));
    connect(chart, &TPanelButton::clicked, this, &TRFrmReps::drawChart);
    TPanelButton* print = command("print", kPrint, CataloguePicture::Print);
    print->setEnabled(printing_ != nullptr);
    connect(print, &TPanelButton::clicked, this, &TRFrmReps::printReport);
    TPanelButton* build = command("build", kBuild, CataloguePicture::Refresh);
    connect(build, &TPanelButton::clicked, this, [this] { buildReport(); });

    heading_ = new QLabel(this);
    heading_->setObjectName(s("heading"));
    heading_->setAlignment(Qt::AlignCenter);
    labels_ = oneColumnList(this, "labels");
    amounts_ = oneColumnList(this, "amounts");
    // Each list pushes its current row to the other. keepInStep's equality check ends the echo
    // when the second list's own signal comes back.
    connect(labels_, &QListWidget::currentRowChanged, this, [this] { keepInStep(*labels_, *amounts_); });
    connect(amounts_, &QListWidget::currentRowChanged, this, [this] { keepInStep(*amounts_, *labels_); });
    // Scrolled together, so each amount stays beside its label.
    connect(labels_->verticalScrollBar(), &QScrollBar::valueChanged, amounts_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(amounts_->verticalScrollBar(), &QScrollBar::valueChanged, labels_->verticalScrollBar(),
            &QScrollBar::setValue);
    // The total caption and total are left empty here; buildReport fills them from the report
    // result.
    totalCaption_ = new QLabel(this);
    totalCaption_->setObjectName(s("totalCaption"));
    total_ = new QLabel(this);
    total_->setObjectName(s("total"));

    auto* conditions = new QGridLayout;
    conditions->addWidget(choiceLabel, 0, 0);
    conditions->addWidget(choice_, 0, 1, 1, 3);
    conditions->addWidget(rangeBox_, 1, 0);
    conditions->addWidget(from_, 1, 1);
    conditions->addWidget(toWord_, 1, 2);
    conditions->addWidget(to_, 1, 3);
    // The empty fifth column takes the spare width, so the condition fields keep their natural
    // sizes at the leading edge.
    conditions->setColumnStretch(4, 1);
    auto* commands = new QHBoxLayout;
    // The commands are laid out in this order with a stretch after them, so they group at the
    // leading edge.
    for (TPanelButton* button : {build, print, chart, back})
        commands->addWidget(button);
    commands->addStretch(1);
    // Right to left: the labels come first, on the right.
    auto* lists = new QHBoxLayout;
    lists->addWidget(labels_, 1);
    lists->addWidget(amounts_, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(totalCaption_, 1, Qt::AlignCenter);
    foot->addWidget(total_, 1, Qt::AlignCenter);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);
    top->addLayout(conditions);
    top->addLayout(commands);
    top->addWidget(heading_);
    top->addLayout(lists, 1);
    top->addLayout(foot);
    // Runs after the layout is complete, so the minimum size is taken from the finished layout.
    applyMinimumWindowSize(*this);
}

TRFrmReps::~TRFrmReps() = default;

void TRFrmReps::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only program-driven shows (show or exec) rebuild; a spontaneous show, such as restoring from
    // minimized, keeps the current lists.
    if (!event->spontaneous())
        buildReport();
}

void TRFrmReps::rangeSwitched(bool on) {
    from_->setEnabled(on);
    to_->setEnabled(on);
    toWord_->setEnabled(on);
}

// No value means the report is built without a date limit. The texts are passed as typed, with no
// check here.
std::optional<DateRange> TRFrmReps::range() const {
    if (!rangeBox_->isChecked())
        return std::nullopt;
    return DateRange{from_->text(), to_->text()};
}

bool TRFrmReps::buildReport() {
    heading_->setText(choice_->currentText());
    // Everything is cleared before the build, so a failed build leaves an empty view and an empty
    // shown_ rather than the previous report.
    labels_->clear();
    amounts_->clear();
    totalCaption_->clear();
    total_->clear();
    shown_ = PeriodicResult();
    // runReporting runs the build and turns a failure into a message titled kCaption; the lists
    // are filled only after it reports success.
    if (!runReporting(ui_, [this] { shown_ = reports_.build(PeriodicReport(choice_->currentIndex()), range()); }, kCaption))
        return false;
    // Labels and amounts are added row by row in the same order, so row i of each list belongs to
    // the same report row.
    for (const PeriodicRow& row : shown_.rows) {
        labels_->addItem(row.label);
        amounts_->addItem(amountText(row.amount));
    }
    totalCaption_->setText(shown_.totalCaption);
    total_->setText(amountText(shown_.total));
    return true;
}

void TRFrmReps::keepInStep(QListWidget& from, QListWidget& to) {
    const int row = from.currentRow();
    // Returns with no current row (-1 after clear), when the lists differ in size (while one is
    // cleared or filled ahead of the other), or when the other list is already on that row. For
    // example, choosing label row 3 sets amount row 3; the echo back from amounts finds labels on
    // row 3 and stops.
    if (row < 0 || from.count() != to.count() || to.currentRow() == row)
        return;
    to.setCurrentRow(row);
}

// Prints shown_, the last built result, together with the range as it reads now.
void TRFrmReps::printReport() {
    if (printing_)
        printTwoColumns(PeriodicReports::printOf(shown_, range()), *printing_, ui_, this);
}

void TRFrmReps::drawChart() {
    // The report is rebuilt first, so the chart follows the current choice and range; a failed
    // build stops here after its own message.
    if (!showChart_ || !buildReport())
        return;
    ChartSummary summary;
    // The chart is shown only when the summary was made without failure; failures here are
    // reported with the Information message kind.
    if (runReporting(ui_, [&] { summary = PeriodicReports::chartSummary(shown_); }, kCaption, MessageKind::Information))
        showChart_(summary, this);
}
