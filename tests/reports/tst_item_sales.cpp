// Item sales: the slip lines and their totals per item over a range of dates, one cash box or one
// table; the titles of the two prints; the sums of the grids; "به روز" repeating the conditions;
// the window's box filter refusal, its date choice and the per-item grid following the line grid.
#include "sales_world.h"

#include "core/settings.h"
#include "core/grid_search.h"
#include "core/ini_file.h"
#include "core/ui/date_range_dialog.h"
#include "core/ui/panel_button.h"
#include "reports/column_sums.h"
#include "reports/item_sales.h"
#include "reports/windows/item_sales_window.h"
#include "sales/tables.h"
#include "store/dataset_model.h"
#include "support/modal_windows.h"
#include "support/named_child.h"
#include "support/pdf_reader.h"
#include "support/refusals.h"
#include "support/rights.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QTableView>
#include <QTest>

namespace {

// Converts UTF-8 literals, since the fixture's item names, titles and messages are Persian text.
QString str(const char* text) { return QString::fromUtf8(text); }

// The rows of a list as "field field ...", as the list shows them.
QStringList rowsOf(DatasetModel& list, const QStringList& fields) {
    // Each row becomes its field texts joined by single spaces, so an empty field still leaves its
    // separator. The entry of no slip has no slip number and shows as " خرید نان 1 -30,000", with
    // a leading space.
    QStringList rows;
    for (int row = 0; row < list.rowCount(); ++row) {
        QStringList values;
        for (const QString& field : fields)
            values << list.text(row, field);
        rows << values.join(u' ');
    }
    return rows;
}

// These are the field names of the line list. "Esm" is capitalised here while the per-item list at
// 254 uses "esm", and each list is read under its own spelling.
const QStringList kLineFields{QStringLiteral("fnum"), QStringLiteral("Esm"), QStringLiteral("tedad"),
                              QStringLiteral("ghymatkol")};
// The per-item rows are read through these three fields. With every date listed this gives, for
// instance, "کباب 3 300,000": two on slip 1 plus one on slip 2.
const QStringList kItemFields{QStringLiteral("esm"), QStringLiteral("sumtedad"), QStringLiteral("summablagh")};

// The item sales window over the fixture, printing to PDF files.
struct WindowWorld {
    explicit WindowWorld(TestStore& t)
        : world(t), sales(world.dm, world.day.session), tables(world.store, world.day.session),
          ini(QDir(t.home()).filePath(QStringLiteral("tablora.ini"))),
          window(world.dm, sales, tables, world.day.tools, settings, ini, t.home(), &pdf.printing) {}
    // Members are built in declaration order, not initializer order. pdf, world, settings and ini
    // all come before window, which takes references to them and &pdf.printing. sales and tables
    // come after world, whose dm and session they use.
    PdfPrinting pdf;
    SalesWorld world;
    ItemSales sales;
    TableService tables;
    Settings settings;
    IniFile ini;
    // Declared last, so it is destroyed first, before the services and settings it refers to.
    Tfrmtranskala window;
};

} // namespace

class TstItemSales : public QObject {
    Q_OBJECT
private slots:
    void linesAndItemTotalsFollowTheConditions_data();
    void linesAndItemTotalsFollowTheConditions();
    void refreshRepeatsTheLastConditions();
    void refusedWithoutTheSlipReportRight();
    void boxFilterWithoutABoxIsRefused();
    void lineGridMovesTheItemGridToTheSameItem();
    void dailySalesPrintShowsTitleAndSum_data();
    void dailySalesPrintShowsTitleAndSum();
};

