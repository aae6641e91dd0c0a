// The schema installs on both stores, both stores hold the same structure, the views compute
// amounts and signs the way the ledgers rely on, and the base rows are inserted once.
#include "core/money.h"
#include "schema_catalogue.h"
#include "store/schema.h"
#include "store/transaction.h"
#include "support/test_store.h"

#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <tuple>

namespace {

// Items that the base rows put into RSefaresh, each with moojodi 1, tartib 2 and price 0. Later
// tests delete element 0 and reprice element 2 to see what a second insertion restores.
const QString kChargeItems[] = {QStringLiteral("تخفیف"), QStringLiteral("تحویل"),
                                QStringLiteral("سرویس")};
// Name of the one cash box the base rows create, with a balance of 0.
const QString kCashBox = QStringLiteral("صندوق");
// Name of group GID 1 among the base rows, stored with photo 1.
const QString kDefaultGroup = QStringLiteral("گروه پیش فرض");
// Name and photo number of each further seed group. The tests sort before comparing, so the order
// here does not matter.
const QList<QPair<QString, int>> kSeedGroups = {
    {QStringLiteral("همبر"), 2},
    {QStringLiteral("پیتزا"), 3},
    {QStringLiteral("نوشیدنی"), 10},
    {QStringLiteral("سالاد"), 42},
    {QStringLiteral("پیش غذا"), 37},
    {QStringLiteral("دسر"), 27},
    {QStringLiteral("کباب"), 13}};
// Values of the nov column of VCustHesabRiz that mark which source a ledger row comes from: a slip
// line, a cash movement, or an expense or income entry.
const QString kKindSlip = QStringLiteral("فیش");
const QString kKindCash = QStringLiteral("نقدي");
const QString kKindEntry = QStringLiteral("هزينه/درآمد");
// Pieces that the ledger view joins into the sharh of a slip line, as quantity text +
// kQuantityWord + item name + kSlipWord + slip number. Their surrounding spaces and dash are part
// of the expected text.
const QString kQuantityWord = QStringLiteral(" عدد ");
const QString kSlipWord = QStringLiteral("-فیش ");

// Every table and view the program uses, with its columns in order.
const QList<QPair<QString, QStringList>> kStructure = {
    {"RSefaresh", {"KID", "Esm", "ghymat", "moojodi", "had", "tartib", "idDeGroupe"}},
    {"RGroupes", {"GID", "nomDeGroupe", "photo"}},
    {"RFaktors", {"FID", "Tarikh", "Saat", "FNum", "CID", "Delivery", "Ghymatkoly", "Karbar", "tblId"}},
    {"RFakItm", {"IID", "FID", "KID", "ghymat", "tedad"}},
    {"RFishNos", {"akey", "fishno"}},
    {"RCust", {"CID", "Cname", "Cphone", "CAddr", "userCode"}},
    {"RSandoogh", {"SID", "Sname", "SMoojodi"}},
    {"RSanTrans", {"STID", "cid", "fid", "sid", "tarikh", "saat", "sharh", "mablagh", "karbar"}},
    {"RHazinehDaramad", {"HDID", "cid", "fid", "HDName", "tarikh", "saat", "sharh", "mablagh", "karbar"}},
    {"RMess", {"MessID", "MessTxt", "checked", "tartib"}},
    {"RLogs", {"Akey", "tarikh", "saat", "nov", "sharh", "Karbar", "chain"}},
    {"RTables", {"TID", "tblName", "tblDesc"}},
    {"ROpenClose", {"akey", "theDate", "theTime", "cashID", "cashStatus", "res1", "res2", "res3", "res4"}},
    {"RPoems", {"pID", "pText"}},
    {"RProduce", {"FID", "foodID", "rawID", "amount"}},
    {"Pref_Mng", {"tbl_id", "akey", "aValue"}},
    {"VTransKala", {"IID", "FID", "Tarikh", "saat", "fnum", "KID", "Esm", "ghymat", "tedad", "ghymatkol", "CID",
                    "delivery", "Karbar", "tr"}},
    {"VSanTrans", {"STID", "CID", "FID", "SID", "SName", "Tarikh", "Saat", "Sharh", "bed", "bes", "karbar"}},
    {"VCustHesabRiz", {"nov", "sid", "fid", "cid", "cname", "tarikh", "saat", "sharh", "DlvSan", "sandooghID", "bed",
                       "bes", "Karbar"}},
    {"TUNames", {"UID", "Esm", "Passw", "Aks", "Sve", "lod", "mnu", "newfish", "repfish", "san", "repsan",
                 "mooshtarak", "tanzimat", "tarikh", "hazf", "setmj", "Dels", "reports", "tanzimatK", "production",
                 "tblMng"}},
};

// The decisions of the transaction over the main and the companion database live on the server
// store only: the embedded store never takes part in such a transaction.
const QPair<QString, QStringList> kServerOnly = {"tablora_decisions", {"gid", "outcome", "workstation", "decided"}};

// Every secondary index: name -> "table(columns)", with " unique" where names must differ.
const QMap<QString, QString> kIndexes = {
    {"IX_Groupes", "RGroupes(nomDeGroupe) unique"},
    {"IX_uqtbl", "RTables(tblName) unique"},
    {"ix_PrefKey", "Pref_Mng(akey) unique"},
    {"IX_RSefaresh_Esm", "RSefaresh(Esm)"},
    {"IX_RFaktors_Tarikh_Saat", "RFaktors(Tarikh,Saat)"},
    {"IX_RFaktors_CID", "RFaktors(CID,Ghymatkoly)"},
    {"IX_RFaktors_tblId", "RFaktors(tblId)"},
    {"IX_RFakItm_FID_IID", "RFakItm(FID,IID,KID,ghymat,tedad)"},
    {"IX_RFakItm_KID", "RFakItm(KID)"},
    {"IX_RCust_Cphone", "RCust(Cphone)"},
    {"IX_RSanTrans_fid_sid", "RSanTrans(fid,sid)"},
    {"IX_RSanTrans_cid", "RSanTrans(cid,mablagh)"},
    {"IX_RSanTrans_sid_tarikh", "RSanTrans(sid,tarikh)"},
    {"IX_RSanTrans_tarikh", "RSanTrans(tarikh)"},
    {"IX_RHazinehDaramad_fid", "RHazinehDaramad(fid,cid,mablagh)"},
    {"IX_RHazinehDaramad_cid", "RHazinehDaramad(cid)"},
    {"IX_RHazinehDaramad_tarikh_saat", "RHazinehDaramad(tarikh,saat,fid)"},
    {"IX_RLogs_tarikh", "RLogs(tarikh)"},
    {"IX_ROpenClose_Date", "ROpenClose(cashID,theDate)"},
    {"IX_RProduce_foodID", "RProduce(foodID)"},
};

QString b(const char* name) { return QString::fromLatin1(name); }

// Table or view -> its columns in order, as the store's own catalogue lists them, in lower case.
QMap<QString, QStringList> catalogueColumns(Store& s) {
    // Names are lowered so that both stores compare equal however each catalogue spells their
    // case.
    QMap<QString, QStringList> result;
    if (s.kind() == StoreKind::Embedded) {
        // The LIKE filter leaves out SQLite's own internal tables.
        QSqlQuery names = s.exec(b("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                   "AND name NOT LIKE 'sqlite%'"));
        QStringList tables;
        // All names are read before the per-table queries run, so the outer query is finished
        // before the next statement starts.
        while (names.next())
            tables << names.value(0).toString();
        for (const QString& table : tables) {
            QSqlQuery q = s.exec(b("SELECT name FROM pragma_table_info(:t) ORDER BY cid"), {{b(":t"), table}});
            while (q.next())
                result[table.toLower()] << q.value(0).toString().toLower();
        }
    } else {
        // On the server, information_schema.columns lists views as well as tables;
        // ordinal_position keeps the declared column order.
        QSqlQuery q = s.exec(b("SELECT table_name, column_name FROM information_schema.columns "
                               "WHERE table_schema = current_schema() ORDER BY table_name, ordinal_position"));
        while (q.next())
            result[q.value(0).toString().toLower()] << q.value(1).toString().toLower();
    }
    return result;
}

// Index name -> "table(columns)" plus " unique", from the store's catalogue, in lower case.
QMap<QString, QString> catalogueIndexes(Store& s) {
    QMap<QString, QString> result;
    if (s.kind() == StoreKind::Embedded) {
        // origin 'c' keeps only indexes made by CREATE INDEX, leaving out those SQLite builds
        // itself for PRIMARY KEY or UNIQUE constraints.
        QSqlQuery q = s.exec(b("SELECT m.name, m.tbl_name, l.\"unique\" FROM sqlite_master m "
                               "JOIN pragma_index_list(m.tbl_name) l ON l.name = m.name "
                               "WHERE m.type = 'index' AND l.origin = 'c'"));
        QList<std::tuple<QString, QString, bool>> found;
        while (q.next())
            found.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() != 0});
        for (const auto& [name, table, unique] : found) {
            QStringList columns;
            // seqno orders the columns as the index declares them. For example, RFakItm's index
            // must read fid,iid,kid,ghymat,tedad in that order.
            QSqlQuery c = s.exec(b("SELECT name FROM pragma_index_info(:i) ORDER BY seqno"), {{b(":i"), name}});
            while (c.next())
                columns << c.value(0).toString();
            const QString flag = unique ? b(" unique") : QString();
            // Builds the same text as kIndexes, lowered. For example, Pref_Mng with column akey
            // and unique set gives pref_mng(akey) unique.
            result[name.toLower()] = (table + u'(' + columns.join(u',') + u')' + flag).toLower();
        }
    } else {
        // Unnesting indkey WITH ORDINALITY and aggregating by that ordinal keeps the index's
        // column order. Primary keys are excluded, as kIndexes holds only secondary indexes.
        QSqlQuery q = s.exec(b(
            "SELECT i.relname, t.relname, x.indisunique, "
            "       string_agg(a.attname, ',' ORDER BY k.ord) "
            "  FROM pg_index x "
            "  JOIN pg_class i ON i.oid = x.indexrelid "
            "  JOIN pg_class t ON t.oid = x.indrelid "
            "  JOIN pg_namespace n ON n.oid = t.relnamespace "
            "  CROSS JOIN LATERAL unnest(x.indkey) WITH ORDINALITY AS k(attnum, ord) "
            "  JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum "
            " WHERE n.nspname = current_schema() AND NOT x.indisprimary "
            " GROUP BY i.relname, t.relname, x.indisunique"));
        while (q.next())
            result[q.value(0).toString().toLower()] = (q.value(1).toString() + u'(' + q.value(3).toString() + u')' +
                                                       (q.value(2).toBool() ? b(" unique") : QString())).toLower();
    }
    return result;
}

// A temporary SQLite file and a server database side by side, for comparing the two stores.
struct BothStores {
    // Members are destroyed in reverse order, so the embedded store closes before the temporary
    // directory holding its file is removed.
    QTemporaryDir dir;
    std::unique_ptr<Store> embedded;
    std::optional<ServerAddress> address;
    std::unique_ptr<Store> server;

