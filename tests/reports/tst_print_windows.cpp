// The list print of a grid from the window side: the all-rows question, the grid's columns and
// selection, no printer chosen, the printer chooser and its refusals, the preview window.
#include "core/clock.h"
#include "core/errors.h"
#include "core/settings.h"
#include "core/tools.h"
#include "core/ui/fonts.h"
#include "reports/print_choice.h"
#include "reports/report_painter.h"
#include "reports/ui/grid_print.h"
#include "reports/ui/print_preview.h"
#include "reports/ui/printer_chooser.h"
#include "reports/ui/printer_output.h"
#include "support/modal_windows.h"
#include "support/pdf_reader.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Expected prompt, message and button texts, compared exactly; kRunError ends in CR LF and is used
// only as the start of the error message.
const QString kAskAll = QStringLiteral("آيا تمامي رديف ها چاپ شوند؟");
const QString kNoPrinterSet = QStringLiteral("از طريق منو تنظيمات چاپگر مورد نظر را تعيين کنيد");
const QString kRunError = QStringLiteral("خطايي در روند برنامه پيش آمد\r\n");
const QString kChooseOk = QStringLiteral("تایید");
const QString kChooseCancel = QStringLiteral("انصراف");
const QString kPickPrinter = QStringLiteral("چاپگر مورد نظر را انتخاب کنيد");
const QString kGiveCopies = QStringLiteral("تعداد دفعات کپي را وارد کنيد");
const QString kMessageOk = QStringLiteral("تاييد");
const QString kPrint = QStringLiteral("چاپ");
const QString kNextPage = QStringLiteral("صفحه بعد");
const QString kPreviousPage = QStringLiteral("صفحه قبلی");

// Latin-1 is enough for the ASCII grid and printer texts; the Persian texts above use
// QStringLiteral.
QString str(const char* latin) { return QString::fromLatin1(latin); }

// A chooser that answers as scripted and keeps what it was offered.
class ScriptedChooser final : public PrinterChooser {
public:
    // Left unset, choose reports a cancel.
    std::optional<PrinterPick> answer;
    QStringList offered;
    // Records the numbered names on every call; with no answer it returns false and leaves pick as
    // it was, otherwise it copies the answer into pick.
    bool choose(const QStringList& numbered, PrinterPick& pick) override {
        offered = numbered;
        if (!answer)
            return false;
        pick = *answer;
        return true;
    }
};

// A grid of five dishes: code, name, note, price; the view as a list window sets it up.
struct Grid {
    // Five rows by four columns: code, name, note, price.
    QStandardItemModel model{5, 4};
    QTableView view;

