// Dining tables: lookups, occupancy changes, two workstations taking one table, the latest slip
// of a table, and generated table names.
#include "core/errors.h"
#include "sales/tables.h"
#include "store/dataset_rules.h"
#include "store/transaction.h"
#include "support/refusals.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"
#include "workstations.h"

#include <QTest>

namespace {

const QString kNotFoundByName = QStringLiteral("ميز مورد نظر يافت نشد\r\nپنجره فیش را بسته مجددا سعي نماييد");
const QString kNotFoundByCode = QStringLiteral("ميز مورد نظر يافت نشد\r\nکد ميز: ");
const QString kFree = QStringLiteral("آزاد");
const QString kOccupied = QStringLiteral("اشغال");
// The status getTableStatus gives for an empty or unknown name; it is returned rather than thrown,
// so status checks never refuse.
const QString kUnknown = QStringLiteral("---");
const QString kDuplicateName = QStringLiteral("لطفا نام ميز را بررسي نماييد\r\nنام ميز نبايستي تکراري باشد\r\n");
// The refusal generateTables and deleteTable give when the session lacks the needed right or is
// viewing an archive.
const QString kNoRight = QStringLiteral("حذف يا تغييردادن اطلاعات براي کاربر فعلي غير فعال مي باشد");
// kToday is the session's working date through WorkingDay; slips stored under kYesterday fall
// outside the day latestSlipOfTable searches.
const QString kToday = QStringLiteral("1402/05/10");
const QString kYesterday = QStringLiteral("1402/05/09");

// Latin-1 conversion suits only ASCII literals; the Persian text in this file uses QStringLiteral
// instead.
QString str(const char* latin) { return QString::fromLatin1(latin); }

// The table is saved with no code so the store assigns its TID, then tblDesc is overwritten by
// plain SQL, bypassing TableService; "close" makes a free table and "open" an occupied one, as the
// list test shows.
int addTable(Store& s, const QString& name, const QString& desc = str("close")) {
    const int tid = DatasetRules::saveTable(s, DatasetRules::TableRecord{std::nullopt, name}).TID;
    s.exec(str("UPDATE RTables SET tblDesc = :d WHERE TID = :t"), {{str(":d"), desc}, {str(":t"), tid}});
    return tid;
}

// Reads the stored tblDesc directly, so checks of occupancy do not depend on the TableService
// reads under test.
QString descOf(Store& s, int tid) {
    return s.scalar(str("SELECT tblDesc FROM RTables WHERE TID = :t"), {{str(":t"), tid}}).toString();
}

// Inserts a bare slip row with fixed number, customer, total and user, and returns its FID; a
// tblId of 0 makes a slip without a table (see slipGivesItsTableCode).
int addSlip(Store& s, const QString& tarikh, const QString& saat, int tblId) {
    QSqlQuery q = s.exec(str("INSERT INTO RFaktors (Tarikh, Saat, FNum, CID, Ghymatkoly, Karbar, tblId) "
                             "VALUES (:d, :t, '1', 0, 0, '', :tb) RETURNING FID"),
                         {{str(":d"), tarikh}, {str(":t"), saat}, {str(":tb"), tblId}});
    // The query must be moved onto its single returned row before value(0) can be read.
    q.next();
    return q.value(0).toInt();
}

} // namespace

class TstTables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tableListIsInPersianOrderWithStatusWords();
    void tableIsFoundByName_data();
    void tableIsFoundByName();
    void missingCodeIsRefusedNamingIt_data();
    void missingCodeIsRefusedNamingIt();
    void occupancyChanges_data();
    void occupancyChanges();
    void conditionalChangeNeedsTheCallersTransaction();
    void secondWorkstationCannotTakeAClaimedTable_data();
    void secondWorkstationCannotTakeAClaimedTable();
    void latestSlipOfTableBreaksTiesBySlipCode_data();
    void latestSlipOfTableBreaksTiesBySlipCode();
    void slipGivesItsTableCode();
    void generatedNamesArePaddedNumbers_data();
    void generatedNamesArePaddedNumbers();
    void generationAddsFreeTablesAndSkipsTakenNames_data();
    void generationAddsFreeTablesAndSkipsTakenNames();
    void generationAndDeletionFollowTheSessionsRights_data();
    void generationAndDeletionFollowTheSessionsRights();
};

