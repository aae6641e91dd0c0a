// The save rules of menu items, cash boxes, groups, messages, users, dining tables and formulas.
#include "core/errors.h"
#include "core/secret_hash.h"
#include "store/dataset_rules.h"
#include "store/schema.h"
#include "support/refusals.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"

#include <QTest>

using namespace DatasetRules;

namespace {

// Expected user-facing texts, compared whole by the tests, so any change of wording, including the
// embedded \r\n line breaks, must be made here as well.
const QString kReservedStock = QStringLiteral("موجودي مجاز براي سفارشات پيش فرض 1 ميباشد");
const QString kEmptyGroup = QStringLiteral("نام گروه را وارد نمایید");
const QString kApostrophe = QStringLiteral("امکان استفاده از ' وجود ندارد");
const QString kEmptyUser = QStringLiteral("نام کاربر وارد نشده است\r\nامکان ادامه دادن وجود ندارد");
// Ends with a line break because the duplicate-name refusal appends more text after it; the
// duplicate-table test only checks that the message starts with this text and is longer than it.
const QString kDuplicateTable = QStringLiteral("لطفا نام ميز را بررسي نماييد\r\nنام ميز نبايستي تکراري باشد\r\n");
const QString kNoDeleteRight = QStringLiteral("حذف يا تغييردادن اطلاعات براي کاربر فعلي غير فعال مي باشد");
const QString kNoFood = QStringLiteral("غذا/سفارش مورد نظر را انتخاب نماييد\r\nابتدا سفارشات را در قسمت منو تعريف نماييد");
const QString kBadRaw = QStringLiteral("ماده سازنده صحيح انتخاب نشده است\r\nکد وارد شده صحيح نمي باشد");
const QString kBadAmount = QStringLiteral("مقدار وارد شده منفي يا صفر مي باشد");
// The two confirmation questions in the order deleteTable asks them; the deletion test compares
// what was shown with the first 0, 1 or 2 entries of this list.
const QStringList kDeleteTableQuestions = {QStringLiteral("آيا ميز انتخاب شده حذف شود؟"), QStringLiteral("در صورت حذف ميز، امکان پيگيري فیش هاي مربوط به آن نيز از بين خواهد رفت. \r\nآيا ادامه مي دهيد؟")};
// Item name that the reserved-stock rows expect install to have created as a base row, and whose
// stock saveMenuItem then forces to 1.
const QString kService = QStringLiteral("سرویس");

// Builds a QString from Latin-1 bytes; used only for SQL text, parameter names and ASCII values,
// while non-ASCII literals go through QStringLiteral.
QString str(const char* latin) { return QString::fromLatin1(latin); }

// Runs a one-value query with the key bound to :k, so the SQL passed in must use exactly that
// placeholder and no other.
QVariant valueOf(Store& s, const QString& sql, int key) {
    return s.scalar(sql, {{str(":k"), key}});
}

// The table name is concatenated into the SQL, so only the fixed table names of these tests are
// passed here, never data.
int count(Store& s, const QString& table) {
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

} // namespace

// Each slot with a matching _data function is run once per row that function adds, with the row's
// values read back through QFETCH.
class TstDatasetRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void itemNameIsStoredWithBackquotesAndTrimmed_data();
    void itemNameIsStoredWithBackquotesAndTrimmed();
    void typedPriceIsRead_data();
    void typedPriceIsRead();
    void reservedItemStockBecomesOne_data();
    void reservedItemStockBecomesOne();
    void itemEditKeepsStockMovedMeanwhile();
    void itemSaveFailureReachesTheCallerWithTheStandardText();
    void editOfARowDeletedMeanwhileIsRefused_data();
    void editOfARowDeletedMeanwhileIsRefused();
    void emptyGroupNameIsRefused_data();
    void emptyGroupNameIsRefused();
    void messageWithApostropheIsRefused_data();
    void messageWithApostropheIsRefused();
    void userNameAndPasswordGetLatinDigits_data();
    void userNameAndPasswordGetLatinDigits();
    void newUserHasEveryRightButTables();
    void tableNameTakenIsRefusedAndRowKept();
    void tableSaveMarksTheListOnlyWhenNeeded_data();
    void tableSaveMarksTheListOnlyWhenNeeded();
    void tableDeletionNeedsRightAndTwoYes_data();
    void tableDeletionNeedsRightAndTwoYes();
    void formulaLineIsChecked_data();
    void formulaLineIsChecked();
};

