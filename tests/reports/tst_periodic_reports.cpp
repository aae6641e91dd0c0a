// The periodic reports: each report's rows, labels, totals and print over a range or every date,
// refused without the reports right; the window's date boxes, its two lists kept in step, the
// chart refused without rows and otherwise handed the summary, and its two-column print.
#include "sales_world.h"

#include "core/settings.h"
#include "core/tools.h"
#include "core/ui/fonts.h"
#include "core/ui/panel_button.h"
#include "reports/periodic_reports.h"
#include "reports/windows/periodic_reports_window.h"
#include "support/modal_windows.h"
#include "support/named_child.h"
#include "support/pdf_reader.h"
#include "support/refusals.h"
#include "support/rights.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

// Converts UTF-8 literals so the Persian expected texts compare equal to the QStrings the reports
// and window produce.
QString str(const char* text) { return QString::fromUtf8(text); }

// Collects a list widget's item texts from top to bottom, so a whole window list can be checked in
// one QCOMPARE; an empty widget gives an empty QStringList.
QStringList textsOf(const QListWidget& list) {
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

} // namespace

// Each slot builds its own SalesWorld from a fresh TEST_STORE, so no slot relies on data or rights
// left by another.
class TstPeriodicReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reportsGroupTheirRows_data();
    void reportsGroupTheirRows();
    void refusedWithoutTheReportsRight();
    void dateBoxesFollowTheRangeBox();
    void listsKeepInStep();
    void chartRefusedWithoutRowsElseHandedTheSummary();
    void printsTheTwoColumns();
};

// Runs once before every slot: font substitutions and right-to-left layout hold for the whole run,
// so window and print checks all see the same layout.
void TstPeriodicReports::initTestCase() {
    installFontSubstitutions();
    QApplication::setLayoutDirection(Qt::RightToLeft);
}

// One row per report and range; the report column carries the PeriodicReport value as an int,
// which the check also uses as an index into reportNames(); each total is the sum of its amounts,
// e.g. 220,000 + 147,500 = 367,500.
void TstPeriodicReports::reportsGroupTheirRows_data() {
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("from"); // empty: every date
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("totalCaption");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("partsEnabled");

    const QString sum = str("مجموع");
    const int monthly = int(PeriodicReport::MonthlySales);
    const int itemSales = int(PeriodicReport::ItemSales);
    const int quantities = int(PeriodicReport::ItemQuantities);
    const int tables = int(PeriodicReport::TableSales);
    QTest::newRow("per month, every date")
        << monthly << QString() << QString() << QStringList{str("1402/04"), str("1402/05")}
        << QStringList{str("220,000"), str("147,500")} << sum << str("367,500") << true;
    // The month's total equals that month's row in the every-date case, 147,500.
    QTest::newRow("per month, one month")
        << monthly << str("1402/05/01") << str("1402/05/31") << QStringList{str("1402/05")}
        << QStringList{str("147,500")} << sum << str("147,500") << true;
    // Persian order (پ چ ک ن), not the characters' numbers; the entry of no slip is left out.
    QTest::newRow("money per item, every date")
        << itemSales << QString() << QString() << QStringList{str("پیک"), str("چای"), str("کباب"), str("نوشابه")}
        << QStringList{str("-10,000"), str("17,500"), str("300,000"), str("60,000")} << sum << str("367,500") << true;
    // The same items over one month: -10,000 + 17,500 + 100,000 + 40,000 = 147,500, matching the
    // monthly report's figure for that month.
    QTest::newRow("money per item, one month")
        << itemSales << str("1402/05/01") << str("1402/05/31")
        << QStringList{str("پیک"), str("چای"), str("کباب"), str("نوشابه")}
        << QStringList{str("-10,000"), str("17,500"), str("100,000"), str("40,000")} << sum << str("147,500") << true;
    // Entries count once each, the one of no slip too.
    QTest::newRow("numbers per item, every date")
        << quantities << QString() << QString()
        << QStringList{str("پیک"), str("چای"), str("خرید نان"), str("کباب"), str("نوشابه")}
        << QStringList{str("1"), str("3.5"), str("1"), str("3"), str("3")} << str("تعداد کل فروش") << str("11.5")
        << true;
    // Over one month only two items sold, 2 + 1 = 3; the negative entry and the entry of no slip
    // fall outside it.
    QTest::newRow("numbers per item, one month")
        << quantities << str("1402/04/01") << str("1402/04/31") << QStringList{str("کباب"), str("نوشابه")}
        << QStringList{str("2"), str("1")} << str("تعداد کل فروش") << str("3") << true;
    // The slip of no table is left out.
    QTest::newRow("per table, every date")
        << tables << QString() << QString() << QStringList{str("ایوان"), str("باغ")}
        << QStringList{str("105,000"), str("220,000")} << sum << str("325,000") << false;
    // A month without sales gives no rows and a total of "0", which also takes the chart-refusal
    // branch of the check below.
    QTest::newRow("per table, a month of no sales")
        << tables << str("1402/06/01") << str("1402/06/31") << QStringList{} << QStringList{} << sum << str("0")
        << false;
}

