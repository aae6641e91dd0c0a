// The value-added tax settings: which rates may be stored, what switching on and off stores, the
// tax menu item made once (also by two workstations at once), a failed item that stores nothing,
// and the window's wiring: the terms, the total box, the questions.
#include "core/errors.h"
#include "core/pref_mng.h"
#include "settings/tax_settings.h"
#include "settings/ui/vat_window.h"
#include "store/schema.h"
#include "support/modal_windows.h"
#include "support/scripted_interaction.h"
#include "support/test_store.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <thread>

namespace {

using namespace Qt::StringLiterals;

// Message thrown when a rate box is empty or holds only spaces.
const QString kFillEverything = u"لطفا تمامي اطلاعات را با دقت وارد نماييد"_s;
// Message thrown when a rate is not a number or is out of range. It holds kFillEverything on a
// second line after \r\n.
const QString kBadNumbers = u"اعداد وارد شده صحيح نمي باشند\r\nلطفا تمامي اطلاعات را با دقت وارد نماييد"_s;
const QString kYes = u"بله"_s;

// Counts the menu rows named after the tax item. A result of 1 shows the item was made once, and 0
// shows it was not made at all.
int taxItems(Store& store) {
    return store.scalar(u"SELECT COUNT(*) FROM RSefaresh WHERE Esm = :n"_s, {{u":n"_s, TaxSettings::itemName()}}).toInt();
}

struct Stored {
    double vat, municipal;
    bool enabled;
};

// Takes the three stored tax values at once, so a test can compare everything after a save.
Stored stored(const TPrefMng& prefs) { return {prefs.getVAT(), prefs.getMunicipal(), prefs.getVATEnabled()}; }

// Inserts into the menu fail from now on; reading it still works.
void refuseMenuInserts(Store& store) {
    if (store.kind() == StoreKind::Embedded) {
        store.exec(u"CREATE TRIGGER no_items BEFORE INSERT ON RSefaresh BEGIN SELECT RAISE(ABORT, 'menu is full'); END"_s);
        return;
    }
    store.exec(u"CREATE FUNCTION no_items() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'menu is full'; END $$"_s);
    store.exec(u"CREATE TRIGGER no_items BEFORE INSERT ON RSefaresh FOR EACH ROW EXECUTE FUNCTION no_items()"_s);
}

} // namespace

class TstVat : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ratesAreChecked_data();
    void ratesAreChecked();
    void switchingOnStoresRatesAndMakesTheItemOnce();
    void switchingOffStoresZeroAfterTheQuestion_data();
    void switchingOffStoresZeroAfterTheQuestion();
    void twoWorkstationsMakeOneItem();
    void failedItemStoresNothing();
    void totalBoxAddsTheRates_data();
    void totalBoxAddsTheRates();
    void refusedTermsLeaveTheTaxOff_data();
    void refusedTermsLeaveTheTaxOff();
    void windowSavesAfterTheQuestion();
    void windowStaysOpenOnABadRate();
};

// The rows mark the accepted ranges: tax from 1 to 90, duty from 0 to 90, and a total of 90 (1 +
// 89) accepted while 94 (9 + 85) is refused. Persian digits and decimals are read as numbers.
// Empty or blank boxes are refused with kFillEverything before any number is checked.
void TstVat::ratesAreChecked_data() {
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("municipal");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::newRow("9 and 0") << u"9"_s << u"0"_s << QString();
    QTest::newRow("Persian digits") << u"۹"_s << u"۰.۵"_s << QString();
    QTest::newRow("1 and 89") << u"1"_s << u"89"_s << QString();
    QTest::newRow("tax below 1") << u"0.5"_s << u"0"_s << kBadNumbers;
    QTest::newRow("tax above 90") << u"91"_s << u"0"_s << kBadNumbers;
    QTest::newRow("total 94") << u"9"_s << u"85"_s << kBadNumbers;
    QTest::newRow("duty above 90") << u"1"_s << u"90.5"_s << kBadNumbers;
    QTest::newRow("negative duty") << u"5"_s << u"-1"_s << kBadNumbers;
    QTest::newRow("not a number") << u"."_s << u"0"_s << kBadNumbers;
    QTest::newRow("empty tax") << QString() << u"0"_s << kFillEverything;
    QTest::newRow("empty duty") << u"9"_s << u" "_s << kFillEverything;
}

