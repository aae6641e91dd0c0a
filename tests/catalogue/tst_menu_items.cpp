// Menu items as the menu window and the item dialog change them: reserved charge items, rights,
// deletion of items in use, and the list's filter and sort.
#include "catalogue/menu_items.h"
#include "core/errors.h"
#include "core/session.h"
#include "menu_store.h"
#include "store/data_module.h"
#include "store/text_widths.h"
#include "support/refusals.h"
#include "support/scripted_interaction.h"
#include "support/rights.h"

#include <QTest>
#include <functional>

namespace {

// Refusal and question texts are compared whole; kInUse keeps its \r\n line break, so a message
// joined with only \n would not match.
const QString kNoName = QStringLiteral("نام سفارش وارد نشده است");
const QString kBadName = QStringLiteral("نام سفارش مجاز نمي باشد");
const QString kNoRename = QStringLiteral("امکان تغيير نام سفارشات پيش فرض وجود ندارد");
const QString kInUse = QStringLiteral("اطلاعاتي از اين سفارش در برنامه موجود مي باشد\r\nامکان حذف آن وجود ندارد");
const QString kAskDelete = QStringLiteral("آيا رديف انتخاب شده حذف شود؟");
const QString kNoGroup = QStringLiteral("بدون گروه");
const QString kNoStockRight = QStringLiteral("تعيين قيمت و موجودي براي کاربر فعلي غير فعال مي باشد");
const QString kReservedStock = QStringLiteral("موجودي مجاز براي سفارشات پيش فرض 1 ميباشد");
const QString kNoDeleteRight = QStringLiteral("حذف يا تغييردادن اطلاعات براي کاربر فعلي غير فعال مي باشد");
// The reserved item names: discount, service and delivery are found in the base rows, while the
// tests add the tax item themselves.
const QString kDiscount = QStringLiteral("تخفیف");
const QString kService = QStringLiteral("سرویس");
const QString kDelivery = QStringLiteral("تحویل");
const QString kTax = QStringLiteral("ارزش افزوده");

QString str(const char* latin) { return QString::fromLatin1(latin); }

// A menu store with a user with every right.
struct Fixture : MenuStore {
    Session session;
    ScriptedInteraction ui;
    // Members are built in declaration order, so session and ui already exist when items takes
    // them.
    MenuItems items{dm, session, ui};

    // The menu list is opened once here, so the deletion and list checks find its rows without
    // opening it themselves.
    explicit Fixture(TestStore& store) : MenuStore(store) { dm.QSefaresh().open(); }
    // Starts from the defaults of newItemForm and sets only the name, so every other field keeps
    // what the service filled in.
    ItemForm form(const QString& name) {
        ItemForm f = items.newItemForm();
        f.Esm = name;
        return f;
    }
};

// Answers Yes, but first lets another workstation put the item on a slip.
class SlipArrivesWhileAsking final : public Interaction {
public:
    // Must be set before ask is reached; calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> meanwhile;
    QStringList shown;
    // inform and ask both record their text, so shown lists every message in the order it
    // appeared.
    void inform(const QString&, const QString& text, MessageKind) override { shown << text; }
    bool ask(const QString&, const QString& text, MessageKind) override {
        shown << text;
        meanwhile();
        return true;
    }
    // No text is ever typed: askText always answers with nothing.
    std::optional<QString> askText(const QString&, const QString&, bool) override { return std::nullopt; }
};

} // namespace

class TstMenuItems : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reservedItemKeepsItsName_data();
    void reservedItemKeepsItsName();
    void newItemCannotTakeAReservedName_data();
    void newItemCannotTakeAReservedName();
    void reservedItemStockStaysOne_data();
    void reservedItemStockStaysOne();
    void deletionFollowsRightsAndUse_data();
    void deletionFollowsRightsAndUse();
    void itemPutOnASlipDuringTheQuestionIsKept();
    void rightsAreCheckedByTheService_data();
    void rightsAreCheckedByTheService();
    void databaseFailureReachesTheDialog();
    void dialogValuesAreStoredAndListFollows();
    void filterAndColumnSortOrderTheList();
    void groupButtonShowsTheItemsGroup_data();
    void groupButtonShowsTheItemsGroup();
};