void TstItemSales::linesAndItemTotalsFollowTheConditions_data() {
    QTest::addColumn<QString>("from"); // empty: every date
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("box");   // 0: any, else the first or the second box
    QTest::addColumn<int>("table"); // 0: any, 1: "باغ", 2: "ایوان"
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("salesTitle");
    QTest::addColumn<QString>("detailTitle");
    // In the every-date case the total is 200,000 + 20,000 + 100,000 + 15,000 − 10,000 − 30,000 +
    // 40,000 + 2,500 = 337,500. Negative lines lower the sum, and the per-item totals must reach
    // the same figure.
    QTest::addColumn<QString>("total");

    // Entries come under number -1 before the items; the one of no slip has no slip number.
    QTest::newRow("every date")
        << QString() << QString() << 0 << 0
        << QStringList{str("1 کباب 2 200,000"), str("1 نوشابه 1 20,000"), str("2 کباب 1 100,000"),
                       str("2 چای 3 15,000"), str("2 پیک 1 -10,000"), str(" خرید نان 1 -30,000"),
                       str("3 نوشابه 2 40,000"), str("3 چای 0.5 2,500")}
        << QStringList{str("پیک 1 -10,000"), str("خرید نان 1 -30,000"), str("کباب 3 300,000"), str("نوشابه 3 60,000"),
                       str("چای 3.5 17,500")}
        << str("فروش روزانه") << str("ريز فروش روزانه") << str("337,500");
    // A month range keeps slips 2 and 3 and the entry of no slip but drops slip 1, and the title
    // gains "از from تا to". The total is 100,000 + 15,000 − 10,000 − 30,000 + 40,000 + 2,500 =
    // 117,500.
    QTest::newRow("one month")
        << str("1402/05/01") << str("1402/05/31") << 0 << 0
        << QStringList{str("2 کباب 1 100,000"), str("2 چای 3 15,000"), str("2 پیک 1 -10,000"),
                       str(" خرید نان 1 -30,000"), str("3 نوشابه 2 40,000"), str("3 چای 0.5 2,500")}
        << QStringList{str("پیک 1 -10,000"), str("خرید نان 1 -30,000"), str("کباب 1 100,000"), str("نوشابه 2 40,000"),
                       str("چای 3.5 17,500")}
        << str("فروش روزانه از 1402/05/01 تا 1402/05/31") << str("ريز فروش روزانه از 1402/05/01 تا 1402/05/31")
        << str("117,500");
    // When from equals to, the title carries the single date without the "از ... تا" wording. Only
    // slip 3 falls on that day: 40,000 + 2,500 = 42,500.
    QTest::newRow("one day")
        << str("1402/05/10") << str("1402/05/10") << 0 << 0
        << QStringList{str("3 نوشابه 2 40,000"), str("3 چای 0.5 2,500")}
        << QStringList{str("نوشابه 2 40,000"), str("چای 0.5 2,500")}
        << str("فروش روزانه 1402/05/10") << str("ريز فروش روزانه 1402/05/10") << str("42,500");
    // The box's deposit of no slip does not bring in the entry of no slip.
    QTest::newRow("one box, every date")
        << QString() << QString() << 1 << 0
        << QStringList{str("1 کباب 2 200,000"), str("1 نوشابه 1 20,000"), str("3 نوشابه 2 40,000"),
                       str("3 چای 0.5 2,500")}
        << QStringList{str("کباب 2 200,000"), str("نوشابه 3 60,000"), str("چای 0.5 2,500")}
        << str("فروش روزانه صندوق") << str("ريز فروش روزانه صندوق") << str("262,500");
    // The second box adds "صندوق دوم" to both titles, while the first box in the row above adds
    // only "صندوق". Its three lines total 100,000 + 15,000 − 10,000 = 105,000.
    QTest::newRow("one box over a month")
        << str("1402/05/01") << str("1402/05/31") << 2 << 0
        << QStringList{str("2 کباب 1 100,000"), str("2 چای 3 15,000"), str("2 پیک 1 -10,000")}
        << QStringList{str("پیک 1 -10,000"), str("کباب 1 100,000"), str("چای 3 15,000")}
        << str("فروش روزانه از 1402/05/01 تا 1402/05/31 صندوق دوم")
        << str("ريز فروش روزانه از 1402/05/01 تا 1402/05/31 صندوق دوم") << str("105,000");
    // A table condition puts a line break and "ميز" with the table's name after the title. Only
    // slip 2 is on that table.
    QTest::newRow("one table, every date")
        << QString() << QString() << 0 << 2
        << QStringList{str("2 کباب 1 100,000"), str("2 چای 3 15,000"), str("2 پیک 1 -10,000")}
        << QStringList{str("پیک 1 -10,000"), str("کباب 1 100,000"), str("چای 3 15,000")}
        << str("فروش روزانه\nميز ایوان") << str("ريز فروش روزانه\nميز ایوان") << str("105,000");
    // An empty result still yields both titles and a footer sum of "0", not an empty string.
    QTest::newRow("a table with nothing in the range")
        << str("1402/05/01") << str("1402/05/31") << 0 << 1 << QStringList{} << QStringList{}
        << str("فروش روزانه از 1402/05/01 تا 1402/05/31\nميز باغ")
        << str("ريز فروش روزانه از 1402/05/01 تا 1402/05/31\nميز باغ") << str("0");
    // Compared as text, never read as a statement: it sorts just after "1402/04/20".
    QTest::newRow("a date with an apostrophe")
        << str("1402/04/20' OR '1'='1") << str("1402/05/01") << 0 << 0
        << QStringList{str("2 کباب 1 100,000"), str("2 چای 3 15,000"), str("2 پیک 1 -10,000")}
        << QStringList{str("پیک 1 -10,000"), str("کباب 1 100,000"), str("چای 3 15,000")}
        << str("فروش روزانه از 1402/04/20' OR '1'='1 تا 1402/05/01")
        << str("ريز فروش روزانه از 1402/04/20' OR '1'='1 تا 1402/05/01") << str("105,000");
}