void TstVat::ratesAreChecked() {
    QFETCH(QString, vat);
    QFETCH(QString, municipal);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    Schema::installMain(t.store());
    TPrefMng prefs(t.home());
    ScriptedInteraction ui;
    // One Yes is queued for the confirmation. Refused rows throw before that question, so it is
    // never asked.
    ui.answers = {true};
    TaxSettings taxes(t.store(), prefs, ui);
    if (refusal.isEmpty()) {
        QVERIFY(taxes.save(true, vat, municipal));
        QVERIFY(prefs.getVATEnabled());
        // The loaded rates are compared through totalText with an empty second rate. Persian input
        // is thus checked in the form load() returns, not as typed.
        QCOMPARE(taxes.load().vat, TaxSettings::totalText(vat, QString()));
        QCOMPARE(taxes.load().municipal, TaxSettings::totalText(municipal, QString()));
        return;
    }
    try {
        taxes.save(true, vat, municipal);
        QFAIL("accepted");
    } catch (const Refusal& r) {
        QCOMPARE(r.message(), refusal);
    }
    // A refusal leaves no question shown, no tax item and the tax still off.
    QVERIFY(ui.shown.isEmpty()); // refused before the question
    QCOMPARE(taxItems(t.store()), 0);
    QVERIFY(!prefs.getVATEnabled());
}

void TstVat::switchingOnStoresRatesAndMakesTheItemOnce() {
    TEST_STORE(t);
    Schema::installMain(t.store());
    TPrefMng prefs(t.home());
    ScriptedInteraction ui;
    // The answers are consumed in order. The first No makes save return false and store nothing.
    // The two Yes answers then store 9 and 3, and after that 6 and 2.5.
    ui.answers = {false, true, true};
    TaxSettings taxes(t.store(), prefs, ui);
    QVERIFY(!taxes.save(true, u"9"_s, u"3"_s)); // No: nothing stored, no item
    QCOMPARE(taxItems(t.store()), 0);
    QVERIFY(!prefs.getVATEnabled());
    QVERIFY(taxes.save(true, u"9"_s, u"3"_s));
    QVERIFY(taxes.save(true, u"6"_s, u"2.5"_s));
    QCOMPARE(ui.shown, QStringList(3, u"درستي اطلاعات وارد شده را تاييد مي نماييد؟"_s));
    // Three confirmed questions, but only one menu item. The second switch-on finds the item and
    // does not insert again.
    QCOMPARE(taxItems(t.store()), 1);
    QSqlQuery item = t.store().exec(u"SELECT moojodi, tartib FROM RSefaresh WHERE Esm = :n"_s,
                                    {{u":n"_s, TaxSettings::itemName()}});
    QVERIFY(item.next());
    QCOMPARE(item.value(0).toDouble(), 1.0);
    // The tax item is stored with moojodi 1 and tartib 2.
    QCOMPARE(item.value(1).toInt(), 2);
    QCOMPARE(prefs.getVAT(), 6.0);
    QCOMPARE(prefs.getMunicipal(), 2.5);
    // The total rate is the sum of the last saved rates: 6 + 2.5 = 8.5.
    QCOMPARE(prefs.getTotalVAT(), 8.5);
    QVERIFY(prefs.getVATEnabled());
}