void TstTables::tableListIsInPersianOrderWithStatusWords() {
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday);
    // Letter order differs from code-point order here: "گ" before "ل", "پ" before "ت".
    addTable(t.store(), QStringLiteral("ل"));
    addTable(t.store(), QStringLiteral("ت"), str("open"));
    addTable(t.store(), QStringLiteral("گ"), str("open"));
    addTable(t.store(), QStringLiteral("پ"));
    QStringList listed;
    // Each row becomes "name status"; the expected list pairs "open" tables with kOccupied and
    // "close" tables with kFree, ordered by the Persian alphabet.
    for (const TableRow& row : TableService(t.store(), day.session).tables())
        listed << row.tblName + u' ' + row.tblCalcStatus;
    QCOMPARE(listed, (QStringList{QStringLiteral("پ ") + kFree, QStringLiteral("ت ") + kOccupied,
                                  QStringLiteral("گ ") + kOccupied, QStringLiteral("ل ") + kFree}));
}

void TstTables::tableIsFoundByName_data() {
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("found");   // the name of the table whose code comes back; empty: code 0
    QTest::addColumn<QString>("refusal"); // of getTableId
    QTest::addColumn<QString>("status");
    // Rows cover Persian digits matching a Latin-digit name, an apostrophe that must survive
    // quoting, an empty name that yields code 0 without refusal, and an unknown name that is
    // refused.
    QTest::newRow("free table") << str("5") << str("5") << QString() << kFree;
    QTest::newRow("Persian digits") << QStringLiteral("۱۲") << str("12") << QString() << kOccupied;
    QTest::newRow("apostrophe in the name") << str("A'B") << str("A'B") << QString() << kFree;
    QTest::newRow("empty name") << QString() << QString() << QString() << kUnknown;
    QTest::newRow("unknown name") << str("99") << QString() << kNotFoundByName << kUnknown;
}

void TstTables::tableIsFoundByName() {
    QFETCH(QString, asked);
    QFETCH(QString, found);
    QFETCH(QString, refusal);
    QFETCH(QString, status);
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday);
    addTable(t.store(), str("5"));
    addTable(t.store(), str("12"), str("open"));
    addTable(t.store(), str("A'B"));
    TableService tables(t.store(), day.session);

    // tid is only read when no refusal was thrown, so its start value never reaches a check.
    int tid = -1;
    QCOMPARE(refusalOf([&] { tid = tables.getTableId(asked); }), refusal);
    if (refusal.isEmpty()) {
        QCOMPARE(tables.getTableName(tid), found);
        // Code 0 stands for "no table": it comes back exactly when no name is expected, and
        // getTableName(0) then gives an empty name.
        QCOMPARE(tid == 0, found.isEmpty());
    }
    QCOMPARE(tables.getTableStatus(asked), status);
}

void TstTables::missingCodeIsRefusedNamingIt_data() {
    QTest::addColumn<QString>("operation");
    // One row per operation that takes a table code, each expected to refuse the same way.
    for (const char* op : {"isTableOpen", "openTable", "closeTable", "claimTable", "releaseTable"})
        QTest::newRow(op) << str(op);
}

void TstTables::missingCodeIsRefusedNamingIt() {
    QFETCH(QString, operation);
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday);
    const int kept = addTable(t.store(), str("1"));
    // Only one table exists, so any other code, here 41 past it, names no table; were kept 1, the
    // message would end in "42".
    const int missing = kept + 41;
    TableService tables(t.store(), day.session);

    // claimTable and releaseTable need the caller's transaction (see
    // conditionalChangeNeedsTheCallersTransaction), so every operation runs inside one, and
    // committing afterwards shows the refusal wrote nothing.
    Transaction tx(t.store());
    const QString message = refusalOf([&] {
        if (operation == str("isTableOpen"))
            tables.isTableOpen(missing);
        else if (operation == str("openTable"))
            tables.openTable(missing);
        else if (operation == str("closeTable"))
            tables.closeTable(missing);
        else if (operation == str("claimTable"))
            tables.claimTable(missing);
        else
            tables.releaseTable(missing);
    });
    tx.commit();
    QCOMPARE(message, kNotFoundByCode + QString::number(missing));
    // A missing code gives an empty name here instead of a refusal.
    QCOMPARE(tables.getTableName(missing), QString());
    QCOMPARE(tableNames(t.store()), QStringList{str("1")});
    QCOMPARE(descOf(t.store(), kept), str("close"));
}

