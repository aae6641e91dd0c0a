// The menu and group windows' wiring: what is typed reaches the store, refusals and database
// failures are shown and keep the dialog open, the grid shows low stock and the user's rights,
// the search box finds, the picture library sets a group's picture, the chooser names its group.
#include "catalogue/menu_groups.h"
#include "catalogue/menu_items.h"
#include "catalogue/menu_rules.h"
#include "catalogue/ui/group_chooser.h"
#include "catalogue/ui/group_picture_window.h"
#include "catalogue/ui/group_windows.h"
#include "catalogue/ui/item_dialog.h"
#include "catalogue/ui/menu_grid_model.h"
#include "catalogue/ui/menu_window.h"
#include "core/errors.h"
#include "core/grid_layout.h"
#include "core/grid_search.h"
#include "core/money.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/dialog_interaction.h"
#include "core/ui/fonts.h"
#include "core/ui/panel_button.h"
#include "core/clock.h"
#include "core/tools.h"
#include "reports/print_choice.h"
#include "reports/report_output.h"
#include "reports/ui/grid_print.h"
#include "menu_store.h"
#include "store/data_module.h"
#include "store/pref_table.h"
#include "support/modal_windows.h"
#include "support/pdf_reader.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"
#include "support/rights.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

// Button titles and message texts are compared verbatim with what the windows show. kInUse carries
// a CR LF pair, which the delete test turns into a single newline before comparing.
const QString kYes = QStringLiteral("بله");
const QString kNo = QStringLiteral("خير");
const QString kOk = QStringLiteral("تاييد");
const QString kSave = QStringLiteral("ثبت");
const QString kNoName = QStringLiteral("نام سفارش وارد نشده است");
const QString kBadName = QStringLiteral("نام سفارش مجاز نمي باشد");
const QString kInUse = QStringLiteral("اطلاعاتي از اين سفارش در برنامه موجود مي باشد\r\nامکان حذف آن وجود ندارد");
const QString kAskDelete = QStringLiteral("آيا رديف انتخاب شده حذف شود؟");
const QString kNoGroupName = QStringLiteral("نام گروه را وارد نمایید");
const QString kDelivery = QStringLiteral("تحویل");
const QString kPizza = QStringLiteral("پیتزا");
const QString kBurger = QStringLiteral("همبر");
const QString kDrink = QStringLiteral("نوشیدنی");
const QString kAskAllRows = QStringLiteral("آيا تمامي رديف ها چاپ شوند؟");

// Field names and the English item names are Latin-1 literals.
QString str(const char* latin) { return QString::fromLatin1(latin); }

// Answers the next message box with the button of that title and keeps the message's text.
void answerMessage(QStringList& shown, const QString& button) {
    // The handler must be registered before the click that opens the box. shown is captured by
    // reference, so the list has to outlive the box.
    onModal([&shown, button](QWidget* w) {
        // The text is read before the click, because the click closes the box.
        if (QTextEdit* memo = messageMemo(w))
            shown << memo->toPlainText();
        if (TPanelButton* b = buttonTitled(w, button))
            b->click();
    });
}

// The menu store with the services the windows are given, made once as start-up makes them.
struct Fixture : MenuStore {
    // Members are initialised in declaration order, after the MenuStore base that owns dm. This is
    // why session and ui exist by the time items is built from them.
    Session session;
    Settings settings;
    DialogInteraction ui;
    MenuItems items{dm, session, ui};
    MenuGroups groups{dm};

    // The menu dataset is opened here so every window starts with the list already loaded.
    explicit Fixture(TestStore& store) : MenuStore(store) { dm.QSefaresh().open(); }
};

// The grid row of the menu window showing the item, -1 when none.
int gridRowOf(QTableView* grid, const QString& name) {
    const QAbstractItemModel* m = grid->model();
    const int column = MenuGridModel::columnOf(str("Esm"));
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, column).data().toString() == name)
            return r;
    return -1;
}

// Returns an empty string when the grid has no current index.
QString currentName(QTableView* grid) {
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return QString();
    return grid->model()->index(current.row(), MenuGridModel::columnOf(str("Esm"))).data().toString();
}

} // namespace

// GUI tests that drive the real menu, item, group and chooser windows against a fresh test store
// made per test by TEST_STORE.
class TstMenuWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void dialogSaveReachesStore_data();
    void dialogSaveReachesStore();
    void refusedSaveKeepsDialogOpen_data();
    void refusedSaveKeepsDialogOpen();
    void itemDialogTakesTheChosenGroup();
    void gridTypingReachesStore_data();
    void gridTypingReachesStore();
    void lowStockRowsArePaintedRed_data();
    void lowStockRowsArePaintedRed();
    void searchBoxFindsItems_data();
    void searchBoxFindsItems();
    void headerClickSorts_data();
    void headerClickSorts();
    void inStockFilterPanel_data();
    void inStockFilterPanel();
    void rightsGreyColumnsAndButtons_data();
    void rightsGreyColumnsAndButtons();
    void deleteAsksAndRefusesItemsInUse_data();
    void deleteAsksAndRefusesItemsInUse();
    void columnLayoutSurvivesClosing();
    void printListsTheMenuFromTheNameColumn_data();
    void printListsTheMenuFromTheNameColumn();
    void choosingAPictureSetsGroupPhoto_data();
    void choosingAPictureSetsGroupPhoto();
    void groupWithoutNameIsRefusedInTheDialog();
    void groupListDeleteShowsRefusal_data();
    void groupListDeleteShowsRefusal();
    void groupChooserEmitsChosenGroup();
    void groupChooserShowsUnreadablePreferences();
};

