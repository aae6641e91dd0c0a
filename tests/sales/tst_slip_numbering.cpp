// Slip numbers: the number text rule, the start-number command on the shared counter and with
// local numbering, and taking numbers inside a save's transaction.
#include "core/errors.h"
#include "core/ini_file.h"
#include "sales/slip_numbering.h"
#include "store/schema.h"
#include "store/transaction.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"

#include <QDir>
#include <QTest>

namespace {

// Reads the shared counter's stored text from the row with akey 1; this row holds the last number
// given out, so after the start number 250 it reads "249".
QString counter(Store& s) {
    return s.scalar(QStringLiteral("SELECT fishno FROM RFishNos WHERE akey = 1")).toString();
}

// The ini file sits in the test store's home directory; the tests open a second IniFile on this
// path to check what reached the disk, not what the first object keeps in memory.
QString iniPath(const TestStore& t) { return QDir(t.home()).filePath(QStringLiteral("tablora.ini")); }

} // namespace

class TstSlipNumbering : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void incrementKeepsLettersAndEveryDigit_data();
    void incrementKeepsLettersAndEveryDigit();
    void startNumberMakesTheNextSlipReceiveIt_data();
    void startNumberMakesTheNextSlipReceiveIt();
    void badStartNumberIsRefusedAndNothingStored_data();
    void badStartNumberIsRefusedAndNothingStored();
    void cancelledCommandStoresNothing_data();
    void cancelledCommandStoresNothing();
    void takingNumbersMovesTheCounterOnlyOnCommit();
    void takingANumberNeedsTheCallersTransaction();
    void missingCounterRowIsMadeAgain();
};

// Each row pairs a stored number with the one nextNumber must return. All digits are gathered in
// order, raised by one with carry and written after the letters, so "1B2" reads as B with 12 and
// becomes "B13", and "A099" becomes "A100". Persian digits count as digits but come back as Latin
// ones. With no digits a "1" is appended, and 20 nines must carry into 21 digits without wrapping
// the way a 64-bit integer would.
void TstSlipNumbering::incrementKeepsLettersAndEveryDigit_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("next");
    QTest::newRow("plain") << "125" << "126";
    QTest::newRow("prefix") << "A12" << "A13";
    QTest::newRow("carry") << "A099" << "A100";
    QTest::newRow("letters between digits") << "1B2" << "B13";
    QTest::newRow("no digits") << "A" << "A1";
    QTest::newRow("empty") << "" << "1";
    QTest::newRow("persian digits") << QStringLiteral("ب۹۹") << QStringLiteral("ب100");
    QTest::newRow("longer than a 64-bit number") << "99999999999999999999" << "100000000000000000000";
}

void TstSlipNumbering::incrementKeepsLettersAndEveryDigit() {
    QFETCH(QString, stored);
    QFETCH(QString, next);
    QCOMPARE(SlipNumbers::nextNumber(stored), next);
}

// The typed column is what the user enters. The stored column is the text kept afterwards, which
// is one less than the start, so the next slip receives the start itself. Letters are moved in
// front of the digits ("2A50" stores "A249"), leading zeros are dropped ("F-0010" stores "F-9"),
// and an apostrophe must survive storage unchanged.
void TstSlipNumbering::startNumberMakesTheNextSlipReceiveIt_data() {
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("proposed");
    // Every row runs once for the shared counter and once for local numbering, and the prefix
    // keeps the row names unique.
    for (bool local : {false, true}) {
        const char* where = local ? "local: " : "shared: ";
        QTest::newRow(QByteArray(where).append("250")) << local << "250" << "249" << "250";
        QTest::newRow(QByteArray(where).append("A250")) << local << "A250" << "A249" << "A250";
        QTest::newRow(QByteArray(where).append("2A50")) << local << "2A50" << "A249" << "A250";
        QTest::newRow(QByteArray(where).append("persian digits")) << local << QStringLiteral("۲۵۰") << "249" << "250";
        QTest::newRow(QByteArray(where).append("1")) << local << "1" << "0" << "1";
        QTest::newRow(QByteArray(where).append("leading zeros")) << local << "F-0010" << "F-9" << "F-10";
        QTest::newRow(QByteArray(where).append("apostrophe")) << local << "O'1" << "O'0" << "O'1";
    }
}