    // Row r gets code 100 + r and price (r + 1) * 1000, e.g. row 2 is 102, Kebab, note2, 3000; row
    // selection and fixed 120-pixel sections make select() mark whole rows.
    Grid() {
        model.setHorizontalHeaderLabels({str("Code"), str("Name"), str("Note"), str("Price")});
        const QStringList names{str("Soup"), str("Salad"), str("Kebab"), str("Rice"), str("Tea")};
        for (int r = 0; r < 5; ++r) {
            model.setData(model.index(r, 0), 100 + r);
            model.setData(model.index(r, 1), names[r]);
            model.setData(model.index(r, 2), str("note") + QString::number(r));
            model.setData(model.index(r, 3), (r + 1) * 1000);
        }
        view.setModel(&model);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        for (int c = 0; c < 4; ++c)
            view.horizontalHeader()->resizeSection(c, 120);
    }
    // Adds each row to the selection without clearing earlier ones; an empty list leaves nothing
    // selected.
    void select(const QList<int>& rows) {
        for (int r : rows)
            view.selectionModel()->select(model.index(r, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// The run's printing pieces over PDF files.
struct Printing {
    // The PDF files land in this directory, which is removed with the Printing.
    QTemporaryDir dir;
    Settings settings;
    // The fixed time is what appears as the date stamp in printed lists.
    FixedClock clock{QDateTime(QDate(2023, 7, 29), QTime(10, 15, 30))};
    TTools tools{clock, QString()};
    FixedPrinterCatalogue printers{{str("kitchen"), str("desk")}}; // numbered: desk 0, kitchen 1
    std::unique_ptr<CashPrinterChoice> choice;
    std::unique_ptr<PdfReportOutput> output;
    ScriptedChooser chooser;

    // The callback runs after the defaults and before choice and output are made from the
    // settings, so it can override any print setting they read.
    explicit Printing(const std::function<void(Settings&)>& set = {}) {
        settings.bodyFont = QFont(str("arial"), 10, QFont::Bold);
        settings.headerFont = QFont(str("arial"), 10);
        settings.print.pageWidthMm = 150;
        settings.print.pageHeightMm = 200;
        if (set)
            set(settings);
        choice = std::make_unique<CashPrinterChoice>(settings.print);
        output = std::make_unique<PdfReportOutput>(dir.path());
    }
    // Bundles the current members with the scripted chooser for one print call.
    ListPrinting listPrinting() { return ListPrinting{settings, *choice, printers, *output, tools, &chooser}; }
};

} // namespace

class TstPrintWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void printerListComesFromTheEnvironmentWhenGiven_data();
    void printerListComesFromTheEnvironmentWhenGiven();
    void gridPrintFollowsAnswerAndHeader_data();
    void gridPrintFollowsAnswerAndHeader();
    void noPrinterTellsAndPrintsNothing();
    void chosenPrinterAndCopiesAreUsed();
    void previewClosedWithoutPrintingIsNotPrinted();
    void printErrorIsShown();
    void chooserRefusesAndKeepsOpen_data();
    void chooserRefusesAndKeepsOpen();
    void previewTurnsPagesAndPrints();
};

void TstPrintWindows::initTestCase() {
    installFontSubstitutions();
    QApplication::setLayoutDirection(Qt::RightToLeft);
}

void TstPrintWindows::printerListComesFromTheEnvironmentWhenGiven_data() {
    // A null array unsets the variable, while an empty one sets it to nothing; the two rows at the
    // ends tell these apart.
    QTest::addColumn<QByteArray>("given"); // TABLORA_PRINTERS; null: not set
    QTest::addColumn<QStringList>("names");
    QTest::newRow("empty list") << QByteArray("") << QStringList();
    QTest::newRow("two printers") << QByteArray("Kitchen;Cash desk") << QStringList{"Kitchen", "Cash desk"};
    QTest::newRow("empty parts dropped") << QByteArray(";Bar;") << QStringList{"Bar"};
    QTest::newRow("not set: the print system") << QByteArray() << QStringList();
}

void TstPrintWindows::printerListComesFromTheEnvironmentWhenGiven() {
    QFETCH(QByteArray, given);
    QFETCH(QStringList, names);
    // The previous value and whether it was set are saved so the row's value can be undone.
    const QByteArray before = qgetenv("TABLORA_PRINTERS");
    const bool wasSet = qEnvironmentVariableIsSet("TABLORA_PRINTERS");
    if (given.isNull())
        qunsetenv("TABLORA_PRINTERS");
    else
        qputenv("TABLORA_PRINTERS", given);
    const std::unique_ptr<PrinterCatalogue> catalogue = programPrinterCatalogue();
    // Restored before any check, since a failing QVERIFY returns early and would otherwise leave
    // the variable changed for later rows.
    if (wasSet)
        qputenv("TABLORA_PRINTERS", before);
    else
        qunsetenv("TABLORA_PRINTERS");
    if (given.isNull()) {
        // Only the kind is checked: the print system is never asked by a test.
        QVERIFY(dynamic_cast<SystemPrinterCatalogue*>(catalogue.get()));
        return;
    }
    QVERIFY(!dynamic_cast<SystemPrinterCatalogue*>(catalogue.get()));
    QCOMPARE(catalogue->queueNames(), names);
}

void TstPrintWindows::gridPrintFollowsAnswerAndHeader_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("movePriceTo"); // visual position the price column is dragged to; -1: left
    QTest::addColumn<bool>("hideNote");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("left");

    // Names appear in every printed list, so they show which rows were printed.
    const QStringList all{str("Soup"), str("Salad"), str("Kebab"), str("Rice"), str("Tea")};
    // Answering Yes ignores the selection of row 1; note2 shows the note column is printed, and
    // with firstColumn 1 the code header and its values such as 100 are not.
    QTest::newRow("Yes prints every row") << true << QList<int>{1} << -1 << false << all + QStringList{str("note2")}
                                          << QStringList{str("Code"), str("100")};
    // Answering No prints only the two selected rows, 0 and 3.
    QTest::newRow("No prints the selected rows") << false << QList<int>{0, 3} << -1 << false
                                                 << QStringList{str("Soup"), str("Rice")}
                                                 << QStringList{str("Salad"), str("Kebab"), str("Tea")};
    QTest::newRow("a hidden column is left out") << true << QList<int>{} << -1 << true << all
                                                 << QStringList{str("Note"), str("note0")};
    // Dragged before the first printed column, the price is not printed at all.
    QTest::newRow("the header's order counts") << true << QList<int>{} << 0 << false << all
                                               << QStringList{str("Price"), str("3000")};
}

void TstPrintWindows::gridPrintFollowsAnswerAndHeader() {
    QFETCH(bool, yes);
    QFETCH(QList<int>, selected);
    QFETCH(int, movePriceTo);
    QFETCH(bool, hideNote);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, left);