// Font substitutions and the right-to-left layout direction are set once, before any window is
// built.
void TstMenuWindows::initTestCase() {
    installFontSubstitutions();
    QApplication::setLayoutDirection(Qt::RightToLeft);
}

// The Persian-digit price is expected to be stored as 12500, and the decimal price keeps its
// fraction. An empty typedStock leaves the stock box untouched, so stock is stored as 0.
void TstMenuWindows::dialogSaveReachesStore_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typedPrice");
    QTest::addColumn<QString>("typedStock");
    QTest::addColumn<QString>("storedPrice");
    QTest::addColumn<double>("storedStock");
    const QString persian12500 = QStringLiteral("۱۲۵۰۰");
    QTest::newRow("new item, Persian digits") << false << QStringLiteral("کباب کوبیده") << persian12500
                                              << QStringLiteral("۳") << str("12500") << 3.0;
    QTest::newRow("new item, decimal price") << false << str("Tea") << str("2500.5") << QString() << str("2500.5") << 0.0;
    QTest::newRow("changed item") << true << QStringLiteral("جوجه") << str("98000") << str("7") << str("98000") << 7.0;
}

void TstMenuWindows::dialogSaveReachesStore() {
    QFETCH(bool, editing);
    QFETCH(QString, name);
    QFETCH(QString, typedPrice);
    QFETCH(QString, typedStock);
    QFETCH(QString, storedPrice);
    QFETCH(double, storedStock);
    TEST_STORE(t);
    Fixture f(t);
    ScriptedInteraction ui;
    // A separate MenuItems is built on a ScriptedInteraction in place of the fixture's
    // DialogInteraction.
    MenuItems items(f.dm, f.session, ui);
    std::optional<int> KID;
    ItemForm form = items.newItemForm();
    // In the edit case an item is added first under another name and loaded with beginEdit. The
    // dialog is given its KID, so the save must update that row, which the later savedKID == KID
    // check confirms.
    if (editing) {
        KID = f.addItem(str("old name"), 1);
        form = items.beginEdit(*KID);
    }
    Tfrmnewsefaresh dialog(f.dm, items, f.groups, f.home(), KID, form);
    dialog.show();
    dialog.nameBox()->setText(name);
    // Typing goes through key events, unlike setText, so whatever digit handling the box does on
    // input is exercised.
    dialog.priceBox()->clear();
    typeKeys(dialog.priceBox(), typedPrice);
    if (!typedStock.isEmpty()) {
        // selectAll makes the typed text replace the box's current content.
        dialog.stockBox()->selectAll();
        typeKeys(dialog.stockBox(), typedStock);
    }
    dialog.saveButton()->click();

    // A result of 1 is QDialog::Accepted.
    QCOMPARE(dialog.result(), 1);
    QVERIFY(dialog.savedKID().has_value());
    if (editing)
        QCOMPARE(*dialog.savedKID(), *KID);
    // The price is kept in a stored integer form. Money::fromStored turns it back into plain text
    // for comparison.
    QCOMPARE(Money::fromStored(f.itemField(name, "ghymat").toLongLong()).toPlainString(), storedPrice);
    QCOMPARE(f.itemField(name, "moojodi").toDouble(), storedStock);
    // The shared list follows the save and stands on the item.
    QCOMPARE(f.dm.QSefaresh().currentValue(str("KID")).toInt(), *dialog.savedKID());
}

void TstMenuWindows::refusedSaveKeepsDialogOpen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("duplicateIndex");
    QTest::addColumn<QString>("message");
    // The rows give an empty name, the reserved name kDelivery, and a name that fails in the
    // database.
    QTest::newRow("no name") << QString() << false << kNoName;
    QTest::newRow("reserved name") << kDelivery << false << kBadName;
    // A database failure is shown with the database's text, never taken for a save.
    QTest::newRow("database failure") << QStringLiteral("پیتزا مخصوص") << true
                                      << unexpectedErrorText(QString()).trimmed();
}

