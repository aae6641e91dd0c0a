// Settings kept in the Pref_Mng table: text values, booleans as -1/0, keys bound as typed.
#include "core/errors.h"
#include "store/pref_table.h"
#include "store/schema.h"
#include "support/test_store.h"

#include <QTest>

// Each slot with a _data twin runs once per row the twin adds. Every test opens its own store
// through TEST_STORE and installs the main schema before touching Pref_Mng, so no test sees
// another's rows.
class TstPrefTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void booleanIsStoredAsMinusOneOrZero_data();
    void booleanIsStoredAsMinusOneOrZero();
    void storedTextReadsAsBoolean_data();
    void storedTextReadsAsBoolean();
    void keyAndValueAreStoredAsTyped_data();
    void keyAndValueAreStoredAsTyped();
    void missingKeyGivesTheDefault();
    void overlongKeyIsRefusedAndNothingWritten_data();
    void overlongKeyIsRefusedAndNothingWritten();
};

// Reads the raw aValue text with plain SQL rather than through TPrefMngTbl, so a test checks the
// stored form and not only what the reader makes of it.
static QString storedValue(Store& s, const QString& key) {
    return s.scalar(QStringLiteral("SELECT aValue FROM Pref_Mng WHERE akey = :k"), {{QStringLiteral(":k"), key}}).toString();
}

// Counts every row of Pref_Mng. A second write of the same key must leave this at 1, and a refused
// write must leave it at 0.
static int rowCount(Store& s) {
    return s.scalar(QStringLiteral("SELECT COUNT(*) FROM Pref_Mng")).toInt();
}

void TstPrefTable::booleanIsStoredAsMinusOneOrZero_data() {
    QTest::addColumn<bool>("value");
    QTest::addColumn<QString>("stored");
    QTest::newRow("true") << true << QStringLiteral("-1");
    QTest::newRow("false") << false << QStringLiteral("0");
}

void TstPrefTable::booleanIsStoredAsMinusOneOrZero() {
    QFETCH(bool, value);
    QFETCH(QString, stored);
    TEST_STORE(t);
    Schema::installMain(t.store());
    TPrefMngTbl prefs(t.store());
    const QString key = QLatin1String(PrefKeys::kAutoShowGroup);
    prefs.writeBoolean(key, value);
    QCOMPARE(storedValue(t.store(), key), stored);
    // The opposite value is the default here, so the check passes only if the stored text was
    // parsed; falling back to the default would give !value.
    QCOMPARE(prefs.readBoolean(key, !value), value);
}

// In the first four rows the default is the opposite of the expected result, which proves that
// both the number and the word forms are parsed. The last row proves that unreadable text keeps
// the default.
void TstPrefTable::storedTextReadsAsBoolean_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("def");
    QTest::addColumn<bool>("expected");
    QTest::newRow("-1") << QStringLiteral("-1") << false << true;
    QTest::newRow("0") << QStringLiteral("0") << true << false;
    QTest::newRow("True") << QStringLiteral("True") << false << true;
    QTest::newRow("False") << QStringLiteral("False") << true << false;
    QTest::newRow("not a boolean keeps the default") << QStringLiteral("maybe") << true << true;
}

void TstPrefTable::storedTextReadsAsBoolean() {
    QFETCH(QString, stored);
    QFETCH(bool, def);
    QFETCH(bool, expected);
    TEST_STORE(t);
    Schema::installMain(t.store());
    const QString key = QLatin1String(PrefKeys::kCustUpdated);
    // The row goes in by raw SQL rather than writeBoolean, so the reader is tried on text written
    // by other means, such as True or maybe.
    t.store().exec(QStringLiteral("INSERT INTO Pref_Mng (akey, aValue) VALUES (:k, :v)"),
                   {{QStringLiteral(":k"), key}, {QStringLiteral(":v"), stored}});
    QCOMPARE(TPrefMngTbl(t.store()).readBoolean(key, def), expected);
}

// The apostrophe, the statement-like key and the value holding both kinds of quote would break or
// change a statement if pasted into SQL text. Bound as values, they must come back unchanged.
void TstPrefTable::keyAndValueAreStoredAsTyped_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("apostrophe in the key") << QStringLiteral("O'Brien") << QStringLiteral("x");
    QTest::newRow("statement-looking key") << QStringLiteral("a';DROP TABLE x;--") << QStringLiteral("y");
    QTest::newRow("Persian value with quotes") << QStringLiteral("preName") << QStringLiteral("جناب 'آقای' \"دکتر\"");
}

void TstPrefTable::keyAndValueAreStoredAsTyped() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    TEST_STORE(t);
    Schema::installMain(t.store());
    TPrefMngTbl prefs(t.store());
    prefs.writeString(key, QStringLiteral("first"));
    prefs.writeString(key, value); // the second write updates the same row
    // A second row here would mean the second write added a row instead of replacing the first
    // value.
    QCOMPARE(rowCount(t.store()), 1);
    QCOMPARE(storedValue(t.store(), key), value);
    QCOMPARE(prefs.readString(key, QString()), value);
}

void TstPrefTable::missingKeyGivesTheDefault() {
    TEST_STORE(t);
    Schema::installMain(t.store());
    TPrefMngTbl prefs(t.store());
    QCOMPARE(prefs.readString(QStringLiteral("moneytype"), QStringLiteral("def")), QStringLiteral("def"));
    QCOMPARE(prefs.readInt(QLatin1String(PrefKeys::kGroupWidth), 376), 376);
    QCOMPARE(prefs.readBoolean(QLatin1String(PrefKeys::kAutoShowGroup), true), true);
    // After this write, a read with the old default 376 must give 410. The single row counted
    // below shows that the three earlier reads of missing keys created nothing.
    prefs.writeInt(QLatin1String(PrefKeys::kGroupWidth), 410);
    QCOMPARE(prefs.readInt(QLatin1String(PrefKeys::kGroupWidth), 376), 410);
    QCOMPARE(rowCount(t.store()), 1);
}

void TstPrefTable::overlongKeyIsRefusedAndNothingWritten_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("refused");
    // The boundary of key length: 20 characters are accepted and 21 are refused.
    QTest::newRow("20 characters") << 20 << false;
    QTest::newRow("21 characters") << 21 << true;
}

void TstPrefTable::overlongKeyIsRefusedAndNothingWritten() {
    QFETCH(int, length);
    QFETCH(bool, refused);
    TEST_STORE(t);
    Schema::installMain(t.store());
    TPrefMngTbl prefs(t.store());
    const QString key(length, QLatin1Char('k'));
    bool wasRefused = false;
    try {
        prefs.writeString(key, QStringLiteral("v"));
    } catch (const Refusal& r) {
        wasRefused = true;
        QVERIFY(!r.message().isEmpty());
    }
    QCOMPARE(wasRefused, refused);
    // Zero rows after a refusal shows that the length check comes before anything is written.
    QCOMPARE(rowCount(t.store()), refused ? 0 : 1);
}

QTEST_GUILESS_MAIN(TstPrefTable)
#include "tst_pref_table.moc"
