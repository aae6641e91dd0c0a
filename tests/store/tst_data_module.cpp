// The shared lists of the data module and the slip's working lines.
#include "core/errors.h"
#include "core/session.h"
#include "store/data_module.h"
#include "store/schema.h"
#include "support/refusals.h"
#include "support/rights.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Exercises TDM, the data module that owns the named DatasetModel lists and the slip's working
// lines, and WorkingLines on its own. Each store test installs the main schema, base rows and
// users on the run's test store, builds a TDM over it and checks opening, header captions, row
// numbering under a filter, Persian sort order, literal filtering, and which lists
// openNeededDataSets opens for a working day. Save tests pass a Session with one right removed or
// archive viewing set, and check the refusal text and that the rows stay as they were; table
// changes must emit tableListChanged. WorkingLines tests cover totals kept in ten-thousandths, the
// menu flag and refusal of item code 0.
QString str(const char* latin) { return QString::fromLatin1(latin); }

void install(Store& s) {
    Schema::installMain(s);
    Schema::insertBaseRows(s);
    Schema::installUsers(s);
}

// Reads one field's text from every row the list currently shows, in list order.
QStringList column(const DatasetModel& list, const char* field) {
    QStringList values;
    for (int r = 0; r < list.rowCount(); ++r)
        values << list.text(r, str(field));
    return values;
}

// Linear search by list name; an unknown name throws, which ends the test with an error rather
// than a failed comparison.
DatasetModel& listNamed(TDM& dm, const QString& name) {
    for (DatasetModel* list : dm.lists())
        if (list->name() == name)
            return *list;
    throw std::logic_error("no such list");
}

} // namespace

class TstDataModule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyStandingListOpens();
    void headersGiveCaptionAndFieldName_data();
    void headersGiveCaptionAndFieldName();
    void rowNumbersCountTheShownRows();
    void namesSortInPersianOrder();
    void filterMatchesTextLiterally_data();
    void filterMatchesTextLiterally();
    void openNeededDataSetsPreparesTheWorkingDay();
    void tableChangesRefillTheTableList();
    void formulaListFollowsTheCurrentItem();
    void savesCheckTheSessionsRights_data();
    void savesCheckTheSessionsRights();
    void workingLineComputesTotalAndMenuFlag_data();
    void workingLineComputesTotalAndMenuFlag();
    void workingLineWithItemCodeZeroIsRefused();
};

void TstDataModule::everyStandingListOpens() {
    TEST_STORE(t);
    install(t.store());
    // The lists read anbar, so a server store gets the full companion schema while an embedded
    // store gets just an anbar table with the same columns.
    if (t.kind() == StoreKind::Server)
        Schema::installCompanion(t.store());
    else
        t.store().exec(str("CREATE TABLE anbar (cod INTEGER PRIMARY KEY, kala VARCHAR(100), gooroh VARCHAR(50), "
                           "vahed1 VARCHAR(20), saghf REAL, ghymat INTEGER, tedad REAL)"));
    // The third argument is the same store, which now has anbar; tests that never touch anbar pass
    // nullptr.
    TDM dm(t.store(), t.store(), &t.store());
    for (DatasetModel* list : dm.lists()) {
        try {
            list->open();
        } catch (const StoreError& e) {
            QFAIL(qPrintable(list->name() + str(": ") + e.message()));
        }
    }
    // The base rows leave exactly one row in this list.
    QCOMPARE(dm.QFakNums().rowCount(), 1);
    QCOMPARE(dm.UQ().fieldIndex(str("Passw")), -1); // the password hash stays out of every list
}

// Each row names a list, a field and its caption; the header gives the caption for DisplayRole and
// the field name, in its own letter case, for UserRole. Fields such as row, tblCalcStatus and nov
// are computed by the list rather than stored.
void TstDataModule::headersGiveCaptionAndFieldName_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("caption");
    QTest::newRow("money field") << str("QSandoogh") << str("SMoojodi") << QStringLiteral("موجودي");
    QTest::newRow("computed row") << str("QSandoogh") << str("row") << QStringLiteral("رديف");
    QTest::newRow("computed status") << str("QTables") << str("tblCalcStatus") << QStringLiteral("وضعيت");
    QTest::newRow("cash session kind") << str("QOpenClose") << str("nov") << QStringLiteral("نوع عمل");
    QTest::newRow("users list") << str("UQ") << str("Esm") << QStringLiteral("نام کاربر");
    QTest::newRow("joined field") << str("QSefaresh") << str("nomDeGroupe") << QStringLiteral("گروه");
}

