// The upgrade brings a store made by an older version (narrow dates, missing tables and columns,
// names with the Arabic yeh) to the structure of a fresh store, runs any number of times, and
// leaves a current store and its users' choices as they are.
#include "core/grid_layout.h"
#include "schema_catalogue.h"
#include "store/pref_table.h"
#include "store/schema.h"
#include "store/schema_declaration.h"
#include "store/schema_statements.h"
#include "store/schema_upgrade.h"
#include "store/seed_sayings.h"
#include "store/text_widths.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTest>
#include <algorithm>

namespace {

// Reads a UTF-8 literal into a QString, so the Persian names and texts below keep their
// characters.
QString str(const char* text) { return QString::fromUtf8(text); }

// Version passed to most upgrades below; in the layout rows this value removes the menu layout,
// while 104000 keeps it.
constexpr int kOldVersion = 103800;

// These tables are left out of the old store, so the upgrade must create them; RPoems among them
// is what the sayings checks count.
const QStringList kTablesAddedLater = {"RTables", "ROpenClose", "RPoems", "RGroupes", "Pref_Mng"};
// These columns are stripped from every table that declares them, and any index that mentions one
// is dropped with them, since it could not be created without its column.
const QStringList kColumnsAddedLater = {"tblId", "userCode", "idDeGroupe", "chain"};
// Each entry is "table.column"; these columns get width 8, so they hold two-digit years like
// 85/06/12 and the upgrade has to widen them to 10.
const QStringList kEightCharacterDates = {"RFaktors.Tarikh", "RSanTrans.tarikh", "RLogs.tarikh",
                                          "RHazinehDaramad.tarikh"};

// A store as an old version left it: built from today's declaration without what came later.
void buildOldStore(Store& store) {
    // table is a copy, so the removals below never touch the declaration that installMain reads
    // for the fresh store.
    for (Schema::Table table : Schema::mainTableDeclarations()) {
        const QString name = QLatin1String(table.name);
        // Server-only tables are built only when the store itself is a server store.
        if (kTablesAddedLater.contains(name) || (table.serverOnly && store.kind() != StoreKind::Server))
            continue;
        table.columns.removeIf(
            [](const Schema::Column& c) { return kColumnsAddedLater.contains(QLatin1String(c.name)); });
        for (Schema::Column& column : table.columns)
            if (kEightCharacterDates.contains(name + u'.' + QLatin1String(column.name)))
                column.width = 8;
        // The match is a substring test on the index's column text, so any index whose list
        // contains one of the later names is dropped.
        table.indexes.removeIf([](const Schema::Index& i) {
            return std::any_of(kColumnsAddedLater.begin(), kColumnsAddedLater.end(),
                               [&](const QString& c) { return QLatin1String(i.columns).contains(c); });
        });
        // Each table's CREATE TABLE and its index statements run as one script, written for this
        // store's kind.
        store.execScript(Schema::createTableStatement(table, store.kind()) + u';' +
                         Schema::createIndexStatements(table));
    }
    // Indexes an old version made that later ones replaced.
    store.execScript(QStringLiteral("CREATE INDEX IX_RFaktors_Tarikh ON RFaktors (Tarikh);\n"
                                    "CREATE INDEX IX_RFakItm_FID_lines ON RFakItm (FID, KID, ghymat, tedad);\n"
                                    "CREATE INDEX IX_RHazinehDaramad_tarikh ON RHazinehDaramad (tarikh)"));
    // Views come last, after every table they may select from exists.
    store.execScript(Schema::viewScript(store.kind()));
}

// Every row of every table, in key order, one line each.
QStringList contents(Store& store) {
    // Each line is "table:field|field|…", with every value turned to text, so two snapshots
    // compare as plain string lists.
    QStringList lines;
    for (const QString& table : Schema::mainTables()) {
        // ORDER BY 1 sorts on the first column, so the snapshot does not depend on the order rows
        // come back in.
        QSqlQuery q = store.exec(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY 1"));
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << q.value(i).toString();
            lines << table + u':' + fields.join(u'|');
        }
    }
    return lines;
}

// Returns only the first column of each row, as text, in the order the query gives.
QStringList values(Store& store, const QString& sql, Bindings bindings = {}) {
    QStringList values;
    QSqlQuery q = store.exec(sql, bindings);
    while (q.next())
        values << q.value(0).toString();
    return values;
}

// Packs the interaction and the layout folder into the options upgradeSchema takes; an empty
// folder suits tests that make no layout files.
void upgrade(Store& store, int version, Interaction& ui, const QString& folder = {}) {
    upgradeSchema(store, version, {ui, folder});
}

} // namespace