// Creates the main tables before inserting the base rows into them; tests that only touch users
// call Schema::installUsers instead.
static void install(Store& s) {
    Schema::installMain(s);
    Schema::insertBaseRows(s);
}

void TstDatasetRules::itemNameIsStoredWithBackquotesAndTrimmed_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // A typed apostrophe is stored as a backquote.
    QTest::newRow("apostrophe") << QStringLiteral("O'Brien") << QStringLiteral("O`Brien");
    // Both double quotes become backquotes and the outer blanks are trimmed, while the blank
    // between the words is kept.
    QTest::newRow("double quotes and blanks") << QStringLiteral("  کباب \"ویژه\"  ") << QStringLiteral("کباب `ویژه`");
}

void TstDatasetRules::itemNameIsStoredWithBackquotesAndTrimmed() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TEST_STORE(t);
    install(t.store());
    ScriptedInteraction ui;
    MenuItemRecord item;
    item.Esm = typed;
    // The record has no KID, so the save inserts a row and returns its new key.
    const int kid = saveMenuItem(t.store(), item, ui);
    QCOMPARE(valueOf(t.store(), str("SELECT Esm FROM RSefaresh WHERE KID = :k"), kid).toString(), stored);
    // A save that only changes the name shows no message at all.
    QVERIFY(ui.shown.isEmpty());
}

void TstDatasetRules::typedPriceIsRead_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("stored"); // ten-thousandths; -1 for a refusal
    // Prices are stored in ten-thousandths of a unit: the typed Persian digits read as 12500 with
    // the comma taken as a thousands separator, and 12500 × 10000 = 125000000.
    QTest::newRow("Persian digits and separators") << QStringLiteral("۱۲,۵۰۰") << 125000000LL;
    // The dot is the decimal point: 2500.75 × 10000 = 25007500.
    QTest::newRow("decimals") << QStringLiteral("2,500.75") << 25007500LL;
    // A null text is read as a price of zero rather than refused.
    QTest::newRow("empty is zero") << QString() << 0LL;
    // A trailing letter makes the whole text refused instead of being read as 12.
    QTest::newRow("not a number") << QStringLiteral("12a") << -1LL;
}

void TstDatasetRules::typedPriceIsRead() {
    QFETCH(QString, typed);
    QFETCH(qint64, stored);
    // parseItemPrice throws a Refusal for text it cannot read; for a row that expects a value, a
    // throw lands in the catch and fails the comparison with -1.
    try {
        QCOMPARE(parseItemPrice(typed).stored(), stored);
    } catch (const Refusal& r) {
        QCOMPARE(stored, -1LL);
        QVERIFY(!r.message().isEmpty());
    }
}

void TstDatasetRules::reservedItemStockBecomesOne_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("existing"); // edit the base row of that name instead of adding one
    QTest::addColumn<double>("stock");
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("messages");
    // Editing the existing reserved row to 5 stores 1 and shows the stock message once.
    QTest::newRow("reserved item edited to 5") << kService << true << 5.0 << 1.0 << 1;
    // Adding a new row with the reserved name also ends at 1, even from 0.
    QTest::newRow("reserved item added with 0") << kService << false << 0.0 << 1.0 << 1;
    // When the stock is already 1 nothing is shown, so the message appears only when the typed
    // value had to be replaced.
    QTest::newRow("reserved item kept at 1") << kService << true << 1.0 << 1.0 << 0;
    // Any other name keeps the stock as typed.
    QTest::newRow("ordinary item keeps 5") << QStringLiteral("پیتزا") << false << 5.0 << 5.0 << 0;
}

void TstDatasetRules::reservedItemStockBecomesOne() {
    QFETCH(QString, name);
    QFETCH(bool, existing);
    QFETCH(double, stock);
    QFETCH(double, stored);
    QFETCH(int, messages);
    TEST_STORE(t);
    install(t.store());
    ScriptedInteraction ui;
    MenuItemRecord item;
    item.Esm = name;
    item.moojodi = stock;
    // Setting the KID of the base row turns the save into an edit of that row instead of a second
    // row with the same name.
    if (existing)
        item.KID = t.store().scalar(str("SELECT KID FROM RSefaresh WHERE Esm = :n"), {{str(":n"), name}}).toInt();
    const int kid = saveMenuItem(t.store(), item, ui);
    QCOMPARE(valueOf(t.store(), str("SELECT moojodi FROM RSefaresh WHERE KID = :k"), kid).toDouble(), stored);
    // The count must match exactly, so an extra notice would fail the row as much as a missing
    // one.
    QCOMPARE(ui.shown.size(), messages);
    if (messages)
        QCOMPARE(ui.shown.first(), kReservedStock);
}