// Feeds one built result through printOf and chartSummary as well, so the three stay consistent;
// amounts go through amountText, so grouping, sign and fractions are part of what is compared.
void TstPeriodicReports::reportsGroupTheirRows() {
    QFETCH(int, report);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, amounts);
    QFETCH(QString, totalCaption);
    QFETCH(QString, total);
    QFETCH(bool, partsEnabled);
    TEST_STORE(t);
    SalesWorld w(t);
    PeriodicReports reports(w.store, w.day.session);
    // An empty from leaves the range unset, meaning every date; otherwise both bounds are passed
    // as the strings given.
    std::optional<DateRange> range;
    if (!from.isEmpty())
        range = DateRange{from, to};
    const PeriodicResult result = reports.build(PeriodicReport(report), range);

    // reportNames is indexed by the report's int value, so its order must follow the
    // PeriodicReport values.
    const QString name = PeriodicReports::reportNames().at(report);
    QCOMPARE(result.name, name);
    QStringList gotLabels;
    QStringList gotAmounts;
    for (const PeriodicRow& row : result.rows) {
        gotLabels << row.label;
        gotAmounts << amountText(row.amount);
    }
    QCOMPARE(gotLabels, labels);
    QCOMPARE(gotAmounts, amounts);
    QCOMPARE(result.totalCaption, totalCaption);
    QCOMPARE(amountText(result.total), total);

    const TwoColumnPrint print = PeriodicReports::printOf(result, range);
    // With a range, the title is the report name followed by both bounds joined by the Persian
    // words shown; without one it is the bare name.
    QCOMPARE(print.title, range ? name + str(" - از ") + from + str(" تا ") + to : name);
    QCOMPARE(print.labels, labels);
    QCOMPARE(print.values, amounts);
    // The caption goes to the right summary and the formatted total to the left one.
    QCOMPARE(print.rightSummary, totalCaption);
    QCOMPARE(print.leftSummary, total);

    // With no rows, chartSummary must refuse with this message instead of returning an empty
    // summary, and nothing further is checked.
    if (labels.isEmpty()) {
        QCOMPARE(refusalOf([&] { PeriodicReports::chartSummary(result); }),
                 str("هيچ اطلاعاتي براي رسم نمودار وجود ندارد"));
        return;
    }
    const ChartSummary chart = PeriodicReports::chartSummary(result);
    QCOMPARE(chart.reportName, name);
    QCOMPARE(chart.labels, labels);
    QCOMPARE(chart.amounts, amounts);
    // secondPartStart is 0 in every row here, whether partsEnabled is true or false.
    QCOMPARE(chart.secondPartStart, 0);
    QCOMPARE(chart.partsEnabled, partsEnabled);
}

// Rights are changed on the session after PeriodicReports is made, so build has to read them at
// each call; restoring them with nothing removed lets the same object build the two monthly rows
// again.
void TstPeriodicReports::refusedWithoutTheReportsRight() {
    TEST_STORE(t);
    SalesWorld w(t);
    PeriodicReports reports(w.store, w.day.session);
    w.day.session.rights = rightsWithout({Right::reports});
    QCOMPARE(refusalOf([&] { reports.build(PeriodicReport::MonthlySales, std::nullopt); }), noCommandRightText());
    w.day.session.rights = rightsWithout({});
    QCOMPARE(reports.build(PeriodicReport::MonthlySales, std::nullopt).rows.size(), size_t(2));
}