class TstSchemaUpgrade : public QObject {
    Q_OBJECT
private slots:
    void oldStoreReachesTheFreshStructureAndStaysThere();
    void datesGetFourDigitYears_data();
    void datesGetFourDigitYears();
    void deletedKeysAreNotHandedOutAgain();
    void currentStoreIsLeftAsItIs();
    void failedFixIsReportedAndTheRestRuns_data();
    void failedFixIsReportedAndTheRestRuns();
    void columnUnknownToTheProgramKeepsItsData();
    void arabicYehIsReplacedOncePerFlag_data();
    void arabicYehIsReplacedOncePerFlag();
    void sayingsGoOnlyIntoAnEmptyTable_data();
    void sayingsGoOnlyIntoAnEmptyTable();
    void layoutFilesAreRemovedByVersion_data();
    void layoutFilesAreRemovedByVersion();
    void groupsKeepTheUsersChanges_data();
    void groupsKeepTheUsersChanges();
};

void TstSchemaUpgrade::oldStoreReachesTheFreshStructureAndStaysThere() {
    TEST_STORE(old);
    TEST_STORE(fresh);
    buildOldStore(old.store());
    // Seeds a two-digit year, a customer name and an empty date mask, each of which the upgrade
    // must rewrite or keep.
    old.store().exec(str("INSERT INTO RFaktors (Tarikh, FNum) VALUES ('85/06/12', '1')"));
    old.store().exec(str("INSERT INTO RCust (Cname) VALUES (:n)"), {{str(":n"), str("علي")}});
    old.store().exec(str("INSERT INTO RLogs (tarikh, sharh) VALUES ('__/__/__', 'old')"));
    Schema::installMain(fresh.store());
    // Reading the width here, while it is still 8, makes the check after the upgrade also cover a
    // width read before the structure changed.
    QCOMPARE(TextWidths::width(old.store(), str("RFaktors"), str("Tarikh")), 8);

    ScriptedInteraction ui;
    upgrade(old.store(), kOldVersion, ui);
    QCOMPARE(describeCatalogue(old.store()), describeCatalogue(fresh.store()));
    // Widths read before the upgrade are not used after it.
    QCOMPARE(TextWidths::width(old.store(), str("RFaktors"), str("Tarikh")), 10);
    QCOMPARE(ui.shown, QStringList());

    // Snapshot after the first run: the second run must leave every row as it is, so no data step
    // may act twice.
    const QStringList once = contents(old.store());
    upgrade(old.store(), kOldVersion, ui);
    QCOMPARE(describeCatalogue(old.store()), describeCatalogue(fresh.store()));
    QCOMPARE(contents(old.store()), once);
    QCOMPARE(ui.shown, QStringList());
}

// Worked rows: "85/06/12" gains "13" and becomes "1385/06/12", "01/01/01" becomes "1301/01/01",
// and the mask "__/__/__" gains two underscores. Rows with oldStore false start from a fresh
// install, where a four-digit year must come through unchanged.
void TstSchemaUpgrade::datesGetFourDigitYears_data() {
    QTest::addColumn<bool>("oldStore");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("upgraded");
    QTest::newRow("slip, two-digit year") << true << "RFaktors" << "Tarikh" << "85/06/12" << "1385/06/12";
    QTest::newRow("slip, empty mask") << true << "RFaktors" << "Tarikh" << "__/__/__" << "____/__/__";
    QTest::newRow("slip, four-digit year") << false << "RFaktors" << "Tarikh" << "1402/01/05" << "1402/01/05";
    QTest::newRow("cash movement") << true << "RSanTrans" << "tarikh" << "99/12/29" << "1399/12/29";
    QTest::newRow("log line, empty mask") << true << "RLogs" << "tarikh" << "__/__/__" << "____/__/__";
    // ROpenClose is one of the tables added later, so only a fresh store has it.
    QTest::newRow("cash-box opening, four-digit year") << false << "ROpenClose" << "theDate" << "1403/12/30"
                                                       << "1403/12/30";
    QTest::newRow("expense") << true << "RHazinehDaramad" << "tarikh" << "01/01/01" << "1301/01/01";
}