void TstDataModule::headersGiveCaptionAndFieldName() {
    QFETCH(QString, list);
    QFETCH(QString, field);
    QFETCH(QString, caption);
    TEST_STORE(t);
    install(t.store());
    TDM dm(t.store(), t.store(), nullptr);
    dm.openNeededDataSets(str("1403/01/15"));
    DatasetModel& m = listNamed(dm, list);
    // Lists that openNeededDataSets leaves closed are opened here.
    if (!m.isOpen())
        m.open();
    const int c = m.fieldIndex(field.toUpper()); // names are found whatever their letter case
    QVERIFY(c >= 0);
    QCOMPARE(m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), caption);
    QCOMPARE(m.headerData(c, Qt::Horizontal, Qt::UserRole).toString(), field);
}

void TstDataModule::rowNumbersCountTheShownRows() {
    TEST_STORE(t);
    install(t.store());
    TDM dm(t.store(), t.store(), nullptr);
    dm.openNeededDataSets(str("1403/01/15"));
    DatasetModel& groups = dm.QGroupes();
    const int all = groups.rowCount();
    // The base rows must contain group names with this letter and names without it, so the
    // filtered count lies strictly between one and all.
    groups.setFilter(RowFilter::contains(str("nomDeGroupe"), QStringLiteral("پ")));
    QVERIFY(groups.rowCount() > 1 && groups.rowCount() < all);
    for (int r = 0; r < groups.rowCount(); ++r) {
        // Row numbers count only the shown rows, 1 to n after filtering, and go back to 1 to all
        // once the filter is cleared.
        QCOMPARE(groups.value(r, str("row")).toInt(), r + 1);
        QVERIFY(groups.text(r, "nomDeGroupe").contains(QStringLiteral("پ")));
    }
    groups.clearFilter();
    QCOMPARE(groups.rowCount(), all);
    QCOMPARE(groups.value(all - 1, str("row")).toInt(), all);
}

void TstDataModule::namesSortInPersianOrder() {
    TEST_STORE(t);
    install(t.store());
    TDM dm(t.store(), t.store(), nullptr);
    // Code-point order would put ل before ک and گ.
    const QStringList expected = {QStringLiteral("الف"), QStringLiteral("ک"), QStringLiteral("گ"), QStringLiteral("ل"), QStringLiteral("ی")};
    // Saved in reverse so that insertion order cannot produce the expected order; a default
    // Session is allowed to save tables, as the rights test shows.
    for (auto it = expected.crbegin(); it != expected.crend(); ++it)
        dm.saveTable(DatasetRules::TableRecord{std::nullopt, *it}, Session{});
    dm.openNeededDataSets(str("1403/01/15"));
    QCOMPARE(column(dm.QTables(), "tblName"), expected);
}

void TstDataModule::filterMatchesTextLiterally_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    // The filter is matched as text: an apostrophe finds O'Brien, statement-looking text finds
    // nothing, and "ali" matches regardless of letter case.
    QTest::newRow("apostrophe") << str("O'Br") << QStringList{str("O'Brien")};
    QTest::newRow("statement-looking text") << str("' OR '1'='1") << QStringList{};
    QTest::newRow("any letter case") << str("ali") << QStringList{str("Ali"), str("ali's cafe")};
}

void TstDataModule::filterMatchesTextLiterally() {
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    TEST_STORE(t);
    install(t.store());
    for (const char* name : {"O'Brien", "Ali", "ali's cafe"})
        t.store().exec(str("INSERT INTO RCust (Cname) VALUES (:n)"), {{str(":n"), str(name)}});
    TDM dm(t.store(), t.store(), nullptr);
    DatasetModel& customers = dm.QCust();
    customers.open();
    customers.setFilter(RowFilter::contains(str("Cname"), text));
    QStringList got = column(customers, "Cname");
    // Both sides are sorted because the filter's row order is not under test.
    got.sort();
    names.sort();
    QCOMPARE(got, names);
}