    Grid grid;
    grid.select(selected);
    // The price's current visual index is looked up so the move starts from wherever the column is
    // now.
    if (movePriceTo >= 0)
        grid.view.horizontalHeader()->moveSection(grid.view.horizontalHeader()->visualIndex(3), movePriceTo);
    grid.view.setColumnHidden(2, hideNote);
    Printing p;
    ScriptedInteraction ui;
    // The single answer is consumed by the all-rows question.
    ui.answers = {yes};
    ListPrintRequest request;
    request.title = str("Dishes");
    request.firstColumn = 1;
    // askAndPrintGrid asks first, then prints; the question is the only message shown on the way.
    QVERIFY(askAndPrintGrid(grid.view, p.listPrinting(), request, ui, nullptr));
    QCOMPARE(ui.shown, QStringList{kAskAll});
    QCOMPARE(p.output->files().size(), 1);
    // With the default settings the list goes to the desk queue.
    QCOMPARE(p.output->queues(), QStringList{str("desk")});
    const QStringList words = pdfWords(p.output->files().front());
    QVERIFY(words.contains(str("Dishes")));
    // 29 July 2023 is 7 Mordad 1402.
    QVERIFY(words.contains(str("02/05/07-10:15")));
    for (const QString& w : printed)
        QVERIFY2(words.contains(w), qPrintable(w + str(" missing: ") + words.join(QLatin1Char(' '))));
    for (const QString& w : left)
        QVERIFY2(!words.contains(w), qPrintable(w));
}

void TstPrintWindows::noPrinterTellsAndPrintsNothing() {
    // A cash printer of -1 means none is set: after the Yes answer the user is told so, false is
    // returned and no file is written.
    Printing p([](Settings& s) { s.print.cashPrinter = -1; });
    Grid grid;
    ScriptedInteraction ui;
    ui.answers = {true};
    QVERIFY(!askAndPrintGrid(grid.view, p.listPrinting(), ListPrintRequest{}, ui, nullptr));
    QCOMPARE(ui.shown, (QStringList{kAskAll, kNoPrinterSet}));
    QVERIFY(p.output->files().isEmpty());
}

void TstPrintWindows::chosenPrinterAndCopiesAreUsed() {
    // With choosePrinterEveryTime the chooser is offered the names in numbered order, desk then
    // kitchen, and pick {1, 2} means kitchen with two copies.
    Printing p([](Settings& s) { s.print.choosePrinterEveryTime = true; });
    p.chooser.answer = PrinterPick{1, 2};
    Grid grid;
    ScriptedInteraction ui;
    // printGrid skips the all-rows question, so no message is shown at all.
    QVERIFY(printGrid(grid.view, p.listPrinting(), ListPrintRequest{}, ui, nullptr));
    QCOMPARE(p.chooser.offered, (QStringList{str("desk"), str("kitchen")}));
    QCOMPARE(p.output->queues(), QStringList{str("kitchen")});
    // Two copies of a one-page list.
    QCOMPARE(pdfPages(p.output->files().front()).count, 2);
    QVERIFY(ui.shown.isEmpty());
}

void TstPrintWindows::previewClosedWithoutPrintingIsNotPrinted() {
    // The preview is shown before printing; setPreviewPrints(false) makes it close without
    // printing, so printGrid returns false with no file and no message.
    Printing p([](Settings& s) { s.print.previewLists = true; });
    p.output->setPreviewPrints(false);
    Grid grid;
    ScriptedInteraction ui;
    QVERIFY(!printGrid(grid.view, p.listPrinting(), ListPrintRequest{}, ui, nullptr));
    QVERIFY(p.output->files().isEmpty());
    QVERIFY(ui.shown.isEmpty());
}

void TstPrintWindows::printErrorIsShown() {
    // The stored queue name no longer matches the number: nothing goes to another printer.
    Printing p([](Settings& s) { s.print.cashPrinterName = str("bar"); });
    Grid grid;
    ScriptedInteraction ui;
    QVERIFY(!printGrid(grid.view, p.listPrinting(), ListPrintRequest{}, ui, nullptr));
    QVERIFY(p.output->files().isEmpty());
    QCOMPARE(ui.shown.size(), 1);
    QVERIFY(ui.shown.front().startsWith(kRunError));
}

void TstPrintWindows::chooserRefusesAndKeepsOpen_data() {
    // Index set on the printer combo box.
    QTest::addColumn<int>("printer");    // -1: none chosen
    QTest::addColumn<QString>("typed");  // typed into the emptied copies box
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::addColumn<int>("copies");

    QTest::newRow("no printer") << -1 << str("2") << kPickPrinter << 0;
    QTest::newRow("no copies") << 1 << QString() << kGiveCopies << 0;
    QTest::newRow("zero copies") << 1 << str("0") << kGiveCopies << 0;
    // Letters are dropped and at most three digits kept: 1, 2, 4, 5 gives 124.
    QTest::newRow("digits only, three at most") << 1 << str("12a45") << QString() << 124;
    // A Persian digit counts like its Latin one, and printer 0 is accepted.
    QTest::newRow("Persian digits") << 0 << QStringLiteral("۳") << QString() << 3;
}

