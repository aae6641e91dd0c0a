// Cash sessions: a box's state from its openings and closings, opening and closing it (also from
// two workstations at once), the balance taken out at closing, and the daily rule for slips.
#include "core/errors.h"
#include "core/ini_file.h"
#include "sales/cash_sessions.h"
#include "sales/slip_ledger.h"
#include "store/transaction.h"
#include "support/refusals.h"
#include "support/rights.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"
#include "workstations.h"

#include <QTest>

namespace {

// These are texts that the tests compare character for character with refusals and dialog lines,
// so the CRLF breaks and spacing inside them matter.
const QString kAlreadyOpen = QStringLiteral("صندوق انتخاب شده باز مي باشد\r\nابتدا صندوق را ببنديد");
const QString kAlreadyClosed = QStringLiteral("صندوق انتخاب شده  درحال حاضر بسته مي باشد\r\nامکان بستن مجدد آن وجود ندارد");
const QString kAskAutoClose = QStringLiteral("صندوق انتخاب شده باز مي باشد\r\nابتدا بايستي صندوق را ببنديد\r\nآيا مي خواهيد به طور اتوماتيک صندوق بسته شود؟");
const QString kOpened = QStringLiteral("صندوق مورد نظر باز شد");
const QString kClosed = QStringLiteral("صندوق مورد نظر بسته شد");
const QString kClosingSharh = QStringLiteral("بستن صندوق");
const QString kNoBox = QStringLiteral("هيچ صندوقي را انتخاب نکرده ايد");
const QString kChooseBox = QStringLiteral("صندوق مورد نظر را انتخاب كنيد");
const QString kNotOpenedToday = QStringLiteral("صندوق انتخاب شده باز نشده است");
const QString kListOpened = QStringLiteral("باز شد");
const QString kListClosed = QStringLiteral("بسته شد");
// kToday is also the date given to every WorkingDay below, so rows tagged T count as today's.
const QString kToday = QStringLiteral("1402/05/10");
const QString kYesterday = QStringLiteral("1402/05/09");
const QString kNow = QStringLiteral("12:30:15"); // the fixture's clock
const QString kUser = QStringLiteral("صندوقدار");

// Shorthand for the ASCII literals used as SQL text and bind names.
QString str(const char* latin) { return QString::fromLatin1(latin); }

// The balance is bound as a raw stored integer in SMoojodi, so balanceOf reads back the same
// number.
int addBox(Store& s, const QString& name, qint64 balance) {
    QSqlQuery q = s.exec(str("INSERT INTO RSandoogh (Sname, SMoojodi) VALUES (:n, :m) RETURNING SID"),
                         {{str(":n"), name}, {str(":m"), balance}});
    q.next();
    return q.value(0).toInt();
}

// "T 1" / "Y -1" [time]: an opening or closing today / yesterday.
void addSessionRows(Store& s, int box, const QStringList& rows) {
    // Each row is split on spaces. The first part picks kToday for T and kYesterday otherwise, the
    // second is the integer cashStatus, and the optional third is the time, with 08:00:00 as the
    // default. Example: "Y -1 22:00:00" writes kYesterday, 22:00:00 and status -1.
    for (const QString& row : rows) {
        const QStringList p = row.split(QLatin1Char(' '));
        s.exec(str("INSERT INTO ROpenClose (theDate, theTime, cashID, cashStatus) VALUES (:d, :t, :c, :st)"),
               {{str(":d"), p[0] == str("T") ? kToday : kYesterday},
                {str(":t"), p.size() > 2 ? p[2] : str("08:00:00")},
                {str(":c"), box},
                {str(":st"), p[1].toInt()}});
    }
}

// The box's rows as "date time status", in the order written.
QStringList sessionRows(Store& s, int box) {
    // cashStatus is printed as stored, so each row string ends in 1 for an opening and -1 for a
    // closing.
    QStringList rows;
    QSqlQuery q = s.exec(str("SELECT theDate, theTime, cashStatus FROM ROpenClose WHERE cashID = :c ORDER BY akey"),
                         {{str(":c"), box}});
    while (q.next())
        rows << q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString();
    return rows;
}

qint64 balanceOf(Store& s, int box) {
    return s.scalar(str("SELECT SMoojodi FROM RSandoogh WHERE SID = :s"), {{str(":s"), box}}).toLongLong();
}

// The box's cash movements as "cid fid date time amount user description".
QStringList movementsOf(Store& s, int box) {
    // All seven columns are turned to text and joined by single spaces; a zero cid or fid prints
    // as 0, which is what closingMovement builds.
    QStringList rows;
    QSqlQuery q = s.exec(str("SELECT cid, fid, tarikh, saat, mablagh, karbar, sharh FROM RSanTrans WHERE sid = :s "
                             "ORDER BY STID"),
                         {{str(":s"), box}});
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < 7; ++i)
            fields << q.value(i).toString();
        rows << fields.join(u' ');
    }
    return rows;
}