void TstDataModule::openNeededDataSetsPreparesTheWorkingDay() {
    TEST_STORE(t);
    install(t.store());
    TDM dm(t.store(), t.store(), nullptr);
    // Two invoices on consecutive days, each with the day as its FNum, so the list shows which day
    // it holds.
    const int table = dm.saveTable(DatasetRules::TableRecord{std::nullopt, str("9")}, Session{}).TID;
    for (const char* day : {"1403/01/14", "1403/01/15"})
        t.store().exec(str("INSERT INTO RFaktors (Tarikh, Saat, FNum, Ghymatkoly, tblId) VALUES (:d, '12:00:00', :n, 0, :t)"),
                       {{str(":d"), str(day)}, {str(":n"), str(day)}, {str(":t"), table}});
    // Slip lines are filled, and one list filtered, beforehand so the test can see
    // openNeededDataSets clear both lists and drop the filter.
    dm.clfakitm().append(WorkingLine{3, str("x"), 1, Money::fromUnits(1), QString()});
    dm.clfakitm().setFilter(RowFilter::equals(str("kid"), 4));
    dm.oldCLFakItm().append(WorkingLine{3, str("x"), 1, Money::fromUnits(1), QString()});

    dm.openNeededDataSets(str("1403/01/15"));
    for (DatasetModel* list : {&dm.QSandoogh(), &dm.QMess(), &dm.QTables(), &dm.QGroupes()})
        QVERIFY2(list->isOpen(), qPrintable(list->name()));
    // Invoices and poems are left for the caller to open.
    QVERIFY(!dm.QFaktors().isOpen());
    QVERIFY(!dm.QPoems().isOpen());
    QVERIFY(dm.clfakitm().allLines().empty() && !dm.clfakitm().isFiltered());
    QVERIFY(dm.oldCLFakItm().allLines().empty());

    dm.QFaktors().open();
    // Only the working day's invoice is listed, and its table name is joined in from RTables.
    QCOMPARE(column(dm.QFaktors(), "FNum"), QStringList{str("1403/01/15")});
    QCOMPARE(dm.QFaktors().text(0, str("tblName")), str("9"));
}

void TstDataModule::tableChangesRefillTheTableList() {
    TEST_STORE(t);
    install(t.store());
    TDM dm(t.store(), t.store(), nullptr);
    dm.openNeededDataSets(str("1403/01/15"));
    QSignalSpy refill(&dm, &TDM::tableListChanged);
    const int tid = dm.saveTable(DatasetRules::TableRecord{std::nullopt, str("4")}, Session{}).TID;
    QCOMPARE(refill.size(), 1);
    // A new table shows the first status caption.
    QCOMPARE(dm.QTables().text(0, str("tblCalcStatus")), QStringLiteral("آزاد"));
    dm.saveTable(DatasetRules::TableRecord{tid, str("4")}, Session{});
    QCOMPARE(refill.size(), 1); // same name: nothing to refill
    // After tblDesc is set and the list reopened, the computed status changes to the second
    // caption.
    t.store().exec(str("UPDATE RTables SET tblDesc = 'open' WHERE TID = :k"), {{str(":k"), tid}});
    ScriptedInteraction ui;
    // Answers for the confirmations deleteTable may ask for.
    ui.answers = {true, true};
    dm.QTables().reopen();
    QCOMPARE(dm.QTables().text(0, str("tblCalcStatus")), QStringLiteral("اشغال"));
    QVERIFY(dm.deleteTable(tid, Session{}, ui));
    // Deleting emits the second refill and leaves the list empty.
    QCOMPARE(refill.size(), 2);
    QCOMPARE(dm.QTables().rowCount(), 0);
}

