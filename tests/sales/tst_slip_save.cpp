// Saving the slip on screen: refusals that store nothing, the automatic charge lines, numbering,
// changes, tables and cash boxes claimed inside the save, the card payment, retries on lock
// conflicts, printing, and the raw-material switch and warning.
#include "core/protected_passwords.h"
#include "core/session.h"
#include "core/tools.h"
#include "ledger_world.h"
#include "sales/cash_sessions.h"
#include "sales/slip_entry.h"
#include "sales/slip_numbering.h"
#include "sales/slip_save.h"
#include "sales/spanning_transaction.h"
#include "store/text_widths.h"
#include "store/transaction.h"

#include <QTest>
#include <atomic>
#include <set>
#include <thread>

namespace {

const QString kBadCustomer = QStringLiteral("مشترک بدرستي انتخاب نشده است\r\nدر صورتي که فیش متفرقه ميباشد، اطلاعات مشترک را پنهان نماييد");
const QString kNoBox = QStringLiteral("صندوق مورد نظر را انتخاب كنيد");
const QString kNotOpenedToday = QStringLiteral("صندوق انتخاب شده باز نشده است");
const QString kMustSettle = QStringLiteral("فیش بايد تسويه شود");
const QString kZeroTotal = QStringLiteral("مبلغ فیش صفر يا منفي مي باشد");
const QString kOldTableMustBeOpen = QStringLiteral("امکان تغيير ميز وجود ندارد\r\nميز قديمي بايستي باز باشد");
const QString kNewTableMustBeFree = QStringLiteral("امکان تغيير ميز وجود ندارد\r\nميز جديد بايستي بسته باشد");
const QString kNotPaid = QStringLiteral("عمليات پرداخت انجام نشد");
const QString kTerminalFailed = QStringLiteral("خطا در ايجاد فرم پوز\r\nاکتيوايکس دستگاه پوز نصب نميباشد\r\n");
const QString kAccessSpan = QStringLiteral("خطا در ايجاد تراکنش وابسته: اکسس");
const QString kSavedNotPrinted = QStringLiteral("فیش مورد نظر با موفقيت ثبت شد");
const QString kSaveFailed = QStringLiteral("خطا 100200300456\r\n");
const QString kErrorCaptionText = QStringLiteral("--  **  --");
const QString kDateGuard = QStringLiteral("لطفا از برنامه خارج شويد و مجددا وارد برنامه شويد\r\nخطا در بررسي تاريخ، کد 7700234");
const QString kMissingDelivery = QStringLiteral("تحويل در منو يافت نشد");
const QString kSettleWill = QStringLiteral("فیش تسويه خواهد شد\r\nآيا ادامه مي دهيد؟");
const QString kSettleWillNot = QStringLiteral("فیش تسويه نخواهد شد\r\nآيا ادامه مي دهيد؟");

QString occupied(const QString& table) {
    return QStringLiteral("ميز ") + table
           + QStringLiteral("\r\n بسته نشده است. با استفاده از دکمه هاي\r\n\"اضافه کردن غذا به ميز\"  يا \r\n\"چاپ و بستن فیش مشتري\"\r\nفیش را تعيين وضعيت نماييد.");
}

QString iniPath(TestStore& t) { return QDir(t.home()).filePath(QStringLiteral("tablora.ini")); }

struct SaveRig {
    explicit SaveRig(TestStore& t, SaveSettings settings = SaveSettings(), Store* companion = nullptr) : w(t) {
        settings.loginDate = w.day.tools.realContoir();
        make(settings, companion);
    }
    void make(SaveSettings settings, Store* companion = nullptr) {
        save = std::make_unique<SlipSave>(w.store, companion, w.day.session, w.ui, w.ini, settings, QStringLiteral("wsa"),
                                          &terminal, &printer);
    }
    SlipOnScreen slip(std::vector<WorkingLine> lines) {
        SlipOnScreen s;
        s.lines = std::move(lines);
        s.cashBox = w.box;
        s.number = SlipNumbering(w.store, w.ini).proposedNumber();
        return s;
    }
    SlipOnScreen kebabs(double n = 2) { return slip({itemLine(w.kebab, QStringLiteral("کباب"), n, 120000)}); }
    SaveResult run(SlipOnScreen& s, SaveButton button = SaveButton::Save) {
        SaveResult r;
        const SlipSave::Outcome o = save->save(s, button, r);
        if (o != SlipSave::Outcome::Saved)
            QTest::qFail("the save did not record the slip", __FILE__, __LINE__);
        return r;
    }
    void openBoxToday(int box) {
        Transaction tx(w.store);
        CashSessions(w.store, w.day.session).open(box);
        tx.commit();
    }

    LedgerWorld w;
    RecordingPrinter printer;
    ScriptedTerminal terminal;
    std::unique_ptr<SlipSave> save;
};

// A stored charge line as "name amount".
using ChargeRows = QStringList;
QString row(const QString& name, qint64 mablagh) { return QStringLiteral("%1 %2").arg(name).arg(mablagh); }

ChargeRows chargesOf(LedgerWorld& w, int fid) {
    ChargeRows rows;
    QSqlQuery q = w.store.exec(QStringLiteral("SELECT HDName, mablagh FROM RHazinehDaramad WHERE fid = :f ORDER BY HDID"), {{":f", fid}});
    while (q.next())
        rows << row(q.value(0).toString(), q.value(1).toLongLong() / Money::kScale);
    return rows;
}

} // namespace


