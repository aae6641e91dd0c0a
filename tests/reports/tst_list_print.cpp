// The list printer and the sums: what a printed list shows (columns, rows, sum, date stamp,
// page), read back from the PDF; the column sums over all or selected rows; the two-column print.
#include "core/errors.h"
#include "core/money.h"
#include "core/settings.h"
#include "core/ui/fonts.h"
#include "reports/column_sums.h"
#include "reports/list_print.h"
#include "reports/report_painter.h"
#include "reports/two_column_print.h"
#include "support/pdf_reader.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QLocale>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// This stamp is handed to each form. In print the century and seconds are dropped, as the test at
// 792 shows for another stamp.
const QString kStamp = QStringLiteral("1402/05/07-14:22:31");
const QString kTitle = QStringLiteral("Price list");
// The caption keeps a trailing space before the sum. kCaptionWord is what remains once the
// extracted PDF text is split on whitespace.
const QString kCaption = QStringLiteral("Total: ");
const QString kCaptionWord = QStringLiteral("Total:");
// The question and the error text as the program words them.
const QString kAskAll = QStringLiteral("آيا تمامي رديف ها چاپ شوند؟");
// Every message shown by the sum helpers when they stop begins with this text, ending in CR LF, so
// tests compare with startsWith.
const QString kWalkError = QStringLiteral("خطايي در روند برنامه پيش آمد\r\n");
const QString kDateTitle = QStringLiteral("تاريخ");

// Latin-1 is enough here, since every literal passed through it in this file is ASCII.
QString str(const char* latin) { return QString::fromLatin1(latin); }

// Only size and fonts are set; margins and orientation stay at the Settings defaults unless a test
// sets them.
Settings printSettings(int widthMm, int heightMm) {
    Settings s;
    s.print.pageWidthMm = widthMm;
    s.print.pageHeightMm = heightMm;
    s.bodyFont = QFont(str("arial"), 10, QFont::Bold);
    s.headerFont = QFont(str("arial"), 10);
    return s;
}

// English grouping uses commas: 15000 gives "15,000" and 11325000 gives "11,325,000", matching the
// printed sum.
QString grouped(qlonglong n) { return QLocale(QLocale::English).toString(n); }

// Names are zero-padded to three digits, so item 1 becomes "item001" and no name is a prefix of
// another. This matters because inOrder searches raw text with indexOf, where "item1" would also
// match inside "item10".
QString itemName(int i) { return QStringLiteral("item%1").arg(i, 3, 10, QLatin1Char('0')); }

// The menu-like list: row, KID, Esm, ghymat (item i costs i * 1000).
struct MenuList {
    QStandardItemModel model;
    std::vector<ListColumn> columns;

    // Model row i−1 holds item i: row number i, KID 500+i, its name, and price i × 1000, all
    // stored under EditRole.
    explicit MenuList(int rows) {
        model.setHorizontalHeaderLabels({str("row"), str("KID"), str("Esm"), str("ghymat")});
        for (int i = 1; i <= rows; ++i) {
            QList<QStandardItem*> items;
            for (const QVariant& v : {QVariant(i), QVariant(500 + i), QVariant(itemName(i)), QVariant(i * 1000)}) {
                auto* item = new QStandardItem;
                item->setData(v, Qt::EditRole);
                items << item;
            }
            model.appendRow(items);
        }
        // Columns are in model order with widths of 45, 60, 200 and 100 px, none hidden. Tests
        // narrow or hide the price column through columns[3].
        columns = {{0, str("row"), 45, false}, {1, str("KID"), 60, false}, {2, str("Esm"), 200, false},
                   {3, str("ghymat"), 100, false}};
    }
};

// Every word in the text, each after the one before.
bool inOrder(const QString& text, const QStringList& words) {
    // Each search starts right after the previous match, so the words must appear in order without
    // overlapping. An empty list is trivially in order.
    qsizetype from = 0;
    for (const QString& w : words) {
        const qsizetype at = text.indexOf(w, from);
        if (at < 0)
            return false;
        from = at + w.size();
    }
    return true;
}

} // namespace

class TstListPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void printsTheGridRowsAndSum_data();
    void printsTheGridRowsAndSum();
    void printedColumnsReadRightToLeft_data();
    void printedColumnsReadRightToLeft();
    void dateColumnAndStampDropTheCentury();
    void pageTakesSizeAndMargins_data();
    void pageTakesSizeAndMargins();
    void closingBandIsEmptyWithoutFooterAndSum();
    void columnSums_data();
    void columnSums();
    void askAndSumFollowsTheAnswer_data();
    void askAndSumFollowsTheAnswer();
    void twoColumnPrintShowsPairsAndSummaries();

private:
    QTemporaryDir dir_;
    int files_ = 0;
    // Each call returns a fresh name (list1.pdf, list2.pdf and so on) inside the temporary
    // directory, which lives as long as the test object.
    QString pdf() { return dir_.filePath(QStringLiteral("list%1.pdf").arg(++files_)); }
};

void TstListPrint::initTestCase() {
    // Runs once before any test function, so it is in place before anything is printed.
    installFontSubstitutions();
    QVERIFY(dir_.isValid());
}

void TstListPrint::printsTheGridRowsAndSum_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("printAll");
    QTest::addColumn<QList<int>>("selected"); // model rows
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("priceWidth");
    QTest::addColumn<bool>("priceHidden");
    QTest::addColumn<QList<int>>("printedItems");
    QTest::addColumn<qlonglong>("sum");
    QTest::addColumn<bool>("severalPages");

    QList<int> all;
    for (int i = 1; i <= 150; ++i)
        all << i;
    // Every row of 150 items sums to 1000 × 150 × 151 / 2 = 11,325,000, with enough rows to spill
    // past one A4 page.
    QTest::newRow("every row over several A4 pages") << 150 << true << QList<int>{} << 1 << 100 << false << all
                                                     << 1000LL * 150 * 151 / 2 << true;
    // Model rows 1, 4 and 9 hold items 2, 5 and 10: 2,000 + 5,000 + 10,000 = 17,000.
    QTest::newRow("selected rows only") << 20 << false << QList<int>{1, 4, 9} << 1 << 100 << false
                                        << QList<int>{2, 5, 10} << 17000LL << false;
    // Not every row and no selection: only the headings print, and the sum is 0.
    QTest::newRow("No with nothing selected: headings only, sum 0")
        << 20 << false << QList<int>{} << 1 << 100 << false << QList<int>{} << 0LL << false;
    // A hidden price column prints no prices and adds nothing, though every row is still printed.
    QTest::newRow("summed column hidden adds nothing")
        << 5 << true << QList<int>{} << 1 << 100 << true << QList<int>{1, 2, 3, 4, 5} << 0LL << false;
    // At 10 px the price column is dropped and the sum is 0. One pixel more, at 662, keeps it:
    // 1,000 + 2,000 + 3,000 + 4,000 + 5,000 = 15,000.
    QTest::newRow("summed column 10 px wide adds nothing")
        << 5 << true << QList<int>{} << 1 << 10 << false << QList<int>{1, 2, 3, 4, 5} << 0LL << false;
    QTest::newRow("summed column 11 px wide is printed and added")
        << 5 << true << QList<int>{} << 1 << 11 << false << QList<int>{1, 2, 3, 4, 5} << 15000LL << false;
}