// Builds the movement a closing is expected to write: cid and fid 0, kToday, the fixed clock time,
// the amount as given, the user and the closing description. Callers pass the negated balance, so
// a box holding 90000 expects -90000.
QString closingMovement(qint64 amount) {
    return QStringList{str("0"), str("0"), kToday, kNow, QString::number(amount), kUser, kClosingSharh}.join(u' ');
}

// The cash ledger a workstation moves balances with.
struct Till {
    // Builds a SlipLedger over the given store and session, with null as its second argument. ini
    // and ui are declared before ledger, so both exist when it is built.
    Till(Store& store, const Session& session, const QString& home)
        : ini(home + QStringLiteral("/tablora.ini")), ledger(store, nullptr, session, ui, ini, {}) {}
    IniFile ini;
    ScriptedInteraction ui;
    SlipLedger ledger;
};

} // namespace

class TstCashSessions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stateComesFromOpeningsAndClosings_data();
    void stateComesFromOpeningsAndClosings();
    void refusedChangeWritesNothing_data();
    void refusedChangeWritesNothing();
    void openingAndClosingNeedTheCallersTransaction();
    void secondWorkstationCannotOpenAnOpenedBox_data();
    void secondWorkstationCannotOpenAnOpenedBox();
    void closingTakesOutTheBalanceAsItStandsThen_data();
    void closingTakesOutTheBalanceAsItStandsThen();
    void openingAnOpenBoxClosesItFirstWhenAsked_data();
    void openingAnOpenBoxClosesItFirstWhenAsked();
    void openingAndClosingNeedTheCashBoxRight_data();
    void openingAndClosingNeedTheCashBoxRight();
    void slipsNeedABoxOpenedToday_data();
    void slipsNeedABoxOpenedToday();
    void openCloseListIsOrderedAndRestricted_data();
    void openCloseListIsOrderedAndRestricted();
};

// Each row lists openings (1) and closings (-1) in the order they are written. The expected state
// does not come from the latest row's date alone. Y 1, T -1, T 1 is open and opened today, while Y
// 1, Y -1, Y 1, T -1 is closed because the closings match the openings.
void TstCashSessions::stateComesFromOpeningsAndClosings_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("openedToday");
    QTest::addColumn<QString>("statusLine");
    const QString open = QStringLiteral("اين صندوق در حال حاضر باز مي باشد");
    const QString closed = QStringLiteral("اين صندوق در حال حاضر بسته مي باشد");
    QTest::newRow("never opened") << QStringList{} << true << false << closed;
    QTest::newRow("opened today") << QStringList{str("T 1")} << false << true << open;
    QTest::newRow("opened yesterday, not closed") << QStringList{str("Y 1")} << false << false << open;
    QTest::newRow("opened and closed today") << QStringList{str("T 1"), str("T -1")} << true << false << closed;
    QTest::newRow("closed yesterday, opened today")
        << QStringList{str("Y 1"), str("Y -1"), str("T 1")} << false << true << open;
    QTest::newRow("yesterday's closed today and opened again")
        << QStringList{str("Y 1"), str("T -1"), str("T 1")} << false << true << open;
    QTest::newRow("as many closings as openings over several days")
        << QStringList{str("Y 1"), str("Y -1"), str("Y 1"), str("T -1")} << true << false << closed;
}