void TstSchemaUpgrade::datesGetFourDigitYears() {
    QFETCH(bool, oldStore);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, upgraded);
    TEST_STORE(t);
    if (oldStore)
        buildOldStore(t.store());
    else
        Schema::installMain(t.store());
    // table and column come from the rows above.
    t.store().exec(str("INSERT INTO %1 (%2) VALUES (:d)").arg(table, column), {{str(":d"), stored}});
    ScriptedInteraction ui;
    upgrade(t.store(), kOldVersion, ui);
    // A second run must find the year already four digits long and leave it alone.
    upgrade(t.store(), kOldVersion, ui);
    QCOMPARE(values(t.store(), str("SELECT %1 FROM %2").arg(column, table)), QStringList{upgraded});
    QCOMPARE(ui.shown, QStringList());
}

// Keys 1, 2 and 3 are handed out, 3 is deleted, and after the upgrade the next insert must get 4,
// so the upgrade keeps the table's key counter.
void TstSchemaUpgrade::deletedKeysAreNotHandedOutAgain() {
    TEST_STORE(t);
    Store& s = t.store();
    buildOldStore(s);
    const QString insert = str("INSERT INTO RFaktors (FNum) VALUES (:n)");
    for (const char* number : {"1", "2", "3"})
        s.exec(insert, {{str(":n"), str(number)}});
    s.exec(str("DELETE FROM RFaktors WHERE FNum = '3'"));
    ScriptedInteraction ui;
    upgrade(s, kOldVersion, ui);
    s.exec(insert, {{str(":n"), str("4")}});
    QCOMPARE(values(s, str("SELECT FID FROM RFaktors ORDER BY FID")), (QStringList{"1", "2", "4"}));
}

void TstSchemaUpgrade::currentStoreIsLeftAsItIs() {
    TEST_STORE(t);
    Store& s = t.store();
    ScriptedInteraction ui;
    // With version 0 an empty store receives the whole structure and its seed rows.
    upgrade(s, 0, ui); // an empty store gets everything
    QCOMPARE(ui.shown, QStringList());
    s.exec(str("INSERT INTO RFaktors (Tarikh, FNum, tblId) VALUES ('1403/02/03', '7', 2)"));
    s.exec(str("INSERT INTO RCust (Cname, userCode) VALUES (:n, 'A1')"), {{str(":n"), str("مشتري")}});
    // These changes touch seeded rows, so any re-seeding or reset by the later upgrade would show
    // up in the snapshot.
    s.exec(str("UPDATE RGroupes SET photo = 5 WHERE GID = 1"));
    s.exec(str("DELETE FROM RPoems WHERE pID > 1"));
    const QString structure = describeCatalogue(s);
    const QStringList rows = contents(s);

    // Upgrading from kCurrentVersion with the home folder must change neither the structure nor
    // any row, and must show no message.
    upgrade(s, Schema::kCurrentVersion, ui, t.home());
    QCOMPARE(describeCatalogue(s), structure);
    QCOMPARE(contents(s), rows);
    QCOMPARE(ui.shown, QStringList());
}

void TstSchemaUpgrade::failedFixIsReportedAndTheRestRuns_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("message");
    // The date row leaves this empty, so no flag is checked for it.
    QTest::addColumn<QString>("unsetFlag"); // the flag that must stay unset, so the next run tries again
    // A unique index the user added makes the fixed value collide with one already there.
    QTest::newRow("two-digit year beside its four-digit form")
        << "RFaktors" << "Tarikh" << QStringList{"85/06/12", "1385/06/12"} << str("update 4 y_1:RFaktors\r\n")
        << QString();
    QTest::newRow("customer names alike once fixed")
        << "RCust" << "Cname" << QStringList{str("علي"), str("علی")} << str("خطا در برروز رسانی حروف مشترکین:\r\n")
        << PrefKeys::kCustUpdated;
}