class TstSlipSave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusedSavesStoreNothingAndKeepTheLines_data();
    void refusedSavesStoreNothingAndKeepTheLines();
    void automaticLinesFollowTheirOrder_data();
    void automaticLinesFollowTheirOrder();
    void numbersComeFromTheCounterOrTheBox_data();
    void numbersComeFromTheCounterOrTheBox();
    void aChangeKeepsNumberDateAndTime();
    void aChangeMovesTheSlipToAnotherTable();
    void twoTillsNeverTakeOneTable_data();
    void twoTillsNeverTakeOneTable();
    void aBoxClosedMeanwhileRefusesTheSave();
    void tillsSavingAtOnceNeverShareANumber();
    void lockConflictsAreRetriedWithinBounds_data();
    void lockConflictsAreRetriedWithinBounds();
    void aFailedSaveAfterACardChargeLeavesATrace();
    void printingFollowsTheButtonAndTheTable_data();
    void printingFollowsTheButtonAndTheTable();
    void settleQuestionIsAskedWhileTheCounterLasts_data();
    void settleQuestionIsAskedWhileTheCounterLasts();
    void aSecondPressWhileSavingIsIgnored();
    void theRawMaterialSwitchSpansBothDatabases();
    void theRawMaterialWarningListsLowMaterials();
    void aServerSaveOnAnotherDayThanTheLoginStops();
};

void TstSlipSave::refusedSavesStoreNothingAndKeepTheLines_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    const int none = int(SaveRefusal::Focus::None);
    QTest::newRow("walk-in slip unsettled") << "unsettled" << kMustSettle << none;
    QTest::newRow("walk-in with automatic lines unsettled") << "unsettled with charges" << kMustSettle << none;
    QTest::newRow("customer not chosen properly") << "bad customer" << kBadCustomer << int(SaveRefusal::Focus::CustomerCode);
    QTest::newRow("no cash box") << "no box" << kNoBox << int(SaveRefusal::Focus::CashBox);
    QTest::newRow("total of zero") << "zero total" << kZeroTotal << none;
    QTest::newRow("negative total") << "negative total" << kZeroTotal << none;
    QTest::newRow("new slip for an occupied table") << "occupied table" << occupied(QStringLiteral("01")) << none;
    QTest::newRow("daily box rule, no box") << "daily no box" << kNoBox << int(SaveRefusal::Focus::CashBox);
    QTest::newRow("daily box rule, box not opened today") << "daily not opened" << kNotOpenedToday << none;
    QTest::newRow("daily box rule, box opened yesterday") << "daily opened yesterday" << kNotOpenedToday << none;
    QTest::newRow("card declined") << "declined" << kNotPaid << none;
    QTest::newRow("card terminal unreachable") << "unreachable" << kTerminalFailed + QStringLiteral("device not found") << none;
    QTest::newRow("change, old table not occupied") << "old table free" << kOldTableMustBeOpen << none;
    QTest::newRow("change, new table occupied") << "new table taken" << kNewTableMustBeFree << none;
    QTest::newRow("change without the delete right") << "no right" << noDeleteRightText() << none;
    QTest::newRow("new slip without the slip right") << "no slip right" << noSlipRightText() << none;
    QTest::newRow("number too long") << "long number" << TTools::badNumberText() << none;
    QTest::newRow("typed number empty") << "empty number" << TTools::badNumberText() << none;
    QTest::newRow("typed number only blanks") << "blank number" << TTools::badNumberText() << none;
    QTest::newRow("change with the number emptied") << "change empty number" << TTools::badNumberText() << none;
    QTest::newRow("delivery name longer than its column") << "long delivery" << TextWidths::tooLongText(QStringLiteral("نام پيک"), 50) << none;
    QTest::newRow("counter grown past its column") << "full counter" << TextWidths::tooLongText(QStringLiteral("شماره فیش"), 25) << none;
    QTest::newRow("change with a wrong delete password") << "wrong password" << QStringLiteral("کلمه عبور اشتباه مي باشد") << none;
    QTest::newRow("change of a slip deleted meanwhile") << "deleted meanwhile" << QStringLiteral("امکان حذف فیش مورد نظر وجود ندارد") << none;
    QTest::newRow("no customer code, unsettled") << "empty code unsettled" << kMustSettle << none;
    QTest::newRow("cash box deleted meanwhile") << "box gone" << kNoBox << none;
}

