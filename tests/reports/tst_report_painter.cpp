// tst_report_painter.cpp — the layout engine printed to PDF and read back: Persian words whole and
// in order, page size and margins, page breaks with and without repeated headings; printer
// numbers checked against the system's list.
#include "core/errors.h"
#include "core/settings.h"
#include "reports/print_choice.h"
#include "reports/report_painter.h"
#include "support/pdf_reader.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every band text and table font in these tests comes from here, so each PDF is laid out in the
// same family and only the size and weight vary.
QFont font(int points, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// The defaults give one centred text spanning from left 0 over width 1; callers override the
// alignment, and the date below also turns off wrapping and sets left-to-right after the text is
// built.
BandText text(const QString& words, Qt::Alignment align = Qt::AlignHCenter, double left = 0, double width = 1) {
    BandText t;
    t.text = words;
    t.font = font(10);
    t.align = align;
    t.left = left;
    t.width = width;
    return t;
}

// The paper is 80 by 200 mm, and the first test reads the third, fourth and fifth page fields as
// the left margin (4), right margin (6) and top margin (5). The table has three columns with the
// description last. Each row fills them in that order.
BandedReport receipt(int rows) {
    BandedReport report;
    report.page = ReportPage{80, 200, 4, 6, 5, 5, false};
    Band heading;
    heading.texts.push_back(text(QStringLiteral("رستوران باغ سبز")));
    report.top.push_back(heading);
    Band slipLine;
    slipLine.texts.push_back(text(QStringLiteral("شماره: 1024"), Qt::AlignRight));
    BandText date = text(QStringLiteral("02/05/10-14:22"), Qt::AlignLeft);
    date.leftToRight = true;
    date.wrap = false;
    slipLine.texts.push_back(date);
    report.top.push_back(slipLine);
    report.table.columns = {{QStringLiteral("مبلغ کل"), 1, true}, {QStringLiteral("تعداد"), 0.6, true},
                            {QStringLiteral("شرح کالا"), 2, false}};
    report.table.headingFont = font(11, true);
    report.table.bodyFont = font(10);
    report.table.shadeHeading = true;
    report.table.verticalRules = true;
    report.table.sideRules = true;
    // Row i gets an amount of i*12 thousand and a count cycling through 2, 3, 1. For example, row
    // 3 gives "36,000", count 1 and "کباب کوبیده ویژه 3", so every row's description is distinct
    // and countable in the extracted text.
    for (int i = 1; i <= rows; ++i)
        report.table.rows.push_back({QStringLiteral("%1,000").arg(i * 12), QString::number(i % 3 + 1),
                                     QStringLiteral("کباب کوبیده ویژه %1").arg(i)});
    Band total;
    total.ruleAbove = true;
    total.texts.push_back(text(QStringLiteral("مجموع : 78,000 تومان")));
    report.bottom.push_back(total);
    return report;
}

// It counts every call in asked. With no answer it returns false, as a cancel would; otherwise it
// copies the answer into pick and returns true.
class FixedChooser final : public PrinterChooser {
public:
    std::optional<PrinterPick> answer; // nothing: cancel
    int asked = 0;
    bool choose(const QStringList&, PrinterPick& pick) override {
        ++asked;
        if (!answer)
            return false;
        pick = *answer;
        return true;
    }
};

} // namespace

class TstReportPainter : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    QString pdf(const QString& name) const { return dir_.filePath(name); }