    // Returns false without a failure when no server database can be created, and callers then
    // just return. Only a failure to open either store is recorded as a test failure.
    bool open() {
        address = TestStore::createServerDatabase();
        if (!address)
            return false;
        try {
            embedded = Store::openEmbedded(dir.filePath(b("rdb.mdb")));
            server = Store::openServer(*address);
        } catch (const StoreError& e) {
            QTest::qFail(qPrintable(e.message()), __FILE__, __LINE__);
            return false;
        }
        return true;
    }
    // The embedded store comes first and the server second; failure messages name each store
    // through describe().
    std::vector<Store*> stores() { return {embedded.get(), server.get()}; }
    ~BothStores() {
        // The server connection is closed first, because the database cannot be dropped while a
        // connection to it is still open.
        server.reset();
        if (address)
            TestStore::dropServerDatabase(*address);
    }
};

// Runs an INSERT ... RETURNING and gives the new key.
qint64 insert(Store& s, const QString& sql, Bindings bindings) { return s.scalar(sql, bindings).toLongLong(); }

qint64 addItem(Store& s, const QString& name) {
    return insert(s, b("INSERT INTO RSefaresh (Esm, ghymat) VALUES (:n, 0) RETURNING KID"), {{b(":n"), name}});
}
qint64 addCustomer(Store& s, const QString& name) {
    return insert(s, b("INSERT INTO RCust (Cname) VALUES (:n) RETURNING CID"), {{b(":n"), name}});
}
qint64 addBox(Store& s, const QString& name) {
    return insert(s, b("INSERT INTO RSandoogh (Sname, SMoojodi) VALUES (:n, 0) RETURNING SID"), {{b(":n"), name}});
}
// Each slip gets a total of 0 and tblId 0. The delivery name Ali and user cashier set here are
// what the views later show in the delivery, DlvSan and Karbar columns.
qint64 addSlip(Store& s, const QString& number, qint64 cid, const QString& date = b("1402/03/04")) {
    return insert(s,
                  b("INSERT INTO RFaktors (Tarikh, Saat, FNum, CID, Delivery, Ghymatkoly, Karbar, tblId) "
                    "VALUES (:d, :t, :n, :c, :dl, 0, :u, 0) RETURNING FID"),
                  {{b(":d"), date}, {b(":t"), b("12:30:00")}, {b(":n"), number}, {b(":c"), cid},
                   {b(":dl"), b("Ali")}, {b(":u"), b("cashier")}});
}
// The price is a stored money amount and the quantity may be fractional. The views multiply the
// two to give a line's amount.
qint64 addLine(Store& s, qint64 fid, qint64 kid, qint64 price, double quantity) {
    return insert(s, b("INSERT INTO RFakItm (FID, KID, ghymat, tedad) VALUES (:f, :k, :g, :q) RETURNING IID"),
                  {{b(":f"), fid}, {b(":k"), kid}, {b(":g"), price}, {b(":q"), quantity}});
}
// The kind goes into HDName and the text into sharh. A fid of 0 marks an entry that belongs to no
// slip.
qint64 addEntry(Store& s, qint64 cid, qint64 fid, const QString& kind, const QString& text, qint64 amount) {
    return insert(s,
                  b("INSERT INTO RHazinehDaramad (cid, fid, HDName, tarikh, saat, sharh, mablagh, karbar) "
                    "VALUES (:c, :f, :k, :d, :t, :s, :m, :u) RETURNING HDID"),
                  {{b(":c"), cid}, {b(":f"), fid}, {b(":k"), kind}, {b(":d"), b("1402/03/05")},
                   {b(":t"), b("09:00:00")}, {b(":s"), text}, {b(":m"), amount}, {b(":u"), b("clerk")}});
}
// The sign of the amount decides whether VSanTrans shows it as bed or bes.
qint64 addMovement(Store& s, qint64 cid, qint64 fid, qint64 sid, const QString& text, qint64 amount) {
    return insert(s,
                  b("INSERT INTO RSanTrans (cid, fid, sid, tarikh, saat, sharh, mablagh, karbar) "
                    "VALUES (:c, :f, :s, :d, :t, :x, :m, :u) RETURNING STID"),
                  {{b(":c"), cid}, {b(":f"), fid}, {b(":s"), sid}, {b(":d"), b("1402/03/06")},
                   {b(":t"), b("10:00:00")}, {b(":x"), text}, {b(":m"), amount}, {b(":u"), b("clerk")}});
}

// Reads the first column of the first row as a whole number; it is also used for MAX(GID).
qint64 count(Store& s, const QString& sql, Bindings bindings = {}) { return s.scalar(sql, bindings).toLongLong(); }

// Every row of a query as one line of text, for comparing whole tables.
QStringList rows(Store& s, const QString& sql) {
    QStringList out;
    QSqlQuery q = s.exec(sql);
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < q.record().count(); ++i)
            fields << q.value(i).toString();
        // Fields are joined with '|' so a whole row compares as one string, and tests can split it
        // again with section.
        out << fields.join(u'|');
    }
    return out;
}