void TstSlipSave::refusedSavesStoreNothingAndKeepTheLines() {
    QFETCH(QString, situation);
    QFETCH(QString, message);
    QFETCH(int, focus);
    TEST_STORE(t);
    SaveSettings settings;
    settings.service = AutoCharge{true, true, 10};
    settings.vatEnabled = true;
    settings.vatPercent = 9;
    if (situation.startsWith(QLatin1String("daily")))
        settings.securityLevel = 3;
    SaveRig rig(t, settings);
    LedgerWorld& w = rig.w;
    SlipOnScreen slip = rig.kebabs();
    SaveButton button = SaveButton::SaveAndPrint;

    if (situation == QLatin1String("empty code unsettled")) {
        slip.customerCode = QString();
        slip.settleEnabled = true;
        slip.settle = false;
        slip.settleCounter = 0;
    } else if (situation == QLatin1String("box gone")) {
        slip.cashBox = 999;
    } else if (situation == QLatin1String("unsettled") || situation == QLatin1String("unsettled with charges")) {
        slip.settleEnabled = true;
        slip.settle = false;
        slip.settleCounter = 0;
        slip.addService = situation.endsWith(QLatin1String("charges"));
    } else if (situation == QLatin1String("bad customer")) {
        slip.customerShown = true;
        slip.customerCode = QStringLiteral("0");
        slip.customerName = QStringLiteral("کسی");
    } else if (situation == QLatin1String("no box") || situation == QLatin1String("daily no box")) {
        slip.cashBox.reset();
    } else if (situation == QLatin1String("zero total") || situation == QLatin1String("negative total")) {
        slip.lines.push_back(chargeLine(ChargeItem::discount(), situation.startsWith(QLatin1String("zero")) ? 240000 : 250000));
        rig.make(SaveSettings()); // no automatic lines to lift the total
    } else if (situation == QLatin1String("occupied table")) {
        w.store.exec(QStringLiteral("UPDATE RTables SET tblDesc = 'open' WHERE TID = :t"), {{":t", w.table1}});
        slip.tableName = QStringLiteral("01");
    } else if (situation == QLatin1String("daily opened yesterday")) {
        w.store.exec(QStringLiteral("INSERT INTO ROpenClose (theDate, theTime, cashID, cashStatus) VALUES ('1402/05/09', '08:00:00', :b, 1)"),
                     {{":b", w.box}});
    } else if (situation == QLatin1String("declined")) {
        rig.terminal.paid = false;
        button = SaveButton::Terminal;
    } else if (situation == QLatin1String("unreachable")) {
        rig.terminal.unreachable = true;
        button = SaveButton::Terminal;
    } else if (situation == QLatin1String("no slip right")) {
        w.day.session.rights.set(Right::newfish, false);
    } else if (situation == QLatin1String("long number")) {
        slip.number = QString(26, QLatin1Char('9'));
        slip.bolUserSetNum = true;
    } else if (situation == QLatin1String("empty number") || situation == QLatin1String("blank number")) {
        slip.number = situation.startsWith(QLatin1String("empty")) ? QString() : QStringLiteral("   ");
        slip.bolUserSetNum = true;
    } else if (situation == QLatin1String("long delivery")) {
        slip.delivery = QString(51, QChar(0x067E));
    } else if (situation == QLatin1String("full counter")) {
        // The next number has 26 digits.
        w.store.exec(QStringLiteral("UPDATE RFishNos SET fishno = :n WHERE akey = 1"), {{":n", QString(25, QLatin1Char('9'))}});
    } else if (situation == QLatin1String("old table free") || situation == QLatin1String("new table taken")
               || situation == QLatin1String("no right") || situation == QLatin1String("wrong password")
               || situation == QLatin1String("deleted meanwhile") || situation == QLatin1String("change empty number")) {
        // A stored slip to change.
        SlipOnScreen first = rig.kebabs();
        const bool tableSlip = situation == QLatin1String("old table free") || situation == QLatin1String("new table taken");
        first.tableName = tableSlip ? QStringLiteral("01") : QString();
        const SaveResult saved = rig.run(first);
        slip.mode = SlipMode::Change;
        slip.fishfid = saved.FID;
        slip.number = saved.number;
        slip.loadedTableId = tableSlip ? w.table1 : 0;
        if (situation == QLatin1String("old table free")) {
            w.store.exec(QStringLiteral("UPDATE RTables SET tblDesc = 'close' WHERE TID = :t"), {{":t", w.table1}});
            slip.tableName = QStringLiteral("02");
        } else if (situation == QLatin1String("new table taken")) {
            w.store.exec(QStringLiteral("UPDATE RTables SET tblDesc = 'open' WHERE TID = :t"), {{":t", w.table2}});
            slip.tableName = QStringLiteral("02");
        } else if (situation == QLatin1String("change empty number")) {
            slip.number.clear();
        } else if (situation == QLatin1String("wrong password")) {
            storeProtectedPassword(w.ini, ProtectedPassword::Delete, QStringLiteral("9876"));
            w.ui.texts.push_back(QStringLiteral("1111"));
        } else if (situation == QLatin1String("deleted meanwhile")) {
            auto other = secondConnection(t);
            SlipLedger theirs(*other, nullptr, w.day.session, w.ui, w.ini, {true, false});
            const DeleteAuthorisation granted = theirs.authoriseDelete(DeleteExemption::None);
            Transaction tx(*other);
            theirs.DelFish(granted, saved.FID, QStringLiteral("حذف"), true);
            tx.commit();
        } else {
            w.day.session.rights.set(Right::hazf, false);
        }
        rig.printer.calls.clear();
    }
    const std::vector<WorkingLine> lines = slip.lines;
    const QList<qint64> footprint = w.footprint();

    try {
        SaveResult r;
        rig.save->save(slip, button, r);
        QFAIL("the slip was saved");
    } catch (const SaveRefusal& refusal) {
        QCOMPARE(refusal.message(), message);
        QCOMPARE(int(refusal.focus()), focus);
    }
    QCOMPARE(w.footprint(), footprint);
    if (situation == QLatin1String("full counter"))
        QCOMPARE(w.store.scalar(QStringLiteral("SELECT fishno FROM RFishNos WHERE akey = 1")).toString(), QString(25, QLatin1Char('9')));
    QCOMPARE(slip.lines.size(), lines.size());
    QCOMPARE(SlipEntry::slipTotal(slip.lines), SlipEntry::slipTotal(lines));
    QVERIFY(rig.printer.calls.isEmpty());
    // The card is charged only when everything else allows the save.
    QCOMPARE(rig.terminal.calls, button == SaveButton::Terminal ? 1 : 0);
}

void TstSlipSave::automaticLinesFollowTheirOrder_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<ChargeRows>("charges"); // as stored: service, delivery and tax negative
    QTest::addColumn<qint64>("total");
    const QString d = ChargeItem::delivery(), s = ChargeItem::service(), x = ChargeItem::discount(), v = ChargeItem::tax();
    // 100,000 of food in each case.
    QTest::newRow("service on the total with delivery") << "delivery and service %" << ChargeRows{row(d, -10000), row(s, -11000)} << 121000LL;
    QTest::newRow("tax last, after the discount") << "discount % and tax" << ChargeRows{row(x, 10000), row(v, -8100)} << 98100LL;
    QTest::newRow("amounts") << "amounts" << ChargeRows{row(d, -15000), row(s, -5000), row(x, 2000)} << 118000LL;
    QTest::newRow("a line already there stays") << "service already there" << ChargeRows{row(s, -3000)} << 103000LL;
    QTest::newRow("a tax line is made again") << "old tax line" << ChargeRows{row(v, -9000)} << 109000LL;
    QTest::newRow("a table slip gets none") << "table" << ChargeRows{} << 100000LL;
    QTest::newRow("a missing charge item is skipped") << "no delivery item" << ChargeRows{row(s, -10000)} << 110000LL;
    QTest::newRow("percentage rounds halves to even") << "odd percent" << ChargeRows{row(s, -6172)} << 67897LL;
}

