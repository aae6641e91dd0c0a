// Preferences of "configFile.ini", the version number, the slip logo, the settings loaded after
// login and the printer item lists, each read from a fresh program folder.
#include "core/ini_file.h"
#include "core/pref_mng.h"
#include "core/pref_source.h"
#include "core/program_files.h"
#include "core/protected_passwords.h"
#include "core/settings.h"
#include "support/scripted_interaction.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// Keeps preferences in memory. A boolean is true only for the text "-1", so "1" reads as false. A
// missing key returns the caller's default.
class FakePrefSource final : public PrefSource {
public:
    QHash<QString, QString> values;
    QString readString(const QString& key, const QString& def) const override { return values.value(key, def); }
    bool readBoolean(const QString& key, bool def) const override {
        return values.contains(key) ? values.value(key) == QLatin1String("-1") : def;
    }
    qint64 readInt(const QString& key, qint64 def) const override {
        return values.contains(key) ? values.value(key).toLongLong() : def;
    }
};

// Pairs a TPrefMng getter with an optional saver for one configFile.ini key, so one data-driven
// test can cover every preference by its key name.
struct PrefOps {
    std::function<QVariant(const TPrefMng&)> get;
    std::function<void(TPrefMng&, const QVariant&)> save; // empty: read-only key
};

// The table is built once, on the first call. Every key used by preferencesDefaultAndSave_data
// must appear in it. For an unknown key, const QHash::operator[] returns an empty PrefOps, and
// calling its empty get throws std::bad_function_call. CMaxDBSize has no saver, so the test writes
// it through IniFile.
const QHash<QString, PrefOps>& prefOps() {
    static const QHash<QString, PrefOps> ops{
        {"CAskPrice", {[](auto& p) { return QVariant(p.getAskPrice()); }, [](auto& p, auto& v) { p.saveAskPrice(v.toBool()); }}},
        {"CAutoPay", {[](auto& p) { return QVariant(p.getAutoPayEnable()); }, [](auto& p, auto& v) { p.saveAutoPay(v.toBool()); }}},
        {"AutoShowHlp", {[](auto& p) { return QVariant(p.getAutoShowHlp()); }, [](auto& p, auto& v) { p.saveAutoShowHlp(v.toBool()); }}},
        {"CVATVal", {[](auto& p) { return QVariant(p.getVAT()); }, [](auto& p, auto& v) { p.saveVAT(v.toDouble()); }}},
        {"CMunicipalVal", {[](auto& p) { return QVariant(p.getMunicipal()); }, [](auto& p, auto& v) { p.saveMunicipal(v.toDouble()); }}},
        {"CVATEnabled", {[](auto& p) { return QVariant(p.getVATEnabled()); }, [](auto& p, auto& v) { p.saveVATEnabled(v.toBool()); }}},
        {"CMaxDBSize", {[](auto& p) { return QVariant(p.getMaxDBSize()); }, {}}},
        {"CCallerIdLineCount", {[](auto& p) { return QVariant(p.readLineCount()); }, [](auto& p, auto& v) { p.saveLineCount(v.toInt()); }}},
        {"CCallerIdEnabled", {[](auto& p) { return QVariant(p.getUseCallerId()); }, [](auto& p, auto& v) { p.saveUseCallerId(v.toBool()); }}},
        {"CPrintCustomerUserCode", {[](auto& p) { return QVariant(p.getPrintUserCustCode()); }, [](auto& p, auto& v) { p.savePrintUserCustCode(v.toBool()); }}},
        {"CLogoPath", {[](auto& p) { return QVariant(p.getLogoPath()); }, [](auto& p, auto& v) { p.saveLogoPath(v.toString()); }}},
        {"CPrintPoem", {[](auto& p) { return QVariant(p.getPrintPoem()); }, [](auto& p, auto& v) { p.savePrintPoem(v.toBool()); }}},
    };
    return ops;
}

// Maps the readsFonts index to a Settings font: 0 first header line, 1 other header lines, 2 body,
// 3 footer, 4 lists, 5 menu. The index must lie in 0..5.
const QFont& fontAt(const Settings& s, int index) {
    const QFont* fonts[] = {&s.firstHeaderFont, &s.headerFont, &s.bodyFont, &s.footerFont, &s.listFont, &s.menuFont};
    return *fonts[index];
}

// Index 0 gives the service charge and 1 the discount. Every other index gives delivery.
AutoCharge chargeAt(const Settings& s, int index) {
    return index == 0 ? s.service : index == 1 ? s.discount : s.delivery;
}

} // namespace

class TstSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void preferencesDefaultAndSave_data();
    void preferencesDefaultAndSave();
    void totalVatAddsMunicipalTax();
    void readsVersion_data();
    void readsVersion();
    void savesVersion_data();
    void savesVersion();
    void createsLogo_data();
    void createsLogo();
    void freshFolderPrintsOnFirstPrinter();
    void cashCopiesMinusOneAsksEveryTime_data();
    void cashCopiesMinusOneAsksEveryTime();
    void readsFonts_data();
    void readsFonts();
    void kitchenSizesFollowBodyAndTop_data();
    void kitchenSizesFollowBodyAndTop();
    void rawMaterialCheckFollowsItsTwoSwitches_data();
    void rawMaterialCheckFollowsItsTwoSwitches();
    void readsAutomaticCharges_data();
    void readsAutomaticCharges();
    void readsWordsAndPasswordFlag();
    void readsHeaderText_data();
    void readsHeaderText();
    void loadsPrinterItemLists_data();
    void loadsPrinterItemLists();

private:
    QString home() const { return dir_->path(); }
    QString file(QLatin1StringView name) const { return QDir(home()).filePath(name); }
    void write(const QString& path, const QByteArray& bytes) const {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Builds a new IniFile on each call, so each load sees what earlier writes left in the program
    // ini.
    IniFile programIni() const { return IniFile(file(ProgramFiles::kProgramIni)); }
    // Loads into a default-constructed Settings. With the default empty FakePrefSource, every
    // preference falls back to its default.
    Settings load(const FakePrefSource& prefs = {}) const {
        Settings s;
        loadSettings(programIni(), prefs, home(), s);
        return s;
    }
    std::unique_ptr<QTemporaryDir> dir_;
};

void TstSettings::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TstSettings::preferencesDefaultAndSave_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("def");
    QTest::addColumn<QVariant>("other");
    QTest::addColumn<QString>("written"); // as it stands in the file
    QTest::newRow("ask price") << "CAskPrice" << QVariant(false) << QVariant(true) << "1";
    QTest::newRow("auto pay") << "CAutoPay" << QVariant(false) << QVariant(true) << "1";
    QTest::newRow("help at start") << "AutoShowHlp" << QVariant(true) << QVariant(false) << "0";
    QTest::newRow("vat") << "CVATVal" << QVariant(0.0) << QVariant(9.5) << "9.5";
    QTest::newRow("municipal") << "CMunicipalVal" << QVariant(0.0) << QVariant(3.0) << "3";
    QTest::newRow("vat enabled") << "CVATEnabled" << QVariant(false) << QVariant(true) << "1";
    QTest::newRow("max database size") << "CMaxDBSize" << QVariant(17000) << QVariant(20000) << "20000";
    QTest::newRow("caller id lines") << "CCallerIdLineCount" << QVariant(2) << QVariant(4) << "4";
    QTest::newRow("caller id") << "CCallerIdEnabled" << QVariant(false) << QVariant(true) << "1";
    QTest::newRow("customer code") << "CPrintCustomerUserCode" << QVariant(false) << QVariant(true) << "1";
    QTest::newRow("logo path") << "CLogoPath" << QVariant(QString()) << QVariant(QStringLiteral("/تصاویر/logo.png"))
                               << QStringLiteral("/تصاویر/logo.png");
    QTest::newRow("poem") << "CPrintPoem" << QVariant(true) << QVariant(false) << "0";
}

// First the getter reads the default from an empty folder. Then the other value is saved, or
// written as raw text for a read-only key, and the file text is compared. Finally the same
// TPrefMng must return the new value, so it does not keep its first read.
void TstSettings::preferencesDefaultAndSave() {
    QFETCH(QString, key);
    QFETCH(QVariant, def);
    QFETCH(QVariant, other);
    QFETCH(QString, written);
    const PrefOps& op = prefOps()[key];
    TPrefMng prefs(home());
    QCOMPARE(op.get(prefs), def);
    // A key without a saver has its text written straight under [gen], the section the savers use,
    // as the read-back below shows.
    if (op.save)
        op.save(prefs, other);
    else
        IniFile(file(ProgramFiles::kConfigIni)).writeString(QStringLiteral("gen"), key, written);
    // Booleans are written as "1" or "0", and doubles without trailing zeros, so 3.0 is stored as
    // "3".
    QCOMPARE(IniFile(file(ProgramFiles::kConfigIni)).readString(QStringLiteral("gen"), key), written);
    QCOMPARE(op.get(prefs), other);
}