// Covers the four tables the base rows fill, each ordered by key, so two snapshots are equal only
// if no row there was added, removed or changed.
QStringList baseRowSnapshot(Store& s) {
    return rows(s, b("SELECT akey, fishno FROM RFishNos ORDER BY akey")) +
           rows(s, b("SELECT KID, Esm, ghymat, moojodi, had, tartib, idDeGroupe FROM RSefaresh ORDER BY KID")) +
           rows(s, b("SELECT SID, Sname, SMoojodi FROM RSandoogh ORDER BY SID")) +
           rows(s, b("SELECT GID, nomDeGroupe, photo FROM RGroupes ORDER BY GID"));
}

} // namespace

// Every test that uses TEST_STORE runs on the one store kind requested. Tests that compare stores
// or need server functions open their own databases and return early when no server is available.
class TstSchema : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void installsAndReinstallsWithoutTouchingData();
    void bothStoresHoldTheSameTablesColumnsAndIndexes();
    void installedStructureMatchesItsStoredForm();
    void embeddedFileNeedsNoProgramCollation();
    void slipLineAmountIsRoundedPriceTimesQuantity_data();
    void slipLineAmountIsRoundedPriceTimesQuantity();
    void expenseEntriesShowWithTheirSignTurned_data();
    void expenseEntriesShowWithTheirSignTurned();
    void cashMovementsSplitIntoAddedAndTaken_data();
    void cashMovementsSplitIntoAddedAndTaken();
    void customerLedgerHoldsOnlyThatCustomersRows();
    void ledgerQuantityTextIsTheSameOnBothStores_data();
    void ledgerQuantityTextIsTheSameOnBothStores();
    void baseRowsAreInsertedOnce();
    void baseRowsLeaveExistingRowsAlone();
    void duplicateNamesAreRefused_data();
    void duplicateNamesAreRefused();
    void danglingReferencesAreRefused_data();
    void danglingReferencesAreRefused();
    void deletingASlipDeletesItsLines();
    void deletedKeysAreNotHandedOutAgain_data();
    void deletedKeysAreNotHandedOutAgain();
    void userRightsAreZeroOrOneAndHashesFit();
    void serverFunctionsSumRawMaterialsOverDates();
};

void TstSchema::installsAndReinstallsWithoutTouchingData() {
    TEST_STORE(t);
    Store& s = t.store();
    QVERIFY(!Schema::isMainInstalled(s));
    Schema::installMain(s);
    QVERIFY(Schema::isMainInstalled(s));
    const qint64 slip = addSlip(s, b("A1"), 0);
    addLine(s, slip, addItem(s, b("Tea")), 50000, 2);
    // A second installation must leave existing rows and views in place; the check below finds the
    // slip line still visible through VTransKala.
    Schema::installMain(s);
    Schema::installUsers(s);
    Schema::installUsers(s);
    QCOMPARE(count(s, b("SELECT COUNT(*) FROM VTransKala WHERE FID = :f"), {{b(":f"), slip}}), 1);

    // Inside a caller's transaction the installation joins it and leaves it open.
    {
        Transaction tx(s);
        Schema::installMain(s);
        // An installation inside a caller's transaction must not commit it or close it, so the
        // caller's commit still has work to do.
        QVERIFY(s.inTransaction());
        tx.commit();
    }
    if (s.kind() == StoreKind::Server) {
        Schema::installCompanion(s);
        Schema::installCompanion(s);
        // Asking the range function for rows proves it exists after two installations; with no
        // stock movements the result is empty.
        QCOMPARE(count(s, b("SELECT COUNT(*) FROM FTotalRawTransed(:a, :b)"),
                       {{b(":a"), b("1402/01/01")}, {b(":b"), b("1402/12/29")}}),
                 0);
    } else {
        // The companion objects exist only on the server, and the embedded store refuses to
        // install them.
        QVERIFY_THROWS_EXCEPTION(StoreError, Schema::installCompanion(s));
    }
}