void TstMenuWindows::refusedSaveKeepsDialogOpen() {
    QFETCH(QString, name);
    QFETCH(bool, duplicateIndex);
    QFETCH(QString, message);
    TEST_STORE(t);
    Fixture f(t);
    if (duplicateIndex) {
        f.addItem(name);
        // The unique index is created after the first item is added, so the dialog's own checks
        // pass and only the database insert fails.
        f.store().exec(str("CREATE UNIQUE INDEX test_item_names ON RSefaresh (Esm)"));
    }
    const int before = f.itemCount();
    ScriptedInteraction ui;
    MenuItems items(f.dm, f.session, ui);
    Tfrmnewsefaresh dialog(f.dm, items, f.groups, f.home(), std::nullopt, items.newItemForm());
    dialog.show();
    dialog.nameBox()->setText(name);
    QStringList shown;
    // The answer is registered before the click that raises the message.
    answerMessage(shown, kOk);
    dialog.saveButton()->click();

    QCOMPARE(shown.size(), 1);
    // startsWith is used because the database row's message is the program's error text followed
    // by the database's own text.
    QVERIFY2(shown.first().startsWith(message), qPrintable(shown.first()));
    // The program's error text stands once before the database's, never twice.
    QVERIFY(shown.first().count(unexpectedErrorText(QString()).trimmed()) <= 1);
    // Nothing may be saved: the dialog stays visible and unaccepted, has no KID, keeps the typed
    // name, and the item count is unchanged.
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.result() != 1);
    QVERIFY(!dialog.savedKID());
    QCOMPARE(dialog.nameBox()->text(), name);
    QCOMPARE(f.itemCount(), before);
}

void TstMenuWindows::itemDialogTakesTheChosenGroup() {
    TEST_STORE(t);
    Fixture f(t);
    ScriptedInteraction ui;
    MenuItems items(f.dm, f.session, ui);
    const int pizza = f.groupId(kPizza);
    Tfrmnewsefaresh dialog(f.dm, items, f.groups, f.home(), std::nullopt, items.newItemForm());
    dialog.show();
    dialog.nameBox()->setText(str("Margherita"));
    bool chose = false;
    // Picks the pizza row in the group list and presses Return. Return is pressed even when no row
    // matched, so the list still closes and chose reports the miss.
    onModal([&](QWidget* w) {
        auto* list = qobject_cast<TfrmListageDeGroupes*>(w);
        if (!list)
            return;
        QTableView* grid = list->grid();
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            if (grid->model()->index(r, GroupGridModel::Name).data().toString() == kPizza) {
                grid->setCurrentIndex(grid->model()->index(r, GroupGridModel::Name));
                chose = true;
            }
        QTest::keyClick(grid, Qt::Key_Return);
    });
    dialog.groupButton()->click();
    QVERIFY(chose);
    // The chosen group's id and name must reach the dialog, and after saving the item's group
    // column holds it.
    QCOMPARE(dialog.groupId(), pizza);
    QCOMPARE(dialog.groupButton()->title(), kPizza);
    dialog.saveButton()->click();
    QCOMPARE(f.itemField(str("Margherita"), "idDeGroupe").toInt(), pizza);
}

void TstMenuWindows::gridTypingReachesStore_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The stored price here is 10000 times the typed amount, as the row's data shows. Persian
    // digits in the display order become 7.
    QTest::newRow("price with separators") << str("ghymat") << QStringLiteral("۴۵,۰۰۰") << str("450000000");
    QTest::newRow("stock") << str("moojodi") << str("12") << str("12");
    QTest::newRow("minimum") << str("had") << str("2.5") << str("2.5");
    QTest::newRow("display order") << str("tartib") << QStringLiteral("۷") << str("7");
}

void TstMenuWindows::gridTypingReachesStore() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TEST_STORE(t);
    Fixture f(t);
    // The fourth addItem argument is the display order, as the sort test's comment shows, and the
    // fifth is a group id.
    f.addItem(str("Falafel"), 1, 0, 5);
    Tfrmmenu window(f.dm, f.items, f.groups, f.settings, f.home());
    window.show();
    QTableView* grid = window.grid();
    const int row = gridRowOf(grid, str("Falafel"));
    QVERIFY(row >= 0);
    // columnOf maps a field name to its grid column, so each row tests a different editable
    // column.
    const QModelIndex cell = grid->model()->index(row, MenuGridModel::columnOf(field));
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
    QVERIFY(editor);
    editor->selectAll();
    typeKeys(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);

    // The grid hands the value over once the editor has taken the key.
    QTRY_COMPARE(f.itemField(str("Falafel"), qPrintable(field)).toString(), stored);
    // The grid shows the stored value and still stands on the item.
    QCOMPARE(currentName(grid), str("Falafel"));
}

void TstMenuWindows::lowStockRowsArePaintedRed_data() {
    QTest::addColumn<double>("stock");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<bool>("stockControl");
    QTest::addColumn<bool>("red");
    // This is the same rule as the rules test, now seen through the model's BackgroundRole on
    // every column. Bread, at 50 against a minimum of 1, is a control row that must never be red.
    QTest::newRow("at the minimum") << 2.0 << 2.0 << true << true;
    QTest::newRow("above the minimum") << 2.0 << 1.0 << true << false;
    QTest::newRow("below, negative stock") << -1.0 << 0.0 << true << true;
    QTest::newRow("stock control off") << 2.0 << 2.0 << false << false;
}