void TstMenuItems::reservedItemKeepsItsName_data() {
    QTest::addColumn<QString>("reserved");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    // Renaming a reserved item to any other name gets kNoRename, emptying it gets kNoName, and its
    // own name, even with blanks around, is accepted.
    QTest::newRow("service renamed") << kService << QStringLiteral("سرویس ویژه") << kNoRename;
    QTest::newRow("discount renamed") << kDiscount << QStringLiteral("تخفیف۱") << kNoRename;
    QTest::newRow("tax renamed") << kTax << QStringLiteral("مالیات") << kNoRename;
    QTest::newRow("delivery emptied") << kDelivery << QStringLiteral("  ") << kNoName;
    QTest::newRow("service saved with its own name") << kService << kService << QString();
    QTest::newRow("delivery saved with blanks around") << kDelivery << (QStringLiteral("  ") + kDelivery + QStringLiteral(" "))
                                                       << QString();
}

void TstMenuItems::reservedItemKeepsItsName() {
    QFETCH(QString, reserved);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    Fixture f(t);
    // The tax item is added by the tax settings, not by the base rows.
    const int kid = reserved == kTax ? f.addItem(kTax, 1) : f.kidOf(reserved);
    QVERIFY(kid > 0);
    // beginEdit gives the stored values; only the name and ghymat are changed before the save.
    ItemForm form = f.items.beginEdit(kid);
    form.Esm = typed;
    // Persian digits with a thousands comma: 25,000 is stored as 250000000, ten thousand times the
    // typed value, while a refused save leaves ghymat at 0.
    form.ghymat = QStringLiteral("۲۵,۰۰۰");
    QCOMPARE(refusalOf([&] { f.items.saveItem(kid, form); }), refusal);
    // Esm keeps the reserved name in every row: refused saves write nothing, and accepted ones
    // store the trimmed name.
    QCOMPARE(f.itemField(kid, "Esm").toString(), reserved);
    QCOMPARE(f.itemField(kid, "ghymat").toLongLong(), refusal.isEmpty() ? 250000000LL : 0LL);
}

void TstMenuItems::newItemCannotTakeAReservedName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("asRename"); // an ordinary item renamed instead of a new one
    QTest::addColumn<QString>("refusal");
    // Reserved names are refused for new items and renames alike with kBadName, and only after
    // trimming, as the tax row with blanks shows.
    QTest::newRow("delivery") << kDelivery << false << kBadName;
    QTest::newRow("tax with blanks") << (QStringLiteral(" ") + kTax + QStringLiteral("  ")) << false << kBadName;
    QTest::newRow("ordinary item renamed to discount") << kDiscount << true << kBadName;
    QTest::newRow("empty name") << QString() << false << kNoName;
    QTest::newRow("ordinary name") << QStringLiteral("کباب برگ") << false << QString();
    // Names longer than the column are refused alike on both stores, before anything is written.
    const QString tooLong = TextWidths::tooLongText(QStringLiteral("نام سفارش"), 50);
    // Fifty copies of one letter fit the column; fifty-one are refused with the text TextWidths
    // builds for the label and width, whether added or renamed.
    QTest::newRow("name at its width") << QString(50, QChar(0x06A9)) << false << QString();
    QTest::newRow("name one over its width") << QString(51, QChar(0x06A9)) << false << tooLong;
    QTest::newRow("ordinary item renamed one over its width") << QString(51, QChar(0x06A9)) << true << tooLong;
}

