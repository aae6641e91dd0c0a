// The services start-up and the main window use: the working date and its commands, the old text
// files, the program's fonts, the background series, the pending update and the main window's texts.
#include "core/background_series.h"
#include "core/clock.h"
#include "core/errors.h"
#include "core/failure_report.h"
#include "core/font_files.h"
#include "core/ini_file.h"
#include "core/legacy_text_files.h"
#include "core/main_state.h"
#include "core/pending_update.h"
#include "core/pref_mng.h"
#include "core/protected_passwords.h"
#include "core/secret_hash.h"
#include "core/session.h"
#include "core/tools.h"
#include "core/working_date.h"
#include "read_only_folder.h"
#include "support/scripted_interaction.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Marks a cancelled text box in a script list. scriptTexts turns it into std::nullopt.
const QString kCancel = QStringLiteral("<cancel>");

// A missing or unreadable file reads as an empty array.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders first, so nested paths such as "bg/0.jpg" can be written. A short or
// failed write fails the test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        QFAIL(qPrintable(QStringLiteral("cannot write ") + path));
}

// Scripted text answers; kCancel stands for a cancelled box.
void scriptTexts(ScriptedInteraction& ui, const QStringList& texts) {
    // Answers are queued in order, one for each text box the code under test opens.
    for (const QString& t : texts)
        ui.texts.push_back(t == kCancel ? std::nullopt : std::optional<QString>(t));
}

// The font test copies DejaVuSans.ttf from this folder under the program's font file names, so the
// font must be installed there.
const QString kSystemFonts = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

} // namespace

class TstStartupServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void workingDateIsFixedAtEntry_data();
    void workingDateIsFixedAtEntry();
    void startUpDateQuestion_data();
    void startUpDateQuestion();
    void newDateCommand_data();
    void newDateCommand();
    void realDateCommand_data();
    void realDateCommand();

    void decoderMatchesTheSystemConverter();
    void legacyFilesAreConvertedOnce_data();
    void legacyFilesAreConvertedOnce();
    void existingConvertedCopyIsNeverTouched();
    void missingSourceMakesNoCopy();
    void unwritableFolderIsReportedAndLeavesNoCopy();
    void logoThatCannotBeDroppedIsReportedOnce();

    void programFontsLoadAndUnload_data();
    void programFontsLoadAndUnload();

    void backgroundSeries_data();
    void backgroundSeries();
    void backgroundCommands();

    void pendingUpdate_data();
    void pendingUpdate();

    void captionAndTitle_data();
    void captionAndTitle();
    void versionLabels();
    void productionMenuRules_data();
    void productionMenuRules();
    void securityLevelRules_data();
    void securityLevelRules();
    void failureTexts();

private:
    QString home() const { return dir_->path(); }
    QString ini() const { return QDir(home()).filePath(QStringLiteral("tablora.ini")); }
    std::unique_ptr<QTemporaryDir> dir_;
};

void TstStartupServices::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// ---- working date -------------------------------------------------------------------------

void TstStartupServices::workingDateIsFixedAtEntry_data() {
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<QString>("date");
    QTest::newRow("02:30 on 1 Farvardin 1403") << QDateTime(QDate(2024, 3, 20), QTime(2, 30)) << "1402/12/29";
    QTest::newRow("02:30 on 1 Farvardin 1404, after a leap year")
        << QDateTime(QDate(2025, 3, 21), QTime(2, 30)) << "1403/12/30";
    QTest::newRow("04:00:00 is still the night") << QDateTime(QDate(2024, 3, 20), QTime(4, 0, 0)) << "1402/12/29";
    QTest::newRow("04:00:01 is the new day") << QDateTime(QDate(2024, 3, 20), QTime(4, 0, 1)) << "1403/01/01";
    QTest::newRow("afternoon") << QDateTime(QDate(2024, 7, 22), QTime(15, 0)) << "1403/05/01";
}