void TstSchemaUpgrade::failedFixIsReportedAndTheRestRuns() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QStringList, stored);
    QFETCH(QString, message);
    QFETCH(QString, unsetFlag);
    TEST_STORE(t);
    Store& s = t.store();
    Schema::installMain(s);
    // table and column come from the rows above.
    s.exec(str("CREATE UNIQUE INDEX ux_test ON %1 (%2)").arg(table, column));
    for (const QString& value : stored)
        s.exec(str("INSERT INTO %1 (%2) VALUES (:v)").arg(table, column), {{str(":v"), value}});
    ScriptedInteraction ui;
    upgrade(s, kOldVersion, ui);
    // Exactly one message, whose start names the failed step, and both stored values stay as
    // inserted.
    QCOMPARE(ui.shown.size(), 1);
    QVERIFY2(ui.shown.first().startsWith(message), qPrintable(ui.shown.first()));
    // Sorted so it lines up with the ORDER BY in the query below.
    std::sort(stored.begin(), stored.end());
    QCOMPARE(values(s, str("SELECT %1 FROM %2 ORDER BY %1").arg(column, table)), stored);
    // The steps after the failed one still ran.
    QCOMPARE(s.scalar(str("SELECT COUNT(*) FROM RPoems")).toInt(), SeedSayings::texts().size());
    // A flag left unset means the next upgrade tries the name rewrite again.
    if (!unsetFlag.isEmpty())
        QVERIFY(!TPrefMngTbl(s).readBoolean(unsetFlag, false));
}

// A column the declaration does not know must keep its value while the date in the same row is
// still widened.
void TstSchemaUpgrade::columnUnknownToTheProgramKeepsItsData() {
    TEST_STORE(t);
    Store& s = t.store();
    buildOldStore(s);
    s.exec(str("ALTER TABLE RFaktors ADD COLUMN note VARCHAR(20)"));
    s.exec(str("INSERT INTO RFaktors (Tarikh, note) VALUES ('85/06/12', 'kept')"));
    ScriptedInteraction ui;
    upgrade(s, kOldVersion, ui);
    QCOMPARE(values(s, str("SELECT note FROM RFaktors")), QStringList{"kept"});
    QCOMPARE(values(s, str("SELECT Tarikh FROM RFaktors")), QStringList{"1385/06/12"});
    // The embedded store widens a column only by making the table anew, which would drop it.
    const bool told = s.kind() == StoreKind::Embedded;
    QCOMPARE(ui.shown.size(), told ? 1 : 0);
    if (told)
        QVERIFY2(ui.shown.first().startsWith(str("alter 4 y:RFaktors\r\n")), qPrintable(ui.shown.first()));
}

void TstSchemaUpgrade::arabicYehIsReplacedOncePerFlag_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("flag");
    // Each table is paired with the flag that records its names were rewritten.
    QTest::newRow("customer names") << "RCust" << "Cname" << PrefKeys::kCustUpdated;
    QTest::newRow("item names") << "RSefaresh" << "Esm" << PrefKeys::kSefareshUpdate;
}

void TstSchemaUpgrade::arabicYehIsReplacedOncePerFlag() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, flag);
    TEST_STORE(t);
    Store& s = t.store();
    buildOldStore(s);
    const QString insert = str("INSERT INTO %1 (%2) VALUES (:n)").arg(table, column);
    const QString names = str("SELECT %1 FROM %2 WHERE %1 LIKE :p ORDER BY %1").arg(column, table);
    // The pattern holds no yeh, so it finds the name in either spelling, before and after the
    // rewrite.
    const Bindings typedNames = {{str(":p"), str("%چا%")}};
    s.exec(insert, {{str(":n"), str("چاي سبز")}});
    ScriptedInteraction ui;
    upgrade(s, kOldVersion, ui);
    QCOMPARE(values(s, names, typedNames), QStringList{str("چای سبز")});
    // The flag is set once the rewrite succeeds, so a later upgrade skips it.
    QVERIFY(TPrefMngTbl(s).readBoolean(flag, false));

    // Typed after the fix: stays as typed.
    s.exec(insert, {{str(":n"), str("چاي ترش")}});
    upgrade(s, kOldVersion, ui);
    QCOMPARE(values(s, names, typedNames), (QStringList{str("چاي ترش"), str("چای سبز")}));
    QCOMPARE(ui.shown, QStringList());
}

void TstSchemaUpgrade::sayingsGoOnlyIntoAnEmptyTable_data() {
    QTest::addColumn<QStringList>("userTexts");
    QTest::addColumn<QStringList>("expected");
    // Only an empty table receives the seed texts; any user text stops the seeding, and the
    // apostrophe row checks such text goes through as it is.
    QTest::newRow("empty table") << QStringList() << SeedSayings::texts();
    QTest::newRow("one user text") << QStringList{str("شعر خودم")} << QStringList{str("شعر خودم")};
    QTest::newRow("user text with an apostrophe") << QStringList{str("it's mine")} << QStringList{str("it's mine")};
}