void TstMenuItems::newItemCannotTakeAReservedName() {
    QFETCH(QString, typed);
    QFETCH(bool, asRename);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    Fixture f(t);
    // An ordinary item is added first, so the rename rows have something to rename and the count
    // has a fixed start.
    const int ordinary = f.addItem(QStringLiteral("جوجه"));
    const int before = f.itemCount();
    // Counts rows holding the trimmed typed name, so a refused add or rename can be shown to have
    // written no such row.
    const auto namedAsTyped = [&] {
        return f.store().scalar(str("SELECT COUNT(*) FROM RSefaresh WHERE Esm = :n"), {{str(":n"), typed.trimmed()}}).toInt();
    };
    const int sameNameBefore = namedAsTyped();
    const QString message = refusalOf([&] {
        if (asRename)
            f.items.saveItem(ordinary, f.form(typed));
        else
            f.items.addItem(f.form(typed));
    });
    QCOMPARE(message, refusal);
    QCOMPARE(f.itemCount(), before + (refusal.isEmpty() && !asRename ? 1 : 0));
    // Every rename row in the data is refused, so the ordinary item keeps its name in all rows.
    QCOMPARE(f.itemField(ordinary, "Esm").toString(), QStringLiteral("جوجه"));
    QCOMPARE(namedAsTyped(), sameNameBefore + (refusal.isEmpty() && !asRename ? 1 : 0));
}

void TstMenuItems::reservedItemStockStaysOne_data() {
    QTest::addColumn<QString>("typedStock");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("messages");
    // Any stock typed for a reserved item is stored as 1; the message appears once for a value
    // other than 1 and not at all for 1, and the Persian digit ۷ is read as 7.
    QTest::newRow("dialog stock 5") << QStringLiteral("5") << false << 1;
    QTest::newRow("grid stock in Persian digits") << QStringLiteral("۷") << true << 1;
    QTest::newRow("grid stock 1") << QStringLiteral("1") << true << 0;
}

void TstMenuItems::reservedItemStockStaysOne() {
    QFETCH(QString, typedStock);
    QFETCH(bool, grid);
    QFETCH(int, messages);
    TEST_STORE(t);
    Fixture f(t);
    const int kid = f.kidOf(kService);
    if (grid) {
        // The grid path and the dialog path must both hold the stock at 1.
        f.items.setGridValue(kid, GridField::moojodi, typedStock);
    } else {
        ItemForm form = f.items.beginEdit(kid);
        form.moojodi = typedStock;
        f.items.saveItem(kid, form);
    }
    QCOMPARE(f.itemField(kid, "moojodi").toDouble(), 1.0);
    QCOMPARE(f.ui.shown.count(kReservedStock), messages);
}

void TstMenuItems::deletionFollowsRightsAndUse_data() {
    QTest::addColumn<QString>("item");   // "reserved", "used" or "free"
    QTest::addColumn<int>("rights");     // 0 all, 1 without hazf, 2 archive viewing
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("deleted");
    // Only free items are asked about, and deleted only on Yes; the used, reserved and rights rows
    // are settled before any question, so shown stays empty for them.
    QTest::newRow("free item, Yes") << "free" << 0 << true << QString() << true << true;
    QTest::newRow("free item, No") << "free" << 0 << false << QString() << true << false;
    QTest::newRow("item on a slip line") << "used" << 0 << true << kInUse << false << false;
    // A reserved item is neither refused nor asked about: deleteItem just returns false.
    QTest::newRow("reserved item: nothing at all") << "reserved" << 0 << true << QString() << false << false;
    QTest::newRow("without the delete right") << "free" << 1 << true << kNoDeleteRight << false << false;
    QTest::newRow("while viewing an archive") << "free" << 2 << true << kNoDeleteRight << false << false;
}

