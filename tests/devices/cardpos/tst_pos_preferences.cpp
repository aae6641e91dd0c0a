// The terminal settings and the amount sent: address and unit checks, the settings file, and the
// conversion of a slip's amount to whole rials within what a request can carry.
#include "core/errors.h"
#include "core/ini_file.h"
#include "devices/cardpos/pos_amount.h"
#include "devices/cardpos/pos_preferences.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The same refusal texts the payment windows show.
const QString kBadAddress = u"آدرس آي پي صحيح نمي باشد"_s;
const QString kBadUnit = u"واحد پولي صحيح نمي باشد"_s;
const QString kTooLarge = u"مبلغ بيش از حد مجاز دستگاه پوز مي باشد"_s;
} // namespace

class TstPosPreferences : public QObject {
    Q_OBJECT
private slots:
    void addresses_data();
    void addresses();
    void units_data();
    void units();
    void amounts_data();
    void amounts();
    void settingsFileKeepsWhatIsChecked();
};

// An empty "stored" value means validateIPAddress must throw. Pieces are read as decimal with
// leading zeros dropped, so 010 gives 10. Empty pieces are skipped, and Persian and Arabic-Indic
// digits become Latin. Exactly four pieces of 0–255 are needed, so 99999999999 is refused however
// many zeros a valid piece may carry. Signs, blanks and names are refused too.
void TstPosPreferences::addresses_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::newRow("plain") << u"192.168.1.5"_s << u"192.168.1.5"_s;
    QTest::newRow("leading zero dropped") << u"192.168.01.5"_s << u"192.168.1.5"_s;
    QTest::newRow("octal-looking pieces") << u"010.001.000.007"_s << u"10.1.0.7"_s;
    QTest::newRow("empty piece dropped") << u"192..168.1.5"_s << u"192.168.1.5"_s;
    QTest::newRow("Persian digits") << u"۱۹۲.۱۶۸.۱.۵"_s << u"192.168.1.5"_s;
    QTest::newRow("Arabic-Indic digits") << u"١٩٢.١٦٨.١.٥"_s << u"192.168.1.5"_s;
    QTest::newRow("loopback") << u"127.0.0.1"_s << u"127.0.0.1"_s;
    QTest::newRow("three pieces") << u"192.168.1"_s << QString();
    QTest::newRow("five pieces") << u"1.2.3.4.5"_s << QString();
    QTest::newRow("above 255") << u"192.168.1.256"_s << QString();
    QTest::newRow("many digits") << u"192.168.1.0000000000005"_s << u"192.168.1.5"_s;
    QTest::newRow("huge piece") << u"192.168.1.99999999999"_s << QString();
    QTest::newRow("sign") << u"192.168.1.-5"_s << QString();
    QTest::newRow("blank inside") << u"192.168.1. 5"_s << QString();
    QTest::newRow("host name") << u"pos.local.lan.x"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TstPosPreferences::addresses() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // For refused rows, the test passes only if the bad-address Refusal is thrown.
    if (stored.isEmpty()) {
        try {
            PosPreferences::validateIPAddress(typed);
            QFAIL("an address that is not one passed");
        } catch (const Refusal& r) {
            QCOMPARE(r.message(), kBadAddress);
        }
        return;
    }
    QCOMPARE(PosPreferences::validateIPAddress(typed), stored);
}

// Only 1, 10 and 10000 have names and pass validateAmountUnit. unitName gives an empty string for
// any other value.
void TstPosPreferences::units_data() {
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("name"); // empty: refused
    QTest::newRow("rial") << 1 << u"ريال"_s;
    QTest::newRow("toman") << 10 << u"تومان"_s;
    QTest::newRow("thousand toman") << 10000 << u"هزار تومان"_s;
    QTest::newRow("zero") << 0 << QString();
    QTest::newRow("hundred") << 100 << QString();
    QTest::newRow("negative") << -10 << QString();
}