void TstMenuWindows::lowStockRowsArePaintedRed() {
    QFETCH(double, stock);
    QFETCH(double, minimum);
    QFETCH(bool, stockControl);
    QFETCH(bool, red);
    TEST_STORE(t);
    Fixture f(t);
    f.addItem(str("Soup"), stock, minimum);
    f.addItem(str("Bread"), 50, 1);
    // The setting is changed before the window is built.
    f.settings.app.checkItemStock = stockControl;
    Tfrmmenu window(f.dm, f.items, f.groups, f.settings, f.home());
    window.show();
    const QAbstractItemModel* m = window.grid()->model();
    const int row = gridRowOf(window.grid(), str("Soup"));
    const int other = gridRowOf(window.grid(), str("Bread"));
    QVERIFY(row >= 0 && other >= 0);
    // The menu list paints low-stock rows red (the slip window light red).
    const QColor pureRed(Qt::red);
    for (int c = 0; c < m->columnCount(); ++c) {
        QCOMPARE(m->index(row, c).data(Qt::BackgroundRole).value<QColor>() == pureRed, red);
        QVERIFY(m->index(other, c).data(Qt::BackgroundRole).value<QColor>() != pureRed);
    }
}

void TstMenuWindows::searchBoxFindsItems_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("afterEnter");
    // Listed in display order: 1 kabab koobideh, 2 chicken kabab, 3 doogh.
    QTest::newRow("first of two matches, Enter goes on")
        << QStringLiteral("کباب") << QStringLiteral("کباب کوبیده") << QStringLiteral("جوجه کباب");
    QTest::newRow("words in any order") << QStringLiteral("کباب جوجه") << QStringLiteral("جوجه کباب")
                                        << QStringLiteral("جوجه کباب");
    QTest::newRow("an apostrophe is just a character") << str("O`B") << str("Tea O`Brien") << str("Tea O`Brien");
}

void TstMenuWindows::searchBoxFindsItems() {
    QFETCH(QString, text);
    QFETCH(QString, found);
    QFETCH(QString, afterEnter);
    TEST_STORE(t);
    Fixture f(t);
    f.addItem(QStringLiteral("کباب کوبیده"), 0, 0, 3);
    f.addItem(QStringLiteral("جوجه کباب"), 0, 0, 4);
    f.addItem(QStringLiteral("دوغ"), 0, 0, 5);
    f.addItem(str("Tea O`Brien"), 0, 0, 6);
    Tfrmmenu window(f.dm, f.items, f.groups, f.settings, f.home());
    window.show();
    // The row count is taken before searching and compared after, because searching moves the
    // current row and hides nothing.
    const int rows = window.grid()->model()->rowCount();
    window.searchBox()->setText(text);
    QCOMPARE(currentName(window.grid()), found);
    // The search must also move the shared menu dataset's current record, not just the grid
    // cursor.
    QCOMPARE(f.dm.QSefaresh().currentValue(str("Esm")).toString(), found);
    QCOMPARE(window.grid()->model()->rowCount(), rows); // finding hides no row
    QTest::keyClick(window.searchBox(), Qt::Key_Return);
    QCOMPARE(currentName(window.grid()), afterEnter);
}

// The names the grid shows, top to bottom, leaving out the reserved items.
static QStringList shownNames(QTableView* grid) {
    QStringList names;
    const int column = MenuGridModel::columnOf(str("Esm"));
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        const QString name = grid->model()->index(r, column).data().toString();
        if (name.startsWith(QLatin1String("Item")))
            names << name;
    }
    return names;
}

void TstMenuWindows::headerClickSorts_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("order");
    // Display order first: Item D (order 1) stays on top whatever the column.
    QTest::newRow("stock") << str("moojodi") << QStringList{str("Item D"), str("Item B"), str("Item C"), str("Item A")};
    QTest::newRow("code") << str("KID") << QStringList{str("Item D"), str("Item A"), str("Item B"), str("Item C")};
    QTest::newRow("minimum") << str("had") << QStringList{str("Item D"), str("Item C"), str("Item A"), str("Item B")};
    QTest::newRow("row number does not sort")
        << str("row") << QStringList{str("Item D"), str("Item A"), str("Item B"), str("Item C")};
}

void TstMenuWindows::headerClickSorts() {
    QFETCH(QString, field);
    QFETCH(QStringList, order);
    TEST_STORE(t);
    Fixture f(t);
    f.addItem(str("Item A"), 5, 2, 6);
    f.addItem(str("Item B"), 1, 3, 6);
    f.addItem(str("Item C"), 3, 1, 6);
    f.addItem(str("Item D"), 9, 9, 1);
    Tfrmmenu window(f.dm, f.items, f.groups, f.settings, f.home());
    window.show();
    QCOMPARE(shownNames(window.grid()), (QStringList{str("Item D"), str("Item A"), str("Item B"), str("Item C")}));
    QHeaderView* header = window.grid()->horizontalHeader();
    const int logical = MenuGridModel::columnOf(field);
    // Clicks the middle of the header section for the column's logical index, as a user would, so
    // the header's own click handling is what sorts.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, header->height() / 2));
    QCOMPARE(shownNames(window.grid()), order);
}