void TstCashSessions::stateComesFromOpeningsAndClosings() {
    QFETCH(QStringList, rows);
    QFETCH(bool, closed);
    QFETCH(bool, openedToday);
    QFETCH(QString, statusLine);
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday, kUser);
    const int box = addBox(t.store(), str("A"), 0);
    const int other = addBox(t.store(), str("B"), 0);
    addSessionRows(t.store(), box, rows);
    addSessionRows(t.store(), other, {str("T 1")}); // another box's opening changes nothing here
    CashSessions sessions(t.store(), day.session);
    // isClose and isOpen are checked as exact opposites for every row.
    QCOMPARE(sessions.isClose(box), closed);
    QCOMPARE(sessions.isOpen(box), !closed);
    QCOMPARE(sessions.isOpenedToday(box), openedToday);
    QCOMPARE(sessions.statusLine(box), statusLine);
}

// operation picks the call: open and closeCash run inside a Transaction that is committed only if
// they return, while closeBox runs without one. missingBox aims the call at a key fifty above the
// real box.
void TstCashSessions::refusedChangeWritesNothing_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("missingBox");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("open a box opened today") << QStringList{str("T 1")} << str("open") << false << kAlreadyOpen;
    QTest::newRow("open a box left open yesterday") << QStringList{str("Y 1")} << str("open") << false << kAlreadyOpen;
    QTest::newRow("close a closed box") << QStringList{} << str("closeCash") << false << kAlreadyClosed;
    QTest::newRow("close command on a closed box")
        << QStringList{str("T 1"), str("T -1")} << str("closeBox") << false << kAlreadyClosed;
    QTest::newRow("open a box that is not there") << QStringList{} << str("open") << true << kNoBox;
    QTest::newRow("close a box that is not there") << QStringList{} << str("closeBox") << true << kNoBox;
}

void TstCashSessions::refusedChangeWritesNothing() {
    QFETCH(QStringList, rows);
    QFETCH(QString, operation);
    QFETCH(bool, missingBox);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday, kUser);
    const int box = addBox(t.store(), str("A"), 500000);
    addSessionRows(t.store(), box, rows);
    const QStringList before = sessionRows(t.store(), box);
    // Every check after the call reads the real box, whatever the call targeted.
    const int target = missingBox ? box + 50 : box;
    CashSessions sessions(t.store(), day.session);
    Till till(t.store(), day.session, t.home());
    ScriptedInteraction ui;

    // refusalOf gives the message of the refusal raised inside the lambda; a throw from open or
    // closeCash skips tx.commit().
    const QString message = refusalOf([&] {
        if (operation == str("closeBox")) {
            sessions.closeBox(target, till.ledger, ui);
            return;
        }
        Transaction tx(t.store());
        if (operation == str("open"))
            sessions.open(target);
        else
            sessions.closeCash(target);
        tx.commit();
    });
    QCOMPARE(message, refusal);
    // Each check compares with the state before the call: the same session rows, the 500000
    // balance untouched and no cash movement. No dialog is shown either, since the refusal arrives
    // as the exception's message.
    QCOMPARE(sessionRows(t.store(), box), before);
    QCOMPARE(t.store().scalar(str("SELECT COUNT(*) FROM ROpenClose")).toInt(), int(before.size()));
    QCOMPARE(balanceOf(t.store(), box), 500000LL);
    QCOMPARE(t.store().scalar(str("SELECT COUNT(*) FROM RSanTrans")).toInt(), 0);
    QVERIFY(ui.shown.isEmpty());
}

// open and closeCash are called with no Transaction around them and must throw StoreError. The
// closing case first adds an opening, so it cannot be refused as already closed, and that single
// row is all that remains.
void TstCashSessions::openingAndClosingNeedTheCallersTransaction() {
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday, kUser);
    const int box = addBox(t.store(), str("A"), 0);
    CashSessions sessions(t.store(), day.session);
    QVERIFY_THROWS_EXCEPTION(StoreError, sessions.open(box));
    addSessionRows(t.store(), box, {str("T 1")});
    QVERIFY_THROWS_EXCEPTION(StoreError, sessions.closeCash(box));
    QCOMPARE(sessionRows(t.store(), box).size(), 1);
}

void TstCashSessions::secondWorkstationCannotOpenAnOpenedBox_data() {
    QTest::addColumn<bool>("firstCommits");
    QTest::newRow("first opening is kept") << true;
    QTest::newRow("first opening fails") << false;
}