void TstItemSales::linesAndItemTotalsFollowTheConditions() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, box);
    QFETCH(int, table);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, items);
    QFETCH(QString, salesTitle);
    QFETCH(QString, detailTitle);
    QFETCH(QString, total);
    TEST_STORE(t);
    SalesWorld w(t);
    ItemSales sales(w.dm, w.day.session);
    // Default conditions are empty, meaning every date, any box and any table; each data column
    // fills one only when it is set.
    ItemSalesConditions conditions;
    if (!from.isEmpty())
        conditions.range = DateRange{from, to};
    if (box)
        conditions.box = box == 1 ? w.box1 : w.box2;
    if (table)
        conditions.table = table == 1 ? w.garden : w.porch;
    // One call fills both the line list QTransKala and the per-item list QTransGrp.
    sales.list(conditions);

    QCOMPARE(rowsOf(w.dm.QTransKala(), kLineFields), lines);
    QCOMPARE(rowsOf(w.dm.QTransGrp(), kItemFields), items);
    QCOMPARE(sales.salesTitle(), salesTitle);
    QCOMPARE(sales.detailTitle(), detailTitle);
    // The footers' sums: the lines and the per-item totals add up to the same.
    ScriptedInteraction ui;
    // Both footers are summed through the same helper the grid footers use, with any message going
    // to ui.
    QCOMPARE(sumOfAllRows(w.dm.QTransKala(), QStringLiteral("ghymatkol"), ui), total);
    QCOMPARE(sumOfAllRows(w.dm.QTransGrp(), QStringLiteral("summablagh"), ui), total);
    // No message shown means every value in both summed columns was read as a number.
    QCOMPARE(ui.shown, QStringList());
}

void TstItemSales::refreshRepeatsTheLastConditions() {
    TEST_STORE(t);
    SalesWorld w(t);
    ItemSales sales(w.dm, w.day.session);
    // Before any listing: every date.
    sales.refresh();
    // A refresh before any listing uses empty conditions, giving the eight lines of the every-date
    // case.
    QCOMPARE(w.dm.QTransKala().rowCount(), 8);
    // One day in the first box: only slip 3 qualifies, so there are two per-item rows, نوشابه and
    // چای.
    sales.list({DateRange{str("1402/05/10"), str("1402/05/10")}, w.box1, std::nullopt});
    QCOMPARE(w.dm.QTransGrp().rowCount(), 2);

    // A slip of the same day and box, and one of another box, written meanwhile.
    const int inBox = w.slip("1402/05/10", "11:00:00", "4", 0, w.box1, 100000);
    w.line(inBox, w.kebab, 100000, 1);
    // Same day but the second box: the refresh must leave this slip out, because the box condition
    // is repeated along with the date.
    const int otherBox = w.slip("1402/05/10", "11:30:00", "5", 0, w.box2, 5000);
    w.line(otherBox, w.tea, 5000, 1);
    // Refresh reruns the last date and box, so slip 4's kebab joins slip 3's lines and becomes the
    // first per-item row. The title still names the day and the box.
    sales.refresh();
    QCOMPARE(rowsOf(w.dm.QTransKala(), kLineFields),
             (QStringList{str("3 نوشابه 2 40,000"), str("3 چای 0.5 2,500"), str("4 کباب 1 100,000")}));
    QCOMPARE(rowsOf(w.dm.QTransGrp(), kItemFields),
             (QStringList{str("کباب 1 100,000"), str("نوشابه 2 40,000"), str("چای 0.5 2,500")}));
    QCOMPARE(sales.salesTitle(), str("فروش روزانه 1402/05/10 صندوق"));
}