void TstMenuWindows::inStockFilterPanel_data() {
    QTest::addColumn<bool>("inStockOnly");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("only in stock") << true << QStringList{str("Item In")};
    QTest::newRow("every item") << false << QStringList{str("Item In"), str("Item Out")};
}

void TstMenuWindows::inStockFilterPanel() {
    QFETCH(bool, inStockOnly);
    QFETCH(QStringList, shown);
    TEST_STORE(t);
    Fixture f(t);
    // Item In has stock 3 and Item Out has stock 0.
    f.addItem(str("Item In"), 3);
    f.addItem(str("Item Out"), 0);
    Tfrmmenu window(f.dm, f.items, f.groups, f.settings, f.home());
    window.show();
    // The filter panel starts hidden. applyInStockFilter must show it and set the box to match.
    QVERIFY(!window.filterPanel()->isVisible());
    window.applyInStockFilter(inStockOnly);
    QVERIFY(window.filterPanel()->isVisible());
    QCOMPARE(window.inStockBox()->isChecked(), inStockOnly);
    QCOMPARE(shownNames(window.grid()), shown);
    // Ticking the box and confirming in the panel does the same.
    window.inStockBox()->setChecked(!inStockOnly);
    buttonTitled(&window, QStringLiteral("تایید"))->click();
    QCOMPARE(shownNames(window.grid()).size(), inStockOnly ? 2 : 1);
}

void TstMenuWindows::rightsGreyColumnsAndButtons_data() {
    // setmj governs the price and stock columns and the dialog's stock box. hazf governs the
    // delete and edit buttons.
    QTest::addColumn<RightSet>("rights");
    QTest::addColumn<bool>("stockAndPrice");
    QTest::addColumn<bool>("deleteAndChange");
    QTest::newRow("every right") << RightSet::all() << true << true;
    QTest::newRow("no stock-and-price right") << rightsWithout({Right::setmj}) << false << true;
    QTest::newRow("no delete-and-change right") << rightsWithout({Right::hazf}) << true << false;
    QTest::newRow("neither") << rightsWithout({Right::setmj, Right::hazf}) << false << false;
}

void TstMenuWindows::rightsGreyColumnsAndButtons() {
    QFETCH(RightSet, rights);
    QFETCH(bool, stockAndPrice);
    QFETCH(bool, deleteAndChange);
    TEST_STORE(t);
    Fixture f(t);
    const int kid = f.addItem(str("Salad"), 4);
    // Rights are set before the window is built.
    f.session.rights = rights;
    Tfrmmenu window(f.dm, f.items, f.groups, f.settings, f.home());
    window.show();
    QTableView* grid = window.grid();
    const int row = gridRowOf(grid, str("Salad"));
    QVERIFY(row >= 0);
    const auto editable = [&](const char* field) {
        return bool(grid->model()->index(row, MenuGridModel::columnOf(str(field))).flags() & Qt::ItemIsEditable);
    };
    QCOMPARE(editable("ghymat"), stockAndPrice);
    QCOMPARE(editable("moojodi"), stockAndPrice);
    // had and tartib stay editable whatever the rights, while Esm and KID never are. Print stays
    // disabled because no ListPrinting is passed.
    QVERIFY(editable("had"));
    QVERIFY(editable("tartib"));
    QVERIFY(!editable("Esm"));
    QVERIFY(!editable("KID"));
    QCOMPARE(window.deleteButton()->isEnabled(), deleteAndChange);
    QCOMPARE(window.editButton()->isEnabled(), deleteAndChange);
    QVERIFY(!window.printButton()->isEnabled());

    // Enter on a row asks to change it: without the right the refusal is shown and nothing opens.
    grid->setCurrentIndex(grid->model()->index(row, 2));
    QStringList shown;
    bool dialogOpened = false;
    // Either rejects the item dialog, after checking that its stock box follows the stock right,
    // or records the refusal and acknowledges it.
    onModal([&](QWidget* w) {
        if (auto* dialog = qobject_cast<Tfrmnewsefaresh*>(w)) {
            dialogOpened = true;
            QCOMPARE(dialog->stockBox()->isEnabled(), stockAndPrice);
            dialog->reject();
        } else if (QTextEdit* memo = messageMemo(w)) {
            shown << memo->toPlainText();
            buttonTitled(w, kOk)->click();
        }
    });
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(dialogOpened, deleteAndChange);
    QCOMPARE(shown, deleteAndChange ? QStringList() : QStringList{noDeleteRightText()});
    // The stock must still be 4 either way, because the dialog is rejected unsaved.
    QCOMPARE(f.store().scalar(str("SELECT moojodi FROM RSefaresh WHERE KID = :k"), {{str(":k"), kid}}).toDouble(), 4.0);
}

