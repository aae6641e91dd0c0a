// Grid search: words in any order, whole numbers, all columns, find and filter modes, moving by keys.
#include "core/grid_search.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTest>

namespace {

// name (text), price (number), phone (text), code (number)
void fill(QStandardItemModel& model) {
    // Field names go in Qt::UserRole and titles in the display role, so searches name columns by
    // field.
    const QStringList fields{"esm", "gheymat", "tel", "code"};
    model.setColumnCount(int(fields.size()));
    for (int c = 0; c < fields.size(); ++c) {
        model.setHeaderData(c, Qt::Horizontal, QStringLiteral("title %1").arg(c));
        model.setHeaderData(c, Qt::Horizontal, fields[c], Qt::UserRole);
    }
    // Row 3 holds its price as a double and row 4 has a null phone. Row 0's code has ten digits,
    // the same as row 1's phone text.
    const QList<QVariantList> rows{
        {"کباب کوبیده", 25000, "09121234567", 1234567890LL},
        {"جوجه کباب", 30000, "1234567890", 12},
        {"کوبیده مخصوص کباب", 125000, "0311", 25000},
        {"O'Neil burger", 25000.0, "", 7},
        {"چلو", 9000, QVariant(), 3},
    };
    for (const QVariantList& values : rows) {
        QList<QStandardItem*> items;
        for (const QVariant& v : values) {
            auto* item = new QStandardItem;
            item->setData(v, Qt::EditRole);
            items << item;
        }
        model.appendRow(items);
    }
}

// Source row of each visible proxy row, in proxy order.
QList<int> shownSourceRows(const GridSearch& grid) {
    QList<int> rows;
    for (int r = 0; r < grid.rowCount(); ++r)
        rows << grid.mapToSource(grid.index(r, 0)).row();
    return rows;
}

} // namespace

class TstGridSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filterMode_data();
    void filterMode();
    void emptyTextClearsTheFilter();
    void findModeMovesThroughMatches_data();
    void findModeMovesThroughMatches();
    void navigationKeys_data();
    void navigationKeys();
};

void TstGridSearch::filterMode_data() {
    QTest::addColumn<QString>("builder");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<bool>("filtering");

    const QList<int> all{0, 1, 2, 3, 4};
    // Two spaces between the words. Rows 0 and 2 hold both words, in either order.
    QTest::newRow("two words in any order") << "words" << "کوبیده  کباب" << "esm" << QList<int>{0, 2} << true;
    QTest::newRow("an apostrophe is just a character") << "words" << "o'neil" << "esm" << QList<int>{3} << true;
    QTest::newRow("field named in other letter case") << "words" << "جوجه" << "ESM" << QList<int>{1} << true;
    QTest::newRow("a field the grid lacks switches off") << "words" << "کباب" << "nofield" << all << false;
    // Row 3's 25000.0 matches as a whole number. Row 2's code of 25000 does not, because only
    // gheymat is searched.
    QTest::newRow("whole number") << "number" << "25000" << "gheymat" << QList<int>{0, 3} << true;
    // The Persian digits are expected to read as 25000, matching the same rows.
    QTest::newRow("whole number in Persian digits") << "number" << "۲۵۰۰۰" << "gheymat" << QList<int>{0, 3} << true;
    QTest::newRow("not a whole number switches off") << "number" << "25a" << "gheymat" << all << false;
    // Row 0's code equals the text, but only row 1's phone matches, so ten digits leave number
    // columns out.
    QTest::newRow("ten digits compare no number column") << "all" << "1234567890" << "" << QList<int>{1} << true;
    // Five digits match gheymat in rows 0 and 3 and code in row 2.
    QTest::newRow("a short number compares number columns too") << "all" << "25000" << "" << QList<int>{0, 2, 3} << true;
    QTest::newRow("all columns by text") << "all" << "کباب" << "" << QList<int>{0, 1, 2} << true;
    QTest::newRow("field and columns: words in the field") << "field+columns" << "کباب کوبیده" << "esm" << QList<int>{0, 2} << true;
    // 0311 is not in esm, and appears only in row 2's tel column.
    QTest::newRow("field and columns: text in another column") << "field+columns" << "0311" << "esm" << QList<int>{2} << true;
    QTest::newRow("empty text switches off") << "words" << "" << "esm" << all << false;
}