private Q_SLOTS:
    // A three-row receipt fits on one page, so the returned page count is 1. The extracted words
    // must then appear in the listed order, with the date read before the slip number.
    void receiptReadsBackInOrderOnItsPaper() {
        const QString path = pdf(QStringLiteral("receipt.pdf"));
        QCOMPARE(writeReportPdf(receipt(3), path), 1);

        const QString text = pdfText(path);
        QVERIFY2(hasWordsInOrder(text, {QStringLiteral("رستوران باغ سبز"), QStringLiteral("02/05/10-14:22"),
                                        QStringLiteral("شماره"), QStringLiteral("کباب کوبیده ویژه"),
                                        QStringLiteral("مجموع"), QStringLiteral("78,000"), QStringLiteral("تومان")}),
                 qPrintable(text));

        const PdfPages pages = pdfPages(path);
        QCOMPARE(pages.count, 1);
        QVERIFY(qAbs(pages.widthMm - 80) < 0.5);
        QVERIFY(qAbs(pages.heightMm - 200) < 0.5);
        // pdftotext boxes a word by its font's full ascent, which may reach a little above the line.
        const QRectF box = pdfTextBox(path);
        QVERIFY2(box.left() >= 4 && box.right() <= 80 - 6 && box.top() >= 5 - 0.5,
                 qPrintable(QStringLiteral("text at %1..%2 x %3").arg(box.left()).arg(box.right()).arg(box.top())));
    }

    void longTablesBreakIntoPages_data() {
        QTest::addColumn<bool>("headingOnEveryPage");
        QTest::newRow("headings on every page") << true;
        QTest::newRow("headings on the first page only") << false;
    }
    // 120 rows on a page cut to 100 mm need more than two pages. The count that writeReportPdf
    // returns must equal the pages actually in the file.
    void longTablesBreakIntoPages() {
        QFETCH(bool, headingOnEveryPage);
        BandedReport report = receipt(120);
        report.page.heightMm = 100;
        report.table.headingOnEveryPage = headingOnEveryPage;
        const QString path = pdf(QStringLiteral("long-%1.pdf").arg(headingOnEveryPage));
        const int pages = writeReportPdf(report, path);
        QVERIFY(pages > 2);
        QCOMPARE(pdfPages(path).count, pages);

        const QString last = pdfText(path, pages);
        // The description column's heading text shows on the last page only when headings repeat.
        // The bottom band's total must land on the last page in both cases.
        QCOMPARE(last.contains(QStringLiteral("شرح کالا")), headingOnEveryPage);
        QVERIFY(last.contains(QStringLiteral("مجموع")));
        // Every row printed once, none lost at a page break.
        QCOMPARE(pdfText(path).count(QStringLiteral("کباب کوبیده ویژه")), 120);
    }

    // With three copies the returned count stays at one page per copy, while the file holds the
    // pages three times over.
    void copiesRepeatThePages() {
        const QString path = pdf(QStringLiteral("copies.pdf"));
        QCOMPARE(writeReportPdf(receipt(2), path, 3), 1);
        QCOMPARE(pdfPages(path).count, 3);
    }

    // A path under folders that do not exist must fail as PrintError rather than return a page
    // count.
    void pdfIntoAMissingFolderIsAPrintError() {
        QVERIFY_THROWS_EXCEPTION(PrintError, writeReportPdf(receipt(1), dir_.filePath(QStringLiteral("no/such/x.pdf"))));
    }

    // The catalogue is given unsorted, but the expected queues show that numbers index the sorted
    // list: Bar, cashdesk, kitchen-epson. Number 2 with its stored name matches, so kitchen-epson
    // is used. Number 1 is now cashdesk, which does not match the stored name, so it is refused.
    // Number 3 is past the three names and is also refused.
    void printerNumbersResolveOnlyToTheirQueue_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("queue"); // empty: refused
        QTest::newRow("first of the sorted list") << 0 << QString() << QStringLiteral("Bar");
        QTest::newRow("stored name still there") << 2 << QStringLiteral("kitchen-epson") << QStringLiteral("kitchen-epson");
        QTest::newRow("list changed under the number") << 1 << QStringLiteral("kitchen-epson") << QString();
        QTest::newRow("number past the list") << 3 << QString() << QString();
    }
    void printerNumbersResolveOnlyToTheirQueue() {
        QFETCH(int, number);
        QFETCH(QString, storedName);
        QFETCH(QString, queue);
        const FixedPrinterCatalogue catalogue({QStringLiteral("kitchen-epson"), QStringLiteral("Bar"),
                                               QStringLiteral("cashdesk")});
        // Only refusal is checked for the refused rows, so the copy count passed there does not
        // matter.
        if (queue.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(PrintError, printTarget(catalogue, number, storedName, 1));
            return;
        }
        QCOMPARE(printTarget(catalogue, number, storedName, 2).queue, queue);
    }

    void cashPrinterChoiceLastsForTheRun() {
        PrintSettings settings;
        settings.cashPrinter = 0;
        settings.cashCopies = 1;
        settings.cashPrinterName = QStringLiteral("Bar");
        settings.choosePrinterEveryTime = true;
        // Once sorted, the list reads Bar and then cashdesk, so the stored number 0 and the stored
        // name Bar agree.
        const FixedPrinterCatalogue catalogue({QStringLiteral("cashdesk"), QStringLiteral("Bar")}); // Bar is 0
        CashPrinterChoice choice(settings);
        FixedChooser chooser;

        // Cancel prints on the choice in force.
        PrintTarget target = choice.target(catalogue, &chooser);
        QCOMPARE(target.queue, QStringLiteral("Bar"));

        // A pick names today's queue at that number and stays.
        chooser.answer = PrinterPick{1, 2};
        target = choice.target(catalogue, &chooser);
        QCOMPARE(target.queue, QStringLiteral("cashdesk"));
        QCOMPARE(target.copies, 2);
        chooser.answer.reset();
        // asked reaches 3 because each of the three calls so far asked, including the cancelled
        // one that kept cashdesk.
        QCOMPARE(choice.target(catalogue, &chooser).queue, QStringLiteral("cashdesk"));
        QCOMPARE(chooser.asked, 3);

        // The list changed under the number in force: picking that number again puts it right.
        const FixedPrinterCatalogue changed({QStringLiteral("cashdesk"), QStringLiteral("Bar"), QStringLiteral("Alpha")});
        // Sorted, the new list reads Alpha, Bar, cashdesk, so number 1 is now Bar while the pick
        // in force names cashdesk. The chooser cancels, and the mismatch is refused.
        QVERIFY_THROWS_EXCEPTION(PrintError, choice.target(changed, &chooser));
        chooser.answer = PrinterPick{1, 1};
        QCOMPARE(choice.target(changed, &chooser).queue, QStringLiteral("Bar"));

        // New stored settings (the settings dialog) take over from the cashier's pick.
        settings.cashPrinter = 2;
        settings.cashPrinterName = QStringLiteral("cashdesk");
        settings.choosePrinterEveryTime = false;
        QCOMPARE(choice.target(changed, &chooser).queue, QStringLiteral("cashdesk"));
        QCOMPARE(chooser.asked, 5);
    }
};

int main(int argc, char** argv) {
    // The GUI application object is created before any QPainter or font work in the tests.
    QGuiApplication app(argc, argv);
    TstReportPainter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_report_painter.moc"