void TstMenuItems::deletionFollowsRightsAndUse() {
    QFETCH(QString, item);
    QFETCH(int, rights);
    QFETCH(bool, answer);
    QFETCH(QString, refusal);
    QFETCH(bool, asked);
    QFETCH(bool, deleted);
    TEST_STORE(t);
    Fixture f(t);
    int kid = 0;
    if (item == QLatin1String("reserved")) {
        kid = f.kidOf(kDiscount);
    } else {
        kid = f.addItem(QStringLiteral("دوغ"));
        if (item == QLatin1String("used"))
            f.putOnASlip(kid);
    }
    // rights 1 drops only hazf; rights 2 keeps every right but marks the session as viewing an
    // archive, which is refused with the same kNoDeleteRight text.
    if (rights == 1)
        f.session.rights = rightsWithout({Right::hazf});
    f.session.archiveViewing = rights == 2;
    // The scripted answer is read only in rows where the question is shown.
    f.ui.answers = {answer};

    bool result = false;
    QCOMPARE(refusalOf([&] { result = f.items.deleteItem(kid); }), refusal);
    QCOMPARE(result, deleted);
    QCOMPARE(f.ui.shown, asked ? QStringList{kAskDelete} : QStringList());
    QCOMPARE(f.itemField(kid, "KID").isValid(), !deleted);
    // The list is reopened, so the check reads the stored rows rather than what the open list
    // still holds.
    f.dm.QSefaresh().reopen();
    QCOMPARE(f.dm.QSefaresh().findRow(RowFilter::equals(str("KID"), kid)) >= 0, !deleted);
}

void TstMenuItems::itemPutOnASlipDuringTheQuestionIsKept() {
    TEST_STORE(t);
    Fixture f(t);
    const int kid = f.addItem(QStringLiteral("نوشابه"));
    SlipArrivesWhileAsking ui;
    // The slip is stored while the question is open, after any use check made before asking; the
    // refusal below shows the use is checked again after Yes, so the item is kept.
    ui.meanwhile = [&] { f.putOnASlip(kid); };
    MenuItems items(f.dm, f.session, ui);
    QCOMPARE(refusalOf([&] { items.deleteItem(kid); }), kInUse);
    QVERIFY(f.itemField(kid, "KID").isValid());
}

void TstMenuItems::rightsAreCheckedByTheService_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("missing"); // the right taken away
    QTest::addColumn<QString>("refusal");
    // Rights travel through the data as ints and are turned back with Right(missing).
    const int setmj = int(Right::setmj);
    const int hazf = int(Right::hazf);
    QTest::newRow("grid price without setmj") << "grid price" << setmj << kNoStockRight;
    QTest::newRow("grid stock without setmj") << "grid stock" << setmj << kNoStockRight;
    // Minimum and order cells in the grid need no setmj, and neither does a dialog save that
    // changes only ghymat.
    QTest::newRow("grid minimum without setmj") << "grid minimum" << setmj << QString();
    QTest::newRow("grid order without setmj") << "grid order" << setmj << QString();
    QTest::newRow("dialog stock changed without setmj") << "dialog stock" << setmj << kNoStockRight;
    QTest::newRow("dialog price without setmj") << "dialog price" << setmj << QString();
    // A new item needs setmj only when it comes with a stock; without mnu an add is refused with
    // noCommandRightText, and an add needs no hazf.
    QTest::newRow("new item with stock without setmj") << "new with stock" << setmj << kNoStockRight;
    // Without hazf even opening the dialog is refused, and so is saving an edit, while a grid
    // price still passes.
    QTest::newRow("edit opened without hazf") << "begin edit" << hazf << kNoDeleteRight;
    QTest::newRow("edit saved without hazf") << "dialog price" << hazf << kNoDeleteRight;
    QTest::newRow("grid price with setmj, without hazf") << "grid price" << hazf << QString();
    QTest::newRow("new item without mnu") << "new item" << int(Right::mnu) << noCommandRightText();
    QTest::newRow("new item without hazf") << "new item" << hazf << QString();
}

