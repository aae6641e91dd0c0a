// tst_slip_printing.cpp — the printing of saved slips, printed to PDF and read back: what a table
// slip adds for the kitchen, the printers' item lists, the customer slip's texts and page, the
// reprint heading, and printers whose number no longer names their queue.
#include "core/pref_mng.h"
#include "core/settings.h"
#include "core/ui/fonts.h"
#include "reports/printers.h"
#include "reports/report_output.h"
#include "sales/slip_print_rules.h"
#include "sales/slip_printer.h"
#include "support/pdf_reader.h"
#include "support/scripted_interaction.h"

#include <QTemporaryDir>
#include <QtTest>

// Needed so that a vector of WorkingLine can be used as a QTest data column.
Q_DECLARE_METATYPE(std::vector<WorkingLine>)

namespace {

// The texts the printer is expected to print or show. The failure messages are checked as prefixes
// of the shown message, which must carry more text after them.
const QString kTotalWord = QStringLiteral("مجموع : ");
const QString kSignature = QStringLiteral("حسابداري تابلورا");
const QString kReprint = QStringLiteral("چاپ مجدد");
const QString kTellTheKitchen = QStringLiteral("لطفا اقلامي را که حذف يا کسر نموده ايد به آشپزخانه اطلاع دهيد\r\n*** حتما اقلامي را که باطل کرده ايد به آشپزخانه اطلاع دهيد ***");
const QString kReducedFooter = QStringLiteral("از فیش قبلي اين ميز اقلامي حذف شده اند، لطفا با صندوق هماهنگ نماييد");
const QString kCashPrintFailed = QStringLiteral("خطايي هنگام چاپ صندوق پيش آمد\r\n");
const QString kKitchenPrintFailed = QStringLiteral("خطايي هنگام چاپ آشپزخانه پيش آمد\r\n");
const QString kListPrintFailed = QStringLiteral("خطايي هنگام چاپ پيش آمد\r\nکد خطا: 3000\r\n");

// Builds a slip line with a default price of 10000 units; the note goes into clfakitmds.
WorkingLine line(int kid, const QString& esm, double tedad, qint64 price = 10000, const QString& note = QString()) {
    WorkingLine l;
    l.kid = kid;
    l.esm = esm;
    l.tedad = tedad;
    l.ghymat = Money::fromUnits(price);
    l.clfakitmds = note;
    return l;
}

// "kid:quantity[:note]" of each line, for comparing.
QStringList described(const std::vector<WorkingLine>& lines) {
    QStringList out;
    for (const WorkingLine& l : lines)
        out << QStringLiteral("%1:%2%3").arg(l.kid).arg(l.tedad).arg(l.clfakitmds.isEmpty() ? QString() : QLatin1Char(':') + l.clfakitmds);
    return out;
}

// Without colons and Arabic commas: the reader puts these neutral marks on either side of a
// space when a line mixes directions, which says nothing about the print.
QString bare(QString text) {
    // simplified() then collapses the runs of spaces that these removals leave, so "a : b"
    // compares as "a b".
    text.remove(QLatin1Char(':'));
    text.remove(QChar(0x060C));
    return text.simplified();
}

QString words(const QString& path) {
    // Joins all the words of the PDF into one string so that expected phrases of several words can
    // be found as substrings.
    return bare(pdfWords(path).join(QLatin1Char(' ')));
}

// The printed queues, the cash desk at number 1 and the kitchen at 3 once sorted.
const QStringList kQueues = {QStringLiteral("kitchen"), QStringLiteral("cash"), QStringLiteral("bar"), QStringLiteral("grill")};

// Everything a ReportSlipPrinter needs, with output going to PDF files in a temporary directory.
// The members are initialised in declaration order, so home and out exist before prefs and output
// use their paths. The store function returns null, so none of these prints reads a store.
struct PrintWorld {
    QTemporaryDir home;
    QTemporaryDir out;
    Settings settings;
    PrinterItemLists lists;
    TPrefMng prefs{home.path()};
    ScriptedInteraction ui;
    PdfReportOutput output{out.path()};
    FixedPrinterCatalogue catalogue{kQueues};
    ReportSlipPrinter printer{settings, lists, prefs, [] { return static_cast<Store*>(nullptr); }, ui, output, catalogue};