void TstPrintWindows::chooserRefusesAndKeepsOpen() {
    QFETCH(int, printer);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(int, copies);

    // Runs on the dialog once it is modal: picks the printer, empties and types into the copies
    // box, then presses OK.
    const auto fill = [printer, typed](QWidget* w) {
        auto* dialog = qobject_cast<TFrmSelPrn*>(w);
        QVERIFY(dialog);
        dialog->printerBox()->setCurrentIndex(printer);
        dialog->copiesBox()->clear();
        typeKeys(dialog->copiesBox(), typed);
        buttonTitled(w, kChooseOk)->click();
    };
    std::vector<ModalScript::Step> steps{ModalScript::act(fill)};
    bool stillOpen = false;
    // After a refusal the message is closed with its OK, then the dialog must be back on top; it
    // is recorded and cancelled.
    if (!refusal.isEmpty()) {
        steps.push_back(ModalScript::press(kMessageOk));
        steps.push_back(ModalScript::act([&stillOpen](QWidget* w) {
            stillOpen = qobject_cast<TFrmSelPrn*>(w) != nullptr;
            buttonTitled(w, kChooseCancel)->click();
        }));
    }
    ModalScript script(steps);
    TFrmSelPrn dialog;
    // Starts as {1, 5} so a cancel can be seen to leave the pick unchanged.
    PrinterPick pick{1, 5};
    // choose blocks in its modal loop while the script drives it.
    const bool chosen = dialog.choose({str("desk"), str("kitchen")}, pick);
    // Every step ran and none found an unexpected window.
    QVERIFY(script.allAnswered());
    QVERIFY2(script.problems.isEmpty(), qPrintable(script.problems.join(QLatin1Char('\n'))));
    if (refusal.isEmpty()) {
        QVERIFY(chosen);
        QVERIFY(script.shown.isEmpty());
        QCOMPARE(pick.number, printer);
        QCOMPARE(pick.copies, copies);
    } else {
        QVERIFY(!chosen);
        QCOMPARE(script.shown, QStringList{refusal});
        QVERIFY(stillOpen);
        QCOMPARE(pick.number, 1); // cancel leaves the choice in force
        QCOMPARE(pick.copies, 5);
    }
}

void TstPrintWindows::previewTurnsPagesAndPrints() {
    BandedReport report;
    // A page this small for 30 rows gives more than two pages, and writing once beforehand gives
    // the expected page count.
    report.page = ReportPage{100, 60, 3, 3, 5, 5, false};
    report.table.columns = {ReportColumn{str("Name"), 1, false}};
    report.table.bodyFont = QFont(str("arial"), 10);
    report.table.headingFont = report.table.bodyFont;
    for (int i = 0; i < 30; ++i)
        report.table.rows.push_back({QStringLiteral("line%1").arg(i)});
    QTemporaryDir dir;
    const QString path = dir.filePath(str("printed.pdf"));
    const int pageCount = writeReportPdf(report, dir.filePath(str("count.pdf")));
    QVERIFY(pageCount > 2);

    // The print callback writes the report to path, so the printed file can be counted afterwards.
    TCustPreview preview(report, [&] { writeReportPdf(report, path); });
    preview.show();
    QVERIFY(preview.windowState() & Qt::WindowMaximized);
    // QTRY_COMPARE waits because the page line may only be filled once events run after show.
    QTRY_COMPARE(preview.pageLine()->text(), QStringLiteral("صفحه 1 از %1").arg(pageCount));
    preview.button(kNextPage)->click();
    QCOMPARE(preview.pageLine()->text(), QStringLiteral("صفحه 2 از %1").arg(pageCount));
    preview.button(kPreviousPage)->click();
    // The second press is already on page 1, which stays.
    preview.button(kPreviousPage)->click(); // no page before the first
    QCOMPARE(preview.pageLine()->text(), QStringLiteral("صفحه 1 از %1").arg(pageCount));
    // Printing calls the callback, marks the preview printed and closes it with result 1.
    preview.button(kPrint)->click();
    QVERIFY(preview.printed());
    QCOMPARE(preview.result(), 1);
    // The printed file has the same page count as the counting run.
    QCOMPARE(pdfPages(path).count, pageCount);
}

QTEST_MAIN(TstPrintWindows)
#include "tst_print_windows.moc"