void TstSlipSave::automaticLinesFollowTheirOrder() {
    QFETCH(QString, situation);
    QFETCH(ChargeRows, charges);
    QFETCH(qint64, total);
    TEST_STORE(t);
    SaveSettings settings;
    SaveRig rig(t);
    LedgerWorld& w = rig.w;
    SlipOnScreen slip = rig.slip({itemLine(w.pizza, QStringLiteral("پیتزا"), 1, 100000)});
    if (situation == QLatin1String("delivery and service %")) {
        settings.delivery = AutoCharge{true, true, 10};
        settings.service = AutoCharge{true, true, 10};
        slip.addDelivery = slip.addService = true;
    } else if (situation == QLatin1String("discount % and tax")) {
        settings.discount = AutoCharge{true, true, 10};
        settings.vatEnabled = true;
        settings.vatPercent = 9;
        slip.addDiscount = true;
    } else if (situation == QLatin1String("amounts")) {
        settings.delivery = AutoCharge{true, false, 15000};
        settings.service = AutoCharge{true, false, 5000};
        settings.discount = AutoCharge{true, false, 2000};
        slip.addDelivery = slip.addService = slip.addDiscount = true;
    } else if (situation == QLatin1String("service already there")) {
        settings.service = AutoCharge{true, true, 10};
        slip.addService = true;
        slip.lines.push_back(chargeLine(ChargeItem::service(), 3000));
    } else if (situation == QLatin1String("old tax line")) {
        settings.vatEnabled = true;
        settings.vatPercent = 9;
        slip.lines.push_back(chargeLine(ChargeItem::tax(), 500));
    } else if (situation == QLatin1String("table")) {
        settings.service = AutoCharge{true, true, 10};
        settings.vatEnabled = true;
        settings.vatPercent = 9;
        slip.addService = true;
        slip.tableName = QStringLiteral("02");
    } else if (situation == QLatin1String("no delivery item")) {
        w.store.exec(QStringLiteral("DELETE FROM RSefaresh WHERE Esm = :n"), {{":n", ChargeItem::delivery()}});
        settings.delivery = AutoCharge{true, true, 10};
        settings.service = AutoCharge{true, true, 10};
        slip.addDelivery = slip.addService = true;
    } else if (situation == QLatin1String("odd percent")) {
        slip.lines = {itemLine(w.pizza, QStringLiteral("پیتزا"), 1, 61725)}; // 10% is 6172.5
        settings.service = AutoCharge{true, true, 10};
        slip.addService = true;
    }
    rig.make(settings);
    const SaveResult r = rig.run(slip);
    QCOMPARE(chargesOf(w, r.FID), charges);
    QCOMPARE(r.total, units(total));
    QVERIFY(w.slipIsConsistent(r.FID, true));
    QCOMPARE(w.ui.shown, situation == QLatin1String("no delivery item") ? QStringList{kMissingDelivery} : QStringList{});
    // The window's own lines are left to the window, which starts the next slip.
    QCOMPARE(r.addService, settings.service.enabled);
    QCOMPARE(r.addDelivery, settings.delivery.enabled);
    QCOMPARE(r.addDiscount, settings.discount.enabled);
}

void TstSlipSave::numbersComeFromTheCounterOrTheBox_data() {
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("start");   // the last number before the saves
    QTest::addColumn<QString>("typed");   // empty: the proposal is kept
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("next");
    QTest::newRow("shared counter") << false << "0" << "" << QStringList{"1", "2", "3"} << "3" << "4";
    QTest::newRow("shared counter with letters") << false << "F-99" << "" << QStringList{"F-100", "F-101"} << "F-101" << "F-102";
    QTest::newRow("typed numbers leave the counter") << false << "5" << "A100" << QStringList{"A100", "A100"} << "5" << "6";
    QTest::newRow("local numbering") << true << "1" << "" << QStringList{"2", "3"} << "3" << "4";
    QTest::newRow("local numbering, typed") << true << "7" << "50" << QStringList{"50", "50"} << "7" << "8";
}

void TstSlipSave::numbersComeFromTheCounterOrTheBox() {
    QFETCH(bool, local);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QStringList, saved);
    QFETCH(QString, last);
    QFETCH(QString, next);
    TEST_STORE(t);
    SaveRig rig(t);
    LedgerWorld& w = rig.w;
    SlipNumbering numbering(w.store, w.ini);
    numbering.setLocalNumbering(local);
    if (local)
        w.ini.writeString(QStringLiteral("fish"), QStringLiteral("localno"), start);
    else
        w.store.exec(QStringLiteral("UPDATE RFishNos SET fishno = :n WHERE akey = 1"), {{":n", start}});
    QStringList numbers;
    SaveResult r;
    QString proposal = numbering.proposedNumber();
    for (int i = 0; i < saved.size(); ++i) {
        SlipOnScreen slip = rig.kebabs(1);
        slip.number = typed.isEmpty() ? proposal : typed;
        slip.bolUserSetNum = !typed.isEmpty();
        r = rig.run(slip);
        numbers << w.store.scalar(QStringLiteral("SELECT FNum FROM RFaktors WHERE FID = :f"), {{":f", r.FID}}).toString();
        QCOMPARE(r.number, numbers.last());
        // The number given last reaches every row that names it.
        QCOMPARE(w.store.scalar(QStringLiteral("SELECT sharh FROM RSanTrans WHERE fid = :f"), {{":f", r.FID}}).toString(),
                 QStringLiteral("صدور فیش ") + r.number);
        proposal = r.nextNumber;
    }
    QCOMPARE(numbers, saved);
    QCOMPARE(r.lastNumber, last);
    QCOMPARE(r.nextNumber, next);
    QCOMPARE(numbering.lastNumber(), last);
    // Local numbering never moves the shared counter.
    if (local)
        QCOMPARE(w.store.scalar(QStringLiteral("SELECT fishno FROM RFishNos WHERE akey = 1")).toString(), QStringLiteral("0"));
}