void TstSchema::bothStoresHoldTheSameTablesColumnsAndIndexes() {
    BothStores both;
    if (!both.open())
        return;
    QMap<QString, QStringList> expected;
    // kStructure uses mixed case, while the catalogue readers lower every name; the expected map
    // is lowered the same way.
    for (const auto& [table, columns] : kStructure) {
        QStringList lower;
        for (const QString& c : columns)
            lower << c.toLower();
        expected[table.toLower()] = lower;
    }
    QMap<QString, QString> expectedIndexes;
    for (auto it = kIndexes.cbegin(); it != kIndexes.cend(); ++it)
        expectedIndexes[it.key().toLower()] = it.value().toLower();

    for (Store* s : both.stores()) {
        Schema::installMain(*s);
        Schema::installUsers(*s);
        QMap<QString, QStringList> expectedHere = expected;
        // Only the server holds the table in kServerOnly, so it is added to the expected tables
        // for that store alone.
        if (s->kind() == StoreKind::Server)
            expectedHere.insert(kServerOnly.first, kServerOnly.second);
        const QMap<QString, QStringList> found = catalogueColumns(*s);
        // Comparing key lists makes any extra or missing table or view fail, not just a column
        // that differs.
        QCOMPARE(QStringList(found.keys()), QStringList(expectedHere.keys()));
        for (auto it = expectedHere.cbegin(); it != expectedHere.cend(); ++it)
            QVERIFY2(found.value(it.key()) == it.value(),
                     qPrintable(it.key() + b(": ") + found.value(it.key()).join(u',') + b(" on ") + s->describe()));
        const QMap<QString, QString> indexes = catalogueIndexes(*s);
        for (auto it = expectedIndexes.cbegin(); it != expectedIndexes.cend(); ++it)
            QVERIFY2(indexes.value(it.key()) == it.value(),
                     qPrintable(it.key() + b(" is ") + indexes.value(it.key()) + b(" on ") + s->describe()));
        // Each expected index was found above; comparing counts also catches an index present in
        // the store but absent from kIndexes.
        QCOMPARE(indexes.size(), expectedIndexes.size());
    }
}

// The stored form is the catalogue of a store installed by a known-good program. When the
// structure changes on purpose, run this test with TABLORA_WRITE_EXPECTED_SCHEMA=1 on both
// stores and review the change of tests/store/expected/ like any other code change.
void TstSchema::installedStructureMatchesItsStoredForm() {
    TEST_STORE(t);
    Store& s = t.store();
    Schema::installMain(s);
    Schema::installUsers(s);
    if (s.kind() == StoreKind::Server)
        Schema::installCompanion(s);
    const QString found = describeCatalogue(s);
    // There is one stored file per store kind, since the two catalogues are described differently.
    QFile file(b(TABLORA_SCHEMA_EXPECTED_DIR "/schema_") + TestStore::requestedKind() + b(".txt"));
    // A writing run ends in a skip, so rewriting the stored form is never reported as a passing
    // comparison.
    if (qEnvironmentVariableIsSet("TABLORA_WRITE_EXPECTED_SCHEMA")) {
        QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(file.fileName()));
        file.write(found.toUtf8());
        QSKIP("the stored form was written anew");
    }
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QStringList expectedLines = QString::fromUtf8(file.readAll()).split(u'\n');
    const QStringList foundLines = found.split(u'\n');
    // Runs to the longer of the two lists and shows a missing line as <end>, so a catalogue that
    // is shorter or longer also fails and names its first differing line.
    for (qsizetype i = 0; i < std::max(expectedLines.size(), foundLines.size()); ++i)
        QVERIFY2(expectedLines.value(i, b("<end>")) == foundLines.value(i, b("<end>")),
                 qPrintable(file.fileName() + u':' + QString::number(i + 1) + b("\n  stored:    ") +
                            expectedLines.value(i, b("<end>")) + b("\n  installed: ") +
                            foundLines.value(i, b("<end>"))));
}

void TstSchema::embeddedFileNeedsNoProgramCollation() {
    QTemporaryDir dir;
    const QString file = dir.filePath(b("rdb.mdb"));
    {
        auto s = Store::openEmbedded(file);
        Schema::installMain(*s);
        Schema::insertBaseRows(*s);
        addLine(*s, addSlip(*s, b("A1"), addCustomer(*s, b("Reza"))), addItem(*s, b("Tea")), 50000, 1);
    }
    // A plain connection, as the sqlite3 tool has, knows no "fa" collation.
    const QString name = b("plain-sqlite");
    {
        // The connection gets its own name so that it does not replace the default connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(b("QSQLITE"), name);
        db.setDatabaseName(file);
        QVERIFY(db.open());
        // Each query sorts or compares a text column. The query fails if the stored schema names a
        // collation that only the program registers.
        for (const QString& sql : {b("SELECT * FROM VCustHesabRiz ORDER BY cname, sharh"),
                                   b("SELECT * FROM RGroupes ORDER BY nomDeGroupe"),
                                   b("SELECT * FROM RSefaresh WHERE Esm = 'Tea'")}) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
            // Every query must return a row: the ledger has the slip line, RGroupes has the base
            // groups, and RSefaresh has Tea.
            QVERIFY(q.next());
        }
    }
    // The inner block has already destroyed db and every query, since removeDatabase expects no
    // QSqlDatabase copy of the connection to be alive.
    QSqlDatabase::removeDatabase(name);
}

void TstSchema::slipLineAmountIsRoundedPriceTimesQuantity_data() {
    QTest::addColumn<qint64>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<qint64>("amount");
    // The row names show that money is stored in ten-thousandths, so 12000 is 120000000, and
    // 120000000 × 2.5 = 300000000.
    QTest::newRow("12000 x 2.5") << 120000000LL << 2.5 << 300000000LL;
    // 3 × 0.5 = 1.5 rounds to 2, and with a price of −3 it rounds to −2, away from zero. 3 × 0.49
    // = 1.47 gives 1.
    QTest::newRow("half a ten-thousandth rounds up") << 3LL << 0.5 << 2LL;
    QTest::newRow("negative half rounds away from zero") << -3LL << 0.5 << -2LL;
    QTest::newRow("below half rounds down") << 3LL << 0.49 << 1LL;
    // 10000 × 1/3 = 3333.33… gives 3333. The last row needs 9999999990000 × 3 = 29999999970000
    // exactly.
    QTest::newRow("a third") << 10000LL << (1.0 / 3.0) << 3333LL;
    QTest::newRow("large amount stays exact") << 9999999990000LL << 3.0 << 29999999970000LL;
}