void TstMenuItems::rightsAreCheckedByTheService() {
    QFETCH(QString, action);
    QFETCH(int, missing);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    Fixture f(t);
    // Stock 3, minimum 0 and order 4 are what a refused change must leave; they come back as the
    // originals below.
    const int kid = f.addItem(QStringLiteral("پیتزا"), 3, 0, 4);
    // The stored form is read while every right is still held, because beginEdit itself refuses
    // without hazf.
    const ItemForm stored = f.items.beginEdit(kid);
    f.session.rights = rightsWithout({Right(missing)});
    const int before = f.itemCount();

    const QString message = refusalOf([&] {
        // Each action starts from a fresh copy of the stored form, so only the field it sets
        // differs.
        ItemForm form = stored;
        if (action == QLatin1String("grid price"))
            f.items.setGridValue(kid, GridField::ghymat, QStringLiteral("9"));
        else if (action == QLatin1String("grid stock"))
            f.items.setGridValue(kid, GridField::moojodi, QStringLiteral("9"));
        else if (action == QLatin1String("grid minimum"))
            f.items.setGridValue(kid, GridField::had, QStringLiteral("9"));
        else if (action == QLatin1String("grid order"))
            f.items.setGridValue(kid, GridField::tartib, QStringLiteral("9"));
        else if (action == QLatin1String("dialog stock")) {
            form.moojodi = QStringLiteral("9");
            f.items.saveItem(kid, form);
        } else if (action == QLatin1String("dialog price")) {
            form.ghymat = QStringLiteral("9");
            f.items.saveItem(kid, form);
        } else if (action == QLatin1String("new with stock")) {
            ItemForm fresh = f.form(QStringLiteral("سالاد"));
            fresh.moojodi = QStringLiteral("9");
            f.items.addItem(fresh);
        } else if (action == QLatin1String("new item"))
            f.items.addItem(f.form(QStringLiteral("سالاد")));
        else if (action == QLatin1String("begin edit"))
            f.items.beginEdit(kid);
        else
            QFAIL("unknown action");
    });
    QCOMPARE(message, refusal);
    // Only the new item action can add a row; new with stock is refused in its only row, so it
    // never adds.
    const bool added = action == QLatin1String("new item") && refusal.isEmpty();
    QCOMPARE(f.itemCount(), before + (added ? 1 : 0));
    // A refused change writes nothing; an accepted one writes the 9.
    const bool changed = refusal.isEmpty() && action != QLatin1String("begin edit");
    const QMap<QString, QString> column = {{str("grid price"), str("ghymat")}, {str("dialog price"), str("ghymat")},
                                           {str("grid stock"), str("moojodi")}, {str("dialog stock"), str("moojodi")},
                                           {str("grid minimum"), str("had")},   {str("grid order"), str("tartib")}};
    if (column.contains(action)) {
        const QVariant v = f.itemField(kid, column.value(action).toLatin1().constData());
        // ghymat is stored as ten thousand times the typed value, so a stored 90000 reads back as
        // 9.0; the other columns compare as plain numbers.
        const double value = column.value(action) == QLatin1String("ghymat") ? v.toLongLong() / 10000.0 : v.toDouble();
        // The originals are 3 for moojodi and 4 for tartib, as given to addItem, and 0 for ghymat
        // and had.
        const double original = column.value(action) == QLatin1String("moojodi") ? 3 : column.value(action) == QLatin1String("tartib") ? 4 : 0;
        QCOMPARE(value, changed ? 9.0 : original);
    }
}

void TstMenuItems::databaseFailureReachesTheDialog() {
    TEST_STORE(t);
    Fixture f(t);
    // A list that cannot be written: the insert fails in the database itself.
    f.store().exec(str("ALTER TABLE RSefaresh RENAME TO RSefareshGone"));
    // A Refusal leaves storeError false, so the test passes only when a StoreError with a message
    // comes through.
    bool storeError = false;
    try {
        f.items.addItem(f.form(QStringLiteral("چای")));
    } catch (const StoreError& e) {
        storeError = !e.message().isEmpty();
    } catch (const Refusal&) {
    }
    QVERIFY(storeError);
}