void TstTables::occupancyChanges_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("operation");
    // claim and release report how many rows they changed, 1 or 0; open and close return nothing,
    // so result stays -1 for them.
    QTest::addColumn<int>("changed"); // result of a conditional change; -1 for the plain ones
    QTest::addColumn<QString>("after");
    // claim only turns a free table occupied and release only the reverse, each reporting 0 when
    // the table is already in the target state; open and close set the state whatever it was.
    QTest::newRow("claim a free table") << str("close") << str("claim") << 1 << str("open");
    QTest::newRow("claim an occupied table") << str("open") << str("claim") << 0 << str("open");
    QTest::newRow("release an occupied table") << str("open") << str("release") << 1 << str("close");
    QTest::newRow("release a free table") << str("close") << str("release") << 0 << str("close");
    QTest::newRow("open an occupied table") << str("open") << str("open") << -1 << str("open");
    QTest::newRow("open a free table") << str("close") << str("open") << -1 << str("open");
    QTest::newRow("close an occupied table") << str("open") << str("close") << -1 << str("close");
}

void TstTables::occupancyChanges() {
    QFETCH(QString, before);
    QFETCH(QString, operation);
    QFETCH(int, changed);
    QFETCH(QString, after);
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday);
    const int tid = addTable(t.store(), str("7"), before);
    const int other = addTable(t.store(), str("8"), before);
    TableService tables(t.store(), day.session);

    Transaction tx(t.store());
    int result = -1;
    if (operation == str("claim"))
        result = tables.claimTable(tid);
    else if (operation == str("release"))
        result = tables.releaseTable(tid);
    else if (operation == str("open"))
        tables.openTable(tid);
    else
        tables.closeTable(tid);
    tx.commit();
    QCOMPARE(result, changed);
    QCOMPARE(descOf(t.store(), tid), after);
    // Both service reads must agree with the stored tblDesc after the change.
    QCOMPARE(tables.isTableOpen(tid), after == str("open"));
    QCOMPARE(tables.getTableStatus(str("7")), after == str("open") ? kOccupied : kFree);
    QCOMPARE(descOf(t.store(), other), before);
}

void TstTables::conditionalChangeNeedsTheCallersTransaction() {
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday);
    const int tid = addTable(t.store(), str("7"));
    TableService tables(t.store(), day.session);
    // Without an open Transaction the claim throws StoreError and the table stays free.
    QVERIFY_THROWS_EXCEPTION(StoreError, tables.claimTable(tid));
    QCOMPARE(descOf(t.store(), tid), str("close"));
}

void TstTables::secondWorkstationCannotTakeAClaimedTable_data() {
    // Whether the test's transaction, which holds the first claim, is committed or rolled back
    // while the second workstation waits.
    QTest::addColumn<bool>("firstCommits");
    QTest::newRow("first saves its slip") << true;
    QTest::newRow("first save fails") << false;
}

void TstTables::secondWorkstationCannotTakeAClaimedTable() {
    QFETCH(bool, firstCommits);
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday);
    const int tid = addTable(t.store(), str("7"));
    TableService tables(t.store(), day.session);

    int secondClaimed = -1;
    {
        Transaction tx(t.store());
        // The first claim succeeds and its lock on the row lasts until tx ends, so the second
        // workstation's claim has to wait for it.
        QVERIFY(tables.claimTable(tid));
        // The helper waits until the other connection is blocked, ends tx by commit or rollback,
        // then joins the other thread.
        raceAgainstHeldTransaction(t, tx, firstCommits, [&](Store& store) {
            Transaction theirs(store);
            secondClaimed = TableService(store, day.session).claimTable(tid);
            theirs.commit();
        });
        // A failed check inside the helper only returns from the helper, so the test must stop
        // here itself.
        if (QTest::currentTestFailed())
            return;
    }
    // Exactly one of the two took the table.
    QCOMPARE(secondClaimed, firstCommits ? 0 : 1);
    QCOMPARE(descOf(t.store(), tid), str("open"));
}