void TstSchema::slipLineAmountIsRoundedPriceTimesQuantity() {
    QFETCH(qint64, price);
    QFETCH(double, quantity);
    QFETCH(qint64, amount);
    TEST_STORE(t);
    Store& s = t.store();
    Schema::installMain(s);
    const qint64 kid = addItem(s, b("Pizza"));
    const qint64 fid = addSlip(s, b("A17"), 0);
    const qint64 iid = addLine(s, fid, kid, price, quantity);
    QSqlQuery q = s.exec(b("SELECT IID, FID, fnum, KID, Esm, ghymat, tedad, ghymatkol, delivery, tr "
                           "FROM VTransKala"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), iid);
    QCOMPARE(q.value(1).toLongLong(), fid);
    QCOMPARE(q.value(2).toString(), b("A17"));
    QCOMPARE(q.value(3).toLongLong(), kid);
    QCOMPARE(q.value(4).toString(), b("Pizza"));
    QCOMPARE(q.value(5).toLongLong(), price);
    QCOMPARE(q.value(6).toDouble(), quantity);
    QCOMPARE(q.value(7).toLongLong(), amount);
    // The program's Money arithmetic must give the same rounded amount as the view, so totals
    // computed in either place agree.
    QCOMPARE(Money::fromStored(price).times(quantity).stored(), amount);
    QCOMPARE(q.value(8).toString(), b("Ali"));
    // tr is 1 for a row that comes from a slip line.
    QCOMPARE(q.value(9).toInt(), 1);
    QVERIFY(!q.next());
}

// Amounts are in ten-thousandths: a discount of 5000 is stored as −50000000, and each row expects
// the opposite sign in the view.
void TstSchema::expenseEntriesShowWithTheirSignTurned_data() {
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<bool>("onSlip");
    QTest::addColumn<qint64>("shown");
    QTest::newRow("discount of 5000 on a slip") << -50000000LL << true << 50000000LL;
    QTest::newRow("delivery charge of 2000 on a slip") << 20000000LL << true << -20000000LL;
    QTest::newRow("income not tied to a slip") << 7000000LL << false << -7000000LL;
}

void TstSchema::expenseEntriesShowWithTheirSignTurned() {
    QFETCH(qint64, stored);
    QFETCH(bool, onSlip);
    QFETCH(qint64, shown);
    TEST_STORE(t);
    Store& s = t.store();
    Schema::installMain(s);
    const qint64 cid = addCustomer(s, b("Reza"));
    // A fid of 0 makes an entry that belongs to no slip, and the fnum check below then expects
    // empty text.
    const qint64 fid = onSlip ? addSlip(s, b("A17"), cid) : 0;
    const qint64 hdid = addEntry(s, cid, fid, b("Discount"), b("slip A17"), stored);
    QSqlQuery q = s.exec(b("SELECT IID, FID, fnum, KID, Esm, ghymat, tedad, ghymatkol, CID, delivery, Karbar, tr "
                           "FROM VTransKala"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), hdid);
    QCOMPARE(q.value(1).toLongLong(), fid);
    QCOMPARE(q.value(2).toString(), onSlip ? b("A17") : QString());
    // An entry has no item, so the view gives it KID −1 and quantity 1, which makes ghymatkol
    // equal to the turned ghymat.
    QCOMPARE(q.value(3).toInt(), -1);
    QCOMPARE(q.value(4).toString(), b("Discount"));
    QCOMPARE(q.value(5).toLongLong(), shown);
    QCOMPARE(q.value(6).toDouble(), 1.0);
    QCOMPARE(q.value(7).toLongLong(), shown);
    QCOMPARE(q.value(8).toLongLong(), cid);
    // For entries the delivery column carries the entry's text, and tr is 2 rather than the 1 of
    // slip lines.
    QCOMPARE(q.value(9).toString(), b("slip A17"));
    QCOMPARE(q.value(10).toString(), b("clerk"));
    QCOMPARE(q.value(11).toInt(), 2);
    QVERIFY(!q.next());
}

void TstSchema::cashMovementsSplitIntoAddedAndTaken_data() {
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("bed");
    QTest::addColumn<qint64>("bes");
    // A negative amount appears in bes as its absolute value, a positive one in bed, and zero in
    // neither.
    QTest::newRow("3000 taken out") << -30000000LL << 0LL << 30000000LL;
    QTest::newRow("2000 put in") << 20000000LL << 20000000LL << 0LL;
    QTest::newRow("unsettled slip") << 0LL << 0LL << 0LL;
}

void TstSchema::cashMovementsSplitIntoAddedAndTaken() {
    QFETCH(qint64, amount);
    QFETCH(qint64, bed);
    QFETCH(qint64, bes);
    TEST_STORE(t);
    Store& s = t.store();
    Schema::installMain(s);
    const qint64 sid = addBox(s, b("Front"));
    // cid 4 and fid 9 match no customer or slip, yet the view still lists the movement and passes
    // both values through.
    const qint64 stid = addMovement(s, 4, 9, sid, b("receipt"), amount);
    QSqlQuery q = s.exec(b("SELECT STID, CID, FID, SID, SName, Sharh, bed, bes, karbar FROM VSanTrans"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), stid);
    QCOMPARE(q.value(1).toInt(), 4);
    QCOMPARE(q.value(2).toInt(), 9);
    QCOMPARE(q.value(3).toLongLong(), sid);
    QCOMPARE(q.value(4).toString(), b("Front"));
    QCOMPARE(q.value(5).toString(), b("receipt"));
    QCOMPARE(q.value(6).toLongLong(), bed);
    QCOMPARE(q.value(7).toLongLong(), bes);
    QCOMPARE(q.value(8).toString(), b("clerk"));
    QVERIFY(!q.next());
}