void TstSlipSave::aChangeKeepsNumberDateAndTime() {
    TEST_STORE(t);
    SaveRig rig(t);
    LedgerWorld& w = rig.w;
    SlipOnScreen first = rig.slip({itemLine(w.kebab, QStringLiteral("کباب"), 3, 120000)});
    first.customerShown = true;
    first.customerCode = QString::number(w.customer);
    first.customerName = QStringLiteral("علی رضایی");
    const SaveResult saved = rig.run(first);
    const double stockAfterFirst = w.stock(w.kebab);

    // Later, another user changes it.
    w.day.clock.set(QDateTime(QDate(2023, 8, 1), QTime(23, 5, 0)));
    w.day.session.userName = QStringLiteral("مدیر");
    SlipLedger reader(w.store, nullptr, w.day.session, w.ui, w.ini, {true, false});
    const LoadedSlip loaded = reader.loadSlip(saved.FID);
    SlipOnScreen change;
    change.mode = SlipMode::Change;
    change.fishfid = loaded.FID;
    change.number = loaded.FNum;
    change.customerShown = true;
    change.customerCode = QString::number(loaded.CID);
    change.customerName = first.customerName;
    change.cashBox = w.box;
    change.lines = loaded.lines;
    change.lines[0].tedad = 2;
    change.lines.push_back(itemLine(w.soda, QStringLiteral("نوشابه"), 1, 15000));
    const SaveResult changed = rig.run(change);

    QVERIFY(changed.FID != saved.FID);
    QCOMPARE(changed.number, saved.number);
    QCOMPARE(changed.tarikh, saved.tarikh);
    QCOMPARE(changed.saat, saved.saat);
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RFaktors")), 1);
    QSqlQuery q = w.store.exec(QStringLiteral("SELECT FNum, Tarikh, Saat, Karbar, CID, Ghymatkoly FROM RFaktors"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), saved.number);
    QCOMPARE(q.value(1).toString(), QStringLiteral("1402/05/10"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("12:30:15"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("مدیر"));
    QCOMPARE(q.value(4).toInt(), w.customer);
    QCOMPARE(q.value(5).toLongLong(), units(255000).stored());
    QVERIFY(w.slipIsConsistent(changed.FID, true));
    QCOMPARE(w.balance(w.box), units(255000));
    QCOMPARE(w.stock(w.kebab), stockAfterFirst + 1);
    // The counter moved once, for the new slip only.
    QCOMPARE(w.store.scalar(QStringLiteral("SELECT fishno FROM RFishNos WHERE akey = 1")).toString(), saved.number);
    QCOMPARE(w.logs(), QStringList{QStringLiteral("کاهش 1 عدد کباب فیش ") + saved.number});
}

void TstSlipSave::aChangeMovesTheSlipToAnotherTable() {
    TEST_STORE(t);
    SaveRig rig(t);
    LedgerWorld& w = rig.w;
    // A waiter without the delete right may still add to a table's slip.
    w.day.session.rights.set(Right::hazf, false);
    SlipOnScreen first = rig.kebabs(1);
    first.tableName = QStringLiteral("01");
    const SaveResult saved = rig.run(first);
    QCOMPARE(w.tableDesc(w.table1), QStringLiteral("open"));

    SlipOnScreen change = rig.kebabs(2);
    change.mode = SlipMode::Change;
    change.fishfid = saved.FID;
    change.loadedTableId = w.table1;
    change.number = saved.number;
    change.tableName = QStringLiteral("02");
    const SaveResult moved = rig.run(change);
    QCOMPARE(w.tableDesc(w.table1), QStringLiteral("close"));
    QCOMPARE(w.tableDesc(w.table2), QStringLiteral("open"));
    QCOMPARE(w.count(QStringLiteral("SELECT tblId FROM RFaktors WHERE FID = :f"), {{":f", moved.FID}}), w.table2);
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RFaktors")), 1);
}

void TstSlipSave::twoTillsNeverTakeOneTable_data() {
    QTest::addColumn<bool>("byCard");
    QTest::newRow("cash") << false;
    QTest::newRow("card charged first") << true;
}

void TstSlipSave::twoTillsNeverTakeOneTable() {
    QFETCH(bool, byCard);
    TEST_STORE(t);
    SaveRig rig(t);
    LedgerWorld& w = rig.w;
    auto other = secondConnection(t);
    ScriptedInteraction otherUi;
    WorkingDay otherDay(workingDate());
    SlipSave otherTill(*other, nullptr, otherDay.session, otherUi, w.ini, SaveSettings(), QStringLiteral("wsb"));
    QString otherNumber;
    // Both tills found table 01 free; the other one commits first.
    rig.save->setBeforeTransactionHook([&] {
        SlipOnScreen theirs = rig.kebabs(1);
        theirs.tableName = QStringLiteral("01");
        SaveResult r;
        otherTill.save(theirs, SaveButton::Save, r);
        otherNumber = r.number;
    });
    SlipOnScreen mine = rig.kebabs(2);
    mine.tableName = QStringLiteral("01");
    try {
        SaveResult r;
        rig.save->save(mine, byCard ? SaveButton::Terminal : SaveButton::Save, r);
        QFAIL("two slips took one table");
    } catch (const SaveRefusal& refusal) {
        QVERIFY(refusal.message().startsWith(occupied(QStringLiteral("01"))));
        QCOMPARE(refusal.message().contains(rig.terminal.reference), byCard);
        QCOMPARE(refusal.message().contains(units(240000).toString()), byCard);
    }
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RFaktors")), 1);
    QCOMPARE(w.store.scalar(QStringLiteral("SELECT FNum FROM RFaktors")).toString(), otherNumber);
    QCOMPARE(w.balance(w.box), units(120000));
    // A card charge of a refused save is logged, outside the save's rolled-back transaction.
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RLogs WHERE sharh LIKE :r"), {{":r", "%" + rig.terminal.reference + "%"}}),
             byCard ? 1 : 0);
}

void TstSlipSave::aBoxClosedMeanwhileRefusesTheSave() {
    TEST_STORE(t);
    SaveSettings settings;
    settings.securityLevel = 3;
    SaveRig rig(t, settings);
    LedgerWorld& w = rig.w;
    rig.openBoxToday(w.box);
    auto other = secondConnection(t);
    rig.save->setBeforeTransactionHook([&] {
        Transaction tx(*other);
        CashSessions(*other, w.day.session).closeCash(w.box);
        tx.commit();
    });
    SlipOnScreen slip = rig.kebabs();
    const QList<qint64> footprint = w.footprint();
    try {
        SaveResult r;
        rig.save->save(slip, SaveButton::Save, r);
        QFAIL("a slip went into a closed box");
    } catch (const SaveRefusal& refusal) {
        QCOMPARE(refusal.message(), kNotOpenedToday);
    }
    QCOMPARE(w.footprint(), footprint);
}

void TstSlipSave::tillsSavingAtOnceNeverShareANumber() {
    TEST_STORE(t);
    SaveRig rig(t);
    LedgerWorld& w = rig.w;
    constexpr int kTills = 3;
    constexpr int kSlips = 20;
    std::vector<QStringList> numbers(kTills);
    std::vector<QString> errors(kTills);
    const QString path = iniPath(t);
    const int kebab = w.kebab, box = w.box;
    std::vector<std::thread> tills;
    for (int i = 0; i < kTills; ++i) {
        tills.emplace_back([&, i] {
            try {
                auto store = secondConnection(t);
                WorkingDay day(workingDate());
                IniFile ini(path);
                ScriptedInteraction ui;
                SlipSave save(*store, nullptr, day.session, ui, ini, SaveSettings(), QStringLiteral("ws%1").arg(i));
                for (int n = 0; n < kSlips; ++n) {
                    SlipOnScreen slip;
                    slip.lines = {itemLine(kebab, QStringLiteral("کباب"), 1, 1000 + i)};
                    slip.cashBox = box;
                    SaveResult r;
                    save.save(slip, SaveButton::Save, r);
                    numbers[i] << r.number;
                }
            } catch (const ProgramError& e) {
                errors[i] = e.message();
            }
        });
    }
    for (std::thread& till : tills)
        till.join();
    std::set<int> all;
    for (int i = 0; i < kTills; ++i) {
        QVERIFY2(errors[i].isEmpty(), qPrintable(errors[i]));
        for (const QString& n : numbers[i])
            all.insert(n.toInt());
    }
    QCOMPARE(int(all.size()), kTills * kSlips);
    QCOMPARE(*all.begin(), 1);
    QCOMPARE(*all.rbegin(), kTills * kSlips);
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(DISTINCT FNum) FROM RFaktors")), kTills * kSlips);
    QCOMPARE(w.store.scalar(QStringLiteral("SELECT fishno FROM RFishNos WHERE akey = 1")).toString(), QString::number(kTills * kSlips));
    qint64 expected = 0;
    for (int i = 0; i < kTills; ++i)
        expected += kSlips * (1000 + i);
    QCOMPARE(w.balance(w.box), units(expected));
}

void TstSlipSave::lockConflictsAreRetriedWithinBounds_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("failures");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("attempts");
    QTest::newRow("deadlock once") << "40P01" << 1 << true << 2;
    QTest::newRow("lock wait timed out twice") << "55P03" << 2 << true << 3;
    QTest::newRow("busy file once") << "5" << 1 << true << 2;
    QTest::newRow("conflicts without end") << "40P01" << 1000 << false << SlipSave::kMaxAttempts;
    QTest::newRow("not a conflict") << "23505" << 1 << false << 1;
}