void TstDatasetRules::itemEditKeepsStockMovedMeanwhile() {
    TEST_STORE(t);
    install(t.store());
    ScriptedInteraction ui;
    MenuItemRecord item;
    item.Esm = QStringLiteral("سالاد");
    item.moojodi = 10;
    // The first save creates the item with a stock of 10.
    const int kid = saveMenuItem(t.store(), item, ui);
    // A slip on another workstation sells two while the price is being edited here.
    t.store().exec(str("UPDATE RSefaresh SET moojodi = moojodi - 2 WHERE KID = :k"), {{str(":k"), kid}});
    // The edit record carries only the key and the new price; the other fields are left unset.
    MenuItemRecord price;
    price.KID = kid;
    price.ghymat = Money::fromUnits(45000);
    saveMenuItem(t.store(), price, ui);
    // 10 − 2 = 8: the edit did not write back the stock of 10 it never loaded, so fields left
    // unset in the record are not written.
    QCOMPARE(valueOf(t.store(), str("SELECT moojodi FROM RSefaresh WHERE KID = :k"), kid).toDouble(), 8.0);
    QCOMPARE(valueOf(t.store(), str("SELECT ghymat FROM RSefaresh WHERE KID = :k"), kid).toLongLong(),
             Money::fromUnits(45000).stored());
    // The unset name is also left as stored.
    QCOMPARE(valueOf(t.store(), str("SELECT Esm FROM RSefaresh WHERE KID = :k"), kid).toString(), QStringLiteral("سالاد"));
}

void TstDatasetRules::itemSaveFailureReachesTheCallerWithTheStandardText() {
    TEST_STORE(t);
    install(t.store());
    // Closing the connection makes every later statement fail inside the store, so the save fails
    // as a StoreError rather than as a Refusal.
    t.store().database().close(); // the connection is lost
    ScriptedInteraction ui;
    MenuItemRecord item;
    item.Esm = QStringLiteral("دوغ");
    try {
        saveMenuItem(t.store(), item, ui);
        QFAIL("a save on a lost connection reported success");
    } catch (const StoreError& e) {
        // The standard text built with an empty detail must be a prefix of the real message, which
        // carries the failure detail after it.
        QVERIFY2(e.message().startsWith(unexpectedErrorText(QString())), qPrintable(e.message()));
    }
    try {
        // A missing id asks for a new cash box; it must fail in the same way and with the same
        // text as the menu item save.
        saveCashBox(t.store(), std::nullopt, QStringLiteral("صندوق ۲"));
        QFAIL("a cash box save on a lost connection reported success");
    } catch (const StoreError& e) {
        QVERIFY2(e.message().startsWith(unexpectedErrorText(QString())), qPrintable(e.message()));
    }
}

void TstDatasetRules::editOfARowDeletedMeanwhileIsRefused_data() {
    QTest::addColumn<QString>("table");
    QTest::newRow("menu item") << str("RSefaresh");
    QTest::newRow("group") << str("RGroupes");
    QTest::newRow("message") << str("RMess");
    QTest::newRow("dining table") << str("RTables");
}

void TstDatasetRules::editOfARowDeletedMeanwhileIsRefused() {
    QFETCH(QString, table);
    TEST_STORE(t);
    install(t.store());
    // A key the tests assume is absent from the base rows of all four tables.
    const int gone = 9999;
    const int before = count(t.store(), table);
    ScriptedInteraction ui;
    // refusalOf runs the lambda and returns the refusal text; these tests treat an empty result as
    // "no refusal".
    const QString message = refusalOf([&] {
        if (table == QLatin1String("RSefaresh")) {
            MenuItemRecord item;
            item.KID = gone;
            // A price is set so the menu item edit has a field to write.
            item.ghymat = Money::fromUnits(5);
            saveMenuItem(t.store(), item, ui);
        } else if (table == QLatin1String("RGroupes")) {
            saveGroup(t.store(), GroupRecord{gone, str("g"), 1});
        } else if (table == QLatin1String("RMess")) {
            saveMessage(t.store(), MessageRecord{gone, str("m"), false, 0});
        } else {
            saveTable(t.store(), TableRecord{gone, str("t")});
        }
    });
    // An edit of a missing row must be refused, not silently reported as done.
    QVERIFY2(!message.isEmpty(), "an edit of a missing row reported success");
    // The row count is unchanged, so the missing row was not recreated by an insert either.
    QCOMPARE(count(t.store(), table), before);
}