// The working date is fixed once from the clock. Times up to and including 04:00:00 belong to the
// previous day, so 04:00:01 is the first second of the new one. Each row runs with both store
// kinds.
void TstStartupServices::workingDateIsFixedAtEntry() {
    QFETCH(QDateTime, at);
    QFETCH(QString, date);
    for (bool embedded : {false, true}) {
        FixedClock clock(at);
        TTools tools(clock, home());
        WorkingDate::fixAtEntry(tools);
        // The store kind, learnt later, and the clock moving on change nothing.
        tools.setAccessStore(embedded);
        clock.set(at.addDays(1));
        // Virtualdate and Contoir both return the date fixed at entry, not one recomputed from the
        // clock that has moved on.
        QCOMPARE(tools.Virtualdate(), date);
        QCOMPARE(tools.Contoir(), date);
    }
}

// At security level 0 the user is asked whether to keep the date. "No" opens a date box, then a
// password box if a date password exists. Level 1 asks nothing. The fixed clock below gives
// 1403/05/01.
void TstStartupServices::startUpDateQuestion_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("password"); // date password set before; empty: none
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("changed");
    QTest::newRow("yes keeps the date") << 0 << true << QStringList() << "" << "1403/05/01" << false;
    QTest::newRow("no, then a new date") << 0 << false << QStringList{"1403/06/10"} << "" << "1403/06/10" << true;
    QTest::newRow("no, then cancel keeps the date") << 0 << false << QStringList{kCancel} << "" << "1403/05/01" << false;
    QTest::newRow("no, wrong password keeps the date")
        << 0 << false << QStringList{"1403/06/10", "9999"} << "1234" << "1403/05/01" << false;
    QTest::newRow("no, right password") << 0 << false << QStringList{"1403/06/10", "1234"} << "1234" << "1403/06/10" << true;
    QTest::newRow("security level 1 asks nothing") << 1 << false << QStringList{"1403/06/10"} << "" << "1403/05/01" << false;
}

void TstStartupServices::startUpDateQuestion() {
    QFETCH(int, level);
    QFETCH(bool, yes);
    QFETCH(QStringList, texts);
    QFETCH(QString, password);
    QFETCH(QString, date);
    QFETCH(bool, changed);
    FixedClock clock(QDateTime(QDate(2024, 7, 22), QTime(15, 0)));
    TTools tools(clock, home());
    WorkingDate::fixAtEntry(tools);
    IniFile programIni(ini());
    if (!password.isEmpty())
        storeProtectedPassword(programIni, ProtectedPassword::Date, password);
    ScriptedInteraction ui;
    // Queues one yes/no answer. The level-0 branch below checks that it was used.
    ui.answers = {yes};
    scriptTexts(ui, texts);

    // askAtStartUp returns whether the working date changed.
    QCOMPARE(WorkingDate(tools, programIni, ui).askAtStartUp(level), changed);
    QCOMPARE(tools.Virtualdate(), date);
    if (level == 0) {
        // The first message shown names the current working date.
        QVERIFY(ui.shown.first().contains(QStringLiteral("1403/05/01")));
        QVERIFY(ui.answers.empty());
    } else {
        QVERIFY(ui.shown.isEmpty());
    }
    // A refused password is shown, not thrown: start-up goes on.
    QCOMPARE(ui.shown.contains(WorkingDate::wrongPasswordText()), texts.size() == 2 && !changed);
}

// A date password may be stored as a hash through storeProtectedPassword, or as the clear text an
// older version wrote. An empty refusal column means no Refusal is expected.
void TstStartupServices::newDateCommand_data() {
    QTest::addColumn<QString>("hashed");  // a password set through the settings
    QTest::addColumn<QString>("inClear"); // a password an older version left in the clear
    QTest::addColumn<bool>("right");      // the user holds the date right
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("refusal");
    const QString wrong = WorkingDate::wrongPasswordText();
    QTest::newRow("no password") << "" << "" << true << QStringList{"1403/06/10"} << "1403/06/10" << "";
    QTest::newRow("persian digits") << "" << "" << true << QStringList{QStringLiteral("۱۴۰۳/۰۶/۱۰")} << "1403/06/10" << "";
    QTest::newRow("bad date is asked again")
        << "" << "" << true << QStringList{"1403/13/01", "1403/12/30"} << "1403/12/30" << "";
    // "1403/12/30" is accepted in the row above, but "1402/12/30" is asked again here. So the
    // check knows which years have a 30th day in their last month.
    QTest::newRow("bad date, then cancel") << "" << "" << true << QStringList{"1402/12/30", kCancel} << "" << "";
    QTest::newRow("cancelled") << "" << "" << true << QStringList{kCancel} << "" << "";
    QTest::newRow("right password") << "4321" << "" << true << QStringList{"1403/06/10", "4321"} << "1403/06/10" << "";
    // A wrong, an empty or a cancelled password all end in the same Refusal, and the date stays
    // unchanged.
    QTest::newRow("wrong password") << "4321" << "" << true << QStringList{"1403/06/10", "4312"} << "" << wrong;
    QTest::newRow("empty password") << "4321" << "" << true << QStringList{"1403/06/10", ""} << "" << wrong;
    QTest::newRow("password box cancelled") << "4321" << "" << true << QStringList{"1403/06/10", kCancel} << "" << wrong;
    QTest::newRow("old clear password") << "" << "777" << true << QStringList{"1403/06/10", "777"} << "1403/06/10" << "";
    QTest::newRow("old clear password, wrong") << "" << "777" << true << QStringList{"1403/06/10", "778"} << "" << wrong;
    // Without the tarikh right, the command refuses before any box opens, so the scripted date is
    // never used.
    QTest::newRow("without the date right") << "" << "" << false << QStringList{"1403/06/10"} << ""
                                            << WorkingDate::noRightText();
}