// getTotalVAT adds the municipal rate to VAT: 9 + 0.5 = 9.5.
void TstSettings::totalVatAddsMunicipalTax() {
    TPrefMng prefs(home());
    prefs.saveVAT(9);
    prefs.saveMunicipal(0.5);
    QCOMPARE(prefs.getTotalVAT(), 9.5);
}

void TstSettings::readsVersion_data() {
    QTest::addColumn<QByteArray>("line"); // empty: no key
    QTest::addColumn<int>("version");
    QTest::newRow("10.49") << QByteArray("CVer=10.49") << 104900;
    QTest::newRow("10.48 not 104799") << QByteArray("CVer=10.48") << 104800;
    QTest::newRow("10.38") << QByteArray("CVer=10.38") << 103800;
    QTest::newRow("decimal comma") << QByteArray("CVer=10,49") << 104900;
    QTest::newRow("four decimals") << QByteArray("CVer=10.4901") << 104901;
    QTest::newRow("missing") << QByteArray() << 0;
}

void TstSettings::readsVersion() {
    QFETCH(QByteArray, line);
    QFETCH(int, version);
    write(file(ProgramFiles::kProgramIni), "[app]\n" + line + "\n");
    QCOMPARE(TPrefMng::readVersion(programIni()), version);
}

// saveVersion writes version / 10000 with trailing zeros dropped: 105000 gives "10.5" and 104901
// gives "10.4901".
void TstSettings::savesVersion_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("written");
    QTest::newRow("10.49") << 104900 << "10.49";
    QTest::newRow("10.48") << 104800 << "10.48";
    QTest::newRow("10.5") << 105000 << "10.5";
    QTest::newRow("four decimals") << 104901 << "10.4901";
}

void TstSettings::savesVersion() {
    QFETCH(int, version);
    QFETCH(QString, written);
    IniFile ini = programIni();
    TPrefMng::saveVersion(ini, version);
    // Reads with "APP" and "cver" in a different letter case from readsVersion's "[app]" and
    // "CVer". This relies on IniFile matching names regardless of case.
    QCOMPARE(programIni().readString(QStringLiteral("APP"), QStringLiteral("cver")), written);
    QCOMPARE(TPrefMng::readVersion(programIni()), version);
}

void TstSettings::createsLogo_data() {
    QTest::addColumn<QString>("path");      // as "CLogoPath" holds it
    QTest::addColumn<QByteArray>("content"); // of logo.png; empty: no file
    QTest::addColumn<bool>("loaded");
    QTest::newRow("picture") << "logo.png" << QByteArray("png") << true;
    QTest::newRow("no path") << "" << QByteArray("png") << false;
    QTest::newRow("missing file") << "logo.png" << QByteArray() << false;
    QTest::newRow("not a picture") << "logo.png" << QByteArray("not a picture") << false;
}

void TstSettings::createsLogo() {
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    QFETCH(bool, loaded);
    const QString logoFile = QDir(home()).filePath(QStringLiteral("logo.png"));
    // The marker "png" stands for a real 12 by 8 image saved through QImage. Any other non-empty
    // content is written byte for byte, so it does not decode as a picture.
    if (content == "png") {
        QImage picture(12, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(logoFile));
    } else if (!content.isEmpty()) {
        write(logoFile, content);
    }
    TPrefMng prefs(home());
    prefs.saveLogoPath(path);
    ScriptedInteraction ui;
    // Loads the picture named by the saved path. On failure it shows one message through ui and
    // clears the path, as the branches below check.
    prefs.createLogo(ui);

    QCOMPARE(!prefs.getLogo().isNull(), loaded);
    if (loaded) {
        QCOMPARE(prefs.getLogo().size(), QSize(12, 8));
        QVERIFY(ui.shown.isEmpty());
        QCOMPARE(prefs.getLogoPath(), path);
        prefs.freeLogo();
        QVERIFY(prefs.getLogo().isNull());
    } else if (!path.isEmpty()) {
        QCOMPARE(ui.shown.size(), 1);
        const QString message = QStringLiteral("خطا در بازيابي لوگو فیش\r\nلوگو حذف شد\r\n");
        QVERIFY(ui.shown.first().startsWith(message));
        QVERIFY(ui.shown.first().size() > message.size()); // the error text follows
        QCOMPARE(prefs.getLogoPath(), QString());
    } else {
        QVERIFY(ui.shown.isEmpty());
    }
}

