// The receipt sayings: the list the sayings window edits in place (stored in the receipts'
// order, empty texts refused, deletes without a question, an edit dropped or stored), and the
// saying each receipt takes: every saying in turn, the first included, "/" as a line break.
#include "core/errors.h"
#include "sales/receipt_poems.h"
#include "settings/receipt_sayings.h"
#include "settings/ui/poems_window.h"
#include "store/schema.h"
#include "support/test_store.h"
#include "support/typing.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QTableView>
#include <QTest>

namespace {

using namespace Qt::StringLiterals;

// The text of each saying, in the order list() gives them.
QStringList texts(const ReceiptSayings& sayings) {
    QStringList out;
    for (const ReceiptSayings::Saying& s : sayings.list())
        out << s.pText;
    return out;
}

QStringList gridTexts(QTableView* grid) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, 0).data().toString();
    return out;
}

// A failed QVERIFY2 returns only from this helper; the calling test goes on.
void click(QWidget& window, const char* button) {
    auto* b = window.findChild<QPushButton*>(QLatin1String(button));
    QVERIFY2(b, button);
    b->click();
}

// Types into the grid's open editor, as a user typing into the cell.
void typeIntoCell(QTableView* grid, const QString& text) {
    // Takes the last visible line edit under the viewport, which is the cell's open editor;
    // selectAll makes the typing replace the cell's text.
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    QVERIFY(editor);
    editor->selectAll();
    typeKeys(editor, text);
}

} // namespace

class TstPoems : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sayingsAreKeptInReceiptOrder();
    void emptySayingIsRefused_data();
    void emptySayingIsRefused();
    void gridAddsChangesAndDeletes();
    void gridDropsAnEditOnCancel();
    void threeSayingsCycleInSortOrder();
    void seededStridesBringEverySayingUp_data();
    void seededStridesBringEverySayingUp();
    void slashIsALineBreak();
};

// The list is sorted by text, not by the order of adding: آب/روان, باد, پدر..., خاک. Removing an
// id that is gone passes quietly, but changing one raises Refusal.
void TstPoems::sayingsAreKeptInReceiptOrder() {
    TEST_STORE(t);
    Schema::installMain(t.store());
    ReceiptSayings sayings(t.store());
    const int khak = sayings.add(u"خاک"_s);
    sayings.add(u"آب/روان"_s);
    const int bad = sayings.add(u"باد"_s);
    sayings.add(u"پدر گفت: 'بکوش'"_s); // an apostrophe is stored as typed
    QCOMPARE(texts(sayings), (QStringList{u"آب/روان"_s, u"باد"_s, u"پدر گفت: 'بکوش'"_s, u"خاک"_s}));
    sayings.change(khak, u"آتش"_s);
    sayings.remove(bad);
    sayings.remove(bad); // already gone
    QCOMPARE(texts(sayings), (QStringList{u"آب/روان"_s, u"آتش"_s, u"پدر گفت: 'بکوش'"_s}));
    QVERIFY_THROWS_EXCEPTION(Refusal, sayings.change(bad, u"باران"_s));
}

void TstPoems::emptySayingIsRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << u"   "_s;
}

// Both an empty text and one of blanks are refused for adding and for changing, and the list keeps
// its one saying.
void TstPoems::emptySayingIsRefused() {
    QFETCH(QString, text);
    TEST_STORE(t);
    Schema::installMain(t.store());
    ReceiptSayings sayings(t.store());
    const int one = sayings.add(u"باد"_s);
    QVERIFY_THROWS_EXCEPTION(Refusal, sayings.add(text));
    QVERIFY_THROWS_EXCEPTION(Refusal, sayings.change(one, text));
    QCOMPARE(texts(sayings), QStringList{u"باد"_s});
}

void TstPoems::gridAddsChangesAndDeletes() {
    TEST_STORE(t);
    Schema::installMain(t.store());
    ReceiptSayings sayings(t.store());
    sayings.add(u"خاک"_s);
    sayings.add(u"باد"_s);
    TfrmPoems window(sayings);
    window.show();
    QVERIFY(window.findChild<QLabel*>(u"lblInstruction"_s)->text().contains(u"علامت \"/\""_s));
    auto* grid = window.findChild<QTableView*>(u"grdPoems"_s);
    QVERIFY(grid);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), u"متن"_s);
    QCOMPARE(gridTexts(grid), (QStringList{u"باد"_s, u"خاک"_s}));

    // A new row typed into and posted takes its place in the order.
    click(window, "btnInsert");
    typeIntoCell(grid, u"آب"_s);
    // The new saying sorts first, so after posting it is at index 0 and the current row follows it
    // there.
    click(window, "btnPost");
    QCOMPARE(texts(sayings), (QStringList{u"آب"_s, u"باد"_s, u"خاک"_s}));
    QCOMPARE(gridTexts(grid), texts(sayings));
    QCOMPARE(grid->currentIndex().row(), 0);

    // A cell changed in place is stored when the user moves to another row.
    const QModelIndex last = grid->model()->index(2, 0);
    grid->setCurrentIndex(last);
    QVERIFY(grid->model()->setData(last, u"باران"_s, Qt::EditRole));
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // QTRY_COMPARE repeats the check while it processes events, so the comparison still passes if
    // the store is written only after queued events.
    QTRY_COMPARE(texts(sayings), (QStringList{u"آب"_s, u"باد"_s, u"باران"_s}));

    // Delete asks nothing.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    click(window, "btnDelete");
    // No modal question appears.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(texts(sayings), (QStringList{u"آب"_s, u"باران"_s}));
    QCOMPARE(gridTexts(grid), texts(sayings));
}