void TstStartupServices::newDateCommand() {
    QFETCH(QString, hashed);
    QFETCH(QString, inClear);
    QFETCH(bool, right);
    QFETCH(QStringList, texts);
    QFETCH(QString, date);
    QFETCH(QString, refusal);
    FixedClock clock(QDateTime(QDate(2024, 7, 22), QTime(15, 0)));
    TTools tools(clock, home());
    WorkingDate::fixAtEntry(tools);
    const QString start = tools.Virtualdate();
    IniFile programIni(ini());
    if (!hashed.isEmpty())
        storeProtectedPassword(programIni, ProtectedPassword::Date, hashed);
    // Writes the clear text under the key storeProtectedPassword uses, as an older version's file
    // held it.
    if (!inClear.isEmpty())
        programIni.writeString(QStringLiteral("app"), QStringLiteral("passforTarikh"), inClear);
    Session session;
    session.rights.set(Right::tarikh, right);
    ScriptedInteraction ui;
    scriptTexts(ui, texts);

    WorkingDate command(tools, programIni, ui);
    try {
        // newDate returns true only when a date was set. A refusal throws, and the QVERIFY2 flags
        // a row that expected one which never came.
        QCOMPARE(command.newDate(session), !date.isEmpty());
        QVERIFY2(refusal.isEmpty(), "a refusal was expected");
    } catch (const Refusal& r) {
        QCOMPARE(r.message(), refusal);
    }
    // After any refusal or cancel, the working date stays as fixed at entry.
    QCOMPARE(tools.Virtualdate(), date.isEmpty() ? start : date);
    // With the right, every scripted answer must be used up. Without it, the boxes may go
    // unopened.
    QVERIFY(ui.texts.empty() || !right);
    // However it went, an old clear password is now kept only as its hash.
    const QString stored = IniFile(ini()).readString(QStringLiteral("app"), QStringLiteral("passforTarikh"));
    // A row with fewer than two answers never reaches the password box, so a clear value in it may
    // stay unhashed.
    QVERIFY(stored.isEmpty() || SecretHash::isHash(stored) || texts.size() < 2);
}

// realDate clears the set date, so Contoir follows the clock again. A stored date password must be
// typed first, and Persian digits match Latin ones.
void TstStartupServices::realDateCommand_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("no password") << "" << QStringList() << true;
    QTest::newRow("right password") << "55" << QStringList{QStringLiteral("۵۵")} << true;
    QTest::newRow("wrong password") << "55" << QStringList{"56"} << false;
}