void TstPosPreferences::units() {
    QFETCH(int, unit);
    QFETCH(QString, name);
    QCOMPARE(PosPreferences::unitName(unit), name);
    if (!name.isEmpty()) {
        PosPreferences::validateAmountUnit(unit);
        return;
    }
    try {
        PosPreferences::validateAmountUnit(unit);
        QFAIL("a unit that is not one passed");
    } catch (const Refusal& r) {
        QCOMPARE(r.message(), kBadUnit);
    }
}

void TstPosPreferences::amounts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("unit");
    QTest::addColumn<qint64>("rials"); // -1: refused before sending
    QTest::newRow("toman with separator") << u"12,500"_s << 10 << 125000LL;
    QTest::newRow("Persian digits") << u"۱۲,۵۰۰"_s << 1 << 12500LL;
    QTest::newRow("thousand toman") << u"185"_s << 10000 << 1850000LL;
    QTest::newRow("two and a half rials go down") << u"0.25"_s << 10 << 2LL;
    QTest::newRow("three and a half rials go up") << u"0.35"_s << 10 << 4LL;
    QTest::newRow("largest a request carries") << u"2147483647"_s << 1 << 2147483647LL;
    QTest::newRow("one rial more") << u"2147483648"_s << 1 << -1LL;
    QTest::newRow("toman past the limit") << u"214748365"_s << 10 << -1LL;
    QTest::newRow("thousand toman past the limit") << u"214749"_s << 10000 << -1LL;
    QTest::newRow("beyond any number") << u"900000000000000"_s << 10000 << -1LL;
}

void TstPosPreferences::amounts() {
    QFETCH(QString, text);
    QFETCH(int, unit);
    QFETCH(qint64, rials);
    try {
        // A successful conversion must match exactly. A Refusal is accepted only for rows marked
        // -1 and must carry the too-large text.
        const int sent = PosAmount::forRequest(PosAmount::inRials(PosAmount::read(text), unit));
        QCOMPARE(qint64(sent), rials);
    } catch (const Refusal& r) {
        QCOMPARE(rials, -1LL);
        QCOMPARE(r.message(), kTooLarge);
    }
}

void TstPosPreferences::settingsFileKeepsWhatIsChecked() {
    QTemporaryDir dir;
    PosPreferences prefs(dir.path());
    // Defaults of an empty folder.
    QCOMPARE(prefs.loadPosIPAddress(), u"192.168.1.5"_s);
    QCOMPARE(prefs.loadInputCurrUnit(), 1);
    QCOMPARE(prefs.getUsePOS(), false);
    QCOMPARE(prefs.getPOSProvider(), 0);

    prefs.storePOSIPAddress(u"۱۹۲.۱۶۸.۰۱.۰۲۰"_s);
    prefs.storeInputCurrUnit(10);
    prefs.saveUsePOS(true);
    prefs.savePOSProvider(2);
    // The settings are kept in POS_Pref.ini under "gen", and the bool is written as 1.
    IniFile ini(dir.filePath(u"POS_Pref.ini"_s));
    QCOMPARE(ini.readString(u"gen"_s, u"CIPAddressKey"_s), u"192.168.1.20"_s);
    QCOMPARE(ini.readString(u"gen"_s, u"CCurrUnitKey"_s), u"10"_s);
    QCOMPARE(ini.readString(u"gen"_s, u"CUsePOS"_s), u"1"_s);
    QCOMPARE(ini.readString(u"gen"_s, u"CProviderName"_s), u"2"_s);

    // What fails its check is not stored.
    QVERIFY_THROWS_EXCEPTION(Refusal, prefs.storePOSIPAddress(u"192.168.1.300"_s));
    QVERIFY_THROWS_EXCEPTION(Refusal, prefs.storeInputCurrUnit(100));
    // The failed stores threw before writing, so the earlier values remain.
    QCOMPARE(prefs.loadPosIPAddress(), u"192.168.1.20"_s);
    QCOMPARE(prefs.loadInputCurrUnit(), 10);
}

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstPosPreferences)
#include "tst_pos_preferences.moc"