void TstMenuWindows::deleteAsksAndRefusesItemsInUse_data() {
    QTest::addColumn<bool>("onASlip");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("deleted");
    // Yes deletes the item and No keeps it. An item on a slip is refused with kInUse and no
    // question is asked.
    QTest::newRow("asked, Yes") << false << kYes << kAskDelete << true;
    QTest::newRow("asked, No") << false << kNo << kAskDelete << false;
    QTest::newRow("on a slip") << true << kOk << kInUse << false;
}

void TstMenuWindows::deleteAsksAndRefusesItemsInUse() {
    QFETCH(bool, onASlip);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(bool, deleted);
    TEST_STORE(t);
    Fixture f(t);
    const int kid = f.addItem(str("Fries"));
    // putOnASlip puts the item in use, so deletion must be refused.
    if (onASlip)
        f.putOnASlip(kid);
    Tfrmmenu window(f.dm, f.items, f.groups, f.settings, f.home());
    window.show();
    QTableView* grid = window.grid();
    grid->setCurrentIndex(grid->model()->index(gridRowOf(grid, str("Fries")), 2));
    QStringList shown;
    answerMessage(shown, answer);
    window.deleteButton()->click();
    // The message box shows line breaks as plain new lines.
    QCOMPARE(shown, QStringList{QString(message).replace(str("\r\n"), str("\n"))});
    // An invalid field value is taken to mean the row is gone from the store. The grid must agree
    // with the store.
    QCOMPARE(f.itemField(str("Fries"), "KID").isValid(), !deleted);
    QCOMPARE(gridRowOf(grid, str("Fries")) >= 0, !deleted);
}

void TstMenuWindows::printListsTheMenuFromTheNameColumn_data() {
    QTest::addColumn<bool>("allRows");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("left");
    // Yes prints every item. No prints only the selected one, so the other two must be absent.
    QTest::newRow("Yes: every item") << true << QStringList{str("Salad"), str("Soup"), str("Kebab")} << QStringList{};
    QTest::newRow("No: the selected item") << false << QStringList{str("Soup")} << QStringList{str("Salad"), str("Kebab")};
}

void TstMenuWindows::printListsTheMenuFromTheNameColumn() {
    QFETCH(bool, allRows);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, left);
    TEST_STORE(t);
    Fixture f(t);
    f.addItem(str("Salad"), 4);
    f.addItem(str("Soup"), 2);
    f.addItem(str("Kebab"), 1);
    QTemporaryDir out;
    // The printing services are built over the fixture's settings with a single printer. Output
    // goes as PDF to a temporary folder, where pdfWords reads it back.
    CashPrinterChoice choice(f.settings.print);
    FixedPrinterCatalogue printers({str("desk")});
    PdfReportOutput output(out.path());
    SystemClock clock;
    TTools tools(clock, f.home());
    const ListPrinting printing{f.settings, choice, printers, output, tools};
    Tfrmmenu window(f.dm, f.items, f.groups, f.settings, f.home(), &printing);
    window.show();
    QVERIFY(window.printButton()->isEnabled());
    QTableView* grid = window.grid();
    // The selection is cleared first, so on No only the row the click selects is printed.
    grid->clearSelection();
    if (!allRows) // a click selects the row, as the user does
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(gridRowOf(grid, str("Soup")), 2)).center());

    QStringList shown;
    answerMessage(shown, allRows ? kYes : kNo);
    window.printButton()->click();
    QCOMPARE(shown, QStringList{kAskAllRows});
    QCOMPARE(output.files().size(), 1);
    const QStringList words = pdfWords(output.files().front());
    const auto caption = [grid](const char* field) {
        return grid->model()->headerData(MenuGridModel::columnOf(str(field)), Qt::Horizontal).toString();
    };
    // The title, and the columns from the name on: the row number and the code are left out.
    for (const QString& w : QStringLiteral("منوي غذا").split(QLatin1Char(' ')) + caption("Esm").split(QLatin1Char(' ')))
        QVERIFY2(words.contains(w), qPrintable(w));
    // The KID caption must be missing, showing the code column is not printed.
    QVERIFY(!words.contains(caption("KID")));
    for (const QString& w : printed)
        QVERIFY2(words.contains(w), qPrintable(w));
    for (const QString& w : left)
        QVERIFY2(!words.contains(w), qPrintable(w));
}