void TstSlipNumbering::startNumberMakesTheNextSlipReceiveIt() {
    QFETCH(bool, local);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, proposed);
    TEST_STORE(t);
    Schema::installMain(t.store());
    Schema::insertBaseRows(t.store());
    // Captured before the command so the local case can show the shared counter was left
    // untouched.
    const QString before = counter(t.store());
    IniFile ini(iniPath(t));
    SlipNumbering numbering(t.store(), ini);
    numbering.setLocalNumbering(local);

    ScriptedInteraction ui;
    ui.texts.push_back(typed);
    // A true result means the number was accepted, and the only text shown must be the prompt,
    // with no error message after it.
    QVERIFY(numbering.runStartNumberCommand(ui));
    QCOMPARE(ui.shown, QStringList{SlipNumbering::commandPrompt()});

    const IniFile reread(iniPath(t));
    // Local numbering writes the number to localno in the fish section of the ini file and leaves
    // the counter alone. Shared numbering writes to the counter and must not create that ini key.
    if (local) {
        QCOMPARE(reread.readString(QStringLiteral("fish"), QStringLiteral("localno")), stored);
        QCOMPARE(counter(t.store()), before);
    } else {
        QCOMPARE(counter(t.store()), stored);
        QVERIFY(!reread.hasKey(QStringLiteral("fish"), QStringLiteral("localno")));
    }
    // Either way the next proposal is the typed number, in its normalised form.
    QCOMPARE(numbering.proposedNumber(), proposed);
}

// Each typed value must be refused: text without digits, zero, zeros behind a prefix (written in
// Persian digits), and 26 digits, which is longer than a slip number may be.
void TstSlipNumbering::badStartNumberIsRefusedAndNothingStored_data() {
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("typed");
    for (bool local : {false, true}) {
        const char* where = local ? "local: " : "shared: ";
        QTest::newRow(QByteArray(where).append("no digits")) << local << "abc";
        QTest::newRow(QByteArray(where).append("zero")) << local << "0";
        QTest::newRow(QByteArray(where).append("zeros with a prefix")) << local << QStringLiteral("A۰۰");
        QTest::newRow(QByteArray(where).append("longer than a slip number")) << local << QString(26, QLatin1Char('7'));
    }
}

void TstSlipNumbering::badStartNumberIsRefusedAndNothingStored() {
    QFETCH(bool, local);
    QFETCH(QString, typed);
    TEST_STORE(t);
    Schema::installMain(t.store());
    Schema::insertBaseRows(t.store());
    IniFile ini(iniPath(t));
    SlipNumbering numbering(t.store(), ini);
    numbering.setLocalNumbering(local);
    // Gives a known earlier state, a last number of 57, so the refusal can be shown to leave it in
    // place.
    numbering.setStartNumber(QStringLiteral("58"));

    ScriptedInteraction ui;
    ui.texts.push_back(typed);
    // A refusal arrives as a thrown Refusal, not as a false result, so a normal return fails the
    // test.
    try {
        numbering.runStartNumberCommand(ui);
        QFAIL("a bad start number was accepted");
    } catch (const Refusal& r) {
        // The message must start with the general unexpected-error text and be longer than it, so
        // the specific reason is appended.
        QVERIFY(r.message().startsWith(unexpectedErrorText(QString())));
        QVERIFY(r.message().size() > unexpectedErrorText(QString()).size()); // the reason follows
    }
    QCOMPARE(numbering.lastNumber(), QStringLiteral("57"));
    // In local mode the earlier setStartNumber went to the ini file, so the shared counter keeps
    // the base row's "0".
    QCOMPARE(counter(t.store()), local ? QStringLiteral("0") : QStringLiteral("57"));
}