    // An 80 by 200 mm page with unequal margins, which the page test checks. Item list 3 prints to
    // bar (index 0) and item list 4 to grill (index 2). All four slip fonts use one family and
    // size.
    PrintWorld() {
        PrintSettings& p = settings.print;
        p.pageWidthMm = 80;
        p.pageHeightMm = 200;
        p.leftMarginMm = 4;
        p.rightMarginMm = 6;
        p.topMarginMm = 5;
        p.kitchenTopMarginMm = 5;
        p.cashPrinter = 1;
        p.kitchenPrinter = 3;
        p.printer3 = 0;
        p.printer4 = 2;
        for (QFont* f : {&settings.firstHeaderFont, &settings.headerFont, &settings.bodyFont, &settings.footerFont}) {
            f->setFamily(QStringLiteral("DejaVu Sans"));
            f->setPointSize(9);
        }
        p.kitchenFontSize = 9;
        settings.moneyWord = QStringLiteral("تومان");
        settings.headerText = QStringLiteral("رستوران سبز\r\nخیابان بهار\r\nتلفن 5566");
        settings.footerText = QStringLiteral("به امید دیدار");
    }

    // Returns empty when nothing was printed, so callers can tell that case apart.
    QString lastFile() const { return output.files().isEmpty() ? QString() : output.files().last(); }
};

// A table slip with the lines printed earlier and the current ones; the kitchen print works from
// the difference between them.
SlipPrintJob tableSlip(std::vector<WorkingLine> oldLines, std::vector<WorkingLine> lines) {
    SlipPrintJob job;
    job.number = QStringLiteral("1024");
    job.dateTime = QStringLiteral("1402/05/10-14:22:31");
    job.tableName = QStringLiteral("باغ");
    job.oldLines = std::move(oldLines);
    job.lines = std::move(lines);
    return job;
}

// A full customer slip. Its total, 265000, is 2 × 125000 + 15000, which the slip must print as
// "265,000" followed by the money word.
SlipPrintJob customerJob() {
    SlipPrintJob job;
    job.number = QStringLiteral("1024");
    job.dateTime = QStringLiteral("1402/05/10-14:22:31");
    job.customerShown = true;
    job.customerCode = QStringLiteral("12");
    job.customerName = QStringLiteral("رضا");
    job.customerAddress = QStringLiteral("کوچه نارون");
    job.customerPhone = QStringLiteral("0912");
    job.printAddress = true;
    job.printPhone = true;
    job.delivery = QStringLiteral("علی");
    job.lines = {line(1, QStringLiteral("کباب"), 2, 125000), line(2, QStringLiteral("دوغ"), 1, 15000)};
    job.total = Money::fromUnits(265000);
    job.footerMessages = {QStringLiteral("نوش جان")};
    return job;
}

} // namespace