void TstItemSales::refusedWithoutTheSlipReportRight() {
    TEST_STORE(t);
    SalesWorld w(t);
    ItemSales sales(w.dm, w.day.session);
    // Only repfish is removed, and both entry points then refuse with the same text.
    w.day.session.rights = rightsWithout({Right::repfish});
    QCOMPARE(refusalOf([&] { sales.list({}); }), noCommandRightText());
    QCOMPARE(refusalOf([&] { sales.refresh(); }), noCommandRightText());
    // Refused calls leave both lists closed rather than open and empty.
    QVERIFY(!w.dm.QTransKala().isOpen());
    QVERIFY(!w.dm.QTransGrp().isOpen());
}

void TstItemSales::boxFilterWithoutABoxIsRefused() {
    TEST_STORE(t);
    WindowWorld ww(t);
    SalesWorld& w = ww.world;
    Tfrmtranskala& window = ww.window;
    window.show();
    QCOMPARE(window.windowTitle(), str("گزارش فروش روزانه"));

    auto* onlyBox = child<QCheckBox>(window, "onlyBox");
    auto* chooser = child<QComboBox>(window, "boxChooser");
    // Checking the box filter offers the fixture's two boxes in the chooser.
    onlyBox->setChecked(true);
    QCOMPARE(chooser->count(), 2);
    // Index -1 leaves no box chosen, which is the case that must be refused.
    chooser->setCurrentIndex(-1);
    {
        // The refusal message is answered by its button. Its title is spelled with different
        // letters from the date dialog's "تایید" at 446, so each is matched as written.
        ModalScript refusal({ModalScript::press(str("تاييد"))});
        child<TPanelButton>(window, "confirmBox")->click();
        QVERIFY2(refusal.problems.isEmpty(), qPrintable(refusal.problems.join(u'\n')));
        QVERIFY(refusal.allAnswered());
        QCOMPARE(refusal.shown, QStringList{str("صندوق مورد نظر را انتخاب نماييد")});
    }
    // After the refusal nothing was listed, so the line list never opened.
    QVERIFY(!w.dm.QTransKala().isOpen());

    // With the second box chosen, "تایید" asks for the dates and lists that box's lines.
    chooser->setCurrentIndex(chooser->findData(w.box2));
    {
        // Unchecking the range box and confirming asks for all dates.
        ModalScript dates({ModalScript::act([](QWidget* dialog) {
            auto* d = qobject_cast<Tfrmtarikh*>(dialog);
            QVERIFY(d);
            d->rangeBox()->setChecked(false);
            buttonTitled(d, str("تایید"))->click();
        })});
        // With a box chosen, confirming opens the date dialog. problems collects mismatches, and
        // allAnswered checks that every scripted step was used.
        child<TPanelButton>(window, "confirmBox")->click();
        QVERIFY2(dates.problems.isEmpty(), qPrintable(dates.problems.join(u'\n')));
        QVERIFY(dates.allAnswered());
    }
    // The second box over all dates gives the same three items as that box's one-month case.
    QCOMPARE(rowsOf(w.dm.QTransGrp(), kItemFields),
             (QStringList{str("پیک 1 -10,000"), str("کباب 1 100,000"), str("چای 3 15,000")}));
    window.close();
}