void TstStartupServices::realDateCommand() {
    QFETCH(QString, password);
    QFETCH(QStringList, texts);
    QFETCH(bool, cleared);
    FixedClock clock(QDateTime(QDate(2024, 7, 22), QTime(15, 0)));
    TTools tools(clock, home());
    tools.setAccessStore(true);
    // Sets a working date directly, without fixAtEntry.
    tools.setVirtualdate(QStringLiteral("1403/01/15"));
    IniFile programIni(ini());
    if (!password.isEmpty())
        storeProtectedPassword(programIni, ProtectedPassword::Date, password);
    ScriptedInteraction ui;
    scriptTexts(ui, texts);
    Session session;
    WorkingDate command(tools, programIni, ui);
    if (cleared)
        command.realDate(session);
    else
        QVERIFY_THROWS_EXCEPTION(Refusal, command.realDate(session));
    QCOMPARE(tools.Virtualdate(), cleared ? QString() : QStringLiteral("1403/01/15"));
    clock.set(QDateTime(QDate(2024, 7, 23), QTime(15, 0)));
    // Once cleared, Contoir follows the clock, which has moved one day on, giving 1403/05/02.
    // After a refusal it still returns the date that was set.
    QCOMPARE(tools.Contoir(), cleared ? QStringLiteral("1403/05/02") : QStringLiteral("1403/01/15"));
}

// ---- old text files -----------------------------------------------------------------------

void TstStartupServices::decoderMatchesTheSystemConverter() {
    // Feeds every byte from 0x80 to 0xFF, after an ASCII line, through the system iconv with
    // WINDOWS-1256 as the reference table.
    QByteArray upper;
    for (int b = 0x80; b <= 0xFF; ++b)
        upper.append(char(b));
    const QByteArray all = QByteArray("plain ascii\r\n") + upper;
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("WINDOWS-1256"), QStringLiteral("-t"),
                                          QStringLiteral("UTF-8")});
    QVERIFY2(iconv.waitForStarted(), "iconv is part of the base system and must be there");
    iconv.write(all);
    iconv.closeWriteChannel();
    QVERIFY(iconv.waitForFinished());
    QCOMPARE(iconv.exitCode(), 0);
    const QString expected = QString::fromUtf8(iconv.readAllStandardOutput());
    const QString decoded = decodeWindows1256(all);
    // Each input byte decodes to exactly one UTF-16 unit. The positions therefore line up, and
    // each byte is compared on its own, with the failure message naming it in hex.
    QCOMPARE(decoded.size(), all.size());
    for (int i = 0; i < all.size(); ++i)
        QVERIFY2(decoded.at(i) == expected.at(i),
                 qPrintable(QStringLiteral("byte 0x%1").arg(uchar(all.at(i)), 2, 16, QLatin1Char('0'))));
}

// Each old file gets a UTF-8 copy under its "_u" name, with Arabic yeh and kaf replaced by their
// Persian forms. A file starting with the UTF-8 mark is read as UTF-8. An empty source gives an
// empty copy.
void TstStartupServices::legacyFilesAreConvertedOnce_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("converted");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // "كيك" and "يك" in Arabic letters, "پیک" with the Persian kaf byte: yeh and kaf become Persian.
    const QByteArray arabic("\xDF\xED\xDF \xED\xDF\r\n\x81\xED\x98", 11);
    const QString persian = QStringLiteral("کیک یک\r\nپیک");
    QTest::newRow("item descriptions") << "fitmdesc" << "fitmdesc_u" << arabic << persian;
    QTest::newRow("slip header") << "Header.txt" << "Header_u.txt" << arabic << persian;
    QTest::newRow("slip footer") << "Footer.txt" << "Footer_u.txt" << arabic << persian;
    QTest::newRow("delivery people") << "CmbDlv" << "CmbDlv_u" << arabic << persian;
    QTest::newRow("already UTF-8 with its mark")
        << "CmbDlv" << "CmbDlv_u" << QByteArray("\xEF\xBB\xBF") + QStringLiteral("كيك").toUtf8() << QStringLiteral("کیک");
    QTest::newRow("empty") << "Header.txt" << "Header_u.txt" << QByteArray() << QString();
}

void TstStartupServices::legacyFilesAreConvertedOnce() {
    QFETCH(QString, source);
    QFETCH(QString, converted);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const QDir folder(home());
    writeFile(folder.filePath(source), bytes);
    // convertLegacyTextFiles returns a list of problems. An empty list means every copy it tried
    // was written.
    QCOMPARE(convertLegacyTextFiles(home()), QStringList());
    QVERIFY(QFileInfo::exists(folder.filePath(converted)));
    QCOMPARE(QString::fromUtf8(readAll(folder.filePath(converted))), text);
    // The source stays byte for byte as it was.
    QCOMPARE(readAll(folder.filePath(source)), bytes);
    // Only the file that was there got a copy.
    QCOMPARE(folder.entryList(QDir::Files).size(), 2);
}