// With no program ini at all, every print and application setting takes its default. The last
// check shows that loading does not create the file.
void TstSettings::freshFolderPrintsOnFirstPrinter() {
    const Settings s = load();
    const PrintSettings& p = s.print;
    QCOMPARE(p.cashPrinter, 0);
    QCOMPARE(p.cashCopies, 1);
    QVERIFY(!p.askCashPrinter);
    QCOMPARE(p.kitchenPrinter, 0);
    QCOMPARE(p.kitchenCopies, 1);
    QCOMPARE(p.printer3, -1);
    QCOMPARE(p.printer4, -1);
    QCOMPARE(QSize(p.pageWidthMm, p.pageHeightMm), QSize(100, 100));
    QCOMPARE(QList<int>({p.leftMarginMm, p.rightMarginMm, p.topMarginMm, p.bottomMarginMm}), QList<int>({3, 3, 5, 5}));
    QVERIFY(p.areaLines && p.shadedTitles && !p.headerLines && !p.horizontalLines && !p.verticalLines);
    QCOMPARE(s.moneyWord, QStringLiteral("تومان"));
    QCOMPARE(s.namePrefix, QString());
    QVERIFY(!s.deletePasswordSet);
    QVERIFY(s.app.checkItemStock);
    QCOMPARE(s.app.archiveFolder, QDir(home()).filePath(QStringLiteral("Baygani")));
    QVERIFY(s.headerText.isEmpty());
    QVERIFY(!QFile::exists(file(ProgramFiles::kProgramIni))); // reading writes nothing
}

// prnsancpy=-1 means the user is asked for the printer each time, with the copy count starting at
// 1. Any other value is the copy count itself.
void TstSettings::cashCopiesMinusOneAsksEveryTime_data() {
    QTest::addColumn<QByteArray>("copies");
    QTest::addColumn<bool>("ask");
    QTest::addColumn<int>("expected");
    QTest::newRow("-1 asks from one copy") << QByteArray("-1") << true << 1;
    QTest::newRow("three copies") << QByteArray("3") << false << 3;
    QTest::newRow("one copy") << QByteArray("1") << false << 1;
}

void TstSettings::cashCopiesMinusOneAsksEveryTime() {
    QFETCH(QByteArray, copies);
    QFETCH(bool, ask);
    QFETCH(int, expected);
    write(file(ProgramFiles::kProgramIni), "[prn]\nprnsan=2\nprnsancpy=" + copies + "\n");
    const Settings s = load();
    QCOMPARE(s.print.askCashPrinter, ask);
    QCOMPARE(s.print.cashCopies, expected);
    // prnsan sets the cash printer regardless of the copies value.
    QCOMPARE(s.print.cashPrinter, 2);
}

void TstSettings::readsFonts_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("keys"); // name, size, bold, italic, underline, strike-out
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("defName");
    QTest::addColumn<int>("defSize");
    QTest::addColumn<bool>("defBold");
    // Appends each suffix to the prefix to form the six key names of one font: "fnth1" + "n" gives
    // "fnth1n".
    const auto six = [](const QString& p, const QStringList& s) {
        QStringList keys;
        for (const QString& suffix : s)
            keys << p + suffix;
        return keys;
    };
    // Slip fonts under [prn] use one-letter suffixes. List and menu fonts under [app] use the
    // longer suffixes.
    const QStringList prnSuffixes{"n", "s", "b", "i", "u", "t"};
    QTest::newRow("first header line") << "prn" << six("fnth1", prnSuffixes) << 0 << "tahoma" << 12 << true;
    QTest::newRow("other header lines") << "prn" << six("fnth2", prnSuffixes) << 1 << "arial" << 10 << false;
    QTest::newRow("body") << "prn" << six("fntbody", prnSuffixes) << 2 << "arial" << 10 << true;
    QTest::newRow("footer") << "prn" << six("fntfooter", prnSuffixes) << 3 << "arial" << 8 << true;
    const QStringList appSuffixes{"name", "size", "b", "i", "u", "out"};
    QTest::newRow("lists") << "app" << six("fntlst", appSuffixes) << 4 << "tahoma" << 11 << false;
    QTest::newRow("menu") << "app" << six("fntmnu", appSuffixes) << 5 << "tahoma" << 11 << false;
}