void TstSchema::customerLedgerHoldsOnlyThatCustomersRows() {
    TEST_STORE(t);
    Store& s = t.store();
    Schema::installMain(s);
    const qint64 reza = addCustomer(s, b("Reza"));
    const qint64 other = addCustomer(s, b("Other"));
    const qint64 box = addBox(s, b("Front"));
    const qint64 pizza = addItem(s, b("Pizza"));

    const qint64 slip = addSlip(s, b("A17"), reza);
    addLine(s, slip, pizza, 120000000, 2);                                           // owes 24000
    const qint64 discount = addEntry(s, reza, slip, b("Discount"), b("A17"), 20000000); // 2000 off
    const qint64 receipt = addMovement(s, reza, slip, box, b("paid"), 100000000);   // pays 10000
    const qint64 charge = addEntry(s, reza, 0, b("Repair"), b("cup"), -15000000);    // owes 1500
    // Another customer's slip, payment and entry must stay out of Reza's ledger.
    const qint64 otherSlip = addSlip(s, b("A18"), other);
    addLine(s, otherSlip, pizza, 120000000, 1);
    addMovement(s, other, otherSlip, box, b("paid"), 120000000);
    addEntry(s, other, 0, b("Repair"), b("plate"), -1000000);

    // Builds one expected ledger row as '|'-joined text in the order of the SELECT below; cname is
    // always Reza here.
    const auto line = [](const QString& nov, qint64 sid, qint64 fid, const QString& sharh, const QString& dlvSan,
                         const QString& boxCode, qint64 bed, qint64 bes, const QString& user) {
        return QStringList{nov, QString::number(sid), QString::number(fid), b("Reza"), sharh, dlvSan, boxCode,
                           QString::number(bed), QString::number(bes), user}
            .join(u'|');
    };
    QStringList expected = {
        line(kKindSlip, 0, slip, b("2") + kQuantityWord + b("Pizza") + kSlipWord + b("A17"), b("Ali"), b("---"),
             240000000, 0, b("cashier")),
        line(kKindCash, receipt, slip, b("paid"), b("Front"), QString::number(box), 0, 100000000, b("clerk")),
        line(kKindEntry, discount, slip, b("Discount-A17"), b("---"), b("---"), 0, 20000000, b("clerk")),
        line(kKindEntry, charge, 0, b("Repair-cup"), b("---"), b("---"), 15000000, 0, b("clerk")),
    };
    QSqlQuery q = s.exec(b("SELECT nov, sid, fid, cname, sharh, DlvSan, sandooghID, bed, bes, Karbar "
                           "FROM VCustHesabRiz WHERE cid = :c"),
                         {{b(":c"), reza}});
    QStringList found;
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < 10; ++i)
            fields << q.value(i).toString();
        found << fields.join(u'|');
    }
    // Both lists are sorted because the view's row order is not part of what is checked.
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    QCOMPARE(found, expected);

    QSqlQuery sums = s.exec(b("SELECT SUM(bed), SUM(bes) FROM VCustHesabRiz WHERE cid = :c"), {{b(":c"), reza}});
    QVERIFY(sums.next());
    // bed sums 240000000 + 15000000 = 255000000 and bes sums 100000000 + 20000000 = 120000000; the
    // other customer's rows add nothing.
    QCOMPARE(sums.value(0).toLongLong(), 255000000LL);
    QCOMPARE(sums.value(1).toLongLong(), 120000000LL);
}

void TstSchema::ledgerQuantityTextIsTheSameOnBothStores_data() {
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("written");
    // Whole quantities lose any decimal point, and 1/3 is written with 15 significant digits. Both
    // stores must produce exactly this text.
    QTest::newRow("whole") << 2.0 << b("2");
    QTest::newRow("half") << 2.5 << b("2.5");
    QTest::newRow("below one") << 0.75 << b("0.75");
    QTest::newRow("large whole") << 1500.0 << b("1500");
    QTest::newRow("a third") << (1.0 / 3.0) << b("0.333333333333333");
}

void TstSchema::ledgerQuantityTextIsTheSameOnBothStores() {
    QFETCH(double, quantity);
    QFETCH(QString, written);
    BothStores both;
    if (!both.open())
        return;
    for (Store* s : both.stores()) {
        Schema::installMain(*s);
        const qint64 cid = addCustomer(*s, b("Reza"));
        // A fresh customer per store keeps the cid filter below to this one line.
        addLine(*s, addSlip(*s, b("A17"), cid), addItem(*s, b("Tea")), 10000, quantity);
        const QString sharh =
            s->scalar(b("SELECT sharh FROM VCustHesabRiz WHERE cid = :c"), {{b(":c"), cid}}).toString();
        QVERIFY2(sharh == written + kQuantityWord + b("Tea") + kSlipWord + b("A17"),
                 qPrintable(sharh + b(" on ") + s->describe()));
    }
}

void TstSchema::baseRowsAreInsertedOnce() {
    TEST_STORE(t);
    Store& s = t.store();
    Schema::installMain(s);
    Schema::insertBaseRows(s);
    const QStringList first = baseRowSnapshot(s);
    // A second insertion must leave every base row unchanged, with no duplicates and no reset
    // values.
    Schema::insertBaseRows(s);
    QCOMPARE(baseRowSnapshot(s), first);

    // The slip number counter starts as the text 0 under key 1.
    QCOMPARE(s.scalar(b("SELECT fishno FROM RFishNos WHERE akey = 1")).toString(), b("0"));
    QCOMPARE(count(s, b("SELECT COUNT(*) FROM RFishNos")), 1);
    for (const QString& item : kChargeItems) {
        QSqlQuery q = s.exec(b("SELECT moojodi, tartib, ghymat FROM RSefaresh WHERE Esm = :n"), {{b(":n"), item}});
        QVERIFY2(q.next(), qPrintable(item));
        QCOMPARE(q.value(0).toDouble(), 1.0);
        QCOMPARE(q.value(1).toInt(), 2);
        QCOMPARE(q.value(2).toLongLong(), 0);
        QVERIFY(!q.next());
    }
    // The charge items are the only rows in RSefaresh.
    QCOMPARE(count(s, b("SELECT COUNT(*) FROM RSefaresh")), 3);
    QCOMPARE(rows(s, b("SELECT Sname, SMoojodi FROM RSandoogh")), QStringList{kCashBox + b("|0")});

    // Group 1 is compared with its key and default name. The seed groups are compared by name and
    // photo only, since their keys are not fixed.
    QStringList groups = {b("1|") + kDefaultGroup + b("|1")};
    for (const auto& [name, photo] : kSeedGroups)
        groups << name + u'|' + QString::number(photo);
    QStringList found = rows(s, b("SELECT nomDeGroupe, photo FROM RGroupes WHERE GID <> 1"));
    // The GID 1 row is put first in found, matching groups, so that sorting from the second
    // element lines the two lists up.
    found.prepend(rows(s, b("SELECT GID, nomDeGroupe, photo FROM RGroupes WHERE GID = 1")).value(0));
    std::sort(groups.begin() + 1, groups.end());
    std::sort(found.begin() + 1, found.end());
    QCOMPARE(found, groups);

    // Keys given explicitly must not block the next automatic key.
    const qint64 gid =
        insert(s, b("INSERT INTO RGroupes (nomDeGroupe) VALUES (:n) RETURNING GID"), {{b(":n"), b("Soup")}});
    // The base rows give keys explicitly. A new group must still get the highest GID, and the next
    // RFishNos key must be 2, right after the seeded key 1.
    QCOMPARE(gid, count(s, b("SELECT MAX(GID) FROM RGroupes")));
    QCOMPARE(insert(s, b("INSERT INTO RFishNos (fishno) VALUES (:n) RETURNING akey"), {{b(":n"), b("x")}}), 2);
}