// A copy is made only while its "_u" file is absent. An existing copy is kept even when edited,
// and a source changed after conversion is not read again.
void TstStartupServices::existingConvertedCopyIsNeverTouched() {
    const QDir folder(home());
    writeFile(folder.filePath(QStringLiteral("fitmdesc")), QByteArray("\xDF", 1));
    writeFile(folder.filePath(QStringLiteral("fitmdesc_u")), QStringLiteral("ويرايش شده").toUtf8());
    QCOMPARE(convertLegacyTextFiles(home()), QStringList());
    QCOMPARE(QString::fromUtf8(readAll(folder.filePath(QStringLiteral("fitmdesc_u")))), QStringLiteral("ويرايش شده"));

    // A source changed after its conversion is not read again.
    writeFile(folder.filePath(QStringLiteral("Footer.txt")), QByteArray("\xED", 1));
    QCOMPARE(convertLegacyTextFiles(home()), QStringList());
    writeFile(folder.filePath(QStringLiteral("Footer.txt")), QByteArray("\xC7", 1));
    // The first run made Footer_u.txt from the first byte. Changing the source afterwards does not
    // alter the copy.
    QCOMPARE(convertLegacyTextFiles(home()), QStringList());
    QCOMPARE(QString::fromUtf8(readAll(folder.filePath(QStringLiteral("Footer_u.txt")))), QStringLiteral("ی"));
}

void TstStartupServices::missingSourceMakesNoCopy() {
    QCOMPARE(convertLegacyTextFiles(home()), QStringList());
    QVERIFY(QDir(home()).entryList(QDir::Files).isEmpty());
}

void TstStartupServices::unwritableFolderIsReportedAndLeavesNoCopy() {
    const QDir folder(home());
    writeFile(folder.filePath(QStringLiteral("CmbDlv")), QByteArray("\xDF", 1));
    QStringList problems;
    {
        // While locked is in scope and active, the conversion cannot write the copy. The problem
        // list names the copy it failed to write, and no partial file is left.
        ReadOnlyFolder locked(home());
        QVERIFY(locked.active());
        problems = convertLegacyTextFiles(home());
    }
    QCOMPARE(problems.size(), 1);
    QVERIFY(problems.first().contains(QStringLiteral("CmbDlv_u")));
    QCOMPARE(folder.entryList(QDir::Files), QStringList{QStringLiteral("CmbDlv")});
    // The next start tries again.
    QCOMPARE(convertLegacyTextFiles(home()), QStringList());
    QCOMPARE(QString::fromUtf8(readAll(folder.filePath(QStringLiteral("CmbDlv_u")))), QStringLiteral("ک"));
}

// createLogo runs three times with a logo file that does not exist and a read-only folder. Exactly
// two messages appear: the logo error, then the warning that the settings file cannot be saved.
// Later calls add none.
void TstStartupServices::logoThatCannotBeDroppedIsReportedOnce() {
    writeFile(QDir(home()).filePath(QStringLiteral("configFile.ini")), "[gen]\nCLogoPath=gone.png\n");
    TPrefMng prefs(home());
    ScriptedInteraction ui;
    {
        ReadOnlyFolder locked(home());
        QVERIFY(locked.active());
        // The main window loads the logo at creation and at every activation.
        for (int i = 0; i < 3; ++i)
            prefs.createLogo(ui);
    }
    QCOMPARE(ui.shown.size(), 2);
    QVERIFY(ui.shown.at(0).startsWith(QStringLiteral("خطا در بازيابي لوگو فیش\r\nلوگو حذف شد\r\n")));
    QVERIFY(ui.shown.at(1).startsWith(QStringLiteral("فايل تنظيمات قابل ذخيره نيست")));
    QVERIFY(prefs.getLogo().isNull());
    // No logo is loaded, yet configFile.ini still names it.
    QCOMPARE(prefs.getLogoPath(), QStringLiteral("gone.png")); // the file could not be changed
}

// ---- fonts --------------------------------------------------------------------------------