void TstTables::latestSlipOfTableBreaksTiesBySlipCode_data() {
    // Slips in the order they are stored, "date time table"; the table asked for is 1 (the
    // first table added). latest: the position of the expected slip, -1 for none.
    QTest::addColumn<QStringList>("slips");
    // Index into the stored slips' codes of the one latestSlipOfTable should return.
    QTest::addColumn<int>("latest");
    // Date and time are equal, so only the slip code can decide, and the third stored slip is
    // expected.
    QTest::newRow("same second: the later code")
        << QStringList{str("T 20:15:00 1"), str("T 20:15:00 1"), str("T 20:15:00 1")} << 2;
    // The first slip has the later time, so it wins even though the second was stored after it.
    QTest::newRow("a later time beats a later code")
        << QStringList{str("T 21:00:00 1"), str("T 20:59:59 1")} << 0;
    QTest::newRow("other days and tables do not count")
        << QStringList{str("T 09:00:00 1"), str("Y 23:00:00 1"), str("T 22:00:00 2")} << 0;
    // Table 1 has a slip only on the previous day, and table 2's slip today does not count, so
    // nothing is found.
    QTest::newRow("no slip today") << QStringList{str("Y 10:00:00 1"), str("T 10:00:00 2")} << -1;
}

void TstTables::latestSlipOfTableBreaksTiesBySlipCode() {
    QFETCH(QStringList, slips);
    QFETCH(int, latest);
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday);
    const QList<int> tids = {addTable(t.store(), str("1"), str("open")), addTable(t.store(), str("2"), str("open"))};
    QList<int> fids;
    for (const QString& slip : slips) {
        const QStringList p = slip.split(QLatin1Char(' '));
        // Fields are day, time and 1-based table: "Y 23:00:00 1" stores a slip dated kYesterday at
        // 23:00:00 for tids[0].
        fids << addSlip(t.store(), p[0] == str("T") ? kToday : kYesterday, p[1], tids[p[2].toInt() - 1]);
    }
    const std::optional<int> found = TableService(t.store(), day.session).latestSlipOfTable(tids[0]);
    QCOMPARE(found.has_value(), latest >= 0);
    if (found)
        QCOMPARE(*found, fids[latest]);
}

void TstTables::slipGivesItsTableCode() {
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday);
    const int tid = addTable(t.store(), str("3"));
    const int withTable = addSlip(t.store(), kToday, str("10:00:00"), tid);
    const int walkIn = addSlip(t.store(), kToday, str("10:00:01"), 0);
    TableService tables(t.store(), day.session);
    QCOMPARE(tables.getTblIdFromFId(withTable), tid);
    QCOMPARE(tables.getTblIdFromFId(walkIn), 0);
    // No slip has this code, since only two were inserted, and the lookup still gives 0 rather
    // than refusing.
    QCOMPARE(tables.getTblIdFromFId(walkIn + 100), 0);
}

void TstTables::generatedNamesArePaddedNumbers_data() {
    QTest::addColumn<int>("n");
    // Names are zero-padded to the digit count of n, at least two: 9 gives "01" to "09", 100 gives
    // "001" to "100".
    QTest::addColumn<QStringList>("names"); // all of them, or the first and the last
    QTest::newRow("one") << 1 << QStringList{str("01")};
    QTest::newRow("nine") << 9
                          << QStringList{str("01"), str("02"), str("03"), str("04"), str("05"), str("06"),
                                         str("07"), str("08"), str("09")};
    QTest::newRow("twelve") << 12 << QStringList{str("01"), str("12")};
    QTest::newRow("a hundred") << 100 << QStringList{str("001"), str("100")};
    QTest::newRow("150") << 150 << QStringList{str("001"), str("150")};
    QTest::newRow("none") << 0 << QStringList{};
    QTest::newRow("negative") << -4 << QStringList{};
}

void TstTables::generatedNamesArePaddedNumbers() {
    QFETCH(int, n);
    QFETCH(QStringList, names);
    const QStringList made = TableService::generatedTableNames(n);
    // Zero and negative counts both give an empty list.
    QCOMPARE(made.size(), std::max(n, 0));
    if (names.size() == made.size())
        QCOMPARE(made, names);
    else
        QCOMPARE((QStringList{made.first(), made.last()}), names);
}