void TstSlipSave::lockConflictsAreRetriedWithinBounds() {
    QFETCH(QString, code);
    QFETCH(int, failures);
    QFETCH(bool, saved);
    QFETCH(int, attempts);
    TEST_STORE(t);
    SaveRig rig(t);
    LedgerWorld& w = rig.w;
    int seen = 0;
    rig.save->setInTransactionHook([&](int attempt) {
        seen = attempt;
        // Written first, so a retry proves the failed attempt left nothing behind.
        SlipNumbering(w.store, w.ini).takeSharedNumber();
        if (attempt <= failures)
            throw StoreError(QStringLiteral("simulated conflict"), code);
    });
    SlipOnScreen slip = rig.kebabs();
    SaveResult r;
    try {
        rig.save->save(slip, SaveButton::Save, r);
        QVERIFY(saved);
        QCOMPARE(r.number, QStringLiteral("2")); // the hook's own number came first, in the same transaction
        QVERIFY(w.slipIsConsistent(r.FID, true));
    } catch (const SaveFailed& f) {
        QVERIFY(!saved);
        QCOMPARE(f.message(), kSaveFailed + QStringLiteral("simulated conflict"));
        QCOMPARE(w.ui.shown, QStringList{QStringLiteral("simulated conflict")});
        QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RFaktors")), 0);
        QCOMPARE(w.store.scalar(QStringLiteral("SELECT fishno FROM RFishNos WHERE akey = 1")).toString(), QStringLiteral("0"));
    }
    QCOMPARE(seen, attempts);
    QVERIFY(!w.store.inTransaction());
    Q_UNUSED(kErrorCaptionText);
}

