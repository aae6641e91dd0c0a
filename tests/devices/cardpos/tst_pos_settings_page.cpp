// The settings tab "پوز بانکي": switching the terminal off is stored at once; a test charge goes
// through the chosen kind's simulator with the typed address and unit, stores nothing, and opens
// the way to saving.
#include "core/ini_file.h"
#include "settings/ui/pos_settings_page.h"
#include "simulator_rig.h"
#include "support/named_child.h"
#include "support/scripted_interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Drives the real settings page with a simulator rig and a scripted interaction. ui.shown collects
// every message shown, and ui.texts supplies the answers to prompts.
class TstPosSettingsPage : public QObject {
    Q_OBJECT
private slots:
    void settingsTabTestsThenSaves();
    void untickingTheTerminalStoresAtOnce();
};

// The rig's stored preferences start with no kind, unit 1 and address 10.0.0.9. These are compared
// later to prove the test stored nothing.
void TstPosSettingsPage::settingsTabTestsThenSaves() {
    SimulatorRig rig(PosKind::None, 1, u"10.0.0.9"_s);
    // Use of the terminal is switched off in the ini before the page loads, so the checkbox starts
    // unticked and both buttons start disabled.
    IniFile(rig.prefs.path()).writeBool(u"gen"_s, u"CUsePOS"_s, false);
    // The simulator is scripted to answer the next request with an approval.
    rig.script({u"approve"_s});
    ScriptedInteraction ui;
    PosSettingsPage page(rig.prefs, ui);
    page.loadPage();
    QVERIFY(!child<QPushButton>(page, "btnTest")->isEnabled());
    QVERIFY(!child<QPushButton>(page, "btnSavePosPref")->isEnabled());
    // Ticking enables the test button only; saving stays disabled until a test has succeeded.
    child<QCheckBox>(page, "chkPOS")->click();
    QVERIFY(child<QPushButton>(page, "btnTest")->isEnabled());
    QVERIFY(!child<QPushButton>(page, "btnSavePosPref")->isEnabled());

    // No kind chosen yet.
    child<QPushButton>(page, "btnTest")->click();
    QCOMPARE(ui.shown.takeLast(), u"نوع پوز را انتخاب نماييد"_s);

    child<QComboBox>(page, "cmbPOSKind")->setCurrentIndex(2);
    // The address is typed in Persian digits, and both the request and the stored value carry it
    // as 127.0.0.1.
    child<QLineEdit>(page, "edtIPAddr")->setText(u"۱۲۷.۰.۰.۱"_s);
    child<QComboBox>(page, "cmbUnit")->setCurrentIndex(1);
    // The answer to the amount prompt. With unit index 1, the typed "1,000" loses its comma and is
    // multiplied by ten: 1000 × 10 gives amount=10000 in the request.
    ui.texts = {u"1,000"_s};
    child<QPushButton>(page, "btnTest")->click();
    QCOMPARE(ui.shown, (QStringList{u"مبلغ مورد نظر را وارد نماييد"_s,
                                    u"پرداخت با موفقيت انجام شد\r\nلطفا مرحله 3 را انجام دهيد تا تنظيمات دائمي ذخيره شوند"_s}));
    QCOMPARE(rig.requests().size(), 1);
    QVERIFY(rig.requests().first().contains(u" amount=10000 "_s));
    QVERIFY(rig.requests().first().contains(u" address=127.0.0.1 "_s));
    QVERIFY(rig.requests().first().contains(u" invoice= "_s));
    // The test stored nothing.
    QCOMPARE(rig.prefs.getPOSProvider(), 0);
    QCOMPARE(rig.prefs.loadPosIPAddress(), u"10.0.0.9"_s);

    QVERIFY(child<QPushButton>(page, "btnSavePosPref")->isEnabled());
    // Saving stores combo index 2 as the provider, along with the tested address, unit 10 and the
    // use flag.
    child<QPushButton>(page, "btnSavePosPref")->click();
    QCOMPARE(ui.shown.last(), u"استفاده از پوز فعال شد"_s);
    QCOMPARE(rig.prefs.getPOSProvider(), 2);
    QCOMPARE(rig.prefs.loadPosIPAddress(), u"127.0.0.1"_s);
    QCOMPARE(rig.prefs.loadInputCurrUnit(), 10);
    QVERIFY(rig.prefs.getUsePOS());
}

// An Asan rig starts with the terminal in use, so the page loads ticked with kind index 2.
// Unticking writes the flag off immediately, shows one message, and disables the kind list and
// both buttons.
void TstPosSettingsPage::untickingTheTerminalStoresAtOnce() {
    SimulatorRig rig(PosKind::Asan);
    ScriptedInteraction ui;
    PosSettingsPage page(rig.prefs, ui);
    page.loadPage();
    QVERIFY(child<QCheckBox>(page, "chkPOS")->isChecked());
    QVERIFY(child<QComboBox>(page, "cmbPOSKind")->isEnabled());
    QCOMPARE(child<QComboBox>(page, "cmbPOSKind")->currentIndex(), 2);
    child<QCheckBox>(page, "chkPOS")->click();
    QVERIFY(!rig.prefs.getUsePOS());
    QCOMPARE(ui.shown, QStringList{u"قابليت استفاده از پوز غير فعال شد"_s});
    QVERIFY(!child<QComboBox>(page, "cmbPOSKind")->isEnabled());
    QVERIFY(!child<QPushButton>(page, "btnTest")->isEnabled());
    QVERIFY(!child<QPushButton>(page, "btnSavePosPref")->isEnabled());
}

QTEST_MAIN(TstPosSettingsPage)
#include "tst_pos_settings_page.moc"