// An empty optional stands for a cancelled dialog. An empty answer and an answer of only blanks
// must be handled the same way.
void TstSlipNumbering::cancelledCommandStoresNothing_data() {
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::newRow("cancelled") << std::optional<QString>();
    QTest::newRow("empty") << std::optional<QString>(QString());
    QTest::newRow("blanks") << std::optional<QString>(QStringLiteral("   "));
}

void TstSlipNumbering::cancelledCommandStoresNothing() {
    QFETCH(std::optional<QString>, answer);
    TEST_STORE(t);
    Schema::installMain(t.store());
    Schema::insertBaseRows(t.store());
    IniFile ini(iniPath(t));
    SlipNumbering numbering(t.store(), ini);
    numbering.setStartNumber(QStringLiteral("40"));
    ScriptedInteraction ui;
    ui.texts.push_back(answer);
    // A false result means nothing was stored, so the counter still holds the 39 written by
    // setStartNumber("40").
    QVERIFY(!numbering.runStartNumberCommand(ui));
    QCOMPARE(counter(t.store()), QStringLiteral("39"));
}

// Each takeSharedNumber returns the proposed number and moves the counter on by one within the
// open transaction, so the counter follows the store's commit and rollback.
void TstSlipNumbering::takingNumbersMovesTheCounterOnlyOnCommit() {
    TEST_STORE(t);
    Schema::installMain(t.store());
    Schema::insertBaseRows(t.store());
    IniFile ini(iniPath(t));
    SlipNumbering numbering(t.store(), ini);
    numbering.setStartNumber(QStringLiteral("K98"));
    {
        // The braces bound the Transaction's lifetime; the second block ends without commit, so
        // its destructor undoes the taking of K100.
        Transaction tx(t.store());
        QCOMPARE(numbering.takeSharedNumber(), QStringLiteral("K98"));
        QCOMPARE(numbering.takeSharedNumber(), QStringLiteral("K99"));
        tx.commit();
    }
    {
        Transaction tx(t.store());
        QCOMPARE(numbering.takeSharedNumber(), QStringLiteral("K100"));
        // rolled back: the number goes back to the counter
    }
    // Only the committed numbers count: the counter stays at K99 and K100 is offered again.
    QCOMPARE(counter(t.store()), QStringLiteral("K99"));
    QCOMPARE(numbering.proposedNumber(), QStringLiteral("K100"));
}

void TstSlipNumbering::takingANumberNeedsTheCallersTransaction() {
    TEST_STORE(t);
    Schema::installMain(t.store());
    Schema::insertBaseRows(t.store());
    IniFile ini(iniPath(t));
    SlipNumbering numbering(t.store(), ini);
    // Without an open Transaction the call throws StoreError and the counter keeps its "0".
    QVERIFY_THROWS_EXCEPTION(StoreError, numbering.takeSharedNumber());
    QCOMPARE(counter(t.store()), QStringLiteral("0"));
}

void TstSlipNumbering::missingCounterRowIsMadeAgain() {
    TEST_STORE(t);
    Schema::installMain(t.store());
    Schema::insertBaseRows(t.store());
    // Removes the counter row itself, so SlipNumbering must cope with the row being absent.
    t.store().exec(QStringLiteral("DELETE FROM RFishNos"));
    IniFile ini(iniPath(t));
    SlipNumbering numbering(t.store(), ini);
    QCOMPARE(numbering.proposedNumber(), QStringLiteral("1"));
    numbering.setStartNumber(QStringLiteral("10"));
    // setStartNumber creates the row again and stores "9", one less than the start.
    QCOMPARE(counter(t.store()), QStringLiteral("9"));
    // A row added later still gets a key of its own.
    t.store().exec(QStringLiteral("INSERT INTO RFishNos (fishno) VALUES (:v)"), {{QStringLiteral(":v"), QStringLiteral("x")}});
    // The insert without a key succeeds next to the recreated row, giving two rows.
    QCOMPARE(t.store().scalar(QStringLiteral("SELECT COUNT(*) FROM RFishNos")).toInt(), 2);
}

QTEST_GUILESS_MAIN(TstSlipNumbering)
#include "tst_slip_numbering.moc"