void TstGridSearch::filterMode() {
    QFETCH(QString, builder);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(QList<int>, shown);
    QFETCH(bool, filtering);

    QStandardItemModel model;
    fill(model);
    GridSearch grid;
    grid.setSourceModel(&model);
    if (builder == "words")
        filterByWords(grid, text, field);
    else if (builder == "number")
        filterByNumber(grid, text, field);
    else if (builder == "all")
        searchAllColumns(grid, text, true);
    else
        searchFieldAndColumns(grid, text, field, true);
    QCOMPARE(shownSourceRows(grid), shown);
    QCOMPARE(grid.isFiltering(), filtering);
    // Filtering makes the first remaining row current; switching off leaves the row alone.
    QCOMPARE(grid.currentRow(), filtering ? 0 : -1);
}

void TstGridSearch::emptyTextClearsTheFilter() {
    QStandardItemModel model;
    fill(model);
    GridSearch grid;
    grid.setSourceModel(&model);
    filterByWords(grid, "جوجه", "esm");
    QCOMPARE(grid.rowCount(), 1);
    filterByWords(grid, "", "esm");
    QCOMPARE(grid.rowCount(), model.rowCount());
    QVERIFY(!grid.hasExpression());
}

void TstGridSearch::findModeMovesThroughMatches_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("currentRows"); // after the search, then after each Enter

    // After the last match the search goes round to the first one.
    QTest::newRow("three matches, round to the first") << "کباب" << QList<int>{0, 1, 2, 0};
    // Matching ignores letter case, so O'NEIL finds row 3, and Enter stays on the only match.
    QTest::newRow("one match stays") << "O'NEIL" << QList<int>{3, 3};
    // No match leaves no current row, so Enter has nowhere to go.
    QTest::newRow("no match leaves no current row") << "پیتزا" << QList<int>{-1, -1};
}

void TstGridSearch::findModeMovesThroughMatches() {
    QFETCH(QString, text);
    QFETCH(QList<int>, currentRows);

    QStandardItemModel model;
    fill(model);
    GridSearch grid;
    grid.setSourceModel(&model);
    // Find mode moves the selection model's current index, so one must be set before searching.
    QItemSelectionModel selection(&grid);
    grid.setSelectionModel(&selection);

    findByWords(grid, text, "esm");
    // Find mode only moves the current row and hides nothing, unlike filter mode.
    QCOMPARE(grid.rowCount(), model.rowCount()); // rows stay
    QCOMPARE(selection.currentIndex().row(), currentRows.first());
    for (int i = 1; i < currentRows.size(); ++i) {
        QVERIFY(gridNavigationKeys(grid, Qt::Key_Return));
        QCOMPARE(selection.currentIndex().row(), currentRows[i]);
    }
}

void TstGridSearch::navigationKeys_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<int>("to");

    // Only five rows exist, so a page down from row 0 is clamped to row 4.
    QTest::newRow("page down stops at the last row") << 0 << int(Qt::Key_PageDown) << true << 4;
    QTest::newRow("page up stops at the first row") << 4 << int(Qt::Key_PageUp) << true << 0;
    QTest::newRow("up") << 2 << int(Qt::Key_Up) << true << 1;
    QTest::newRow("down") << 2 << int(Qt::Key_Down) << true << 3;
    // Down on the last row is still reported as handled, and the row stays put.
    QTest::newRow("down on the last row") << 4 << int(Qt::Key_Down) << true << 4;
    // Keys that are not navigation keys return false, leaving the key to the caller.
    QTest::newRow("another key") << 2 << int(Qt::Key_A) << false << 2;
}

void TstGridSearch::navigationKeys() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(bool, handled);
    QFETCH(int, to);

    QStandardItemModel model;
    fill(model);
    GridSearch grid;
    grid.setSourceModel(&model);
    // No selection model is set here, and the current row is set on the grid directly.
    grid.setCurrentRow(from);
    QCOMPARE(gridNavigationKeys(grid, key), handled);
    QCOMPARE(grid.currentRow(), to);
}

// No application object is created, so these cases run without an event loop or widgets.
QTEST_APPLESS_MAIN(TstGridSearch)
#include "tst_grid_search.moc"