void TstCashSessions::secondWorkstationCannotOpenAnOpenedBox() {
    QFETCH(bool, firstCommits);
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday, kUser);
    const int box = addBox(t.store(), str("A"), 0);
    CashSessions sessions(t.store(), day.session);

    bool secondOpened = false;
    QStringList secondShown;
    QString secondRefusal;
    {
        Transaction tx(t.store());
        sessions.open(box);
        // The lambda receives its own Store, so the second workstation builds its own CashSessions
        // and Till on it rather than reusing sessions.
        raceAgainstHeldTransaction(t, tx, firstCommits, [&](Store& store) {
            ScriptedInteraction ui;
            Till theirTill(store, day.session, t.home());
            try {
                secondOpened = CashSessions(store, day.session).openBox(box, theirTill.ledger, ui);
            } catch (const Refusal& r) {
                secondRefusal = r.message();
            }
            secondShown = ui.shown;
        });
        // A failure reported during the race stops the test before the checks below.
        if (QTest::currentTestFailed())
            return;
    }
    // When the first opening is kept, the second is refused with kAlreadyOpen and shows nothing.
    // Otherwise the second opens the box itself and shows kOpened.
    QCOMPARE(secondOpened, !firstCommits);
    QCOMPARE(secondRefusal, firstCommits ? kAlreadyOpen : QString());
    QCOMPARE(secondShown, firstCommits ? QStringList{} : QStringList{kOpened});
    // Either way, exactly one opening row exists at the fixed clock time, so the box was never
    // opened twice.
    QCOMPARE(sessionRows(t.store(), box), QStringList{kToday + u' ' + kNow + str(" 1")});
    QVERIFY(sessions.isOpenedToday(box));
}

void TstCashSessions::closingTakesOutTheBalanceAsItStandsThen_data() {
    QTest::addColumn<qint64>("listed");   // the balance when the box list was read
    QTest::addColumn<qint64>("meanwhile"); // moved by another workstation before the closing
    // Example: listed 10000 with 40000 taken out meanwhile leaves -30000. The closing then takes
    // out -30000, and its movement is +30000.
    QTest::newRow("a slip saved meanwhile") << 1500000LL << 250000LL;
    QTest::newRow("nothing meanwhile") << 1500000LL << 0LL;
    QTest::newRow("a box in debt") << -30000LL << 0LL;
    QTest::newRow("in debt after a withdrawal meanwhile") << 10000LL << -40000LL;
    QTest::newRow("an empty box") << 0LL << 0LL;
}

void TstCashSessions::closingTakesOutTheBalanceAsItStandsThen() {
    QFETCH(qint64, listed);
    QFETCH(qint64, meanwhile);
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday, kUser);
    const int box = addBox(t.store(), str("A"), listed);
    const int other = addBox(t.store(), str("B"), 70000);
    addSessionRows(t.store(), box, {str("T 1")});
    // The other connection changes the balance after the opening row is written but before
    // closeBox, so the amount taken must include that change.
    auto otherWorkstation = secondConnection(t);
    otherWorkstation->exec(str("UPDATE RSandoogh SET SMoojodi = SMoojodi + :d WHERE SID = :s"),
                           {{str(":d"), meanwhile}, {str(":s"), box}});
    CashSessions sessions(t.store(), day.session);
    Till till(t.store(), day.session, t.home());
    ScriptedInteraction ui;

    // closeBox returns the Money taken out, whose stored form equals the balance it found.
    const Money taken = sessions.closeBox(box, till.ledger, ui);

    QCOMPARE(taken.stored(), listed + meanwhile);
    QCOMPARE(balanceOf(t.store(), box), 0LL);
    // The closing writes a single movement of the negated balance, and the balance ends at zero.
    QCOMPARE(movementsOf(t.store(), box), QStringList{closingMovement(-(listed + meanwhile))});
    QCOMPARE(sessionRows(t.store(), box).last(), kToday + u' ' + kNow + str(" -1"));
    QVERIFY(sessions.isClose(box));
    QCOMPARE(ui.shown, QStringList{kClosed});
    // The other box keeps its 70000 and gets no movement, so only the chosen box is touched.
    QCOMPARE(balanceOf(t.store(), other), 70000LL);
    QVERIFY(movementsOf(t.store(), other).isEmpty());
}