// The window opens with the range box checked, the working year's bounds filled in, and the first
// report already built over that range.
void TstPeriodicReports::dateBoxesFollowTheRangeBox() {
    TEST_STORE(t);
    SalesWorld w(t);
    PeriodicReports reports(w.store, w.day.session);
    TRFrmReps window(reports, w.day.tools, nullptr, {});
    window.show();
    QCOMPARE(window.windowTitle(), str("گزارش ها"));
    auto* rangeBox = child<QCheckBox>(window, "rangeBox");
    auto* from = child<QLineEdit>(window, "fromDate");
    auto* to = child<QLineEdit>(window, "toDate");
    QVERIFY(rangeBox->isChecked());
    // The working year's first and last day.
    QCOMPARE(from->text(), str("1402/01/01"));
    QCOMPARE(to->text(), str("1402/12/30"));
    // Shown: the first report over the year.
    QCOMPARE(child<QLabel>(window, "heading")->text(), str("فروش ماهانه"));
    QCOMPARE(textsOf(*child<QListWidget>(window, "labels")), (QStringList{str("1402/04"), str("1402/05")}));
    QCOMPARE(child<QLabel>(window, "total")->text(), str("367,500"));

    // Unchecking disables both date boxes and the word between them; checking again enables them;
    // their texts are not looked at here.
    rangeBox->setChecked(false);
    QVERIFY(!from->isEnabled());
    QVERIFY(!to->isEnabled());
    QVERIFY(!child<QLabel>(window, "toWord")->isEnabled());
    rangeBox->setChecked(true);
    QVERIFY(from->isEnabled());
    QVERIFY(to->isEnabled());
    QVERIFY(child<QLabel>(window, "toWord")->isEnabled());

    // The range narrows the report once it is built again.
    from->setText(str("1402/05/01"));
    // Only the from date changes, so the to date stays at the year's last day and the table report
    // keeps the one table with sales in that span.
    child<QComboBox>(window, "reportChoice")->setCurrentIndex(int(PeriodicReport::TableSales));
    child<TPanelButton>(window, "build")->click();
    QCOMPARE(child<QLabel>(window, "heading")->text(), str("فروش ميزها"));
    QCOMPARE(textsOf(*child<QListWidget>(window, "labels")), QStringList{str("ایوان")});
    QCOMPARE(textsOf(*child<QListWidget>(window, "amounts")), QStringList{str("105,000")});
    QCOMPARE(child<QLabel>(window, "totalCaption")->text(), str("مجموع"));
    window.close();
}

// The report is chosen before show, so the rows shown on opening are the five of the quantities
// report.
void TstPeriodicReports::listsKeepInStep() {
    TEST_STORE(t);
    SalesWorld w(t);
    PeriodicReports reports(w.store, w.day.session);
    TRFrmReps window(reports, w.day.tools, nullptr, {});
    child<QComboBox>(window, "reportChoice")->setCurrentIndex(int(PeriodicReport::ItemQuantities));
    window.show();
    auto* labels = child<QListWidget>(window, "labels");
    auto* amounts = child<QListWidget>(window, "amounts");
    QCOMPARE(labels->count(), 5);
    // Row 2 in labels is the third item, whose amount is 1; row 4 is the last row, so both
    // directions of the link are covered.
    labels->setCurrentRow(2);
    QCOMPARE(amounts->currentRow(), 2);
    QCOMPARE(amounts->currentItem()->text(), str("1"));
    amounts->setCurrentRow(4);
    QCOMPARE(labels->currentRow(), 4);
    QCOMPARE(labels->currentItem()->text(), str("نوشابه"));
    QCOMPARE(child<QLabel>(window, "totalCaption")->text(), str("تعداد کل فروش"));
    window.close();
}