void TstListPrint::printsTheGridRowsAndSum() {
    QFETCH(int, rows);
    QFETCH(bool, printAll);
    QFETCH(QList<int>, selected);
    QFETCH(int, firstColumn);
    QFETCH(int, priceWidth);
    QFETCH(bool, priceHidden);
    QFETCH(QList<int>, printedItems);
    QFETCH(qlonglong, sum);
    QFETCH(bool, severalPages);

    MenuList list(rows);
    // The price column is adjusted after MenuList has built its columns, and before build reads
    // them.
    list.columns[3].widthPx = priceWidth;
    list.columns[3].hidden = priceHidden;
    const Settings settings = printSettings(210, 297);
    ListPrintRequest request;
    request.title = kTitle;
    request.printAllRows = printAll;
    request.firstColumn = firstColumn;
    request.sumField = 3;
    request.sumCaption = kCaption;
    // The form keeps the sum after build, and it is read back as FSumCol1.
    TPFrmPrnLv form(settings, kStamp);
    const BandedReport report =
        form.build(list.model, list.columns, QSet<int>(selected.begin(), selected.end()), request);
    const QString path = pdf();
    writeReportPdf(report, path);

    QCOMPARE(form.FSumCol1, Money::fromUnits(sum));
    const PdfPages pages = pdfPages(path);
    QCOMPARE(pages.count > 1, severalPages);
    for (int p = 1; p <= pages.count; ++p) {
        // Every page repeats the Esm and KID headings.
        const QStringList words = pdfWords(path, p);
        QVERIFY2(words.contains(str("Esm")) && words.contains(str("KID")), qPrintable(QString::number(p)));
        if (priceHidden || priceWidth <= 10)
            QVERIFY(!words.contains(str("ghymat")));
    }
    const QString text = pdfText(path);
    const QStringList words = text.split(QRegularExpression(str("\\s+")), Qt::SkipEmptyParts);
    QVERIFY(words.contains(str("Price")) && words.contains(str("list")));
    // firstColumn 1 leaves the row column, and its heading, out of the print.
    QVERIFY(!words.contains(str("row")));
    QStringList expected;
    for (int i : printedItems)
        expected << itemName(i);
    QVERIFY(inOrder(text, expected));
    // Each item must be printed exactly when it is expected, which also rejects unselected rows.
    for (int i = 1; i <= rows; ++i)
        QCOMPARE(words.contains(itemName(i)), printedItems.contains(i));
    // The sum closes the list, with thousands separators.
    const QStringList last = pdfWords(path, pages.count);
    // Only the last page is checked for the caption and the grouped sum; for a zero sum, grouped
    // gives "0".
    QVERIFY(last.contains(kCaptionWord));
    QVERIFY2(last.contains(grouped(sum)), qPrintable(last.join(QLatin1Char(' '))));
}

void TstListPrint::printedColumnsReadRightToLeft_data() {
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<bool>>("hidden");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<QStringList>("printed"); // from the page's left edge
    QTest::addColumn<QList<double>>("shares");

    // Columns are laid out right to left, so the last model column is leftmost. Shares follow the
    // widths: 150/300 = 0.5, 50/300 = 1/6 and 100/300 = 1/3.
    QTest::newRow("three columns, the last leftmost")
        << QStringList{str("A"), str("B"), str("C")} << QList<int>{100, 50, 150} << QList<bool>{false, false, false}
        << 0 << QStringList{str("C"), str("B"), str("A")} << QList<double>{0.5, 1.0 / 6, 1.0 / 3};
    // Starting from column 2 leaves only Esm, which then takes the full share.
    QTest::newRow("row, KID, Esm from column 2: Esm takes the whole width")
        << QStringList{str("row"), str("KID"), str("Esm")} << QList<int>{45, 60, 200}
        << QList<bool>{false, false, false} << 2 << QStringList{str("Esm")} << QList<double>{1.0};
    // A 10 px column and a hidden one are dropped. C (11) and D (30) remain, with D leftmost and
    // shares of 30/41 and 11/41.
    QTest::newRow("narrow and hidden columns left out")
        << QStringList{str("A"), str("B"), str("C"), str("D")} << QList<int>{10, 80, 11, 30}
        << QList<bool>{false, true, false, false} << 0 << QStringList{str("D"), str("C")}
        << QList<double>{30.0 / 41, 11.0 / 41};
}

void TstListPrint::printedColumnsReadRightToLeft() {
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, widths);
    QFETCH(QList<bool>, hidden);
    QFETCH(int, firstColumn);
    QFETCH(QStringList, printed);
    QFETCH(QList<double>, shares);

    QStandardItemModel model(3, int(titles.size()));
    model.setHorizontalHeaderLabels(titles);
    // Cells read like "B-cell0", so the PDF check can tell which columns' data printed.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < titles.size(); ++c)
            model.setItem(r, c, new QStandardItem(titles[c] + QStringLiteral("-cell%1").arg(r)));
    std::vector<ListColumn> columns;
    for (int c = 0; c < titles.size(); ++c)
        columns.push_back({c, titles[c], widths[c], hidden[c]});
    const Settings settings = printSettings(100, 100);
    ListPrintRequest request;
    request.firstColumn = firstColumn;
    const BandedReport report = TPFrmPrnLv(settings, kStamp).build(model, columns, {}, request);

    QStringList got;
    double total = 0;
    for (const ReportColumn& c : report.table.columns) {
        got << c.title;
        total += c.share;
    }
    QCOMPARE(got, printed);
    // Shares are divided by their total first, so only proportions are checked, not the units the
    // report uses.
    for (int i = 0; i < shares.size(); ++i)
        QVERIFY(qAbs(report.table.columns[i].share / total - shares[i]) < 1e-9);

    const QString path = pdf();
    writeReportPdf(report, path);
    const QStringList words = pdfWords(path);
    for (const QString& t : titles) {
        QCOMPARE(words.contains(t), printed.contains(t));
        // A column left out loses both its heading and its cells.
        QCOMPARE(words.contains(t + str("-cell0")), printed.contains(t));
    }
}