void TstMenuItems::dialogValuesAreStoredAndListFollows() {
    TEST_STORE(t);
    Fixture f(t);
    // The group with picture 3 is the seed group whose name the list shows below.
    const int gid = f.store().scalar(str("SELECT GID FROM RGroupes WHERE photo = :p"), {{str(":p"), 3}}).toInt();
    // Double quotes in a name are stored as backticks and the Persian digit ۲ as 2, as the
    // comparison below shows.
    ItemForm form = f.form(QStringLiteral("پیتزا \"مخصوص\" ۲"));
    form.ghymat = QStringLiteral("۱۲۵,۰۰۰");
    form.moojodi = QStringLiteral("۱۰");
    // A Persian decimal ۲.۵ is read as 2.5, and ۰ as order 0.
    form.had = QStringLiteral("۲.۵");
    form.tartib = QStringLiteral("۰");
    form.idDeGroupe = gid;
    const int kid = f.items.addItem(form);
    QCOMPARE(f.itemField(kid, "Esm").toString(), QStringLiteral("پیتزا `مخصوص` 2"));
    // 125,000 typed is stored as 1250000000, ten thousand times the value.
    QCOMPARE(f.itemField(kid, "ghymat").toLongLong(), 1250000000LL);
    QCOMPARE(f.itemField(kid, "moojodi").toDouble(), 10.0);
    QCOMPARE(f.itemField(kid, "had").toDouble(), 2.5);
    QCOMPARE(f.itemField(kid, "tartib").toInt(), 0);
    QCOMPARE(f.itemField(kid, "idDeGroupe").toInt(), gid);
    // The list is reopened, stands on the new item and shows its group.
    DatasetModel& list = f.dm.QSefaresh();
    QCOMPARE(list.currentValue(str("KID")).toInt(), kid);
    QCOMPARE(list.currentValue(str("nomDeGroupe")).toString(), QStringLiteral("پیتزا"));

    // A stock moved by a slip while the dialog was open survives an edit that left the box alone.
    ItemForm edit = f.items.beginEdit(kid);
    // A slip takes one off the stock, 10 to 9, after the dialog has read it.
    f.store().exec(str("UPDATE RSefaresh SET moojodi = moojodi - 1 WHERE KID = :k"), {{str(":k"), kid}});
    // An unset moojodi means the box was not touched, so the save keeps the 9 instead of writing
    // back 10.
    edit.moojodi.reset();
    // A price without a comma is accepted too: 130000 becomes 1300000000.
    edit.ghymat = QStringLiteral("130000");
    f.items.saveItem(kid, edit);
    QCOMPARE(f.itemField(kid, "moojodi").toDouble(), 9.0);
    QCOMPARE(f.itemField(kid, "ghymat").toLongLong(), 1300000000LL);

    // A price that is not a number is refused and changes nothing.
    edit.ghymat = QStringLiteral("12x");
    QVERIFY(!refusalOf([&] { f.items.saveItem(kid, edit); }).isEmpty());
    QCOMPARE(f.itemField(kid, "ghymat").toLongLong(), 1300000000LL);
}

