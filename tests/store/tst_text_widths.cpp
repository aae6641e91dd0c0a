// Texts longer than their column: the widths read from each store's catalogue, and the one
// refusal every save gives before it writes, the same on both stores.
#include "core/errors.h"
#include "store/dataset_rules.h"
#include "store/schema.h"
#include "store/text_widths.h"
#include "support/refusals.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"

#include <QTest>

using namespace DatasetRules;

namespace {

QString str(const char* latin) { return QString::fromLatin1(latin); }

// A text of n Persian letters.
QString persian(int n) { return QString(n, QChar(0x0628)); }
// A text of n characters outside the basic plane: two UTF-16 units each, one character each.
QString astral(int n) {
    // Each character here is a surrogate pair. astral(50) holds 100 UTF-16 units but 50
    // characters, which shows whether a width is counted in characters.
    QString text;
    for (int i = 0; i < n; ++i)
        text += QString::fromUcs4(U"\U0001F355", 1);
    return text;
}

// The service a test row saves through. MenuItemRename saves a first item and then renames it.
enum class Saved { MenuItem, MenuItemRename, CashBox, Group, Message, Table, User };

// Where a saved text lands: the table, its key column and the text column that is read back after
// a save.
struct Target {
    const char* table;
    const char* key;
    const char* column;
};

Target targetOf(Saved what) {
    switch (what) {
    case Saved::MenuItem:
    // Both menu-item cases write the same column, RSefaresh.Esm.
    case Saved::MenuItemRename: return {"RSefaresh", "KID", "Esm"};
    case Saved::CashBox: return {"RSandoogh", "SID", "Sname"};
    case Saved::Group: return {"RGroupes", "GID", "nomDeGroupe"};
    case Saved::Message: return {"RMess", "MessID", "MessTxt"};
    case Saved::Table: return {"RTables", "TID", "tblName"};
    case Saved::User: return {"TUNames", "UID", "Esm"};
    }
    return {};
}

// Saves `text` through the service of `what`; a rename saves a first item and then renames it.
// Returns the row's key.
int save(Store& store, Saved what, const QString& text, std::optional<int> existing) {
    // Only saveMenuItem takes the interaction; the other services are called without one.
    ScriptedInteraction ui;
    switch (what) {
    case Saved::MenuItem:
    case Saved::MenuItemRename: {
        MenuItemRecord item;
        // An empty key saves a new item, and a set key saves over that row.
        item.KID = existing;
        item.Esm = text;
        return saveMenuItem(store, item, ui);
    }
    case Saved::CashBox: return saveCashBox(store, existing, text);
    case Saved::Group: return saveGroup(store, GroupRecord{existing, text, 1});
    case Saved::Message: return saveMessage(store, MessageRecord{existing, text, false, 0});
    // saveTable returns a record, and its TID is the key.
    case Saved::Table: return saveTable(store, TableRecord{existing, text}).TID;
    case Saved::User: {
        UserRecord user = newUser(QByteArray());
        user.UID = existing;
        user.Esm = text;
        return saveUser(store, user);
    }
    }
    return 0;
}

} // namespace

// Lets Saved serve as a QTest column and be read by QFETCH.
Q_DECLARE_METATYPE(Saved)

class TstTextWidths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void widthsAreReadFromTheStore_data();
    void widthsAreReadFromTheStore();
    void textLongerThanItsColumnIsRefusedBeforeWriting_data();
    void textLongerThanItsColumnIsRefusedBeforeWriting();
    void composedTextIsCutToItsColumn_data();
    void composedTextIsCutToItsColumn();
};

void TstTextWidths::widthsAreReadFromTheStore_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("width");
    QTest::newRow("menu item name") << str("RSefaresh") << str("Esm") << 50;
    // Table and column names in another case still resolve, here to FNUM's width of 25.
    QTest::newRow("slip number, any case") << str("rfaktors") << str("FNUM") << 25;
    QTest::newRow("customer address") << str("RCust") << str("CAddr") << 255;
    QTest::newRow("group name") << str("RGroupes") << str("nomDeGroupe") << 80;
    // A column with no text width reads as 0, the same as an unknown column or table.
    QTest::newRow("money has no width") << str("RSefaresh") << str("ghymat") << 0;
    QTest::newRow("unknown column") << str("RSefaresh") << str("nothing") << 0;
    QTest::newRow("unknown table") << str("RNothing") << str("Esm") << 0;
}

void TstTextWidths::widthsAreReadFromTheStore() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, width);
    TEST_STORE(t);
    // Asked before the tables exist, then after: a table made later is still found.
    QCOMPARE(TextWidths::width(t.store(), str("RSefaresh"), str("Esm")), 0);
    // The 0 above was read while no table existed. The lookup after installMain must see the new
    // tables, so an empty first answer may not stick.
    Schema::installMain(t.store());
    QCOMPARE(TextWidths::width(t.store(), table, column), width);
}