// The saved layout is applied when the window is shown, not when it is built: before show() the
// KID section is still visible.
void TstMenuWindows::columnLayoutSurvivesClosing() {
    TEST_STORE(t);
    Fixture f(t);
    const int kidColumn = MenuGridModel::columnOf(str("KID"));
    const int nameColumn = MenuGridModel::columnOf(str("Esm"));
    {
        Tfrmmenu window(f.dm, f.items, f.groups, f.settings, f.home());
        window.show();
        window.grid()->horizontalHeader()->hideSection(kidColumn);
        window.grid()->horizontalHeader()->resizeSection(nameColumn, 333);
        window.close();
    }
    // A saved layout must exist under the home folder for the menu grid.
    QVERIFY(GridLayout::load(f.home(), QString(GridLayoutFiles::kMenu)).has_value());
    Tfrmmenu again(f.dm, f.items, f.groups, f.settings, f.home());
    QVERIFY(!again.grid()->horizontalHeader()->isSectionHidden(kidColumn));
    again.show();
    QVERIFY(again.grid()->horizontalHeader()->isSectionHidden(kidColumn));
    QCOMPARE(again.grid()->horizontalHeader()->sectionSize(nameColumn), 333);
    // A refresh reopens the list; the layout stays.
    f.dm.QSefaresh().reopen();
    QVERIFY(again.grid()->horizontalHeader()->isSectionHidden(kidColumn));
    QCOMPARE(again.grid()->horizontalHeader()->sectionSize(nameColumn), 333);
}

void TstMenuWindows::choosingAPictureSetsGroupPhoto_data() {
    QTest::addColumn<bool>("newGroup");
    QTest::addColumn<int>("picture");
    // 42 is the last picture in the library.
    QTest::newRow("changed group, picture 7") << false << 7;
    QTest::newRow("changed group, last picture") << false << 42;
    QTest::newRow("new group, picture 19") << true << 19;
}

void TstMenuWindows::choosingAPictureSetsGroupPhoto() {
    QFETCH(bool, newGroup);
    QFETCH(int, picture);
    TEST_STORE(t);
    Fixture f(t);
    MenuGroups groups(f.dm);
    const QString name = newGroup ? QStringLiteral("ماکارونی") : kBurger;
    // An existing group is edited by its GID, while a new group has none.
    const std::optional<int> GID = newGroup ? std::nullopt : std::optional<int>(f.groupId(kBurger));
    TfrmNouveauGroupe dialog(f.dm, groups, f.home(), GID);
    dialog.show();
    if (newGroup)
        dialog.nameBox()->setText(name);
    QCOMPARE(dialog.nameBox()->text(), name);
    bool clicked = false;
    onModal([&](QWidget* w) {
        // Ignores other modal windows and clicks only when the library has a button for that
        // picture number.
        auto* library = qobject_cast<TfrmLesPhotoDeGroupes*>(w);
        if (!library || !library->pictureButton(picture))
            return;
        clicked = true;
        QTest::mouseClick(library->pictureButton(picture), Qt::LeftButton);
    });
    // After the picture is chosen, the dialog holds its number and shows it as an icon.
    dialog.pictureButton()->click();
    QVERIFY(clicked);
    QCOMPARE(dialog.photo(), picture);
    QVERIFY(!dialog.pictureButton()->icon().isNull());
    buttonTitled(&dialog, kSave)->click();
    QCOMPARE(dialog.result(), 1);
    // The stored photo column must equal the picture number, and savedGID must be the group found
    // by that name.
    QCOMPARE(f.store().scalar(str("SELECT photo FROM RGroupes WHERE nomDeGroupe = :n"), {{str(":n"), name}}).toInt(),
             picture);
    QCOMPARE(*dialog.savedGID(), f.groupId(name));
}

void TstMenuWindows::groupWithoutNameIsRefusedInTheDialog() {
    TEST_STORE(t);
    Fixture f(t);
    MenuGroups groups(f.dm);
    const int before = f.store().scalar(str("SELECT COUNT(*) FROM RGroupes")).toInt();
    TfrmNouveauGroupe dialog(f.dm, groups, f.home(), std::nullopt);
    dialog.show();
    // A name of spaces only is refused like an empty name.
    dialog.nameBox()->setText(str("   "));
    QStringList shown;
    answerMessage(shown, kOk);
    buttonTitled(&dialog, kSave)->click();
    QCOMPARE(shown, QStringList{kNoGroupName});
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.savedGID());
    QCOMPARE(f.store().scalar(str("SELECT COUNT(*) FROM RGroupes")).toInt(), before);
}

void TstMenuWindows::groupListDeleteShowsRefusal_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("used");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("deleted");
    // An unused group is deleted without any message. A group in use and the default group are
    // refused with their own texts.
    QTest::newRow("unused group goes without a question") << kDrink << false << QString() << true;
    QTest::newRow("group in use") << kDrink << true << QStringLiteral("از این گروه در منوی غذا استفاده شده است. امکان حذف وجود ندارد.")
                                  << false;
    QTest::newRow("default group") << QStringLiteral("گروه پیش فرض") << false
                                   << QStringLiteral("امکان حذف گروه پیش فرض وجود ندارد") << false;
}