void TstTables::generationAddsFreeTablesAndSkipsTakenNames_data() {
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("skipped");
    // skipped counts generated names already stored; "2" is not skipped because it is not exactly
    // any generated name, so matching is by text, not by number.
    QTest::newRow("empty list") << QStringList{} << 4 << 0;
    QTest::newRow("a name already taken") << QStringList{str("03")} << 4 << 1;
    QTest::newRow("two names taken, one not generated") << QStringList{str("01"), str("02"), str("2")} << 3 << 2;
    QTest::newRow("nothing asked") << QStringList{str("01")} << 0 << 0;
}

void TstTables::generationAddsFreeTablesAndSkipsTakenNames() {
    QFETCH(QStringList, existing);
    QFETCH(int, n);
    QFETCH(int, skipped);
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday);
    for (const QString& name : existing)
        addTable(t.store(), name, str("open"));
    TableService tables(t.store(), day.session);
    // Records each message shown; one is expected per name that was skipped.
    ScriptedInteraction ui;

    const std::vector<int> added = tables.generateTables(n, ui);

    QCOMPARE(int(added.size()), std::max(n, 0) - skipped);
    QCOMPARE(ui.shown.size(), skipped);
    for (const QString& message : ui.shown)
        QVERIFY2(message.startsWith(kDuplicateName) && message.size() > kDuplicateName.size(), qPrintable(message));
    // Stored names should be the existing ones joined with every generated name, each once, sorted
    // as tableNames sorts.
    QStringList expected = existing + TableService::generatedTableNames(n);
    expected.removeDuplicates();
    expected.sort();
    QCOMPARE(tableNames(t.store()), expected);
    // A generated table is free and can take a slip at once.
    Transaction tx(t.store());
    for (int tid : added) {
        QCOMPARE(tables.getTableStatus(tables.getTableName(tid)), kFree);
        // The claim runs inside tx because claimTable needs the caller's transaction, and it
        // succeeds since each generated table is free.
        QVERIFY(tables.claimTable(tid));
    }
    tx.commit();
}

void TstTables::generationAndDeletionFollowTheSessionsRights_data() {
    QTest::addColumn<bool>("tableRight");
    QTest::addColumn<bool>("deleteRight");
    QTest::addColumn<bool>("archive");
    QTest::addColumn<bool>("generates");
    QTest::addColumn<bool>("deletes");
    // Generation needs tblMng and deletion needs hazf; viewing an archive refuses both even with
    // every right.
    QTest::newRow("every right") << true << true << false << true << true;
    QTest::newRow("no table management") << false << true << false << false << true;
    QTest::newRow("no delete right") << true << false << false << true << false;
    QTest::newRow("viewing an archive") << true << true << true << false << false;
}

void TstTables::generationAndDeletionFollowTheSessionsRights() {
    QFETCH(bool, tableRight);
    QFETCH(bool, deleteRight);
    QFETCH(bool, archive);
    QFETCH(bool, generates);
    QFETCH(bool, deletes);
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday);
    day.session.rights.set(Right::tblMng, tableRight);
    day.session.rights.set(Right::hazf, deleteRight);
    day.session.archiveViewing = archive;
    const int tid = addTable(t.store(), str("5"));
    TableService tables(t.store(), day.session);
    ScriptedInteraction ui;
    // Two true answers are scripted for whatever the generation and deletion ask through the
    // interaction.
    ui.answers = {true, true};

    QCOMPARE(refusalOf([&] { tables.generateTables(2, ui); }), generates ? QString() : kNoRight);
    // When deletion is refused the throw skips the QVERIFY, so it only checks that an allowed
    // deleteTable reports success.
    QCOMPARE(refusalOf([&] { QVERIFY(tables.deleteTable(tid, ui)); }), deletes ? QString() : kNoRight);
    // A refused operation must leave the store as it was: no generated "01" and "02", and table
    // "5" still present.
    QStringList expected = generates ? QStringList{str("01"), str("02")} : QStringList{};
    if (!deletes)
        expected << str("5");
    expected.sort();
    QCOMPARE(tableNames(t.store()), expected);
}

QTEST_GUILESS_MAIN(TstTables)
#include "tst_tables.moc"