void TstSettings::readsFonts() {
    QFETCH(QString, section);
    QFETCH(QStringList, keys);
    QFETCH(int, index);
    QFETCH(QString, defName);
    QFETCH(int, defSize);
    QFETCH(bool, defBold);
    {
        const QFont font = fontAt(load(), index);
        QCOMPARE(font.family(), defName);
        QCOMPARE(font.pointSize(), defSize);
        QCOMPARE(font.bold(), defBold);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
    }
    IniFile ini = programIni();
    // Each attribute is written with its own type. Bold is set to the opposite of its default, so
    // the change shows whichever way the default lies.
    ini.writeString(section, keys[0], QStringLiteral("B Titr"));
    ini.writeInt(section, keys[1], 17);
    ini.writeBool(section, keys[2], !defBold);
    ini.writeBool(section, keys[3], true);
    ini.writeBool(section, keys[4], true);
    ini.writeBool(section, keys[5], true);
    const QFont font = fontAt(load(), index);
    QCOMPARE(font.family(), QStringLiteral("B Titr"));
    QCOMPARE(font.pointSize(), 17);
    QCOMPARE(font.bold(), !defBold);
    QVERIFY(font.italic() && font.underline() && font.strikeOut());
}

// Kitchen font size and top margin follow the body font size (fntbodys) and the general top margin
// (topm) when their own keys are absent. With none of these keys they are 10 and 5.
void TstSettings::kitchenSizesFollowBodyAndTop_data() {
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("topMargin");
    QTest::newRow("defaults") << QByteArray() << 10 << 5;
    QTest::newRow("follow body size and top margin") << QByteArray("fntbodys=14\ntopm=9\n") << 14 << 9;
    QTest::newRow("own values") << QByteArray("fntbodys=14\ntopm=9\nfntsizekit=6\ntmargkit=2\n") << 6 << 2;
}

void TstSettings::kitchenSizesFollowBodyAndTop() {
    QFETCH(QByteArray, keys);
    QFETCH(int, fontSize);
    QFETCH(int, topMargin);
    // The keys are appended after the section line, so the defaults row writes only "[prn]".
    write(file(ProgramFiles::kProgramIni), "[prn]\n" + keys);
    const Settings s = load();
    QCOMPARE(s.print.kitchenFontSize, fontSize);
    QCOMPARE(s.print.kitchenTopMarginMm, topMargin);
}

// checkRawMaterials is on when chkrawmj2 or chkrawmj3 is set to 1. chkrawmj alone has no effect.
void TstSettings::rawMaterialCheckFollowsItsTwoSwitches_data() {
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<bool>("check");
    QTest::newRow("neither, old switch on") << QByteArray("chkrawmj=1\n") << false;
    QTest::newRow("warning") << QByteArray("chkrawmj2=1\nchkrawmj=0\n") << true;
    QTest::newRow("colouring") << QByteArray("chkrawmj3=1\n") << true;
    QTest::newRow("both off") << QByteArray("chkrawmj2=0\nchkrawmj3=0\n") << false;
}

void TstSettings::rawMaterialCheckFollowsItsTwoSwitches() {
    QFETCH(QByteArray, keys);
    QFETCH(bool, check);
    write(file(ProgramFiles::kProgramIni), "[app]\n" + keys);
    QCOMPARE(load().app.checkRawMaterials, check);
}

// Each automatic charge reads three keys under [Fish]: enabled, as percent, and value. Their
// defaults are off, percent, and 0.
void TstSettings::readsAutomaticCharges_data() {
    QTest::addColumn<QStringList>("keys"); // enabled, as percent, value
    QTest::addColumn<int>("index");
    QTest::newRow("service") << QStringList{"addsrv", "asdarsad", "asval"} << 0;
    QTest::newRow("discount") << QStringList{"addtakh", "atdarsad", "atval"} << 1;
    QTest::newRow("delivery") << QStringList{"adddlv", "addarsad", "adval"} << 2;
}

void TstSettings::readsAutomaticCharges() {
    QFETCH(QStringList, keys);
    QFETCH(int, index);
    const AutoCharge before = chargeAt(load(), index);
    QVERIFY(!before.enabled && before.asPercent && before.value == 0);
    IniFile ini = programIni();
    // Only the row's charge becomes an enabled fixed amount of 2500. The loop then shows that the
    // other two charges keep their defaults.
    ini.writeBool(QStringLiteral("Fish"), keys[0], true);
    ini.writeBool(QStringLiteral("Fish"), keys[1], false);
    ini.writeFloat(QStringLiteral("Fish"), keys[2], 2500);
    const Settings s = load();
    for (int i = 0; i < 3; ++i) {
        const AutoCharge c = chargeAt(s, i);
        QCOMPARE(c.enabled, i == index);
        QCOMPARE(c.asPercent, i != index);
        QCOMPARE(c.value, i == index ? 2500.0 : 0.0);
    }
}