void TstSchema::baseRowsLeaveExistingRowsAlone() {
    TEST_STORE(t);
    Store& s = t.store();
    Schema::installMain(s);
    Schema::insertBaseRows(s);
    const QString deletedSeed = kSeedGroups.at(0).first;
    const QString changedSeed = kSeedGroups.at(1).first;
    s.exec(b("UPDATE RFishNos SET fishno = :n WHERE akey = 1"), {{b(":n"), b("A120")}});
    s.exec(b("UPDATE RSefaresh SET ghymat = :g WHERE Esm = :n"), {{b(":g"), 50000000}, {b(":n"), kChargeItems[2]}});
    s.exec(b("UPDATE RSandoogh SET Sname = :n"), {{b(":n"), b("Front")}});
    s.exec(b("UPDATE RGroupes SET nomDeGroupe = :n WHERE GID = 1"), {{b(":n"), b("Everything")}});
    s.exec(b("UPDATE RGroupes SET photo = 99 WHERE nomDeGroupe = :n"), {{b(":n"), changedSeed}});
    s.exec(b("DELETE FROM RGroupes WHERE nomDeGroupe = :n"), {{b(":n"), deletedSeed}});
    s.exec(b("DELETE FROM RSefaresh WHERE Esm = :n"), {{b(":n"), kChargeItems[0]}});
    // The snapshot is taken after every edit, so rows the edits changed count as existing rows
    // that must survive.
    const QStringList before = baseRowSnapshot(s);

    Schema::insertBaseRows(s);
    const QStringList after = baseRowSnapshot(s);
    QStringList added;
    for (const QString& row : after)
        if (!before.contains(row))
            added << row.section(u'|', 1);
    QStringList removed;
    for (const QString& row : before)
        if (!after.contains(row))
            removed << row;
    // No edited row may be reset or removed by the second insertion.
    QVERIFY2(removed.isEmpty(), qPrintable(removed.join(u'\n')));
    // Only what was deleted comes back: the discount item and the deleted seed group.
    QCOMPARE(added.size(), 2);
    // Snapshot order puts RSefaresh before RGroupes, so the restored item comes first and the
    // restored group last.
    QVERIFY2(added.first().startsWith(kChargeItems[0] + u'|'), qPrintable(added.join(u'\n')));
    QCOMPARE(added.last(), deletedSeed + u'|' + QString::number(kSeedGroups.at(0).second));
    // Renaming group 1 does not make the insertion add a new row under the default name.
    QCOMPARE(count(s, b("SELECT COUNT(*) FROM RGroupes WHERE nomDeGroupe = :n"), {{b(":n"), kDefaultGroup}}), 0);
}

void TstSchema::duplicateNamesAreRefused_data() {
    QTest::addColumn<QString>("sql");
    QTest::newRow("menu group") << b("INSERT INTO RGroupes (nomDeGroupe) VALUES (:n)");
    QTest::newRow("dining table") << b("INSERT INTO RTables (tblName) VALUES (:n)");
    QTest::newRow("setting key") << b("INSERT INTO Pref_Mng (akey, aValue) VALUES (:n, 'x')");
}

void TstSchema::duplicateNamesAreRefused() {
    QFETCH(QString, sql);
    TEST_STORE(t);
    Store& s = t.store();
    Schema::installMain(s);
    // Two different names must be accepted before the repeat of the first one is refused, so the
    // refusal comes from the duplicate and not from the table rejecting every insert.
    s.exec(sql, {{b(":n"), b("Garden 1")}});
    s.exec(sql, {{b(":n"), b("Garden 2")}});
    QVERIFY_THROWS_EXCEPTION(StoreError, s.exec(sql, {{b(":n"), b("Garden 1")}}));
}

void TstSchema::danglingReferencesAreRefused_data() {
    QTest::addColumn<QString>("sql");
    // :f, :k and :s name an existing slip, item and box; 999 names none.
    QTest::newRow("line of a missing slip")
        << b("INSERT INTO RFakItm (FID, KID, ghymat, tedad) VALUES (999, :k, 1, 1)");
    QTest::newRow("line of a missing item")
        << b("INSERT INTO RFakItm (FID, KID, ghymat, tedad) VALUES (:f, 999, 1, 1)");
    QTest::newRow("formula of a missing item") << b("INSERT INTO RProduce (foodID, rawID, amount) VALUES (999, 1, 1)");
    QTest::newRow("opening of a missing box")
        << b("INSERT INTO ROpenClose (theDate, theTime, cashID, cashStatus) VALUES ('1402/01/01', '08:00:00', 999, 1)");
    QTest::newRow("deleting an item that slips use") << b("DELETE FROM RSefaresh WHERE KID = :k");
    QTest::newRow("deleting a box with openings") << b("DELETE FROM RSandoogh WHERE SID = :s");
    // This row is a value check rather than a reference: an amount of 0 must be refused.
    QTest::newRow("formula without an amount") << b("INSERT INTO RProduce (foodID, rawID, amount) VALUES (:k, 1, 0)");
}

void TstSchema::danglingReferencesAreRefused() {
    QFETCH(QString, sql);
    TEST_STORE(t);
    Store& s = t.store();
    Schema::installMain(s);
    const qint64 kid = addItem(s, b("Tea"));
    const qint64 fid = addSlip(s, b("A1"), 0);
    addLine(s, fid, kid, 10000, 1);
    const qint64 sid = addBox(s, b("Front"));
    s.exec(b("INSERT INTO ROpenClose (theDate, theTime, cashID, cashStatus) VALUES (:d, :t, :s, 1)"),
           {{b(":d"), b("1402/01/01")}, {b(":t"), b("08:00:00")}, {b(":s"), sid}});
    const QStringList before = baseRowSnapshot(s) + rows(s, b("SELECT * FROM RFakItm")) +
                               rows(s, b("SELECT * FROM ROpenClose")) + rows(s, b("SELECT * FROM RProduce"));
    // A raw QSqlQuery is used so that a refused statement shows as exec returning false rather
    // than as a StoreError.
    QSqlQuery q(s.database());
    QVERIFY(q.prepare(sql));
    // Bind only the names the statement uses.
    const std::initializer_list<std::pair<QString, qint64>> keys = {{b(":f"), fid}, {b(":k"), kid}, {b(":s"), sid}};
    for (const auto& [name, value] : keys)
        if (sql.contains(name))
            q.bindValue(name, value);
    QVERIFY2(!q.exec(), "the store accepted a reference to nothing");
    // The same snapshot as before proves the refused statement changed nothing, including deletes
    // that must not remove part of what they name.
    const QStringList after = baseRowSnapshot(s) + rows(s, b("SELECT * FROM RFakItm")) +
                              rows(s, b("SELECT * FROM ROpenClose")) + rows(s, b("SELECT * FROM RProduce"));
    QCOMPARE(after, before);
}