void TstDataModule::formulaListFollowsTheCurrentItem() {
    TEST_STORE(t);
    install(t.store());
    Store& s = t.store();
    if (s.kind() == StoreKind::Server)
        Schema::installCompanion(s);
    else
        s.exec(str("CREATE TABLE anbar (cod INTEGER PRIMARY KEY, kala VARCHAR(100), gooroh VARCHAR(50), "
                   "vahed1 VARCHAR(20), saghf REAL, ghymat INTEGER, tedad REAL)"));
    const QStringList materials = {QStringLiteral("گوشت"), QStringLiteral("نان")};
    for (int i = 0; i < materials.size(); ++i)
        s.exec(str("INSERT INTO anbar (cod, kala, vahed1) VALUES (:c, :k, :v)"),
               {{str(":c"), i + 1}, {str(":k"), materials[i]}, {str(":v"), QStringLiteral("کیلو")}});
    TDM dm(s, s, &s);
    dm.QAnbar().open();
    dm.QFoods().open();
    dm.QProFormula().open();
    // One formula line per item, the n-th item using material n.
    const int items = std::min(dm.QFoods().rowCount(), 2);
    QCOMPARE(items, 2);
    for (int r = 0; r < items; ++r) {
        dm.QFoods().setCurrentRow(r);
        // Item row r gets one formula line using material code r + 1 with amount 0.5, saved
        // against the current food row.
        dm.saveFormula(std::nullopt, r + 1, 0.5, Session{});
    }
    for (int r = 0; r < items; ++r) {
        dm.QFoods().setCurrentRow(r);
        DatasetModel& lines = dm.QProFormula();
        // The formula list follows the current food, so each item shows only its own line, with
        // lkAnbar looked up from anbar.
        QCOMPARE(lines.rowCount(), 1);
        QCOMPARE(lines.value(0, str("foodID")).toInt(), dm.QFoods().currentValue(str("KID")).toInt());
        QCOMPARE(lines.text(0, str("lkAnbar")), materials[r]);
    }
}

void TstDataModule::savesCheckTheSessionsRights_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("missing"); // a right the session lacks; -1: none
    QTest::addColumn<bool>("archive");
    QTest::addColumn<QString>("refusal");
    // -1 means the session keeps every right.
    const int none = -1;
    // Adding or renaming a table without tblMng, or while viewing an archive, is refused with the
    // delete-right text; deleting needs hazf, not tblMng.
    const QString noTables = noDeleteRightText();
    QTest::newRow("add table, right given") << str("add table") << none << false << QString();
    QTest::newRow("add table without tblMng") << str("add table") << int(Right::tblMng) << false << noTables;
    QTest::newRow("add table while viewing an archive") << str("add table") << none << true << noTables;
    QTest::newRow("rename table, right given") << str("rename table") << none << false << QString();
    QTest::newRow("rename table without tblMng") << str("rename table") << int(Right::tblMng) << false << noTables;
    QTest::newRow("delete table, right given") << str("delete table") << none << false << QString();
    QTest::newRow("delete table without hazf") << str("delete table") << int(Right::hazf) << false << noDeleteRightText();
    QTest::newRow("delete table without tblMng") << str("delete table") << int(Right::tblMng) << false << QString();
    QTest::newRow("message, right given") << str("message") << none << false << QString();
    QTest::newRow("message without tanzimat") << str("message") << int(Right::tanzimat) << false << noCommandRightText();
    // This is the only formula case, and it is refused, so the formula count is checked only for
    // staying unchanged.
    QTest::newRow("formula without production") << str("formula") << int(Right::production) << false
                                                << noCommandRightText();
}

void TstDataModule::savesCheckTheSessionsRights() {
    QFETCH(QString, action);
    QFETCH(int, missing);
    QFETCH(bool, archive);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    install(t.store());
    TDM dm(t.store(), t.store(), nullptr);
    const int tid = dm.saveTable(DatasetRules::TableRecord{std::nullopt, str("7")}, Session{}).TID;
    Session session;
    // The session lacks exactly the one right named by the row.
    if (missing >= 0)
        session.rights = rightsWithout({Right(missing)});
    session.archiveViewing = archive;
    ScriptedInteraction ui;
    ui.answers = {true, true};
    const auto count = [&](const char* table) {
        return t.store().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    };
    const int tablesBefore = count("RTables"), messagesBefore = count("RMess"), formulasBefore = count("RProduce");

    // The action runs inside refusalOf, and the result is compared with the expected refusal text,
    // empty when the action goes through.
    const QString got = refusalOf([&] {
        if (action == str("add table"))
            dm.saveTable(DatasetRules::TableRecord{std::nullopt, str("8")}, session);
        else if (action == str("rename table"))
            dm.saveTable(DatasetRules::TableRecord{tid, str("9")}, session);
        else if (action == str("delete table"))
            dm.deleteTable(tid, session, ui);
        else if (action == str("message"))
            dm.saveMessage(DatasetRules::MessageRecord{std::nullopt, str("m"), false, 0}, session);
        else
            dm.saveFormula(std::nullopt, 1, 0.5, session);
    });
    QCOMPARE(got, refusal);
    const bool allowed = refusal.isEmpty();
    // Read after the action, so it shows whether a rename took effect.
    const QString name = t.store().scalar(str("SELECT tblName FROM RTables WHERE TID = :k"), {{str(":k"), tid}}).toString();
    if (action == str("add table"))
        QCOMPARE(count("RTables"), tablesBefore + (allowed ? 1 : 0));
    else if (action == str("rename table"))
        QCOMPARE(name, allowed ? str("9") : str("7"));
    else if (action == str("delete table"))
        QCOMPARE(count("RTables"), tablesBefore - (allowed ? 1 : 0));
    else if (action == str("message"))
        QCOMPARE(count("RMess"), messagesBefore + (allowed ? 1 : 0));
    else
        QCOMPARE(count("RProduce"), formulasBefore);
}