void TstMenuItems::filterAndColumnSortOrderTheList() {
    TEST_STORE(t);
    Fixture f(t);
    // The list starts empty, so only the five items below, with known stock and order, are
    // ordered.
    f.store().exec(str("DELETE FROM RSefaresh"));
    // name, stock, display order
    f.addItem(QStringLiteral("ب"), 5, 0, 1);
    f.addItem(QStringLiteral("الف"), 0, 0, 1);
    f.addItem(QStringLiteral("پ"), 2, 0, 1);
    f.addItem(QStringLiteral("ت"), -1, 0, 0);
    f.addItem(QStringLiteral("آ"), 7, 0, 2);
    const auto names = [&] {
        QStringList shown;
        DatasetModel& list = f.dm.QSefaresh();
        for (int r = 0; r < list.rowCount(); ++r)
            shown << list.value(r, str("Esm")).toString();
        return shown;
    };
    // The in-stock filter leaves ب, پ and آ (stock 5, 2 and 7); ت with -1 and الف with 0 drop out.
    f.items.applyFilter(true, MenuRules::MenuSort::ByStock);
    // Each expected list puts tartib first, with آ at 2 last; inside tartib 1, ByStock orders 2
    // before 5 and ByName orders ب before پ.
    QCOMPARE(names(), (QStringList{QStringLiteral("پ"), QStringLiteral("ب"), QStringLiteral("آ")}));
    f.items.applyFilter(true, MenuRules::MenuSort::ByName);
    QCOMPARE(names(), (QStringList{QStringLiteral("ب"), QStringLiteral("پ"), QStringLiteral("آ")}));
    // Without the filter all five show; ت with tartib 0 leads, and tartib 1 keeps the insertion
    // order ب, الف, پ.
    f.items.applyFilter(false, MenuRules::MenuSort::ByCode);
    QCOMPARE(names(), (QStringList{QStringLiteral("ت"), QStringLiteral("ب"), QStringLiteral("الف"), QStringLiteral("پ"),
                                   QStringLiteral("آ")}));
    // A title sort keeps the in-stock filter in force.
    f.items.applyFilter(true, MenuRules::MenuSort::ByCode);
    // A title sort on moojodi inside the filter orders 2, 5, 7 and still keeps the zero and
    // negative stocks out.
    QVERIFY(f.items.sortByColumn(str("moojodi")));
    QCOMPARE(names(), (QStringList{QStringLiteral("پ"), QStringLiteral("ب"), QStringLiteral("آ")}));
    // Titles that cannot sort change nothing: a computed column, or a text that is not a field.
    for (const char* field : {"row", "esm; DROP TABLE RSefaresh", "esm desc"})
        QVERIFY2(!f.items.sortByColumn(str(field)), field);
    // After the three rejected titles the list is as it was and the table still holds all five
    // rows.
    QCOMPARE(names(), (QStringList{QStringLiteral("پ"), QStringLiteral("ب"), QStringLiteral("آ")}));
    QCOMPARE(f.itemCount(), 5);
    // Once the standing statement is back, a title sort lists every item again.
    f.dm.QSefaresh().setSql(f.dm.sefareshSql());
    // ESM in capitals still matches the Esm column.
    QVERIFY(f.items.sortByColumn(str("ESM")));
    QCOMPARE(names().size(), 5);
}

void TstMenuItems::groupButtonShowsTheItemsGroup_data() {
    QTest::addColumn<int>("photo"); // stored picture of a new group; -99 for a group that does not exist
    QTest::addColumn<int>("shownPhoto");
    QTest::addColumn<bool>("found");
    QTest::newRow("group with picture 13") << 13 << 13 << true;
    // Pictures of 0, below 0 or past the library are shown as 1, while 13 is shown as stored.
    QTest::newRow("picture 0 shows picture 1") << 0 << 1 << true;
    QTest::newRow("negative picture shows picture 1") << -4 << 1 << true;
    QTest::newRow("picture past the library shows picture 1") << 57 << 1 << true;
    QTest::newRow("group that does not exist") << -99 << 1 << false;
}

void TstMenuItems::groupButtonShowsTheItemsGroup() {
    QFETCH(int, photo);
    QFETCH(int, shownPhoto);
    QFETCH(bool, found);
    TEST_STORE(t);
    Fixture f(t);
    // 9999 stands for a group id with no row and is used only when found is false.
    int gid = 9999;
    if (found)
        gid = f.store()
                  .scalar(str("INSERT INTO RGroupes (nomDeGroupe, photo) VALUES (:n, :p) RETURNING GID"),
                          {{str(":n"), QStringLiteral("ماهی")}, {str(":p"), photo}})
                  .toInt();
    const GroupShown shown = f.items.groupShown(gid);
    // A missing group is shown as kNoGroup with picture 1.
    QCOMPARE(shown.nomDeGroupe, found ? QStringLiteral("ماهی") : kNoGroup);
    QCOMPARE(shown.photo, shownPhoto);
}

QTEST_GUILESS_MAIN(TstMenuItems)
#include "tst_menu_items.moc"