void TstMenuWindows::groupListDeleteShowsRefusal() {
    QFETCH(QString, group);
    QFETCH(bool, used);
    QFETCH(QString, message);
    QFETCH(bool, deleted);
    TEST_STORE(t);
    Fixture f(t);
    const int GID = f.groupId(group);
    if (used)
        f.addItem(str("Cola"), 0, 0, 5, GID);
    TfrmListageDeGroupes list(f.dm, f.groups, f.home());
    // arrangezPourCreation puts the list into maintenance mode: the maintenance panel is shown and
    // the choosing panel hidden.
    list.arrangezPourCreation();
    list.show();
    QVERIFY(list.maintenancePanel()->isVisible());
    QVERIFY(!list.choosingPanel()->isVisible());
    QTableView* grid = list.grid();
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, GroupGridModel::Name).data().toString() == group)
            grid->setCurrentIndex(grid->model()->index(r, GroupGridModel::Name));
    // Selecting the grid row must move the groups dataset to that group.
    QCOMPARE(f.dm.QGroupes().currentValue(str("GID")).toInt(), GID);
    QStringList shown;
    if (!message.isEmpty())
        answerMessage(shown, kOk);
    buttonTitled(&list, QStringLiteral("حذف گروه"))->click();
    // The short wait gives a message that should not appear time to show before the checks.
    if (message.isEmpty())
        QTest::qWait(50); // time for a question that must not come
    QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
    // The query gives an invalid value when the row no longer exists.
    QCOMPARE(f.store().scalar(str("SELECT GID FROM RGroupes WHERE GID = :g"), {{str(":g"), GID}}).isValid(), !deleted);
    bool listed = false;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        listed = listed || grid->model()->index(r, GroupGridModel::Name).data().toString() == group;
    QCOMPARE(listed, !deleted);
}

void TstMenuWindows::groupChooserEmitsChosenGroup() {
    TEST_STORE(t);
    Fixture f(t);
    const int pizza = f.groupId(kPizza);
    const int drink = f.groupId(kDrink);
    f.addItem(str("Pepperoni"), 0, 0, 5, pizza);
    f.addItem(str("Hawaii"), 0, 0, 5, pizza);
    f.addItem(str("Cola"), 0, 0, 5, drink);
    // Reopening loads the three new items before all rows are counted.
    f.dm.QSefaresh().reopen();
    const int allRows = f.dm.QSefaresh().rowCount();
    // The width is written before the chooser is built, because the chooser takes it on
    // construction.
    f.dm.prefs().writeInt(str(PrefKeys::kGroupWidth), 300);

    TfrmChoisirGroupe chooser(f.dm, f.items, f.groups, f.home());
    QCOMPARE(chooser.width(), 300);
    QSignalSpy chosen(&chooser, &TfrmChoisirGroupe::groupChosen);
    QSignalSpy opened(&chooser, &TfrmChoisirGroupe::opened);
    // showBeside must emit opened exactly once.
    chooser.showBeside();
    QCOMPARE(opened.count(), 1);
    QTableView* grid = chooser.grid();
    int row = -1;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, GroupGridModel::Name).data().toString() == kPizza)
            row = r;
    QVERIFY(row >= 0);
    const QModelIndex cell = grid->model()->index(row, GroupGridModel::Name);
    // Clicking a group must emit groupChosen with its id and filter the menu dataset down to that
    // group's two items.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());

    QVERIFY(!chosen.isEmpty());
    QCOMPARE(chosen.last().at(0).toInt(), pizza);
    DatasetModel& menu = f.dm.QSefaresh();
    QCOMPARE(menu.rowCount(), 2);
    for (int r = 0; r < menu.rowCount(); ++r)
        QCOMPARE(menu.value(r, str("idDeGroupe")).toInt(), pizza);

    // The automatic-show box writes its preference.
    chooser.autoShowBox()->setChecked(true);
    QCOMPARE(f.dm.prefs().readBoolean(str(PrefKeys::kAutoShowGroup), false), true);

    // Closing must lift the filter and store the new width of 340.
    chooser.resize(340, chooser.height());
    chooser.close();
    QCOMPARE(menu.rowCount(), allRows);
    QCOMPARE(f.dm.prefs().readInt(str(PrefKeys::kGroupWidth), 0), 340);
}

// The chooser's stored width and automatic-show tick cannot be read: the store's error is shown,
// and the chooser still comes up with its defaults.
void TstMenuWindows::groupChooserShowsUnreadablePreferences() {
    TEST_STORE(t);
    Fixture f(t);
    // Dropping Pref_Mng makes the preference reads fail. The answer is registered before
    // construction, because the message comes from the chooser's constructor.
    t.store().exec(str("DROP TABLE Pref_Mng"), {});
    QStringList shown;
    answerMessage(shown, kOk);
    TfrmChoisirGroupe chooser(f.dm, f.items, f.groups, f.home());
    QCOMPARE(shown.size(), 1);
    QVERIFY2(!shown.first().isEmpty(), "the error's text is shown");
    // With the width unreadable, the chooser comes up 376 wide with the box unticked.
    QCOMPARE(chooser.width(), 376);
    QVERIFY(!chooser.autoShowBox()->isChecked());
}

QTEST_MAIN(TstMenuWindows)
#include "tst_menu_windows.moc"