void TstListPrint::dateColumnAndStampDropTheCentury() {
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({kDateTitle, str("Esm")});
    model.setItem(0, 0, new QStandardItem(str("1402/05/07")));
    model.setItem(0, 1, new QStandardItem(str("Soup")));
    // In the column titled kDateTitle, dates print without the century: "1402/05/07" prints as
    // "02/05/07".
    const std::vector<ListColumn> columns{{0, kDateTitle, 97, false}, {1, str("Esm"), 200, false}};
    const Settings settings = printSettings(100, 100);
    TPFrmPrnLv form(settings, str("1401/12/29-23:59:58"));
    const BandedReport report = form.build(model, columns, {}, ListPrintRequest{});
    const QString path = pdf();
    writeReportPdf(report, path);
    const QStringList words = pdfWords(path);
    QVERIFY2(words.contains(str("02/05/07")), qPrintable(words.join(QLatin1Char(' '))));
    QVERIFY(!words.contains(str("1402/05/07")));
    // The stamp "1401/12/29-23:59:58" prints as "01/12/29-23:59", and the seconds are gone from
    // the whole text.
    QVERIFY(words.contains(str("01/12/29-23:59")));
    QVERIFY(!pdfText(path).contains(str(":58")));
}

void TstListPrint::pageTakesSizeAndMargins_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("orientation");

    QTest::newRow("slip roll") << 80 << 200 << 3 << 3 << 5 << 5 << 0;
    QTest::newRow("A4, wide margins") << 210 << 297 << 25 << 15 << 30 << 20 << 0;
    // Orientation 1 swaps the sides: 148 × 210 prints as a page 210 mm across and 148 mm down.
    QTest::newRow("A5 landscape") << 148 << 210 << 10 << 12 << 8 << 8 << 1;
}

void TstListPrint::pageTakesSizeAndMargins() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, orientation);

    Settings settings = printSettings(width, height);
    settings.print.leftMarginMm = left;
    settings.print.rightMarginMm = right;
    settings.print.topMarginMm = top;
    settings.print.bottomMarginMm = bottom;
    settings.print.orientation = orientation;
    // Sixty rows make the smaller pages run to more than one page, and each page is checked.
    MenuList list(60);
    ListPrintRequest request;
    request.title = kTitle;
    request.sumField = 3;
    request.sumCaption = kCaption;
    const BandedReport report = TPFrmPrnLv(settings, kStamp).build(list.model, list.columns, {}, request);
    const QString path = pdf();
    writeReportPdf(report, path);

    const PdfPages pages = pdfPages(path);
    // The expected page extent follows the orientation, as described for the A5 landscape row.
    const double across = orientation == 1 ? height : width;
    const double down = orientation == 1 ? width : height;
    // Half a millimetre of tolerance allows for rounding in the page size and in text extraction.
    QVERIFY2(qAbs(pages.widthMm - across) < 0.5 && qAbs(pages.heightMm - down) < 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(pages.widthMm).arg(pages.heightMm)));
    for (int p = 1; p <= pages.count; ++p) {
        const QRectF box = pdfTextBox(path, p);
        QVERIFY(!box.isEmpty());
        // All text on each page must sit within the margins, each measured from its own edge.
        QVERIFY2(box.left() >= left - 0.5 && box.right() <= across - right + 0.5 && box.top() >= top - 0.5
                     && box.bottom() <= down - bottom + 0.5,
                 qPrintable(QStringLiteral("page %1: %2,%3 - %4,%5")
                                .arg(p)
                                .arg(box.left())
                                .arg(box.top())
                                .arg(box.right())
                                .arg(box.bottom())));
    }
}