void TstDataModule::workingLineComputesTotalAndMenuFlag_data() {
    QTest::addColumn<int>("kid");
    QTest::addColumn<double>("tedad");
    // Money is stored in ten-thousandths of a unit.
    QTest::addColumn<qint64>("ghymat");    // ten-thousandths
    QTest::addColumn<qint64>("ghymatkol"); // ten-thousandths
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("mj");
    // 12,345 × 2.5 = 30,862.5, stored as 308625000. For 1.0001 × 3 the stored total is exactly
    // 30003 while the display shows "3". The charge line with code -1 keeps its negative total and
    // is not flagged as a menu item.
    QTest::newRow("menu item, half units") << 5 << 2.5 << 123450000LL << 308625000LL << str("30,862.5") << true;
    QTest::newRow("rounded to a ten-thousandth") << 6 << 3.0 << 10001LL << 30003LL << str("3") << true;
    QTest::newRow("charge line") << -1 << 1.0 << -50000000LL << -50000000LL << str("-5,000") << false;
}

void TstDataModule::workingLineComputesTotalAndMenuFlag() {
    QFETCH(int, kid);
    QFETCH(double, tedad);
    QFETCH(qint64, ghymat);
    QFETCH(qint64, ghymatkol);
    QFETCH(QString, shown);
    QFETCH(bool, mj);
    WorkingLines lines(str("clfakitm"));
    lines.append(WorkingLine{kid, str("x"), tedad, Money::fromStored(ghymat), QString()});
    QCOMPARE(lines.line(0).ghymatkol().stored(), ghymatkol);
    QCOMPARE(lines.data(lines.index(0, WorkingLines::Ghymatkol)).toString(), shown);
    QCOMPARE(lines.data(lines.index(0, WorkingLines::Mj), Qt::CheckStateRole).toInt() == Qt::Checked, mj);
}

void TstDataModule::workingLineWithItemCodeZeroIsRefused() {
    const QString message = QStringLiteral("اطلاعات وارد شده صحيح نمي باشد");
    WorkingLines lines(str("clfakitm"));
    try {
        // Appending a line with item code 0 throws Refusal with the fixed text, and nothing is
        // added.
        lines.append(WorkingLine{0, str("x"), 1, Money::fromUnits(1), QString()});
        QFAIL("a line with item code 0 was added");
    } catch (const Refusal& r) {
        QCOMPARE(r.message(), message);
    }
    QCOMPARE(lines.count(), 0);
    lines.append(WorkingLine{8, str("x"), 2, Money::fromUnits(1), QString()});
    QSignalSpy refused(&lines, &WorkingLines::refused);
    // Editing an existing line's code to 0 is rejected through the return value and the refused
    // signal instead of an exception, and the line keeps code 8.
    QVERIFY(!lines.setData(lines.index(0, WorkingLines::Kid), str("0")));
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused.first().first().toString(), message);
    QCOMPARE(lines.line(0).kid, 8);
    // A price typed with Persian digits and separators is taken.
    QVERIFY(lines.setData(lines.index(0, WorkingLines::Ghymat), QStringLiteral("۱۲,۵۰۰")));
    // 12,500 × 2 units = 25,000.
    QCOMPARE(lines.line(0).ghymatkol(), Money::fromUnits(25000));
}

QTEST_GUILESS_MAIN(TstDataModule)
#include "tst_data_module.moc"