// answer replies to the auto-close question. A closed box is opened without that question, so the
// first row's answer goes unused.
void TstCashSessions::openingAnOpenBoxClosesItFirstWhenAsked_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("closed box: opened at once") << QStringList{} << false << true << QStringList{kOpened};
    QTest::newRow("left open yesterday, close it") << QStringList{str("Y 1")} << true << true
                                                   << QStringList{kAskAutoClose, kClosed, kOpened};
    QTest::newRow("left open yesterday, keep it") << QStringList{str("Y 1")} << false << false
                                                  << QStringList{kAskAutoClose};
}

void TstCashSessions::openingAnOpenBoxClosesItFirstWhenAsked() {
    QFETCH(QStringList, rows);
    QFETCH(bool, answer);
    QFETCH(bool, opened);
    QFETCH(QStringList, shown);
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday, kUser);
    const int box = addBox(t.store(), str("A"), 90000);
    addSessionRows(t.store(), box, rows);
    const QStringList before = sessionRows(t.store(), box);
    CashSessions sessions(t.store(), day.session);
    Till till(t.store(), day.session, t.home());
    ScriptedInteraction ui;
    // One scripted answer is queued for the auto-close question.
    ui.answers = {answer};

    QCOMPARE(sessions.openBox(box, till.ledger, ui), opened);
    QCOMPARE(ui.shown, shown);
    // Whether a closing was written is read from the expected dialogs: kClosed appears only in the
    // row that answers yes.
    const bool closedFirst = shown.contains(kClosed);
    QStringList expected = before;
    if (closedFirst)
        expected << kToday + u' ' + kNow + str(" -1");
    if (opened)
        expected << kToday + u' ' + kNow + str(" 1");
    QCOMPARE(sessionRows(t.store(), box), expected);
    // Closing first takes out the whole 90000, so the balance goes to zero and one closing
    // movement of -90000 precedes the new opening.
    QCOMPARE(balanceOf(t.store(), box), closedFirst ? 0LL : 90000LL);
    QCOMPARE(movementsOf(t.store(), box), closedFirst ? QStringList{closingMovement(-90000)} : QStringList{});
    QCOMPARE(sessions.isOpenedToday(box), opened);
}

void TstCashSessions::openingAndClosingNeedTheCashBoxRight_data() {
    QTest::addColumn<bool>("closing");
    QTest::addColumn<bool>("right");
    QTest::newRow("opening with san") << false << true;
    QTest::newRow("opening without san") << false << false;
    QTest::newRow("closing with san") << true << true;
    QTest::newRow("closing without san") << true << false;
}

void TstCashSessions::openingAndClosingNeedTheCashBoxRight() {
    QFETCH(bool, closing);
    QFETCH(bool, right);
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday, kUser);
    const int box = addBox(t.store(), str("A"), 90000);
    if (closing)
        addSessionRows(t.store(), box, {str("T 1")});
    Till till(t.store(), day.session, t.home());
    // The right is taken after the till is made: only the box service reads it here.
    if (!right)
        day.session.rights = rightsWithout({Right::san});
    CashSessions sessions(t.store(), day.session);
    const QStringList before = sessionRows(t.store(), box);
    ScriptedInteraction ui;

    // Without the right, the call is refused with the no-command-right text and no row, balance or
    // dialog changes. With it, exactly one opening or closing row is added.
    const QString refusal = refusalOf([&] {
        if (closing)
            sessions.closeBox(box, till.ledger, ui);
        else
            sessions.openBox(box, till.ledger, ui);
    });

    QCOMPARE(refusal, right ? QString() : noCommandRightText());
    QCOMPARE(sessionRows(t.store(), box).size(), before.size() + (right ? 1 : 0));
    // Only a permitted closing empties the 90000 balance; an opening leaves it unchanged.
    QCOMPARE(balanceOf(t.store(), box), right && closing ? 0LL : 90000LL);
    QCOMPARE(ui.shown, right ? QStringList{closing ? kClosed : kOpened} : QStringList{});
}