void TstVat::switchingOffStoresZeroAfterTheQuestion_data() {
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TstVat::switchingOffStoresZeroAfterTheQuestion() {
    QFETCH(bool, answer);
    TEST_STORE(t);
    Schema::installMain(t.store());
    TPrefMng prefs(t.home());
    // The tax starts on, with 9 and 3 stored. Yes must reset both rates to 0 and switch it off,
    // while No leaves all three values unchanged.
    prefs.saveVAT(9);
    prefs.saveMunicipal(3);
    prefs.saveVATEnabled(true);
    ScriptedInteraction ui;
    ui.answers = {answer};
    TaxSettings taxes(t.store(), prefs, ui);
    // The rates typed are not checked when the tax goes off.
    QCOMPARE(taxes.save(false, u"95"_s, QString()), answer);
    QCOMPARE(ui.shown, QStringList{u"ماليات بر ارزش افزوده غير فعال خواهد شد.\r\nآيا ادامه مي دهيد؟"_s});
    const Stored now = stored(prefs);
    QCOMPARE(now.vat, answer ? 0.0 : 9.0);
    QCOMPARE(now.municipal, answer ? 0.0 : 3.0);
    QCOMPARE(now.enabled, !answer);
    // Switching the tax off never makes a menu item.
    QCOMPARE(taxItems(t.store()), 0);
}

void TstVat::twoWorkstationsMakeOneItem() {
    TEST_STORE(t);
    Schema::installMain(t.store());
    // Each workstation runs the check and the insert many times; whatever their interleaving, the
    // menu ends with one tax item.
    const StoreKind kind = t.kind();
    // The store kind, file and address are copied before the thread starts, so the second
    // workstation opens its own connection inside the thread and does not touch t.
    const QString file = t.store().file();
    const ServerAddress address = t.address();
    QString failure;
    // Each side calls ensureTaxItem 20 times. The thread catches its own errors into failure,
    // which is read only after join.
    std::thread second([&] {
        try {
            auto other = kind == StoreKind::Server ? Store::openServer(address) : Store::openEmbedded(file);
            for (int i = 0; i < 20; ++i)
                TaxSettings::ensureTaxItem(*other);
        } catch (const ProgramError& e) {
            failure = e.message();
        }
    });
    try {
        for (int i = 0; i < 20; ++i)
            TaxSettings::ensureTaxItem(t.store());
    } catch (const ProgramError& e) {
        // The thread is joined before QFAIL returns from the test. Destroying a std::thread that
        // is still joinable calls std::terminate.
        second.join();
        QFAIL(qPrintable(e.message()));
    }
    second.join();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QCOMPARE(taxItems(t.store()), 1);
}

void TstVat::failedItemStoresNothing() {
    TEST_STORE(t);
    Schema::installMain(t.store());
    refuseMenuInserts(t.store());
    TPrefMng prefs(t.home());
    // Only the tax rate is preset, at 4. The duty keeps its default of 0 and the tax stays off, so
    // any value the failed save wrote would show below.
    prefs.saveVAT(4);
    ScriptedInteraction ui;
    ui.answers = {true};
    TaxSettings taxes(t.store(), prefs, ui);
    try {
        taxes.save(true, u"9"_s, u"1"_s);
        QFAIL("stored");
    } catch (const Refusal& r) {
        // The refusal message is a fixed first line followed by the store's own error text, which
        // here includes the trigger's "menu is full".
        QVERIFY2(r.message().startsWith(u"خطا در افزودن ارزش افزوده به پايگاه داده\r\n"_s), qPrintable(r.message()));
        QVERIFY2(r.message().contains(u"menu is full"_s), qPrintable(r.message()));
    }
    const Stored now = stored(prefs);
    QCOMPARE(now.vat, 4.0);
    QCOMPARE(now.municipal, 0.0);
    QVERIFY(!now.enabled);
    // No transaction is left open after the failed insert, and the stored rates and switch are
    // unchanged.
    QVERIFY(!t.store().inTransaction());
}

void TstVat::totalBoxAddsTheRates_data() {
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("municipal");
    QTest::addColumn<QString>("total");
    // The total box recomputes on every setText. An empty box counts as 0, 0.1 + 0.2 shows as 0.3,
    // and Persian 12 plus 3 shows 15 in Latin digits.
    QTest::newRow("whole") << u"9"_s << u"3"_s << u"12"_s;
    QTest::newRow("decimals") << u"0.1"_s << u"0.2"_s << u"0.3"_s;
    QTest::newRow("empty is 0") << u"7.5"_s << QString() << u"7.5"_s;
    QTest::newRow("Persian digits") << u"۱۲"_s << u"۳"_s << u"15"_s;
    QTest::newRow("both empty") << QString() << QString() << u"0"_s;
}

void TstVat::totalBoxAddsTheRates() {
    QFETCH(QString, vat);
    QFETCH(QString, municipal);
    QFETCH(QString, total);
    TEST_STORE(t);
    TPrefMng prefs(t.home());
    ScriptedInteraction ui;
    TaxSettings taxes(t.store(), prefs, ui);
    TfrmVAT window(taxes, nullptr, [](QWidget*) { return true; });
    auto* edtVat = window.findChild<QLineEdit*>(u"edtVAT"_s);
    auto* edtMunicipal = window.findChild<QLineEdit*>(u"edtMunicipal"_s);
    auto* edtTotal = window.findChild<QLineEdit*>(u"edtTotal"_s);
    QVERIFY(edtVat && edtMunicipal && edtTotal);
    QCOMPARE(edtTotal->text(), u"0"_s);
    edtVat->setText(vat);
    edtMunicipal->setText(municipal);
    QCOMPARE(edtTotal->text(), total);
    // The total cannot be edited, and each rate box takes at most 5 characters.
    QVERIFY(edtTotal->isReadOnly());
    QCOMPARE(edtVat->maxLength(), 5);
}

void TstVat::refusedTermsLeaveTheTaxOff_data() {
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

void TstVat::refusedTermsLeaveTheTaxOff() {
    QFETCH(bool, accepted);
    TEST_STORE(t);
    TPrefMng prefs(t.home());
    ScriptedInteraction ui;
    TaxSettings taxes(t.store(), prefs, ui);
    TfrmVAT window(taxes);
    window.show();
    auto* box = window.findChild<QCheckBox*>(u"chkVATEnabled"_s);
    QWidget* panel = window.findChild<QWidget*>(u"pnlRates"_s);
    QVERIFY(box && panel);
    QVERIFY(!box->isChecked());
    // The rates panel is hidden while the tax box is unticked.
    QVERIFY(!panel->isVisible());
    // The terms window itself is answered.
    bool termsShown = false;
    // The terms window is modal and opens inside the click, so the handler is set first. It checks
    // that the accept button exists, then presses accept or refuse by its title.
    onModal([&](QWidget* w) {
        termsShown = w->objectName() == u"frmVATContract"_s;
        QVERIFY(buttonTitled(w, u"شرايط فوق را مطالعه کردم و قبول دارم"_s));
        buttonTitled(w, accepted ? u"شرايط فوق را مطالعه کردم و قبول دارم"_s : u"شرايط فوق را مطالعه کردم و قبول نمي کنم"_s)->click();
    });
    box->click();
    QVERIFY(termsShown);
    // The box and the panel follow the answer. Refusing leaves both off.
    QCOMPARE(box->isChecked(), accepted);
    QCOMPARE(panel->isVisible(), accepted);
    if (accepted) {
        box->click(); // unticking asks nothing and hides the panel
        QVERIFY(!box->isChecked());
        QVERIFY(!panel->isVisible());
    }
    // Ticking and unticking only change the window. Nothing is stored until the save, so the
    // stored switch stays off in both rows.
    QVERIFY(!prefs.getVATEnabled());
}

void TstVat::windowSavesAfterTheQuestion() {
    TEST_STORE(t);
    Schema::installMain(t.store());
    TPrefMng prefs(t.home());
    prefs.saveVAT(9);
    prefs.saveVATEnabled(true);
    ScriptedInteraction ui;
    ui.answers = {true};
    TaxSettings taxes(t.store(), prefs, ui);
    TfrmVAT window(taxes);
    window.show();
    auto* box = window.findChild<QCheckBox*>(u"chkVATEnabled"_s);
    // The window loads the stored state, so the box is ticked and the tax box shows 9.
    QVERIFY(box && box->isChecked());
    QCOMPARE(window.findChild<QLineEdit*>(u"edtVAT"_s)->text(), u"9"_s);
    box->click(); // off: no terms
    // Saving asks the switch-off question. The queued Yes lets it close with Accepted and store
    // zero for both rates.
    window.findChild<TPanelButton*>(u"btnSave"_s)->click();
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(ui.shown, QStringList{u"ماليات بر ارزش افزوده غير فعال خواهد شد.\r\nآيا ادامه مي دهيد؟"_s});
    const Stored now = stored(prefs);
    QCOMPARE(now.vat, 0.0);
    QCOMPARE(now.municipal, 0.0);
    QVERIFY(!now.enabled);
}

void TstVat::windowStaysOpenOnABadRate() {
    TEST_STORE(t);
    Schema::installMain(t.store());
    TPrefMng prefs(t.home());
    ScriptedInteraction unused;
    TaxSettings taxes(t.store(), prefs, unused);
    TfrmVAT window(taxes, nullptr, [](QWidget*) { return true; });
    window.show();
    window.findChild<QCheckBox*>(u"chkVATEnabled"_s)->click();
    window.findChild<QLineEdit*>(u"edtVAT"_s)->setText(u"9"_s);
    window.findChild<QLineEdit*>(u"edtMunicipal"_s)->setText(u"85"_s);
    const QPoint before = window.pos();
    // The refusal comes from the window's own message box, answered by pressing its button.
    // QTRY_VERIFY waits until that press has happened.
    ModalScript script({ModalScript::press(u"تاييد"_s)});
    window.findChild<TPanelButton*>(u"btnSave"_s)->click();
    QTRY_VERIFY(script.allAnswered());
    // The window shows this message with \n between the lines, where kBadNumbers uses \r\n.
    QCOMPARE(script.shown, QStringList{u"اعداد وارد شده صحيح نمي باشند\nلطفا تمامي اطلاعات را با دقت وارد نماييد"_s});
    QVERIFY(window.isVisible());
    QCOMPARE(window.pos(), before); // lifted only when the question comes
    // A bad rate leaves the window open, makes no tax item and leaves the tax off.
    QCOMPARE(taxItems(t.store()), 0);
    QVERIFY(!prefs.getVATEnabled());
}

QTEST_MAIN(TstVat)
#include "tst_vat.moc"