void TstStartupServices::programFontsLoadAndUnload_data() {
    QTest::addColumn<QStringList>("files"); // program folder files, each a copy of a system font
    QTest::addColumn<QStringList>("after"); // the font files of the folder while the program runs
    QTest::addColumn<int>("loaded");
    // Each file is a copy of DejaVu Sans. A name ending in an underscore is renamed to the name
    // without it, unless that name already exists. In that case both files stay and only the file
    // without the underscore loads.
    QTest::newRow("all three") << QStringList{"BTitrBd.ttf", "TRADO.ttf", "TRADBDO.ttf"}
                               << QStringList{"BTitrBd.ttf", "TRADBDO.ttf", "TRADO.ttf"} << 3;
    QTest::newRow("spare names are renamed") << QStringList{"TRADO_.ttf", "TRADBDO_.ttf"}
                                             << QStringList{"TRADBDO.ttf", "TRADO.ttf"} << 2;
    QTest::newRow("a spare beside its font stays") << QStringList{"TRADO.ttf", "TRADO_.ttf"}
                                                   << QStringList{"TRADO.ttf", "TRADO_.ttf"} << 1;
    QTest::newRow("no font files") << QStringList() << QStringList() << 0;
}

void TstStartupServices::programFontsLoadAndUnload() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, after);
    QFETCH(int, loaded);
    const QDir folder(home());
    for (const QString& f : files)
        QVERIFY(QFile::copy(kSystemFonts + QStringLiteral("DejaVuSans.ttf"), folder.filePath(f)));
    QList<int> ids;
    {
        ProgramFonts fonts(home());
        QCOMPARE(fonts.loadedCount(), loaded);
        // Sorts the listing by name, so it can be compared with the expected list.
        QCOMPARE(folder.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name), after);
        // The ids are copied out so they can still be checked after fonts is destroyed.
        ids = fonts.ids();
        for (int id : ids)
            QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{QStringLiteral("DejaVu Sans")});
        // families lists each family once, even when several files share it.
        QCOMPARE(fonts.families(), loaded ? QStringList{QStringLiteral("DejaVu Sans")} : QStringList());
    }
    // Destroying ProgramFonts removes its fonts from the application font database, so their ids
    // report no families.
    for (int id : ids)
        QVERIFY(QFontDatabase::applicationFontFamilies(id).isEmpty());
}

// ---- background ---------------------------------------------------------------------------

void TstStartupServices::backgroundSeries_data() {
    QTest::addColumn<QStringList>("pictures"); // files of the program folder
    QTest::addColumn<QString>("value");        // bg/path before; "<none>": no key
    QTest::addColumn<QString>("shown");        // the picture shown, relative to the folder
    QTest::addColumn<QString>("stored");       // bg/path after
    QTest::addColumn<bool>("automatic");
    const QStringList series{"bg/0.jpg", "bg/1.jpg", "bg/2.jpg", "bg/3.jpg"};
    // A number N shows bg/N.jpg and stores N+1, or 0 when bg/(N+1).jpg does not exist. For
    // example, "3" shows bg/3.jpg and stores 0. If bg/N.jpg does not exist, nothing is shown and 0
    // is stored. Any other value is a chosen picture: it is shown if present and never advanced.
    // An empty value shows nothing.
    QTest::newRow("last of the series wraps to 0") << series << "3" << "bg/3.jpg" << "0" << true;
    QTest::newRow("next picture exists") << series << "1" << "bg/1.jpg" << "2" << true;
    QTest::newRow("no key starts at 0") << series << "<none>" << "bg/0.jpg" << "1" << true;
    QTest::newRow("numbered picture missing") << series << "7" << "" << "0" << true;
    QTest::newRow("gap ends the series") << QStringList{"bg/0.jpg", "bg/1.jpg", "bg/3.jpg"} << "1" << "bg/1.jpg" << "0"
                                         << true;
    QTest::newRow("a chosen picture") << series << "mine/garden.jpg" << "mine/garden.jpg" << "mine/garden.jpg" << false;
    QTest::newRow("a chosen picture that is gone") << series << "mine/gone.jpg" << "" << "mine/gone.jpg" << false;
    QTest::newRow("empty value") << series << "" << "" << "" << false;
}