// box is "none" for cash ID 0, "missing" for a key nine above the real box, empty for a box with
// no rows, or comma-separated session rows. Level 2 passes every case. Level 3 needs an opening
// dated today with no closing after it. inTransaction varies, and the expected result is the same
// inside a transaction and outside one.
void TstCashSessions::slipsNeedABoxOpenedToday_data() {
    QTest::addColumn<int>("securityLevel");
    QTest::addColumn<QString>("box"); // "none", "missing", or the box's rows
    QTest::addColumn<bool>("inTransaction");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("level 2: no rule") << 2 << str("none") << false << QString();
    QTest::newRow("level 2, closed box") << 2 << QString() << false << QString();
    QTest::newRow("no box chosen") << 3 << str("none") << false << kChooseBox;
    QTest::newRow("box not there") << 3 << str("missing") << true << kChooseBox;
    QTest::newRow("closed box") << 3 << QString() << false << kNotOpenedToday;
    QTest::newRow("open since yesterday") << 3 << str("Y 1") << true << kNotOpenedToday;
    QTest::newRow("opened today") << 3 << str("T 1") << false << QString();
    QTest::newRow("opened today, in the save's transaction") << 3 << str("T 1") << true << QString();
    QTest::newRow("closed again today") << 3 << str("T 1,T -1") << true << kNotOpenedToday;
}

void TstCashSessions::slipsNeedABoxOpenedToday() {
    QFETCH(int, securityLevel);
    QFETCH(QString, box);
    QFETCH(bool, inTransaction);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday, kUser);
    int cashID = addBox(t.store(), str("A"), 0);
    if (box == str("none"))
        cashID = 0;
    else if (box == str("missing"))
        cashID += 9;
    else if (!box.isEmpty())
        addSessionRows(t.store(), cashID, box.split(u','));
    CashSessions sessions(t.store(), day.session);

    // The optional Transaction stays open until the test returns and is never committed.
    std::optional<Transaction> tx;
    if (inTransaction)
        tx.emplace(t.store());
    // checkSlipBox is given only the security level and the cash ID; the box's state comes from
    // its stored rows.
    QCOMPARE(refusalOf([&] { sessions.checkSlipBox(securityLevel, cashID); }), refusal);
}

// The expected rows are sorted by box, then date, then time, whatever order they were inserted in.
// The range keeps the rows whose date lies between from and to inclusive, as the today-only row
// shows.
void TstCashSessions::openCloseListIsOrderedAndRestricted_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("listed"); // "box date time action"
    const QString a = str("A"), b = str("B");
    const auto row = [](const QString& box, const QString& date, const char* time, const QString& action) {
        return QStringList{box, date, str(time), action}.join(u' ');
    };
    QTest::newRow("all") << QString() << QString()
                         << QStringList{row(a, kYesterday, "08:00:00", kListOpened),
                                        row(a, kYesterday, "22:00:00", kListClosed),
                                        row(a, kToday, "07:00:00", kListOpened),
                                        row(b, kToday, "09:00:00", kListOpened)};
    QTest::newRow("today only") << kToday << kToday
                                << QStringList{row(a, kToday, "07:00:00", kListOpened),
                                               row(b, kToday, "09:00:00", kListOpened)};
    QTest::newRow("a range with no rows") << str("1401/01/01") << str("1401/12/29") << QStringList{};
}

void TstCashSessions::openCloseListIsOrderedAndRestricted() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, listed);
    TEST_STORE(t);
    installMainStore(t.store());
    WorkingDay day(kToday, kUser);
    const int a = addBox(t.store(), str("A"), 0);
    const int b = addBox(t.store(), str("B"), 0);
    // Written out of order: the list sorts by box, date and time.
    addSessionRows(t.store(), b, {str("T 1 09:00:00")});
    addSessionRows(t.store(), a, {str("T 1 07:00:00")});
    addSessionRows(t.store(), a, {str("Y 1 08:00:00"), str("Y -1 22:00:00")});
    CashSessions sessions(t.store(), day.session);

    // An empty from selects the overload with no range, which lists every row.
    const auto rows = from.isEmpty() ? sessions.openCloseList() : sessions.openCloseList(from, to);
    QStringList got;
    for (const OpenCloseRow& r : rows) {
        // Each row's sid must be the key of the box it names.
        QCOMPARE(r.sid, r.sname == str("A") ? a : b);
        got << QStringList{r.sname, r.theDate, r.theTime, r.action}.join(u' ');
    }
    QCOMPARE(got, listed);
}

QTEST_GUILESS_MAIN(TstCashSessions)
#include "tst_cash_sessions.moc"