class TstSlipPrinting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    // For each kid, kitchenDifference sums the quantities over all lines, old and new, and keeps
    // the rise: 2 to 5 prints 3, and a new item prints whole. Old 3+2 against new 4 is a fall, so
    // nothing prints and the result is flagged as reduced. The rise of 2+3 against 2 is printed
    // with the note of the later line. Lines with kid -1 are matched by name, so only the new
    // charge is printed.
    void kitchenDifference_data() {
        QTest::addColumn<std::vector<WorkingLine>>("oldLines");
        QTest::addColumn<std::vector<WorkingLine>>("lines");
        QTest::addColumn<QStringList>("remaining");
        QTest::addColumn<bool>("reduced");
        const WorkingLine kebab2 = line(7, QStringLiteral("کباب"), 2);
        const WorkingLine soup1 = line(9, QStringLiteral("سوپ"), 1);
        QTest::newRow("unchanged") << std::vector{kebab2, soup1} << std::vector{kebab2, soup1} << QStringList{} << false;
        QTest::newRow("raised 2 to 5 prints 3") << std::vector{kebab2} << std::vector{line(7, QStringLiteral("کباب"), 5)}
                                               << QStringList{QStringLiteral("7:3")} << false;
        QTest::newRow("lowered") << std::vector{line(7, QStringLiteral("کباب"), 5)} << std::vector{kebab2}
                                 << QStringList{} << true;
        QTest::newRow("removed, another added") << std::vector{kebab2, soup1} << std::vector{kebab2, line(4, QStringLiteral("چای"), 2)}
                                                << QStringList{QStringLiteral("4:2")} << true;
        QTest::newRow("new item whole") << std::vector{kebab2} << std::vector{kebab2, soup1}
                                        << QStringList{QStringLiteral("9:1")} << false;
        QTest::newRow("summed over lines, the later line keeps its note")
            << std::vector{kebab2} << std::vector{kebab2, line(7, QStringLiteral("کباب"), 3, 10000, QStringLiteral("بدون گوجه"))}
            << QStringList{QStringLiteral("7:3:بدون گوجه")} << false;
        QTest::newRow("split lines lowered in sum")
            << std::vector{line(7, QStringLiteral("کباب"), 3), line(7, QStringLiteral("کباب"), 2)}
            << std::vector{line(7, QStringLiteral("کباب"), 4)} << QStringList{} << true;
        QTest::newRow("charge lines by name")
            << std::vector{line(-1, QStringLiteral("سرويس"), 1)}
            << std::vector{line(-1, QStringLiteral("سرويس"), 1), line(-1, QStringLiteral("تحويل"), 1)}
            << QStringList{QStringLiteral("-1:1")} << false;
    }
    void kitchenDifference() {
        QFETCH(std::vector<WorkingLine>, oldLines);
        QFETCH(std::vector<WorkingLine>, lines);
        QFETCH(QStringList, remaining);
        QFETCH(bool, reduced);
        // The current lines come first and the old ones second.
        const KitchenDifference d = ::kitchenDifference(lines, oldLines);
        QCOMPARE(described(d.lines), remaining);
        QCOMPARE(d.reduced, reduced);
        // Both charge lines share kid -1, so the name must show that the new charge is the one
        // kept.
        if (remaining.size() == 1 && remaining.first().startsWith(QLatin1String("-1")))
            QCOMPARE(d.lines.front().esm, lines.back().esm);
    }

    // The first entry sets the mode: -1 prints only the listed codes, -2 all but them, and -3
    // ignores the list. A list that is empty or holds only its mode line prints everything. The -1
    // mode line does not itself select the item with kid -1.
    void itemListFilter_data() {
        QTest::addColumn<QStringList>("itemList");
        QTest::addColumn<QList<int>>("printed");
        const QStringList codes = {QStringLiteral("3"), QStringLiteral("7")};
        QTest::newRow("only the listed") << (QStringList{QStringLiteral("-1")} + codes) << QList<int>{3, 7};
        QTest::newRow("all but the listed") << (QStringList{QStringLiteral("-2")} + codes) << QList<int>{-1, 1, 5};
        QTest::newRow("only a mode line") << QStringList{QStringLiteral("-1")} << QList<int>{-1, 1, 3, 5, 7};
        QTest::newRow("switched off") << (QStringList{QStringLiteral("-3")} + codes) << QList<int>{-1, 1, 3, 5, 7};
        QTest::newRow("no list") << QStringList{} << QList<int>{-1, 1, 3, 5, 7};
    }
    void itemListFilter() {
        QFETCH(QStringList, itemList);
        QFETCH(QList<int>, printed);
        std::vector<WorkingLine> lines;
        for (int kid : {-1, 1, 3, 5, 7})
            lines.push_back(line(kid, QStringLiteral("x"), 1));
        QList<int> kept;
        for (const WorkingLine& l : filterByItemList(lines, itemList))
            kept << l.kid;
        QCOMPARE(kept, printed);
    }

    // Keeps the last two digits of the year, the date, the hours and the minutes, with spaces
    // removed. A text too short for that gives an empty result.
    void shortTexts_data() {
        QTest::addColumn<QString>("dateTime");
        QTest::addColumn<QString>("printed");
        QTest::newRow("date and time") << QStringLiteral("1402/05/10-14:22:31") << QStringLiteral("02/05/10-14:22");
        QTest::newRow("spaces removed") << QStringLiteral("1402/05/10 - 9:05:00") << QStringLiteral("02/05/10-9:05");
        QTest::newRow("too short") << QStringLiteral("14") << QString();
    }
    void shortTexts() {
        QFETCH(QString, dateTime);
        QFETCH(QString, printed);
        QCOMPARE(shortDateTime(dateTime), printed);
    }

    // The first header line goes to first and the remaining lines go to second, joined by "\n"; a
    // header with only one line ending in CRLF leaves second empty.
    void headerSplit_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("empty") << QString() << QString() << QString();
        QTest::newRow("one line") << QStringLiteral("سبز\r\n") << QStringLiteral("سبز") << QString();
        QTest::newRow("three lines") << QStringLiteral("سبز\r\nبهار\r\n5566") << QStringLiteral("سبز")
                                     << QStringLiteral("بهار\n5566");
    }
    void headerSplit() {
        QFETCH(QString, header);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const SlipHeadings h = splitHeaderText(header);
        QCOMPARE(h.first, first);
        QCOMPARE(h.second, second);
    }

    // Customer slips drop the 8-pixel unit price and the hidden code. Kitchen slips also drop the
    // line total. The fourth value orders the columns from the right-hand edge, so 0 (quantity) is
    // last when reading left to right.
    void printedColumns_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("customer") << int(SlipPrintKind::Customer)
                                  << QStringList{QStringLiteral("clfakitmds"), QStringLiteral("ghymatkol"), QStringLiteral("esm"), QStringLiteral("tedad")};
        QTest::newRow("kitchen") << int(SlipPrintKind::Kitchen)
                                 << QStringList{QStringLiteral("clfakitmds"), QStringLiteral("esm"), QStringLiteral("tedad")};
    }
    void printedColumns() {
        QFETCH(int, kind);
        QFETCH(QStringList, fields);
        // As arranged: quantity moved to the right-hand edge, the unit price squeezed to 8 pixels,
        // the item code hidden.
        const std::vector<SlipGridColumn> grid = {
            {QStringLiteral("kid"), QStringLiteral("k"), 60, 5, false},
            {QStringLiteral("esm"), QStringLiteral("e"), 170, 1, true},
            {QStringLiteral("tedad"), QStringLiteral("t"), 55, 0, true},
            {QStringLiteral("ghymat"), QStringLiteral("g"), 8, 2, true},
            {QStringLiteral("ghymatkol"), QStringLiteral("gk"), 100, 3, true},
            {QStringLiteral("clfakitmds"), QStringLiteral("d"), 120, 4, true},
        };
        SlipReportContent content;
        content.kind = SlipPrintKind(kind);
        content.gridColumns = grid;
        content.lines = {line(1, QStringLiteral("کباب"), 2, 125000)};
        const BandedReport report = buildSlipReport(content, Settings());
        QStringList printed; // left to right on the paper
        // The report only knows column titles, so each title is mapped back to its field through
        // the grid.
        for (const ReportColumn& c : report.table.columns)
            for (const SlipGridColumn& g : grid)
                if (g.title == c.title)
                    printed << g.field;
        QCOMPARE(printed, fields);
        // Only the quantity is numeric on both kinds; the line total is numeric only on the
        // customer slip.
        for (std::size_t i = 0; i < report.table.columns.size(); ++i) {
            const QString field = printed[int(i)];
            QCOMPARE(report.table.columns[i].numeric,
                     field == QLatin1String("tedad") || (kind == int(SlipPrintKind::Customer) && field == QLatin1String("ghymatkol")));
        }
    }

    // The slip must go to the cash queue, and each expected text must be found after the previous
    // one in the PDF's reading order.
    void customerSlipReadsBackInOrderOnItsPaper() {
        PrintWorld w;
        SlipPrintJob job = customerJob();
        job.tableName = QStringLiteral("باغ"); // a table closed out
        QVERIFY(w.printer.printCustomerSlip(job));
        QCOMPARE(w.output.queues(), QStringList{QStringLiteral("cash")});
        const QString path = w.lastFile();
        const QString text = words(path);
        const QStringList inOrder = {QStringLiteral("رستوران سبز"), QStringLiteral("خیابان بهار"), QStringLiteral("تلفن 5566"),
                                     QStringLiteral("باغ"), QStringLiteral("رضا"), QStringLiteral("کوچه نارون"),
                                     QStringLiteral("علی"), QStringLiteral("کباب"),
                                     kTotalWord + QStringLiteral("265,000 تومان"), QStringLiteral("نوش جان"),
                                     QStringLiteral("به امید دیدار")};
        // Starting at -1 makes the first search begin at position 0.
        qsizetype at = -1;
        for (const QString& expected : inOrder) {
            const qsizetype found = text.indexOf(bare(expected), at + 1);
            QVERIFY2(found > at, qPrintable(expected + QStringLiteral(" not after the previous in: ") + text));
            at = found;
        }
        // Texts whose position is not checked, only that they are present: the signature, the unit
        // price and the shortened date and time.
        for (const QString& expected : {kSignature, QStringLiteral("125,000"), QStringLiteral("02/05/10-14:22")})
            QVERIFY2(text.contains(bare(expected)), qPrintable(expected + QStringLiteral(" not in: ") + text));
        const PdfPages pages = pdfPages(path);
        QCOMPARE(pages.count, 1);
        // The page must be 80 by 200 mm within 0.5 mm, and the text must stay inside the margins
        // within 0.3 mm: left at least 3.7 mm, right at most 74.3 mm and top at least 4.7 mm.
        QVERIFY(qAbs(pages.widthMm - 80) < 0.5);
        QVERIFY(qAbs(pages.heightMm - 200) < 0.5);
        const QRectF box = pdfTextBox(path);
        QVERIFY2(box.left() >= 4 - 0.3 && box.right() <= 80 - 6 + 0.3 && box.top() >= 5 - 0.3,
                 qPrintable(QStringLiteral("text at %1..%2 x %3").arg(box.left()).arg(box.right()).arg(box.top())));
        QVERIFY(w.ui.shown.isEmpty());
    }

    // Raising the kebab from 4 to 11 must print 7, not 11. The unchanged doogh, the price, the
    // total and the reprint heading must stay off the kitchen slip. Any reduction shows the
    // warning; with no additions left, no file is written at all.
    void kitchenSlipOfATableSlip_data() {
        QTest::addColumn<std::vector<WorkingLine>>("oldLines");
        QTest::addColumn<std::vector<WorkingLine>>("lines");
        QTest::addColumn<QStringList>("printedWords");
        QTest::addColumn<QStringList>("absentWords");
        QTest::addColumn<bool>("warned");
        const WorkingLine kebab4 = line(7, QStringLiteral("کباب"), 4, 125000);
        const WorkingLine doogh = line(2, QStringLiteral("دوغ"), 1, 15000);
        QTest::newRow("unchanged prints nothing") << std::vector{kebab4, doogh} << std::vector{kebab4, doogh}
                                                  << QStringList{} << QStringList{} << false;
        QTest::newRow("only the additions")
            << std::vector{kebab4, doogh} << std::vector{line(7, QStringLiteral("کباب"), 11, 125000), doogh, line(5, QStringLiteral("سالاد"), 1)}
            << QStringList{QStringLiteral("کباب"), QStringLiteral("7"), QStringLiteral("سالاد"), QStringLiteral("باغ")}
            << QStringList{QStringLiteral("دوغ"), QStringLiteral("11"), QStringLiteral("125,000"), bare(kTotalWord), kReprint}
            << false;
        QTest::newRow("reduced and added")
            << std::vector{kebab4, doogh} << std::vector{kebab4, line(5, QStringLiteral("سالاد"), 1)}
            << QStringList{QStringLiteral("سالاد"), kReducedFooter} << QStringList{QStringLiteral("کباب")} << true;
        QTest::newRow("reduced only prints nothing") << std::vector{kebab4, doogh} << std::vector{kebab4}
                                                     << QStringList{} << QStringList{} << true;
    }
    void kitchenSlipOfATableSlip() {
        QFETCH(std::vector<WorkingLine>, oldLines);
        QFETCH(std::vector<WorkingLine>, lines);
        QFETCH(QStringList, printedWords);
        QFETCH(QStringList, absentWords);
        QFETCH(bool, warned);
        PrintWorld w;
        w.printer.printKitchenSlip(tableSlip(oldLines, lines));
        QCOMPARE(w.ui.shown, warned ? QStringList{kTellTheKitchen} : QStringList{});
        QCOMPARE(w.output.files().size(), printedWords.isEmpty() ? 0 : 1);
        if (printedWords.isEmpty())
            return;
        QCOMPARE(w.output.queues(), QStringList{QStringLiteral("kitchen")});
        const QString text = words(w.lastFile());
        // Single words are matched as whole words so that "7" cannot match inside "1024". Phrases
        // with spaces are matched as substrings of the cleaned text.
        const QStringList printed = text.split(QLatin1Char(' '));
        for (const QString& expected : printedWords)
            QVERIFY2(expected.contains(QLatin1Char(' ')) ? text.contains(bare(expected)) : printed.contains(expected),
                     qPrintable(expected + QStringLiteral(" not in: ") + text));
        for (const QString& absent : absentWords)
            QVERIFY2(absent.contains(QLatin1Char(' ')) ? !text.contains(bare(absent)) : !printed.contains(bare(absent)),
                     qPrintable(absent + QStringLiteral(" in: ") + text));
    }

    // After applyKitchenDifference only the drink and the kebab remain, since the doogh is
    // unchanged. List 3 (-1 mode, codes 2 and 5) then keeps only the drink, and it prints to the
    // bar queue.
    void theItemListsFollowTheKitchenDifference() {
        PrintWorld w;
        w.lists.printer3 = {QStringLiteral("-1"), QStringLiteral("2"), QStringLiteral("5")}; // the drinks
        SlipPrintJob job = tableSlip({line(2, QStringLiteral("دوغ"), 1)},
                                     {line(2, QStringLiteral("دوغ"), 1), line(5, QStringLiteral("نوشابه"), 2), line(7, QStringLiteral("کباب"), 1)});
        applyKitchenDifference(job);
        w.printer.printKitchenSlip(job);
        w.printer.printItemList(3, job, true);
        QCOMPARE(w.output.queues(), (QStringList{QStringLiteral("kitchen"), QStringLiteral("bar")}));
        const QStringList bar = pdfWords(w.output.files().at(1));
        QVERIFY2(bar.contains(QStringLiteral("نوشابه")) && !bar.contains(QStringLiteral("دوغ")) && !bar.contains(QStringLiteral("کباب")),
                 qPrintable(bar.join(QLatin1Char(' '))));
    }

    // The reprint heading belongs only to a change made without a table, and only on the kitchen
    // slip and the item lists, never on the customer slip.
    void reprintHeadingOnlyOnKitchenAndListsOfAChangeWithoutTable_data() {
        QTest::addColumn<bool>("changeMode");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("reprintHeading");
        QTest::newRow("change without table") << true << QString() << true;
        QTest::newRow("change with table") << true << QStringLiteral("باغ") << false;
        QTest::newRow("new slip") << false << QString() << false;
    }
    void reprintHeadingOnlyOnKitchenAndListsOfAChangeWithoutTable() {
        QFETCH(bool, changeMode);
        QFETCH(QString, table);
        QFETCH(bool, reprintHeading);
        PrintWorld w;
        SlipPrintJob job = customerJob();
        job.changeMode = changeMode;
        job.tableName = table;
        QVERIFY(w.printer.printCustomerSlip(job));
        w.printer.printKitchenSlip(job);
        w.printer.printItemList(3, job, true);
        w.printer.printItemList(4, job, false);
        QCOMPARE(w.output.queues(), (QStringList{QStringLiteral("cash"), QStringLiteral("kitchen"), QStringLiteral("bar"),
                                                 QStringLiteral("grill")}));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(words(w.output.files().at(i)).contains(kReprint), reprintHeading && i > 0);
        // The item lists carry the footer messages only when asked.
        QVERIFY(words(w.output.files().at(2)).contains(QStringLiteral("نوش جان")));
        QVERIFY(!words(w.output.files().at(3)).contains(QStringLiteral("نوش جان")));
    }

    void noCustomerPrinterStillPrintsKitchenAndLists() {
        PrintWorld w;
        // With -1 as the cash printer, printCustomerSlip still reports success but writes no file,
        // and the kitchen slip and item list print as usual.
        w.settings.print.cashPrinter = -1;
        const SlipPrintJob job = customerJob();
        QVERIFY(w.printer.printCustomerSlip(job));
        QVERIFY(w.output.files().isEmpty());
        w.printer.printKitchenSlip(job);
        w.printer.printItemList(3, job, true);
        QCOMPARE(w.output.queues(), (QStringList{QStringLiteral("kitchen"), QStringLiteral("bar")}));
    }

    void previewClosedWithoutPrintingIsNotPrinted() {
        PrintWorld w;
        // The output reports the preview as closed without printing, so printCustomerSlip returns
        // false and no file is kept. The second call prints exactly one file.
        w.settings.print.previewLists = true;
        w.output.setPreviewPrints(false);
        QVERIFY(!w.printer.printCustomerSlip(customerJob()));
        w.output.setPreviewPrints(true);
        QVERIFY(w.printer.printCustomerSlip(customerJob()));
        QCOMPARE(w.output.files().size(), 1);
    }

    // The stored printer name no longer matches the queue at that number, or, for printer 4, the
    // number is 4, one past the last index. Each case must show a single message starting with the
    // failure text for that kind of print.
    void aPrinterNumberNamingAnotherQueueIsRefused_data() {
        QTest::addColumn<int>("which"); // 0 customer, 1 kitchen, 3 and 4 the lists
        QTest::addColumn<bool>("pastTheList");
        QTest::addColumn<QString>("message");
        QTest::newRow("customer, renamed") << 0 << false << kCashPrintFailed;
        QTest::newRow("kitchen, renamed") << 1 << false << kKitchenPrintFailed;
        QTest::newRow("printer 3, renamed") << 3 << false << kListPrintFailed;
        QTest::newRow("printer 4, past the list") << 4 << true << kListPrintFailed;
    }
    void aPrinterNumberNamingAnotherQueueIsRefused() {
        QFETCH(int, which);
        QFETCH(bool, pastTheList);
        QFETCH(QString, message);
        PrintWorld w;
        PrintSettings& p = w.settings.print;
        const QString gone = QStringLiteral("old-queue");
        const SlipPrintJob job = customerJob();
        switch (which) {
        case 0:
            p.cashPrinterName = gone;
            QVERIFY(!w.printer.printCustomerSlip(job));
            break;
        case 1:
            p.kitchenPrinterName = gone;
            w.printer.printKitchenSlip(job);
            break;
        case 3:
            p.printer3Name = gone;
            w.printer.printItemList(3, job, true);
            break;
        default:
            if (pastTheList)
                p.printer4 = int(kQueues.size());
            else
                p.printer4Name = gone;
            w.printer.printItemList(4, job, true);
        }
        QVERIFY(w.output.files().isEmpty());
        QCOMPARE(w.ui.shown.size(), 1);
        QVERIFY2(w.ui.shown.first().startsWith(message) && w.ui.shown.first().size() > message.size(),
                 qPrintable(w.ui.shown.first()));
        // Checks the directory itself, not only the output's list, so no stray PDF is left behind.
        QCOMPARE(QDir(w.out.path()).entryList(QDir::Files), QStringList{});
    }
};

QTEST_MAIN(TstSlipPrinting)
#include "tst_slip_printing.moc"