void TstSchemaUpgrade::sayingsGoOnlyIntoAnEmptyTable() {
    QFETCH(QStringList, userTexts);
    QFETCH(QStringList, expected);
    TEST_STORE(t);
    Schema::installMain(t.store());
    for (const QString& text : userTexts)
        t.store().exec(str("INSERT INTO RPoems (pText) VALUES (:t)"), {{str(":t"), text}});
    ScriptedInteraction ui;
    upgrade(t.store(), kOldVersion, ui);
    // The first run fills the empty table, so the second finds rows and adds nothing.
    upgrade(t.store(), kOldVersion, ui);
    QCOMPARE(values(t.store(), str("SELECT pText FROM RPoems ORDER BY pID")), expected);
}

void TstSchemaUpgrade::layoutFilesAreRemovedByVersion_data() {
    QTest::addColumn<bool>("oldStore");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("removed");
    const QString menu(GridLayoutFiles::kMenu);
    const QString customers(GridLayoutFiles::kCustomers);
    // The menu layout is removed when upgrading from 103800 but kept from 104000.
    QTest::newRow("menu layout, from 10.38") << false << 103800 << menu << true;
    QTest::newRow("menu layout, from 10.40") << false << 104000 << menu << false;
    // The customer layout is removed when its code column is being added now, even from 104000,
    // and kept when the column is already there.
    QTest::newRow("customer layout, code column just added") << true << 104000 << customers << true;
    QTest::newRow("customer layout, code column there") << false << 103800 << customers << false;
}

void TstSchemaUpgrade::layoutFilesAreRemovedByVersion() {
    QFETCH(bool, oldStore);
    QFETCH(int, version);
    QFETCH(QString, file);
    QFETCH(bool, removed);
    TEST_STORE(t);
    if (oldStore)
        buildOldStore(t.store());
    else
        Schema::installMain(t.store());
    // An empty layout file is made in the test's home folder, which is also the folder the upgrade
    // is given.
    const QString path = QDir(t.home()).filePath(file);
    QFile layout(path);
    QVERIFY(layout.open(QIODevice::WriteOnly));
    layout.close();
    ScriptedInteraction ui;
    upgrade(t.store(), version, ui, t.home());
    QCOMPARE(!QFile::exists(path), removed);
    // Once removed, a second run finds nothing to remove and says nothing.
    upgrade(t.store(), version, ui, t.home());
    // The list of shown messages accumulates across both runs, so it being empty means neither run
    // showed anything.
    QCOMPARE(ui.shown, QStringList());
}

void TstSchemaUpgrade::groupsKeepTheUsersChanges_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("comesBack");
    QTest::newRow("renamed default group keeps its name")
        << "UPDATE RGroupes SET nomDeGroupe = :n WHERE GID = 1" << str("غذای روز") << false;
    QTest::newRow("deleted seed group comes back")
        << "DELETE FROM RGroupes WHERE nomDeGroupe = :n" << str("دسر") << true;
}

void TstSchemaUpgrade::groupsKeepTheUsersChanges() {
    QFETCH(QString, change);
    QFETCH(QString, name);
    QFETCH(bool, comesBack);
    TEST_STORE(t);
    Store& s = t.store();
    ScriptedInteraction ui;
    // The first upgrade builds an empty store, including its seed groups.
    upgrade(s, kOldVersion, ui);
    // Each group is listed as name:photo, so a change of either shows in the comparison.
    const QString groups = str("SELECT nomDeGroupe || ':' || photo FROM RGroupes ORDER BY nomDeGroupe");
    const QStringList before = values(s, groups);
    s.exec(change, {{str(":n"), name}});
    const QStringList changed = values(s, groups);
    // Guards that the change hit a row; otherwise the final comparison would pass trivially.
    QVERIFY(changed != before);
    upgrade(s, kOldVersion, ui);
    // A renamed group must keep its new name, while a deleted seed group must return with the same
    // name and photo.
    QCOMPARE(values(s, groups), comesBack ? before : changed);
}

// Runs every private slot as a test without creating a GUI application.
QTEST_GUILESS_MAIN(TstSchemaUpgrade)
#include "tst_schema_upgrade.moc"