void TstSchema::deletingASlipDeletesItsLines() {
    TEST_STORE(t);
    Store& s = t.store();
    Schema::installMain(s);
    const qint64 kid = addItem(s, b("Tea"));
    const qint64 gone = addSlip(s, b("A1"), 0);
    const qint64 kept = addSlip(s, b("A2"), 0);
    addLine(s, gone, kid, 10000, 1);
    addLine(s, gone, kid, 20000, 2);
    addLine(s, kept, kid, 30000, 3);
    s.exec(b("DELETE FROM RFaktors WHERE FID = :f"), {{b(":f"), gone}});
    // Only the kept slip's line remains; both lines of the deleted slip went with it.
    QCOMPARE(rows(s, b("SELECT FID, ghymat FROM RFakItm")), QStringList{QString::number(kept) + b("|30000")});
}

void TstSchema::deletedKeysAreNotHandedOutAgain_data() {
    QTest::addColumn<QString>("insertSql");
    QTest::addColumn<QString>("deleteSql");
    QTest::newRow("slip") << b("INSERT INTO RFaktors (FNum) VALUES (:n) RETURNING FID")
                          << b("DELETE FROM RFaktors WHERE FID = :k");
    QTest::newRow("cash movement") << b("INSERT INTO RSanTrans (sharh) VALUES (:n) RETURNING STID")
                                   << b("DELETE FROM RSanTrans WHERE STID = :k");
}

void TstSchema::deletedKeysAreNotHandedOutAgain() {
    QFETCH(QString, insertSql);
    QFETCH(QString, deleteSql);
    TEST_STORE(t);
    Store& s = t.store();
    Schema::installMain(s);
    insert(s, insertSql, {{b(":n"), b("1")}});
    // The deleted row holds the highest key, which is the one a store might hand out again.
    const qint64 last = insert(s, insertSql, {{b(":n"), b("2")}});
    s.exec(deleteSql, {{b(":k"), last}});
    // The next key must be greater than the deleted one, so a deleted key never comes back as a
    // new row.
    QVERIFY(insert(s, insertSql, {{b(":n"), b("3")}}) > last);
}

void TstSchema::userRightsAreZeroOrOneAndHashesFit() {
    TEST_STORE(t);
    Store& s = t.store();
    Schema::installUsers(s);
    // A 255-character hash must be stored whole.
    const QString hash = QString(255, u'h');
    const qint64 uid = insert(s, b("INSERT INTO TUNames (Esm, Passw, hazf) VALUES (:e, :p, 1) RETURNING UID"),
                              {{b(":e"), b("admin")}, {b(":p"), hash}});
    QSqlQuery q = s.exec(b("SELECT * FROM TUNames WHERE UID = :u"), {{b(":u"), uid}});
    QVERIFY(q.next());
    QCOMPARE(q.value(b("Passw")).toString(), hash);
    QCOMPARE(q.value(b("hazf")).toInt(), 1);
    // A right that is not given defaults to 0, and a value outside 0 and 1 is refused.
    QCOMPARE(q.value(b("tblMng")).toInt(), 0);
    QVERIFY_THROWS_EXCEPTION(StoreError, s.exec(b("UPDATE TUNames SET tblMng = 2 WHERE UID = :u"), {{b(":u"), uid}}));
}

void TstSchema::serverFunctionsSumRawMaterialsOverDates() {
    auto address = TestStore::createServerDatabase();
    if (!address)
        return;
    // The guard drops the server database even when a QCOMPARE returns from the test early. The
    // store declared after it is destroyed first, so its connection is closed before the drop.
    struct Drop {
        ServerAddress a;
        ~Drop() { TestStore::dropServerDatabase(a); }
    } drop{*address};
    auto s = Store::openServer(*address);
    Schema::installMain(*s);
    Schema::installCompanion(*s);
    // Installing both parts a second time must succeed on a store that already has them.
    Schema::installMain(*s);
    Schema::installCompanion(*s);

    const qint64 burger = addItem(*s, b("Burger"));
    const qint64 salad = addItem(*s, b("Salad"));
    for (const auto& [food, raw, amount] :
         std::initializer_list<std::tuple<qint64, int, double>>{{burger, 10, 0.5}, {burger, 11, 2.0}, {salad, 10, 1.0}})
        s->exec(b("INSERT INTO RProduce (foodID, rawID, amount) VALUES (:f, :r, :a)"),
                {{b(":f"), food}, {b(":r"), raw}, {b(":a"), amount}});
    const qint64 inRange = addSlip(*s, b("A1"), 0, b("1402/01/05"));
    addLine(*s, inRange, burger, 10000, 2);
    addLine(*s, inRange, salad, 10000, 3);
    addLine(*s, addSlip(*s, b("A2"), 0, b("1402/01/31")), burger, 10000, 1);
    addLine(*s, addSlip(*s, b("A3"), 0, b("1402/02/01")), burger, 10000, 7);
    // The first two slips fall inside the range, the second on its last day; the third falls
    // outside. Raw 10 is 0.5 × (2 + 1) + 1.0 × 3 = 4.5, and raw 11 is 2.0 × 3 = 6.
    QCOMPARE(rows(*s, b("SELECT rawid, totalrawsold FROM FTotalRawSold('1402/01/01', '1402/01/31') ORDER BY 1")),
             (QStringList{b("10|4.5"), b("11|6")}));

    for (const auto& [cod, name] : std::initializer_list<std::pair<int, QString>>{{10, b("Flour")}, {11, b("Meat")}})
        s->exec(b("INSERT INTO anbar (cod, kala, gooroh, vahed1, saghf, ghymat, tedad) "
                  "VALUES (:c, :k, 'Raw', 'kg', 5, 10000, 100)"),
                {{b(":c"), cod}, {b(":k"), name}});
    for (const auto& [kid, date, amount] : std::initializer_list<std::tuple<int, QString, double>>{
             {10, b("1402/01/02"), 3.0}, {10, b("1402/01/31"), 1.5}, {11, b("1402/02/01"), 9.0}})
        s->exec(b("INSERT INTO rtrans (kid, tarikh, saat, tedad, ghymat, sharh) "
                  "VALUES (:k, :d, '__:__:__', :t, 0, '')"),
                {{b(":k"), kid}, {b(":d"), date}, {b(":t"), amount}});
    // Only material 10 has movements in the range, 3.0 + 1.5 = 4.5. Material 11's one movement
    // falls after the range, so it gives no row at all.
    QCOMPARE(rows(*s, b("SELECT kid, kala, gooroh, totalrawtransed, saghf "
                        "FROM FTotalRawTransed('1402/01/01', '1402/01/31')")),
             QStringList{b("10|Flour|Raw|4.5|5")});
}

QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