void TstSettings::readsWordsAndPasswordFlag() {
    FakePrefSource prefs;
    // moneytype and preName come from the PrefSource, not from the program ini.
    prefs.values.insert(QStringLiteral("moneytype"), QStringLiteral("ریال"));
    prefs.values.insert(QStringLiteral("preName"), QStringLiteral("جناب"));
    IniFile ini = programIni();
    // Only a hash is written. deletePasswordSet reports just that a delete password exists.
    storeProtectedPassword(ini, ProtectedPassword::Delete, QStringLiteral("77"));
    // leftalign under [fish] sets leftAlignedMenu.
    ini.writeBool(QStringLiteral("fish"), QStringLiteral("leftalign"), true);
    const Settings s = load(prefs);
    QCOMPARE(s.moneyWord, QStringLiteral("ریال"));
    QCOMPARE(s.namePrefix, QStringLiteral("جناب"));
    QVERIFY(s.deletePasswordSet);
    QVERIFY(s.leftAlignedMenu);
}

// The header file is read as UTF-8, with or without a byte order mark. If it is missing or cannot
// be read, the headerText already in Settings is kept.
void TstSettings::readsHeaderText_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("asFolder"); // a file that cannot be read
    QTest::addColumn<QString>("expected");
    const QString text = QStringLiteral("رستوران نمونه\r\nتلفن ۱۲۳");
    QTest::newRow("utf-8") << text.toUtf8() << false << text;
    // These three bytes are the UTF-8 byte order mark, which must not reach the text.
    QTest::newRow("byte order mark") << "\xef\xbb\xbf" + text.toUtf8() << false << text;
    QTest::newRow("missing keeps previous") << QByteArray() << false << "previous";
    QTest::newRow("unreadable keeps previous") << QByteArray() << true << "previous";
}

void TstSettings::readsHeaderText() {
    QFETCH(QByteArray, content);
    QFETCH(bool, asFolder);
    QFETCH(QString, expected);
    // A folder under the header file's name exists but cannot be read as a file.
    if (asFolder)
        QVERIFY(QDir(home()).mkdir(ProgramFiles::kHeaderText));
    else if (!content.isEmpty())
        write(file(ProgramFiles::kHeaderText), content);
    // The footer is written in every row, to show it loads whatever happens to the header.
    write(file(ProgramFiles::kFooterText), "footer");
    Settings s;
    // The preset value shows that loadSettings leaves headerText alone when the file yields
    // nothing.
    s.headerText = QStringLiteral("previous");
    loadSettings(programIni(), FakePrefSource(), home(), s);
    QCOMPARE(s.headerText, expected);
    QCOMPARE(s.footerText, QStringLiteral("footer"));
}

// memk, mem3 and mem4 hold one item per line for the kitchen, printer 3 and printer 4. A list
// loads empty if its first line is -3 or if it has only one line. CRLF endings and a missing final
// newline are accepted.
void TstSettings::loadsPrinterItemLists_data() {
    QTest::addColumn<QString>("name"); // empty: no list files
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("kitchen, several lines") << "memk" << QByteArray("12\n15\n") << QStringList{"12", "15"};
    QTest::newRow("printer 3, only -3") << "mem3" << QByteArray("-3\n") << QStringList();
    QTest::newRow("printer 4, -3 first") << "mem4" << QByteArray("-3\n12\n") << QStringList();
    QTest::newRow("one line") << "mem3" << QByteArray("12\n") << QStringList();
    QTest::newRow("windows line ends") << "mem4" << QByteArray("7\r\n8\r\n9") << QStringList{"7", "8", "9"};
    QTest::newRow("no files") << "" << QByteArray() << QStringList();
}

void TstSettings::loadsPrinterItemLists() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    if (!name.isEmpty())
        write(QDir(home()).filePath(name), content);
    // Only the list whose file the row wrote may be filled. The other two stay empty.
    const PrinterItemLists lists = loadPrinterItemLists(home());
    QCOMPARE(lists.kitchen, name == QLatin1String("memk") ? expected : QStringList());
    QCOMPARE(lists.printer3, name == QLatin1String("mem3") ? expected : QStringList());
    QCOMPARE(lists.printer4, name == QLatin1String("mem4") ? expected : QStringList());
}

QTEST_MAIN(TstSettings)
#include "tst_settings.moc"