void TstDatasetRules::emptyGroupNameIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("empty") << QString() << true;
    // Blanks only are refused like an empty name, so the name is trimmed before it is checked.
    QTest::newRow("blanks only") << QStringLiteral("   ") << true;
    QTest::newRow("a name") << QStringLiteral("صبحانه") << false;
}

void TstDatasetRules::emptyGroupNameIsRefused() {
    QFETCH(QString, name);
    QFETCH(bool, refused);
    TEST_STORE(t);
    install(t.store());
    const int before = count(t.store(), str("RGroupes"));
    // A missing id makes this an insert, so a successful save adds exactly one row.
    const QString message = refusalOf([&] { saveGroup(t.store(), GroupRecord{std::nullopt, name, 1}); });
    QCOMPARE(message, refused ? kEmptyGroup : QString());
    QCOMPARE(count(t.store(), str("RGroupes")), before + (refused ? 0 : 1));
}

void TstDatasetRules::messageWithApostropheIsRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    // A single quote anywhere in the text is refused.
    QTest::newRow("apostrophe") << QStringLiteral("it's on us") << true;
    QTest::newRow("plain text") << QStringLiteral("از خريد شما متشكريم") << false;
}

void TstDatasetRules::messageWithApostropheIsRefused() {
    QFETCH(QString, text);
    QFETCH(bool, refused);
    TEST_STORE(t);
    install(t.store());
    const QString message = refusalOf([&] { saveMessage(t.store(), MessageRecord{std::nullopt, text, true, 0}); });
    QCOMPARE(message, refused ? kApostrophe : QString());
    // The count is compared with 0 and 1, which relies on install adding no messages of its own.
    QCOMPARE(count(t.store(), str("RMess")), refused ? 0 : 1);
}

void TstDatasetRules::userNameAndPasswordGetLatinDigits_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("storedName"); // empty: refused
    QTest::addColumn<QString>("latinPassword");
    // Persian digits in both the name and the password become Latin digits, while letters stay as
    // typed.
    QTest::newRow("Persian digits") << QStringLiteral("۱۲") << QStringLiteral("۳۴a") << QStringLiteral("12") << QStringLiteral("34a");
    QTest::newRow("no password") << QStringLiteral("علی") << QString() << QStringLiteral("علی") << QString();
    // Refused rows are marked by an empty expected name.
    QTest::newRow("empty name") << QString() << QStringLiteral("1") << QString() << QString();
}

void TstDatasetRules::userNameAndPasswordGetLatinDigits() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, storedName);
    QFETCH(QString, latinPassword);
    TEST_STORE(t);
    // Only the users tables are installed; users do not need the main schema.
    Schema::installUsers(t.store());
    UserRecord user = newUser(QByteArray());
    user.Esm = name;
    user.Passw = password;
    int uid = 0;
    const QString message = refusalOf([&] { uid = saveUser(t.store(), user); });
    // On a refusal nothing may have been written to the users table.
    if (storedName.isEmpty()) {
        QCOMPARE(message, kEmptyUser);
        QCOMPARE(count(t.store(), str("TUNames")), 0);
        return;
    }
    QCOMPARE(message, QString());
    QCOMPARE(valueOf(t.store(), str("SELECT Esm FROM TUNames WHERE UID = :k"), uid).toString(), storedName);
    const QString passw = valueOf(t.store(), str("SELECT Passw FROM TUNames WHERE UID = :k"), uid).toString();
    // Never stored as typed; the Latin form is the one that matches.
    QVERIFY(latinPassword.isEmpty() ? passw.isEmpty() : passw != latinPassword);
    // An empty stored password verifies against an empty one, so the no-password row passes here
    // too.
    QVERIFY(SecretHash::verify(passw, latinPassword));
    if (!latinPassword.isEmpty())
        QVERIFY(!SecretHash::verify(passw, password));
}