void TstStartupServices::backgroundSeries() {
    QFETCH(QStringList, pictures);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(bool, automatic);
    const QDir folder(home());
    // garden.jpg is written in every row, so the chosen-picture row finds its file.
    for (const QString& p : pictures + QStringList{QStringLiteral("mine/garden.jpg")})
        writeFile(folder.filePath(p), "jpeg");
    IniFile programIni(ini());
    if (value != QLatin1String("<none>"))
        programIni.writeString(QStringLiteral("bg"), QStringLiteral("path"), value);

    // SetBG both picks the picture and writes the next value back into the program ini.
    const Background bg = SetBG(home(), programIni);
    QCOMPARE(bg.picture, shown.isEmpty() ? QString() : folder.filePath(shown));
    QCOMPARE(bg.automatic, automatic);
    QCOMPARE(IniFile(ini()).readString(QStringLiteral("bg"), QStringLiteral("path")), stored);
}

void TstStartupServices::backgroundCommands() {
    const QDir folder(home());
    for (const char* p : {"bg/0.jpg", "bg/1.jpg", "pics/sea.jpg"})
        writeFile(folder.filePath(QString::fromLatin1(p)), "jpeg");
    IniFile programIni(ini());

    // Choosing a picture stores its path, so every later SetBG shows it. automaticBackground then
    // restarts the series at 0, after which SetBG shows bg/1.jpg. It then wraps to bg/0.jpg
    // because bg/2.jpg does not exist.
    const Background chosen = chooseBackgroundPicture(home(), programIni, folder.filePath(QStringLiteral("pics/sea.jpg")));
    QCOMPARE(chosen.picture, folder.filePath(QStringLiteral("pics/sea.jpg")));
    QVERIFY(!chosen.automatic);
    QCOMPARE(SetBG(home(), programIni).picture, chosen.picture); // stays at every start

    const Background series = automaticBackground(home(), programIni);
    QCOMPARE(series.picture, folder.filePath(QStringLiteral("bg/0.jpg")));
    QVERIFY(series.automatic);
    QCOMPARE(SetBG(home(), programIni).picture, folder.filePath(QStringLiteral("bg/1.jpg")));
    QCOMPARE(SetBG(home(), programIni).picture, folder.filePath(QStringLiteral("bg/0.jpg")));
}

// ---- pending update -----------------------------------------------------------------------

void TstStartupServices::pendingUpdate_data() {
    QTest::addColumn<QByteArray>("file"); // updateInfo.ini; empty: no file
    QTest::addColumn<qint64>("pending");  // 0: none
    QTest::addColumn<QString>("shown");
    QTest::newRow("no file") << QByteArray() << qint64(0) << "";
    QTest::newRow("this version") << QByteArray("[gen]\nlastDownloadedVersion=10.49\n") << qint64(0) << "";
    QTest::newRow("older") << QByteArray("[gen]\nlastDownloadedVersion=10.4\n") << qint64(0) << "";
    QTest::newRow("newer") << QByteArray("[gen]\nlastDownloadedVersion=10.50\n") << qint64(105000) << "10.50";
    QTest::newRow("newer by the last step") << QByteArray("[gen]\nlastDownloadedVersion=10.4901\n") << qint64(104901)
                                            << "10.4901";
    // A thousandth more is newer; a hundred-thousandth more rounds back to this version.
    QTest::newRow("newer by a thousandth") << QByteArray("[gen]\nlastDownloadedVersion=10.491\n") << qint64(104910)
                                           << "10.491";
    QTest::newRow("below the last step") << QByteArray("[gen]\nlastDownloadedVersion=10.49001\n") << qint64(0) << "";
    QTest::newRow("persian digits") << QStringLiteral("[gen]\nlastDownloadedVersion=۱۱\n").toUtf8() << qint64(110000)
                                    << "11.00";
    QTest::newRow("not a number") << QByteArray("[gen]\nlastDownloadedVersion=abc\n") << qint64(0) << "";
    QTest::newRow("absurdly large") << QByteArray("[gen]\nlastDownloadedVersion=1e300\n") << qint64(0) << "";
}

// lastDownloadedVersion is read as a decimal scaled by 10000 and rounded. Only a value above
// 104900 is pending, so 10.49001 rounds back to 104900 and gives none. Persian digits are read, so
// "11" gives 110000. A value that is not a number, or is too large, gives none.
void TstStartupServices::pendingUpdate() {
    QFETCH(QByteArray, file);
    QFETCH(qint64, pending);
    QFETCH(QString, shown);
    if (!file.isEmpty())
        writeFile(QDir(home()).filePath(QStringLiteral("updateInfo.ini")), file);
    const std::optional<qint64> version = pendingUpdateVersion(home());
    QCOMPARE(version.value_or(0), pending);
    if (version) {
        const QString notice = pendingUpdateNotice(*version);
        // The notice shows the version with at least two decimals, such as "11.00", on a single
        // line.
        QVERIFY(notice.contains(shown));
        QVERIFY(!notice.contains(QLatin1Char('\n')));
    }
}