void TstListPrint::closingBandIsEmptyWithoutFooterAndSum() {
    MenuList list(3);
    const Settings settings = printSettings(100, 100);
    ListPrintRequest request;
    // With no title, footer or sum field set, the closing band still exists but holds no text.
    request.firstColumn = 2;
    const BandedReport report = TPFrmPrnLv(settings, kStamp).build(list.model, list.columns, {}, request);
    QCOMPARE(report.bottom.size(), std::size_t(1));
    QVERIFY(report.bottom.front().texts.empty());

    // With a footer and a sum the footer comes first, then the caption and the sum.
    request.footer = str("Footer words");
    request.sumField = 3;
    request.sumCaption = kCaption;
    // The footer and the sum share one text: footer first, then CR LF, the caption and the grouped
    // sum. Here 1,000 + 2,000 + 3,000 gives "Footer words\r\nTotal: 6,000".
    const BandedReport withSum = TPFrmPrnLv(settings, kStamp).build(list.model, list.columns, {}, request);
    QCOMPARE(withSum.bottom.front().texts.size(), std::size_t(1));
    QCOMPARE(withSum.bottom.front().texts.front().text, str("Footer words\r\n") + kCaption + grouped(6000));
}

void TstListPrint::columnSums_data() {
    QTest::addColumn<QVariantList>("bed");
    QTest::addColumn<QVariantList>("bes");
    QTest::addColumn<QList<int>>("rows"); // empty with allRows: every row
    QTest::addColumn<bool>("allRows");
    QTest::addColumn<QString>("bedSum");
    QTest::addColumn<QString>("besSum");
    QTest::addColumn<bool>("error");

    // bed mixes an int, doubles, a grouped string and a null: 1,200,000 + 0.1 + 0.2 + 2,500.5 =
    // 1,202,500.8, with the null adding nothing.
    const QVariantList bed{QVariant(1200000), QVariant(0.1), QVariant(0.2), QVariant(str("2,500.5")), QVariant()};
    // bes mixes Money, an empty string, a long long, Persian digits and a negative double: 7 + 3 +
    // 10 − 4.25 = 15.75, with the empty string adding nothing.
    const QVariantList bes{QVariant::fromValue(Money::fromUnits(7)), QVariant(str("")), QVariant(3LL),
                           QVariant(QStringLiteral("۱۰")), QVariant(-4.25)};
    QTest::newRow("all rows") << bed << bes << QList<int>{} << true << str("1,202,500.8") << str("15.75") << false;
    // Rows 1 and 2 give 0.1 + 0.2 = 0.3 for bed, and the empty string plus 3 = 3 for bes.
    QTest::newRow("selected rows") << bed << bes << QList<int>{1, 2} << false << str("0.3") << str("3") << false;
    QTest::newRow("no row selected") << bed << bes << QList<int>{} << false << str("0") << str("0") << false;
    // "abc" stops the bed sum at 5, so the 7 after it is never added, and one message is shown.
    // bes in the same rows sums to 3 without error.
    QTest::newRow("a value that is no number stops with the sum so far")
        << QVariantList{QVariant(5), QVariant(str("abc")), QVariant(7)} << QVariantList{QVariant(1), QVariant(1), QVariant(1)}
        << QList<int>{} << true << str("5") << str("3") << true;
}