void TstItemSales::lineGridMovesTheItemGridToTheSameItem() {
    TEST_STORE(t);
    WindowWorld ww(t);
    ItemSales& sales = ww.sales;
    Tfrmtranskala& window = ww.window;
    // The line grid comes up as high as the ini says, and leaves its height there.
    ww.ini.writeInt(QStringLiteral("dgh"), QStringLiteral("rizh"), 150);
    // The ini value dgh/rizh is written before show, since the height is expected to be applied
    // when the window comes up.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(child<QTableView>(window, "lineGrid")->height(), 150);
    // Empty conditions list every date, so the rows match the every-date case. Row 6 is slip 3's
    // نوشابه, row 3 is slip 2's چای, row 5 is the entry خرید نان, and row 0 is slip 1's کباب.
    sales.list({});
    auto* lineGrid = child<QTableView>(window, "lineGrid");
    auto* itemGrid = child<QTableView>(window, "itemGrid");
    // Both grids are reached through their GridSearch models, so the test can set current rows and
    // read current values by field.
    auto* items = static_cast<GridSearch*>(itemGrid->model());
    auto* lines = static_cast<GridSearch*>(lineGrid->model());
    // Line by line, the per-item grid stands on the line's item.
    for (int row : {6, 3, 5, 0}) {
        lines->setCurrentRow(row);
        QCOMPARE(items->currentValue(QStringLiteral("esm")), lines->currentValue(QStringLiteral("Esm")));
    }
    // After row 0, the last row visited, the item grid stands on کباب.
    QCOMPARE(items->currentValue(QStringLiteral("esm")).toString(), str("کباب"));
    // Dragged higher, the line grid's new height is written back.
    auto* splitter = child<QSplitter>(window, "splitter");
    // Giving the second pane 220 px of the splitter's height must leave the line grid taller than
    // 150.
    splitter->setSizes({splitter->height() - 220, 220});
    const int height = lineGrid->height();
    QVERIFY(height > 150);
    window.close();
    // The new height is written back on close, so it is read only after close.
    QCOMPARE(ww.ini.readInt(QStringLiteral("dgh"), QStringLiteral("rizh"), 0), height);
}

void TstItemSales::dailySalesPrintShowsTitleAndSum_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("words"); // the title's, then the rows', then the footer's
    QTest::addColumn<QString>("sum");
    // The per-item print lists items in per-item order (پیک, کباب, چای), while the line print at
    // 495 follows the lines (کباب, چای, پیک). Both end with "مجموع" and the second box's month
    // total of 105,000.
    QTest::newRow("per item") << QStringLiteral("printSales")
                              << QStringList{str("فروش روزانه"), str("1402/05/01"), str("1402/05/31"), str("صندوق دوم"),
                                             str("پیک"), str("کباب"), str("چای"), str("مجموع")}
                              << str("105,000");
    QTest::newRow("lines") << QStringLiteral("printDetail")
                           << QStringList{str("ريز فروش روزانه"), str("1402/05/01"), str("1402/05/31"), str("صندوق دوم"),
                                          str("کباب"), str("چای"), str("پیک"), str("مجموع")}
                           << str("105,000");
}

void TstItemSales::dailySalesPrintShowsTitleAndSum() {
    QFETCH(QString, command);
    QFETCH(QStringList, words);
    QFETCH(QString, sum);
    TEST_STORE(t);
    WindowWorld ww(t);
    ww.window.show();
    // Listed before the click: the second box over the month, the same as the "one box over a
    // month" case.
    ww.sales.list({DateRange{str("1402/05/01"), str("1402/05/31")}, ww.world.box2, std::nullopt});
    // "Every row?" Yes: every row is printed and added up.
    QString asked;
    // The handler takes the next modal that has a message memo, keeps its text and answers "بله",
    // so every row is printed and summed.
    whenModal([](QWidget* m) { return messageMemo(m) != nullptr; },
              [&](QWidget* question) {
                  asked = messageMemo(question)->toPlainText();
                  buttonTitled(question, str("بله"))->click();
              });
    // command is the object name of the print button, converted to Latin-1 for the lookup.
    child<TPanelButton>(ww.window, command.toLatin1().constData())->click();
    QCOMPARE(asked, str("آيا تمامي رديف ها چاپ شوند؟"));
    // One answered print writes exactly one PDF.
    QCOMPARE(ww.pdf.output.files().size(), 1);
    const QString text = pdfText(ww.pdf.output.files().front());
    QString missing;
    // On failure, the missing word and the whole extracted text are reported.
    QVERIFY2(hasWordsInOrder(text, words, &missing), qPrintable(missing + QLatin1Char('\n') + text));
    QVERIFY2(text.contains(sum), qPrintable(text));
    ww.window.close();
}

QTEST_MAIN(TstItemSales)
#include "tst_item_sales.moc"