void TstDatasetRules::newUserHasEveryRightButTables() {
    TEST_STORE(t);
    Schema::installUsers(t.store());
    UserRecord user = newUser(QByteArray("picture"));
    user.Esm = QStringLiteral("مدير");
    const int uid = saveUser(t.store(), user);
    // All right columns are stored as 1 except tblMng, which a new user gets as 0.
    for (const QString& right : userRightColumns()) {
        const bool expected = right != QLatin1String("tblMng");
        // The column name is spliced into the SQL with arg; it comes from userRightColumns, not
        // from input.
        QCOMPARE(valueOf(t.store(), QStringLiteral("SELECT %1 FROM TUNames WHERE UID = :k").arg(right), uid).toInt(), expected ? 1 : 0);
    }
    // The picture bytes given to newUser are stored unchanged in Aks.
    QCOMPARE(valueOf(t.store(), str("SELECT Aks FROM TUNames WHERE UID = :k"), uid).toByteArray(), QByteArray("picture"));
    // An edit without a new password keeps the stored one.
    const QString hash = valueOf(t.store(), str("SELECT Passw FROM TUNames WHERE UID = :k"), uid).toString();
    UserRecord edit = user;
    edit.UID = uid;
    // A missing password means "keep the stored one", unlike an empty string, which the
    // no-password row shows is stored as an empty value.
    edit.Passw = std::nullopt;
    saveUser(t.store(), edit);
    QCOMPARE(valueOf(t.store(), str("SELECT Passw FROM TUNames WHERE UID = :k"), uid).toString(), hash);
}

void TstDatasetRules::tableNameTakenIsRefusedAndRowKept() {
    TEST_STORE(t);
    install(t.store());
    saveTable(t.store(), TableRecord{std::nullopt, str("1")});
    // The TID of the second table is kept for the rename attempts below.
    const int second = saveTable(t.store(), TableRecord{std::nullopt, str("2")}).TID;
    // Marking the table as occupied lets the final check show that a rename does not reset
    // tblDesc.
    t.store().exec(str("UPDATE RTables SET tblDesc = 'open' WHERE TID = :k"), {{str(":k"), second}});
    // The Persian-digit name becomes "1" after digit conversion and so collides with the first
    // table.
    const QString message = refusalOf([&] { saveTable(t.store(), TableRecord{second, QStringLiteral("۱")}); });
    QVERIFY2(message.startsWith(kDuplicateTable) && message.size() > kDuplicateTable.size(), qPrintable(message));
    // The refused rename leaves the stored name as it was.
    QCOMPARE(valueOf(t.store(), str("SELECT tblName FROM RTables WHERE TID = :k"), second).toString(), str("2"));
    // A rename that succeeds leaves the occupancy alone.
    saveTable(t.store(), TableRecord{second, str("3")});
    QCOMPARE(valueOf(t.store(), str("SELECT tblDesc FROM RTables WHERE TID = :k"), second).toString(), str("open"));
}

void TstDatasetRules::tableSaveMarksTheListOnlyWhenNeeded_data() {
    QTest::addColumn<QString>("newName"); // empty: a new table named "۵"
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("listChanged");
    // A new table named with a Persian digit is stored with the Latin digit and marks the list as
    // changed.
    QTest::newRow("new table, Persian digits") << QString() << str("5") << true;
    // A rename also marks the list as changed and stores the Latin digit.
    QTest::newRow("renamed") << QStringLiteral("۷") << str("7") << true;
    // Saving the name the table already has reports no change to the list.
    QTest::newRow("same name again") << str("5") << str("5") << false;
}

void TstDatasetRules::tableSaveMarksTheListOnlyWhenNeeded() {
    QFETCH(QString, newName);
    QFETCH(QString, stored);
    QFETCH(bool, listChanged);
    TEST_STORE(t);
    install(t.store());
    TableSaved saved = saveTable(t.store(), TableRecord{std::nullopt, QStringLiteral("۵")});
    if (!newName.isEmpty())
        saved = saveTable(t.store(), TableRecord{saved.TID, newName});
    QCOMPARE(saved.listChanged, listChanged);
    QCOMPARE(valueOf(t.store(), str("SELECT tblName FROM RTables WHERE TID = :k"), saved.TID).toString(), stored);
    // A new table starts as "close", and a rename keeps that value.
    QCOMPARE(valueOf(t.store(), str("SELECT tblDesc FROM RTables WHERE TID = :k"), saved.TID).toString(), str("close"));
}