// Cancel puts back the changed text and drops the inserted row, and closing the window stores
// nothing.
void TstPoems::gridDropsAnEditOnCancel() {
    TEST_STORE(t);
    Schema::installMain(t.store());
    ReceiptSayings sayings(t.store());
    sayings.add(u"باد"_s);
    TfrmPoems window(sayings);
    window.show();
    auto* grid = window.findChild<QTableView*>(u"grdPoems"_s);
    QVERIFY(grid->model()->setData(grid->model()->index(0, 0), u"طوفان"_s, Qt::EditRole));
    click(window, "btnCancel");
    QCOMPARE(gridTexts(grid), QStringList{u"باد"_s});
    click(window, "btnInsert");
    QCOMPARE(grid->model()->rowCount(), 2);
    click(window, "btnCancel");
    QCOMPARE(gridTexts(grid), QStringList{u"باد"_s});
    window.close();
    QVERIFY(!window.isVisible());
    QCOMPARE(texts(sayings), QStringList{u"باد"_s});
}

// With a stride of 1 every receipt takes the next saying in sort order, starting with the first,
// so seven receipts run through the three sayings twice and then take آب once more.
void TstPoems::threeSayingsCycleInSortOrder() {
    TEST_STORE(t);
    Schema::installMain(t.store());
    ReceiptSayings sayings(t.store());
    for (const QString& s : {u"خاک"_s, u"آب"_s, u"باد"_s})
        sayings.add(s);
    ReceiptPoems receipts([] { return 1; });
    QStringList taken;
    for (int i = 0; i < 7; ++i)
        taken << receipts.getPoem(t.store());
    QCOMPARE(taken, (QStringList{u"آب"_s, u"باد"_s, u"خاک"_s, u"آب"_s, u"باد"_s, u"خاک"_s, u"آب"_s}));
}

void TstPoems::seededStridesBringEverySayingUp_data() {
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 1") << 1u;
    QTest::newRow("seed 7") << 7u;
    QTest::newRow("seed 2024") << 2024u;
}

// bounded(1, 6) excludes its upper bound, so strides run from 1 to 5. The expected index is the
// smaller of at plus the stride and 2, and at goes back to -1 after the last saying: from -1 a
// stride of 2 gives باد, then 5 gives min(6, 2), which is خاک, then 1 gives آب.
void TstPoems::seededStridesBringEverySayingUp() {
    QFETCH(quint32, seed);
    TEST_STORE(t);
    Schema::installMain(t.store());
    ReceiptSayings sayings(t.store());
    const QStringList order{u"آب"_s, u"باد"_s, u"خاک"_s};
    for (const QString& s : {u"خاک"_s, u"آب"_s, u"باد"_s})
        sayings.add(s);
    QRandomGenerator generator(seed);
    QList<int> strides;
    ReceiptPoems receipts([&] {
        strides << int(generator.bounded(1, 6));
        return strides.last();
    });
    // Within a round each receipt moves forward by its stride, stopping at the last saying; the
    // round after the last saying starts before the first, so the first comes up too.
    QSet<QString> seen;
    int at = -1;
    for (int i = 0; i < 40; ++i) {
        const QString poem = receipts.getPoem(t.store());
        // strides.last() is read after getPoem, which asks for one stride per receipt; that is
        // also why forty receipts leave forty strides.
        const int expected = std::min(at + strides.last(), int(order.size()) - 1);
        QCOMPARE(poem, order.at(expected));
        at = expected == order.size() - 1 ? -1 : expected;
        seen << poem;
    }
    QCOMPARE(strides.size(), 40);
    // Over forty receipts every one of the three sayings comes up.
    QCOMPARE(seen.size(), 3);
    for (int s : strides)
        QVERIFY(s >= 1 && s <= 5);
}

void TstPoems::slashIsALineBreak() {
    TEST_STORE(t);
    Schema::installMain(t.store());
    ReceiptSayings sayings(t.store());
    ReceiptPoems receipts([] { return 1; });
    QCOMPARE(receipts.getPoem(t.store()), QString()); // an empty list prints nothing
    sayings.add(u"هر که بامش بيش/برفش بيشتر"_s);
    const QString poem = receipts.getPoem(t.store());
    // Each "/" in a saying becomes a line break in the printed text.
    QCOMPARE(poem.split(u'\n'), (QStringList{u"هر که بامش بيش"_s, u"برفش بيشتر"_s}));
}

QTEST_MAIN(TstPoems)
#include "tst_poems.moc"