void TstListPrint::columnSums() {
    QFETCH(QVariantList, bed);
    QFETCH(QVariantList, bes);
    QFETCH(QList<int>, rows);
    QFETCH(bool, allRows);
    QFETCH(QString, bedSum);
    QFETCH(QString, besSum);
    QFETCH(bool, error);

    QStandardItemModel model(int(bed.size()), 2);
    model.setHorizontalHeaderLabels({str("Debit"), str("Credit")});
    // Fields are named in the UserRole header data, separately from the display titles.
    model.setHeaderData(0, Qt::Horizontal, str("bed"), Qt::UserRole);
    model.setHeaderData(1, Qt::Horizontal, str("bes"), Qt::UserRole);
    for (int r = 0; r < bed.size(); ++r) {
        model.setData(model.index(r, 0), bed[r], Qt::EditRole);
        model.setData(model.index(r, 1), bes[r], Qt::EditRole);
    }
    const QSet<int> chosen(rows.begin(), rows.end());
    ScriptedInteraction ui;
    if (allRows) {
        // "BED" finds the column named "bed", so the field lookup ignores case.
        QCOMPARE(sumOfAllRows(model, str("BED"), ui), bedSum);
        QCOMPARE(sumOfAllRows(model, str("bes"), ui), besSum);
    } else {
        // sumsOfRows returns both columns' sums over the chosen rows as a pair.
        QCOMPARE(sumOfRows(model, str("bed"), chosen, ui), bedSum);
        const auto both = sumsOfRows(model, str("bed"), str("bes"), chosen, ui);
        QCOMPARE(both.first, bedSum);
        QCOMPARE(both.second, besSum);
    }
    // A message is shown exactly in the error case, and never otherwise.
    QCOMPARE(!ui.shown.isEmpty(), error);
    for (const QString& shown : ui.shown)
        QVERIFY(shown.startsWith(kWalkError));

    // A field the list does not have is reported the same way.
    ScriptedInteraction missing;
    // An unknown field gives "0" and one message with the same prefix.
    QCOMPARE(sumOfAllRows(model, str("nothere"), missing), str("0"));
    QCOMPARE(missing.shown.size(), 1);
    QVERIFY(missing.shown.front().startsWith(kWalkError));
}

void TstListPrint::askAndSumFollowsTheAnswer_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("sum");
    // Yes sums all ten items: (1 + … + 10) × 1,000 = 55,000.
    QTest::newRow("Yes: every row") << true << grouped(10 * 11 / 2 * 1000);
    // No sums the selected model rows 1 and 6, which are items 2 and 7: 2,000 + 7,000 = 9,000.
    QTest::newRow("No: the selected rows") << false << grouped(2000 + 7000);
}

void TstListPrint::askAndSumFollowsTheAnswer() {
    QFETCH(bool, yes);
    QFETCH(QString, sum);
    MenuList list(10);
    // MenuList sets only display labels, so the price column is given its field name here.
    list.model.setHeaderData(3, Qt::Horizontal, str("ghymat"), Qt::UserRole);
    ScriptedInteraction ui;
    ui.answers = {yes};
    // ui answers the single question with yes or no, and the helper asks kAskAll before summing.
    const AskedSum asked = askAndSum(list.model, str("ghymat"), {1, 6}, ui);
    QCOMPARE(ui.shown, QStringList{kAskAll});
    QCOMPARE(asked.allRows, yes);
    QCOMPARE(asked.sum, sum);
}

void TstListPrint::twoColumnPrintShowsPairsAndSummaries() {
    const Settings settings = printSettings(100, 150);
    TwoColumnPrint print;
    print.title = str("Monthly sales");
    // Three labels are paired with three values, plus one summary pair below them.
    print.labels = {str("Farvardin"), str("Ordibehesht"), str("Khordad")};
    print.values = {str("1,000"), str("2,500"), str("750")};
    print.rightSummary = str("Whole");
    print.leftSummary = str("4,250");
    const QString path = pdf();
    writeReportPdf(TFrmPrnTras(settings).build(print), path);
    const QString text = pdfText(path);
    // The extracted text is split on whitespace, so the two-word title is checked as "Monthly" and
    // "sales".
    const QStringList words = text.split(QRegularExpression(str("\\s+")), Qt::SkipEmptyParts);
    for (const QString& w : print.labels + print.values + QStringList{str("Monthly"), str("sales"), str("Whole"), str("4,250")})
        QVERIFY2(words.contains(w), qPrintable(w));
    QVERIFY(inOrder(text, print.labels));
    // The title must come before the first label, and the last label before the right summary.
    QVERIFY(inOrder(text, {str("Monthly"), str("Farvardin"), str("Khordad"), str("Whole")}));
    // Three pairs and a summary fit on one 100 × 150 mm page.
    QCOMPARE(pdfPages(path).count, 1);
}

QTEST_MAIN(TstListPrint)
#include "tst_list_print.moc"