void TstSlipSave::aFailedSaveAfterACardChargeLeavesATrace() {
    TEST_STORE(t);
    SaveRig rig(t);
    LedgerWorld& w = rig.w;
    rig.save->setInTransactionHook([&](int) { throw StoreError(QStringLiteral("disk full"), QStringLiteral("53100")); });
    SlipOnScreen slip = rig.kebabs(2);
    try {
        SaveResult r;
        rig.save->save(slip, SaveButton::Terminal, r);
        QFAIL("the save went on");
    } catch (const SaveFailed& f) {
        QVERIFY(f.message().startsWith(kSaveFailed + QStringLiteral("disk full")));
        QVERIFY(f.message().contains(rig.terminal.reference));
        QVERIFY(f.message().contains(units(240000).toString()));
    }
    QCOMPARE(rig.terminal.calls, 1);
    QCOMPARE(rig.terminal.lastSaleId, slip.number);
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RFaktors")), 0);
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RLogs WHERE sharh LIKE :r AND tarikh = :d"),
                     {{":r", "%" + rig.terminal.reference + "%"}, {":d", workingDate()}}),
             1);
}

void TstSlipSave::printingFollowsTheButtonAndTheTable_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("table");
    QTest::addColumn<bool>("customerPrinted");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("told");
    const QStringList all{"customer", "kitchen", "list3+footer", "list4+footer"};
    QTest::newRow("print, counter slip") << int(SaveButton::SaveAndPrint) << false << true << all << QStringList{};
    QTest::newRow("print, customer slip not printed")
        << int(SaveButton::SaveAndPrint) << false << false << QStringList{"customer"} << QStringList{kSavedNotPrinted};
    QTest::newRow("print, table slip") << int(SaveButton::SaveAndPrint) << true << true
                                       << QStringList{"kitchen", "list3+footer", "list4"} << QStringList{};
    QTest::newRow("card, counter slip") << int(SaveButton::Terminal) << false << true << all << QStringList{};
    QTest::newRow("save only") << int(SaveButton::Save) << false << true << QStringList{} << QStringList{};
}

void TstSlipSave::printingFollowsTheButtonAndTheTable() {
    QFETCH(int, button);
    QFETCH(bool, table);
    QFETCH(bool, customerPrinted);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, told);
    TEST_STORE(t);
    SaveRig rig(t);
    rig.printer.customerPrinted = customerPrinted;
    SlipOnScreen slip = rig.kebabs();
    if (table)
        slip.tableName = QStringLiteral("02");
    slip.footerMessages = QStringList{QStringLiteral("نوش جان")};
    const SaveResult r = rig.run(slip, SaveButton(button));
    QCOMPARE(rig.printer.calls, calls);
    QCOMPARE(rig.w.ui.shown, told);
    if (!calls.isEmpty()) {
        QCOMPARE(rig.printer.lastJob.dateTime, r.tarikh + QLatin1Char('-') + r.saat);
        QCOMPARE(rig.printer.lastJob.number, r.number);
        QCOMPARE(rig.printer.lastJob.total, r.total);
        QCOMPARE(rig.printer.lastJob.footerMessages, slip.footerMessages);
    }
    if (SaveButton(button) == SaveButton::Terminal) {
        QCOMPARE(rig.terminal.lastSaleId, slip.number);
        QCOMPARE(rig.terminal.lastAmountText, units(240000).toString());
    }
}

void TstSlipSave::settleQuestionIsAskedWhileTheCounterLasts_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("counter");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<qint64>("moved");  // into the box
    QTest::newRow("asked, yes") << true << 1 << true << true << QStringList{kSettleWill} << true << 240000LL;
    QTest::newRow("asked about an unsettled slip, yes") << true << 3 << false << true << QStringList{kSettleWillNot} << true << 0LL;
    QTest::newRow("asked, no") << true << 1 << true << false << QStringList{kSettleWill} << false << 0LL;
    QTest::newRow("counter used up") << true << 0 << false << false << QStringList{} << true << 0LL;
    QTest::newRow("box disabled: always settled") << false << 1 << false << false << QStringList{} << true << 240000LL;
}

void TstSlipSave::settleQuestionIsAskedWhileTheCounterLasts() {
    QFETCH(bool, enabled);
    QFETCH(int, counter);
    QFETCH(bool, ticked);
    QFETCH(bool, answer);
    QFETCH(QStringList, asked);
    QFETCH(bool, saved);
    QFETCH(qint64, moved);
    TEST_STORE(t);
    SaveRig rig(t);
    LedgerWorld& w = rig.w;
    w.ui.answers.push_back(answer);
    SlipOnScreen slip = rig.kebabs();
    slip.customerShown = true;
    slip.customerCode = QString::number(w.customer);
    slip.customerName = QStringLiteral("علی رضایی");
    slip.settleEnabled = enabled;
    slip.settleCounter = counter;
    slip.settle = ticked;
    SaveResult r;
    const SlipSave::Outcome outcome = rig.save->save(slip, SaveButton::Save, r);
    QCOMPARE(outcome == SlipSave::Outcome::Saved, saved);
    QCOMPARE(w.ui.shown, asked);
    QCOMPARE(slip.settleCounter, enabled && counter > 0 ? counter - 1 : counter);
    QCOMPARE(w.balance(w.box), units(moved));
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RFaktors")), saved ? 1 : 0);
    if (saved)
        QVERIFY(w.slipIsConsistent(r.FID, moved != 0));
}

void TstSlipSave::aSecondPressWhileSavingIsIgnored() {
    TEST_STORE(t);
    SaveRig rig(t);
    LedgerWorld& w = rig.w;
    std::optional<SlipSave::Outcome> second;
    // The settle question keeps the first save waiting while the cashier presses again.
    class Pressing final : public Interaction {
    public:
        std::function<void()> onAsk;
        void inform(const QString&, const QString&, MessageKind) override {}
        bool ask(const QString&, const QString&, MessageKind) override {
            onAsk();
            return true;
        }
        std::optional<QString> askText(const QString&, const QString&, bool) override { return std::nullopt; }
    } ui;
    SlipSave save(w.store, nullptr, w.day.session, ui, w.ini, SaveSettings(), QStringLiteral("wsa"));
    SlipOnScreen again = rig.kebabs();
    ui.onAsk = [&] {
        SaveResult r;
        second = save.save(again, SaveButton::Save, r);
    };
    SlipOnScreen slip = rig.kebabs();
    slip.settleEnabled = true;
    SaveResult r;
    QCOMPARE(save.save(slip, SaveButton::Save, r), SlipSave::Outcome::Saved);
    QCOMPARE(second, std::optional<SlipSave::Outcome>(SlipSave::Outcome::Ignored));
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RFaktors")), 1);
    // Once done, the next press saves again.
    SaveResult r2;
    QCOMPARE(save.save(again, SaveButton::Save, r2), SlipSave::Outcome::Saved);
}