void TstDatasetRules::tableDeletionNeedsRightAndTwoYes_data() {
    QTest::addColumn<bool>("right");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("deleted");
    // Without the right, the refusal comes before any question is shown, even though both answers
    // would be Yes.
    QTest::newRow("no right") << false << QList<bool>{true, true} << 0 << false;
    // A first No stops after one question.
    QTest::newRow("first answer No") << true << QList<bool>{false} << 1 << false;
    QTest::newRow("second answer No") << true << QList<bool>{true, false} << 2 << false;
    QTest::newRow("two Yes") << true << QList<bool>{true, true} << 2 << true;
}

void TstDatasetRules::tableDeletionNeedsRightAndTwoYes() {
    QFETCH(bool, right);
    QFETCH(QList<bool>, answers);
    QFETCH(int, questions);
    QFETCH(bool, deleted);
    TEST_STORE(t);
    install(t.store());
    const int tid = saveTable(t.store(), TableRecord{std::nullopt, str("12")}).TID;
    ScriptedInteraction ui;
    // The scripted answers are used in order, one for each question asked.
    ui.answers.assign(answers.begin(), answers.end());
    bool result = false;
    const QString message = refusalOf([&] { result = deleteTable(t.store(), tid, right, ui); });
    // Only a missing right is a refusal; a No answer makes deleteTable return false without any
    // refusal text.
    QCOMPARE(message, right ? QString() : kNoDeleteRight);
    QCOMPARE(ui.shown, kDeleteTableQuestions.mid(0, questions));
    QCOMPARE(result, deleted);
    // The table created above is the only one in RTables, so a deletion leaves zero rows.
    QCOMPARE(count(t.store(), str("RTables")), deleted ? 0 : 1);
}

// The raw materials a formula may name: the companion database on the server store, a stand-in
// table with the same columns on the embedded one.
static void makeCompanion(Store& s) {
    // A server store gets the real companion schema; the embedded store gets an anbar table with
    // the same columns.
    if (s.kind() == StoreKind::Server)
        Schema::installCompanion(s);
    else
        s.exec(str("CREATE TABLE anbar (cod INTEGER PRIMARY KEY, kala VARCHAR(100), gooroh VARCHAR(50), "
                   "vahed1 VARCHAR(20), saghf REAL, ghymat INTEGER, tedad REAL)"));
    // A single material with cod 7; the rows that use 8 name a material that does not exist.
    s.exec(str("INSERT INTO anbar (cod, kala, vahed1) VALUES (7, :k, :v)"),
           {{str(":k"), QStringLiteral("گوشت")}, {str(":v"), QStringLiteral("کیلو")}});
}

void TstDatasetRules::formulaLineIsChecked_data() {
    QTest::addColumn<bool>("hasFood");
    QTest::addColumn<int>("rawID");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("message");
    // Without a current item the line is refused even though its material and amount are valid.
    QTest::newRow("no current item") << false << 7 << 0.2 << kNoFood;
    QTest::newRow("unknown material") << true << 8 << 0.2 << kBadRaw;
    // Zero is refused like a negative amount: the amount must be strictly positive.
    QTest::newRow("zero amount") << true << 7 << 0.0 << kBadAmount;
    QTest::newRow("negative amount") << true << 7 << -1.0 << kBadAmount;
    QTest::newRow("valid line") << true << 7 << 0.2 << QString();
}

void TstDatasetRules::formulaLineIsChecked() {
    QFETCH(bool, hasFood);
    QFETCH(int, rawID);
    QFETCH(double, amount);
    QFETCH(QString, message);
    TEST_STORE(t);
    install(t.store());
    makeCompanion(t.store());
    FormulaRecord line;
    if (hasFood)
        line.foodID = t.store().scalar(str("SELECT MIN(KID) FROM RSefaresh")).toInt();
    line.rawID = rawID;
    line.amount = amount;
    // The same test store is passed both as the store to save in and as the pointer argument,
    // since makeCompanion put the materials in it.
    QCOMPARE(refusalOf([&] { saveFormula(t.store(), &t.store(), line); }), message);
    // A valid line adds exactly one RProduce row, and any refusal adds none.
    QCOMPARE(count(t.store(), str("RProduce")), message.isEmpty() ? 1 : 0);
}

QTEST_GUILESS_MAIN(TstDatasetRules)
#include "tst_dataset_rules.moc"