// The chart callback stands in for drawing: it checks that the window is the parent and records
// each summary it is handed.
void TstPeriodicReports::chartRefusedWithoutRowsElseHandedTheSummary() {
    TEST_STORE(t);
    SalesWorld w(t);
    PeriodicReports reports(w.store, w.day.session);
    std::vector<ChartSummary> drawn;
    TRFrmReps window(reports, w.day.tools, nullptr,
                     [&](const ChartSummary& summary, QWidget* parent) {
                         QCOMPARE(parent, static_cast<QWidget*>(&window));
                         drawn.push_back(summary);
                     });
    window.show();
    child<QComboBox>(window, "reportChoice")->setCurrentIndex(int(PeriodicReport::TableSales));
    // The to date stays at the year's end, so the range runs from this day to year end, where the
    // table report has no rows.
    child<QLineEdit>(window, "fromDate")->setText(str("1402/06/01"));
    // The window itself is modal: the refusal is the message box that comes up over it.
    QString told;
    // Registered before the click because the message box blocks inside click(); the handler reads
    // the text and closes the box so click() can return.
    whenModal([](QWidget* m) { return messageMemo(m) != nullptr; },
              [&](QWidget* message) {
                  told = messageMemo(message)->toPlainText();
                  message->close();
              });
    child<TPanelButton>(window, "chart")->click();
    QCOMPARE(told, str("هيچ اطلاعاتي براي رسم نمودار وجود ندارد"));
    // On refusal the callback is never called.
    QVERIFY(drawn.empty());

    // Every date: the chart is drawn from the report built again.
    child<QCheckBox>(window, "rangeBox")->setChecked(false);
    child<TPanelButton>(window, "chart")->click();
    QCOMPARE(drawn.size(), size_t(1));
    QCOMPARE(drawn[0].reportName, str("فروش ميزها"));
    QCOMPARE(drawn[0].labels, (QStringList{str("ایوان"), str("باغ")}));
    QCOMPARE(drawn[0].amounts, (QStringList{str("105,000"), str("220,000")}));
    QVERIFY(!drawn[0].partsEnabled);
    // The window's list shows the same rows the chart was handed, so the chart button refreshes
    // the lists too.
    QCOMPARE(textsOf(*child<QListWidget>(window, "labels")), drawn[0].labels);
    window.close();
}

void TstPeriodicReports::printsTheTwoColumns() {
    TEST_STORE(t);
    SalesWorld w(t);
    PeriodicReports reports(w.store, w.day.session);
    PdfPrinting pdf;
    // The print goes to PDF files through pdf.printing.
    TRFrmReps window(reports, w.day.tools, &pdf.printing, {});
    child<QComboBox>(window, "reportChoice")->setCurrentIndex(int(PeriodicReport::ItemSales));
    window.show();
    child<QLineEdit>(window, "fromDate")->setText(str("1402/05/01"));
    child<QLineEdit>(window, "toDate")->setText(str("1402/05/31"));
    child<TPanelButton>(window, "build")->click();
    child<TPanelButton>(window, "print")->click();
    QCOMPARE(pdf.output.files().size(), 1);
    // One file, sent to the desk queue.
    QCOMPARE(pdf.output.queues(), QStringList{QStringLiteral("desk")});
    const QString text = pdfText(pdf.output.files().front());
    QString missing;
    // Checks the title, both dates, the labels in Persian order and the caption appear in that
    // sequence; on failure the missing word and the whole text are reported.
    QVERIFY2(hasWordsInOrder(text,
                             {str("جزييات فروش"), str("1402/05/01"), str("1402/05/31"), str("پیک"), str("چای"),
                              str("کباب"), str("نوشابه"), str("مجموع")},
                             &missing),
             qPrintable(missing + QLatin1Char('\n') + text));
    // Amounts are checked only for presence; 10,000 is searched without its minus sign, so the
    // check holds whether or not the extracted text keeps the sign.
    for (const char* amount : {"10,000", "17,500", "100,000", "40,000", "147,500"})
        QVERIFY2(text.contains(QString::fromLatin1(amount)), amount);
    window.close();
}

QTEST_MAIN(TstPeriodicReports)
#include "tst_periodic_reports.moc"