void TstSlipSave::theRawMaterialSwitchSpansBothDatabases() {
    TEST_STORE(t);
    COMPANION(c);
    SaveSettings settings;
    settings.ledger.rawMaterialDeduction = true;
    SaveRig rig(t, settings, c->store.get());
    LedgerWorld& w = rig.w;
    c->addRaw(501, QStringLiteral("گوشت"), 10.0, 900000);
    w.store.exec(QStringLiteral("INSERT INTO RProduce (foodID, rawID, amount) VALUES (:f, 501, 0.25)"), {{":f", w.kebab}});
    SlipOnScreen slip = rig.kebabs(2);
    if (t.kind() == StoreKind::Embedded) {
        // The embedded store cannot share a transaction: the save stops before the card is charged.
        const QList<qint64> footprint = w.footprint();
        try {
            SaveResult r;
            rig.save->save(slip, SaveButton::Terminal, r);
            QFAIL("the save went on");
        } catch (const SaveFailed& f) {
            QCOMPARE(f.message(), kSaveFailed + kAccessSpan);
        }
        QCOMPARE(rig.terminal.calls, 0);
        QCOMPARE(w.footprint(), footprint);
        QCOMPARE(c->rawStock(501), 10.0);
        return;
    }
    const SaveResult r = rig.run(slip);
    QVERIFY(w.slipIsConsistent(r.FID, true));
    QCOMPARE(c->rawStock(501), 9.5);
    QVERIFY(SpanningTransaction::preparedHalves(w.store).empty());
    QVERIFY(SpanningTransaction::preparedHalves(*c->store).empty());
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM tablora_decisions")), 0);
    // A material missing from stock refuses the save, naming it, and neither side keeps anything.
    w.store.exec(QStringLiteral("INSERT INTO RProduce (foodID, rawID, amount) VALUES (:f, 888, 1)"), {{":f", w.pizza}});
    SlipOnScreen pizza = rig.slip({itemLine(w.pizza, QStringLiteral("پیتزا"), 1, 95000), itemLine(w.kebab, QStringLiteral("کباب"), 1, 120000)});
    const QList<qint64> footprint = w.footprint();
    try {
        SaveResult r2;
        rig.save->save(pizza, SaveButton::Save, r2);
        QFAIL("a slip with a missing raw material was saved");
    } catch (const SaveRefusal& refusal) {
        QVERIFY(refusal.message().contains(QStringLiteral("888")));
    }
    QCOMPARE(w.footprint(), footprint);
    QCOMPARE(c->rawStock(501), 9.5);
}

void TstSlipSave::theRawMaterialWarningListsLowMaterials() {
    TEST_STORE(t);
    COMPANION(c);
    SaveSettings settings;
    settings.rawWarningWindow = true;
    settings.markRawItems = true;
    SaveRig rig(t, settings, c->store.get());
    LedgerWorld& w = rig.w;
    c->addRaw(501, QStringLiteral("گوشت"), 0, 900000);
    c->addRaw(502, QStringLiteral("نان"), 0, 20000);
    c->store->exec(QStringLiteral("UPDATE anbar SET saghf = 1.5 WHERE cod = 501"));
    c->store->exec(QStringLiteral("UPDATE anbar SET saghf = 1 WHERE cod = 502"));
    c->store->exec(QStringLiteral("INSERT INTO rtrans (kid, tarikh, saat, tedad) VALUES (501, :t1, '08:00:00', 2), (502, :t2, '08:00:00', 40)"),
                   {{":t1", workingDate()}, {":t2", workingDate()}});
    w.store.exec(QStringLiteral("INSERT INTO RProduce (foodID, rawID, amount) VALUES (:k1, 501, 0.25), (:k2, 502, 1), (:p, 502, 1)"),
                 {{":k1", w.kebab}, {":k2", w.kebab}, {":p", w.pizza}});
    SlipOnScreen slip = rig.kebabs(3); // 0.75 of meat sold of 2 received: 1.25 left, under 1.5
    const SaveResult r = rig.run(slip);
    QCOMPARE(int(r.lowRawMaterials.size()), 1);
    QCOMPARE(r.lowRawMaterials[0].kid, 501);
    QCOMPARE(r.lowRawMaterials[0].kala, QStringLiteral("گوشت"));
    QCOMPARE(r.lowRawMaterials[0].remain, 1.25);
    QCOMPARE(r.unavailableFoods, std::vector<int>{w.kebab});
    QVERIFY(w.ui.shown.isEmpty());
}

void TstSlipSave::aServerSaveOnAnotherDayThanTheLoginStops() {
    TEST_STORE(t);
    SaveSettings settings;
    SaveRig rig(t);
    settings.loginDate = QStringLiteral("1402/05/09"); // logged in yesterday
    rig.make(settings);
    SlipOnScreen slip = rig.kebabs();
    SaveResult r;
    if (t.kind() == StoreKind::Embedded) {
        QCOMPARE(rig.save->save(slip, SaveButton::Save, r), SlipSave::Outcome::Saved);
        return;
    }
    try {
        rig.save->save(slip, SaveButton::Save, r);
        QFAIL("the save went on");
    } catch (const SaveFailed& f) {
        QCOMPARE(f.message(), kSaveFailed + kDateGuard);
    }
    QCOMPARE(rig.w.count(QStringLiteral("SELECT COUNT(*) FROM RFaktors")), 0);
}

QTEST_GUILESS_MAIN(TstSlipSave)
#include "tst_slip_save.moc"