// ---- main window texts and rules ----------------------------------------------------------

void TstStartupServices::captionAndTitle_data() {
    // The caption joins fixed text, the date and the user with fixed separators, and keeps the
    // separator when there is no user. The title drops the dash in that case.
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::newRow("with a user") << "1403/05/01" << QStringLiteral("مریم")
                                 << QStringLiteral("صدور فیش رستوران تابلورا - 1403/05/01    -    مریم")
                                 << QStringLiteral("1403/05/01 - مریم");
    QTest::newRow("no users defined") << "1403/05/01" << ""
                                      << QStringLiteral("صدور فیش رستوران تابلورا - 1403/05/01    -    ")
                                      << QStringLiteral("1403/05/01");
}

void TstStartupServices::captionAndTitle() {
    QFETCH(QString, date);
    QFETCH(QString, user);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QCOMPARE(MainState::caption(date, user), caption);
    QCOMPARE(MainState::fill_lblTlt(date, user), title);
}

// The bool argument picks the A or S suffix. The short label uses an abbreviated prefix.
void TstStartupServices::versionLabels() {
    QCOMPARE(MainState::versionLabel(true), QStringLiteral("ويرايش 10.49A"));
    QCOMPARE(MainState::versionLabel(false), QStringLiteral("ويرايش 10.49S"));
    QCOMPARE(MainState::shortVersionLabel(true), QStringLiteral("و. 10.49A"));
    QCOMPARE(MainState::shortVersionLabel(false), QStringLiteral("و. 10.49S"));
}

// The production menu is visible only with the companion file and a server store. Automatic
// control turns remainder off, and autoReduction always mirrors automatic.
void TstStartupServices::productionMenuRules_data() {
    QTest::addColumn<bool>("companion");
    QTest::addColumn<bool>("server");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("remainder");
    QTest::newRow("server store with the companion") << true << true << false << true << true;
    QTest::newRow("automatic control takes the remainder away") << true << true << true << true << false;
    QTest::newRow("embedded store") << true << false << false << false << true;
    QTest::newRow("no companion file") << false << true << false << false << true;
}

void TstStartupServices::productionMenuRules() {
    QFETCH(bool, companion);
    QFETCH(bool, server);
    QFETCH(bool, automatic);
    QFETCH(bool, visible);
    QFETCH(bool, remainder);
    const MainState::ProductionMenu menu = MainState::productionMenu(companion, server, automatic);
    QCOMPARE(menu.visible, visible);
    QCOMPARE(menu.autoReduction, automatic);
    QCOMPARE(menu.remainder, remainder);
}

// Only level 0 asks for the date at start-up. The date menu is visible at levels 0 and 1.
void TstStartupServices::securityLevelRules_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("dateMenu");
    QTest::newRow("0") << 0 << true << true;
    QTest::newRow("1") << 1 << false << true;
    QTest::newRow("2") << 2 << false << false;
    QTest::newRow("3") << 3 << false << false;
}

void TstStartupServices::securityLevelRules() {
    QFETCH(int, level);
    QFETCH(bool, asks);
    QFETCH(bool, dateMenu);
    QCOMPARE(MainState::asksDateAtStartUp(level), asks);
    QCOMPARE(MainState::dateMenuVisible(level), dateMenu);
}

// A Refusal's text is shown as it stands. A FileError gets leading text, then CRLF, then its own
// message.
void TstStartupServices::failureTexts() {
    QCOMPARE(failureText(Refusal(QStringLiteral("نه"))), QStringLiteral("نه"));
    const QString shown = failureText(FileError(QStringLiteral("disk full")));
    QVERIFY(shown.endsWith(QStringLiteral("\r\ndisk full")));
    QVERIFY(shown.size() > QStringLiteral("\r\ndisk full").size());
}

QTEST_MAIN(TstStartupServices)
#include "tst_startup_services.moc"