void TstTextWidths::textLongerThanItsColumnIsRefusedBeforeWriting_data() {
    QTest::addColumn<Saved>("what");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal"); // empty: stored as given
    // The menu item's refusal is this fixed text, while every other service's refusal comes from
    // tooLongText with its label and width.
    const QString item = QStringLiteral("«نام سفارش» حداکثر 50 حرف مي تواند باشد");
    QTest::newRow("item name at its width") << Saved::MenuItem << persian(50) << QString();
    QTest::newRow("item name one over") << Saved::MenuItem << persian(51) << item;
    // Fifty astral characters take 100 UTF-16 units and are still accepted, while 51 are refused,
    // so the width of 50 counts characters.
    QTest::newRow("item name of wide characters at its width") << Saved::MenuItem << astral(50) << QString();
    QTest::newRow("item name of wide characters one over") << Saved::MenuItem << astral(51) << item;
    QTest::newRow("item renamed one over") << Saved::MenuItemRename << persian(51) << item;
    QTest::newRow("cash box at its width") << Saved::CashBox << persian(25) << QString();
    QTest::newRow("cash box one over") << Saved::CashBox << persian(26) << TextWidths::tooLongText(QStringLiteral("نام صندوق"), 25);
    QTest::newRow("group at its width") << Saved::Group << persian(80) << QString();
    QTest::newRow("group one over") << Saved::Group << persian(81) << TextWidths::tooLongText(QStringLiteral("نام گروه"), 80);
    QTest::newRow("message at its width") << Saved::Message << persian(100) << QString();
    QTest::newRow("message one over") << Saved::Message << persian(101) << TextWidths::tooLongText(QStringLiteral("متن پيام"), 100);
    QTest::newRow("table at its width") << Saved::Table << persian(50) << QString();
    QTest::newRow("table one over") << Saved::Table << persian(51) << TextWidths::tooLongText(QStringLiteral("نام ميز"), 50);
    QTest::newRow("user at its width") << Saved::User << persian(50) << QString();
    QTest::newRow("user one over") << Saved::User << persian(51) << TextWidths::tooLongText(QStringLiteral("نام کاربر"), 50);
}

void TstTextWidths::textLongerThanItsColumnIsRefusedBeforeWriting() {
    QFETCH(Saved, what);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    Store& store = t.store();
    // The users table has its own schema; every other service needs the main schema and its base
    // rows.
    if (what == Saved::User) {
        Schema::installUsers(store);
    } else {
        Schema::installMain(store);
        Schema::insertBaseRows(store);
    }
    const Target target = targetOf(what);
    std::optional<int> existing;
    // For a rename, the row "kebab" exists first and its key is handed to the save, so the long
    // text arrives as a rename.
    if (what == Saved::MenuItemRename)
        existing = save(store, what, str("kebab"), std::nullopt);
    // Each row is flattened to key=text in key order, so any write, rename or new row shows up in
    // the comparison.
    const QString rows = QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(QLatin1String(target.key), QLatin1String(target.column), QLatin1String(target.table));
    const auto snapshot = [&] {
        QStringList all;
        QSqlQuery q = store.exec(rows);
        while (q.next())
            all << q.value(0).toString() + str("=") + q.value(1).toString();
        return all;
    };
    const QStringList before = snapshot();

    int key = 0;
    // refusalOf runs the save and returns the refusal text, which is empty when the save went
    // through. key is set only by a save that returns.
    const QString message = refusalOf([&] { key = save(store, what, text, existing); });

    QCOMPARE(message, refusal);
    if (refusal.isEmpty()) {
        // An accepted text is read back by its key and must equal the input, not a cut copy.
        QCOMPARE(store.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :k").arg(QLatin1String(target.column), QLatin1String(target.table), QLatin1String(target.key)),
                              {{str(":k"), key}}).toString(), text);
    } else {
        // A refused save leaves every row as it was, the renamed item included, so the check
        // happens before anything is written.
        QCOMPARE(snapshot(), before);
    }
}

// Composed text is cut rather than refused. sharh holds 255 characters, so 300 become 255 and 255
// stay as they are; nov holds 5, so 7 become 5.
void TstTextWidths::composedTextIsCutToItsColumn_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("log line over its width") << str("sharh") << persian(300) << persian(255);
    QTest::newRow("log line at its width") << str("sharh") << persian(255) << persian(255);
    // 256 astral characters come back as 255 whole characters, which is 510 UTF-16 units, with no
    // surrogate pair split.
    QTest::newRow("wide characters cut whole") << str("sharh") << astral(256) << astral(255);
    QTest::newRow("short kind") << str("nov") << persian(7) << persian(5);
}

void TstTextWidths::composedTextIsCutToItsColumn() {
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    TEST_STORE(t);
    Schema::installMain(t.store());
    // fitted looks up the column's width in RLogs and returns the text cut to that many
    // characters.
    const QString fitted = TextWidths::fitted(t.store(), str("RLogs"), column, text);
    QCOMPARE(fitted, stored);
    // The store keeps it as it is on both stores.
    t.store().exec(QStringLiteral("INSERT INTO RLogs (%1) VALUES (:v)").arg(column), {{str(":v"), fitted}});
    QCOMPARE(t.store().scalar(QStringLiteral("SELECT %1 FROM RLogs").arg(column)).toString(), stored);
}

QTEST_GUILESS_MAIN(TstTextWidths)
#include "tst_text_widths.moc"
