// The print and slip settings pages' values: defaults on a new program folder, what is written
// and read back, what the program then works with, the item-code files, the printers, the
// passwords and a text file that could not be read.
#include "core/errors.h"
#include "core/protected_passwords.h"
#include "core/settings.h"
#include "print_pages_fixture.h"
#include "reports/printer_settings.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// QVERIFY in a void helper returns only from the helper on failure. The calling test carries on,
// so a failed write shows up later as a wrong comparison.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns "<missing>" instead of an empty array, so an absent file can never compare equal to
// expected contents.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Builds a font from a family, a point size and the four style flags. changeEverything uses it to
// give each font box a value unlike its default.
QFont font(const char* family, int size, bool bold, bool italic, bool underline, bool strikeOut) {
    QFont f(QString::fromLatin1(family), size);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    return f;
}

// A stored printer number indexes this list. For example, number 2 is "office", which
// programWorksWithTheSavedValues expects as the cash printer's name.
const QStringList kPrinters{QStringLiteral("hall"), QStringLiteral("kitchen"), QStringLiteral("office")};

// A value other than its default in every box of both pages.
void changeEverything(PrintPageValues& p, SidePageValues& s) {
    p.pageWidth = QStringLiteral("80");
    p.pageHeight = QStringLiteral("297");
    p.rightMargin = QStringLiteral("1");
    p.leftMargin = QStringLiteral("2");
    p.topMargin = QStringLiteral("7");
    p.bottomMargin = QStringLiteral("9");
    p.orientation = 1;
    // Each entry is the index into kPrinters, the keepStored flag and the copies as typed text.
    // keepStored is false so that the chosen index is written.
    p.printers[0] = {2, false, QStringLiteral("3")};
    p.printers[1] = {1, false, QStringLiteral("2")};
    p.printers[2] = {0, false, QStringLiteral("4")};
    p.printers[3] = {1, false, QStringLiteral("5")};
    p.preview = true;
    p.headerLines = true;
    p.horizontalLines = true;
    p.verticalLines = true;
    p.areaLines = false;
    p.shadedTitles = false;
    p.moneyType = QStringLiteral("ريال");
    p.printCustomerUserCode = true;
    p.printPoem = false;
    p.logoPath = QStringLiteral("/pictures/logo.bmp");
    p.header = {QStringLiteral("رستوران «نمونه»\nتلفن ۱۲۳"), true, true};
    p.footer = {QStringLiteral("با تشکر"), true, true};
    p.fonts = {font("Amiri", 14, false, true, false, false), font("DejaVu Sans", 9, true, false, true, false),
               font("Noto Naskh Arabic", 11, false, false, false, true), font("Amiri", 7, false, false, false, false)};
    // The three lists belong to the kitchen printer, printer 3 and printer 4, in that order. The
    // last is left at None with no codes, which equals its default "none:", so
    // everyValueComesBackAsSaved exempts mem4.
    p.codeLists = {PrinterCodeList{CodeChoice::PrintOnly, QStringLiteral("12\n7")},
                   PrinterCodeList{CodeChoice::PrintAllBut, QStringLiteral("3")},
                   PrinterCodeList{CodeChoice::None, QString()}};
    s.checkStock = false;
    s.rawMaterials = true;
    s.rawMaterialWarning = true;
    s.colourRawMaterialItems = true;
    s.leftAlignedMenu = true;
    s.listFont = font("Amiri", 13, true, false, false, false);
    s.menuFont = font("DejaVu Sans", 12, false, true, true, true);
    s.kitchenFontSize = QStringLiteral("15");
    s.kitchenTopMargin = QStringLiteral("11");
    s.choosePrinterEveryTime = true;
    // The passwords are typed as plain text. Once stored, shownValues shows them as "1" rather
    // than their text.
    s.deletePassword.typed = QStringLiteral("1234");
    s.datePassword.typed = QStringLiteral("99");
    s.namePrefix = QStringLiteral("آقای O'Neil");
    s.askPrice = true;
    // Each charge is an enabled flag, a percent flag and an amount. programWorksWithTheSavedValues
    // then expects 2500 as a plain amount, 12.5 as a percent and 30000 as a plain amount.
    s.service = {true, false, QStringLiteral("2500")};
    s.discount = {true, true, QStringLiteral("12.5")};
    s.delivery = {true, false, QStringLiteral("30000")};
    s.style = QStringLiteral("Cyan Night");
}

} // namespace

class TstPrintPages : public QObject {
    Q_OBJECT
private slots:
    void emptyFolderShowsTheDefaults_data();
    void emptyFolderShowsTheDefaults();
    void everyValueComesBackAsSaved();
    void programWorksWithTheSavedValues();
    void typedNumbersAreReadAsWholeNumbers_data();
    void typedNumbersAreReadAsWholeNumbers();
    void badNumberIsRefusedBeforeAnythingIsWritten();
    void codeFileIsShownAsChoiceAndCodes_data();
    void codeFileIsShownAsChoiceAndCodes();
    void codesAreWrittenWithTheirChoice_data();
    void codesAreWrittenWithTheirChoice();
    void printerIsShownByTheQueueStoredBesideIt_data();
    void printerIsShownByTheQueueStoredBesideIt();
    void savedPrinterKeepsItsNumberAndQueue();
    void passwordsAreStoredHashed();
    void emptyPasswordBoxKeepsAndRemoveClears();
    void unreadableTextFileIsNotEmptiedOnSave_data();
    void unreadableTextFileIsNotEmptiedOnSave();
};

// There is one row per stored key, holding the text shownValues gives for that key on a folder
// where nothing has been saved.
void TstPrintPages::emptyFolderShowsTheDefaults_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    const std::pair<const char*, QString> rows[] = {
        {"pgw", "100"}, {"pgh", "100"}, {"rightm", "3"}, {"leftm", "3"}, {"topm", "5"}, {"bottm", "5"},
        {"orientation", "0"}, {"prnsan", "-1"}, {"prnsancpy", "1"}, {"prnkitchen", "-1"}, {"prnkitchencpy", "1"},
        {"prn3", "-1"}, {"prn3cpy", "1"}, {"prn4", "-1"}, {"prn4cpy", "1"}, {"prw", "0"}, {"HeaderL", "0"},
        {"HorL", "0"}, {"VerL", "0"}, {"AreaL", "1"}, {"Shape", "1"}, {"moneytype", QStringLiteral("تومان")},
        {"userCode", "0"}, {"poem", "1"}, {"logo", ""}, {"header", ""}, {"footer", ""},
        {"memk", "none:"}, {"mem3", "none:"}, {"mem4", "none:"},
        {"fnth1", "tahoma/12/b---"}, {"fnth2", "arial/10/----"}, {"fntbody", "arial/10/b---"},
        {"fntfooter", "arial/8/b---"}, {"listFont", "tahoma/11/----"}, {"menuFont", "tahoma/11/----"},
        {"Checkmj", "1"}, {"chkrawmj", "0"}, {"chkrawmj2", "0"}, {"chkrawmj3", "0"}, {"leftalign", "0"},
        {"fntsizekit", "10"}, {"tmargkit", "5"}, {"selprnevery", "0"}, {"passfordel", "0"}, {"passforTarikh", "0"},
        {"preName", ""}, {"CAskPrice", "0"}, {"service", "01/0"}, {"discount", "01/0"}, {"delivery", "01/0"},
        {"style", "Windows"}};
    // The row is named by the key itself, so a failure report says which key went wrong.
    for (const auto& [name, shown] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << shown;
}

void TstPrintPages::emptyFolderShowsTheDefaults() {
    QFETCH(QString, name);
    QFETCH(QString, shown);
    TEST_STORE(t);
    PrintPagesFixture f(t);
    // No printer on this machine: the stored first printer is no printer of the list.
    const auto values = shownValues(readPrintPage(f.stores, {}), readSidePage(f.stores));
    // The key is checked for presence first, so a key missing from shownValues is reported by name
    // rather than as a mismatch against an empty value.
    QVERIFY2(values.contains(name), qPrintable(name));
    QCOMPARE(values.value(name), shown);
}

void TstPrintPages::everyValueComesBackAsSaved() {
    TEST_STORE(t);
    PrintPagesFixture f(t);
    PrintPageValues p = readPrintPage(f.stores, kPrinters);
    SidePageValues s = readSidePage(f.stores);
    // The defaults are captured before anything changes so the loop can prove every key really
    // changed. Otherwise a value that was never written would still come back equal and pass.
    const auto defaults = shownValues(p, s);
    changeEverything(p, s);
    writePrintPage(p, f.stores, kPrinters);
    writeSidePage(s, f.stores);

    // The two password keys read back as "1" because only the fact that a password is stored is
    // shown. mem4 stays "none:", the same as its default, which is why the loop lets it equal its
    // default.
    auto expected = shownValues(p, s);
    expected[QStringLiteral("passfordel")] = QStringLiteral("1");
    expected[QStringLiteral("passforTarikh")] = QStringLiteral("1");
    expected[QStringLiteral("mem4")] = QStringLiteral("none:");
    const auto back = shownValues(readPrintPage(f.stores, kPrinters), readSidePage(f.stores));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QVERIFY2(it.value() != defaults.value(it.key()) || it.key() == QLatin1String("mem4"), qPrintable(it.key()));
        QCOMPARE(back.value(it.key()), it.value());
    }
}

void TstPrintPages::programWorksWithTheSavedValues() {
    TEST_STORE(t);
    PrintPagesFixture f(t);
    PrintPageValues p = readPrintPage(f.stores, kPrinters);
    SidePageValues s = readSidePage(f.stores);
    changeEverything(p, s);
    writePrintPage(p, f.stores, kPrinters);
    writeSidePage(s, f.stores);

    // The ini is reloaded so that loadSettings works from what the two writers saved.
    f.ini.reload();
    Settings used;
    loadSettings(f.ini, f.prefTable, f.folder, used);
    const PrintSettings& u = used.print;
    // The typed texts must arrive as whole numbers, so "80" becomes 80 millimetres, and so on.
    QCOMPARE((QList<int>{u.pageWidthMm, u.pageHeightMm, u.rightMarginMm, u.leftMarginMm, u.topMarginMm,
                         u.bottomMarginMm, u.orientation}),
             (QList<int>{80, 297, 1, 2, 7, 9, 1}));
    // Values come in pairs of number and copies for each printer. For example, the kitchen printer
    // is 1 with 2 copies and printer 3 is 0 with 4 copies.
    QCOMPARE((QList<int>{u.cashPrinter, u.cashCopies, u.kitchenPrinter, u.kitchenCopies, u.printer3,
                         u.printer3Copies, u.printer4, u.printer4Copies}),
             (QList<int>{2, 3, 1, 2, 0, 4, 1, 5}));
    // Each name is the kPrinters entry at the saved number: 2 gives "office", 1 gives "kitchen"
    // and 0 gives "hall".
    QCOMPARE((QStringList{u.cashPrinterName, u.kitchenPrinterName, u.printer3Name, u.printer4Name}),
             (QStringList{"office", "kitchen", "hall", "kitchen"}));
    QCOMPARE((QList<bool>{u.previewLists, u.headerLines, u.horizontalLines, u.verticalLines, u.areaLines,
                          u.shadedTitles, u.choosePrinterEveryTime}),
             (QList<bool>{true, true, true, true, false, false, true}));
    QCOMPARE(u.kitchenFontSize, 15);
    QCOMPARE(u.kitchenTopMarginMm, 11);
    // Fonts are compared through fontText, so they match in their stored text form rather than as
    // whole QFont objects.
    QCOMPARE((QStringList{fontText(used.firstHeaderFont), fontText(used.headerFont), fontText(used.bodyFont),
                          fontText(used.footerFont), fontText(used.listFont), fontText(used.menuFont)}),
             (QStringList{fontText(p.fonts[0]), fontText(p.fonts[1]), fontText(p.fonts[2]), fontText(p.fonts[3]),
                          fontText(s.listFont), fontText(s.menuFont)}));
    QCOMPARE(used.moneyWord, p.moneyType);
    QCOMPARE(used.namePrefix, s.namePrefix);
    QCOMPARE(used.headerText, p.header.text);
    QCOMPARE(used.footerText, p.footer.text);
    QVERIFY(used.leftAlignedMenu);
    QVERIFY(used.deletePasswordSet);
    QVERIFY(loadDatePassword(f.ini));
    QCOMPARE((QList<bool>{used.app.checkItemStock, used.app.rawMaterialWarning, used.app.colourRawMaterialItems}),
             (QList<bool>{false, true, true}));
    const AutoCharge charges[] = {used.service, used.discount, used.delivery};
    const double values[] = {2500, 12.5, 30000};
    const bool percent[] = {false, true, false};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(charges[i].enabled);
        QCOMPARE(charges[i].asPercent, percent[i]);
        QCOMPARE(charges[i].value, values[i]);
    }
    // These values are read from the fixture's prefs, and the style from the ini's "app" section,
    // not from the Settings struct.
    QVERIFY(f.prefs.getAskPrice());
    QVERIFY(f.prefs.getPrintUserCustCode());
    QVERIFY(!f.prefs.getPrintPoem());
    QCOMPARE(f.prefs.getLogoPath(), p.logoPath);
    QCOMPARE(f.ini.readString(QStringLiteral("app"), QStringLiteral("app_style")), QStringLiteral("Cyan Night"));
    // The code files read back with their choice line first, "-1" for PrintOnly and "-2" for
    // PrintAllBut. The None list for printer 4 reads back empty.
    const PrinterItemLists lists = loadPrinterItemLists(f.folder);
    QCOMPARE(lists.kitchen, (QStringList{"-1", "12", "7"}));
    QCOMPARE(lists.printer3, (QStringList{"-2", "3"}));
    QVERIFY(lists.printer4.isEmpty());

    // Copies asked at every print: the program asks, starting from one copy.
    p.printers[0].copies = askCopiesText();
    writePrintPage(p, f.stores, kPrinters);
    f.ini.reload();
    loadSettings(f.ini, f.prefTable, f.folder, used);
    QVERIFY(used.print.askCashPrinter);
    QCOMPARE(f.ini.readString(QStringLiteral("prn"), QStringLiteral("prnsancpy")), QStringLiteral("-1"));
    QCOMPARE(readPrintPage(f.stores, kPrinters).printers[0].copies, QStringLiteral("-1"));
}

// Persian digits are stored as Latin digits, so "۸۰" becomes "80", and an empty box is stored as
// "0".
void TstPrintPages::typedNumbersAreReadAsWholeNumbers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("latin") << "120" << "120";
    QTest::newRow("persian digits") << QStringLiteral("۸۰") << "80";
    QTest::newRow("empty box counts as 0") << "" << "0";
}

// The same text goes into a box on each page, and all three keys are read from the "prn" section.
// This checks that both writers convert typed numbers the same way.
void TstPrintPages::typedNumbersAreReadAsWholeNumbers() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    TEST_STORE(t);
    PrintPagesFixture f(t);
    PrintPageValues p = readPrintPage(f.stores, kPrinters);
    SidePageValues s = readSidePage(f.stores);
    p.pageWidth = typed;
    p.printers[1].copies = typed;
    s.kitchenTopMargin = typed;
    writePrintPage(p, f.stores, kPrinters);
    writeSidePage(s, f.stores);
    f.ini.reload();
    for (const char* key : {"pgw", "prnkitchencpy", "tmargkit"})
        QCOMPARE(f.ini.readString(QStringLiteral("prn"), QString::fromLatin1(key)), stored);
}

// Each of the three writes is refused, once for a bad margin, once for a bad charge and once for a
// code with letters. Because every other value was changed, any partial write would have created
// the ini, the kitchen item file or the header text, or stored the money word. The last refusal
// shows codes are checked before anything is written.
void TstPrintPages::badNumberIsRefusedBeforeAnythingIsWritten() {
    TEST_STORE(t);
    PrintPagesFixture f(t);
    PrintPageValues p = readPrintPage(f.stores, kPrinters);
    SidePageValues s = readSidePage(f.stores);
    changeEverything(p, s);
    p.bottomMargin = QStringLiteral("5a");
    QVERIFY_THROWS_EXCEPTION(Refusal, writePrintPage(p, f.stores, kPrinters));
    s.service.value = QStringLiteral("x");
    QVERIFY_THROWS_EXCEPTION(Refusal, writeSidePage(s, f.stores));
    p.bottomMargin = QStringLiteral("5");
    p.codeLists[0].codes = QStringLiteral("12\nab");
    QVERIFY_THROWS_EXCEPTION(Refusal, writePrintPage(p, f.stores, kPrinters));
    QVERIFY(!QFile::exists(f.ini.path()));
    QVERIFY(!QFile::exists(f.path(ProgramFiles::kKitchenItems)));
    QVERIFY(!QFile::exists(f.path(ProgramFiles::kHeaderText)));
    // readString falls back to "none" here, so getting "none" back means no money word was stored.
    QCOMPARE(f.prefTable.readString(QStringLiteral("moneytype"), QStringLiteral("none")), QStringLiteral("none"));
}

void TstPrintPages::codeFileIsShownAsChoiceAndCodes_data() {
    // Lines may end in CRLF. A "-3" choice line and a missing file both show as "none:". The
    // choice line alone shows its choice with no codes.
    QTest::addColumn<QByteArray>("file"); // null: no file
    QTest::addColumn<QString>("shown");
    QTest::newRow("print only these") << QByteArray("-1\r\n12\r\n7\r\n") << "only:12\n7";
    QTest::newRow("all but these") << QByteArray("-2\n3\n") << "allBut:3";
    QTest::newRow("no restriction") << QByteArray("-3\n") << "none:";
    QTest::newRow("choice without codes") << QByteArray("-1\n") << "only:";
    QTest::newRow("missing file") << QByteArray() << "none:";
}

void TstPrintPages::codeFileIsShownAsChoiceAndCodes() {
    QFETCH(QByteArray, file);
    QFETCH(QString, shown);
    // Each row gets a fresh temporary folder, so a file from an earlier row cannot be read.
    QTemporaryDir folder;
    if (!file.isNull())
        writeFile(QDir(folder.path()).filePath(ProgramFiles::kPrinter3Items), file);
    QCOMPARE(codeText(readPrinterCodeList(folder.path(), CodePrinter::Third)), shown);
}

void TstPrintPages::codesAreWrittenWithTheirChoice_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QByteArray>("file"); // null: refused
    // A choice line typed into the box is replaced by the chosen one, and an empty line is written
    // as 0. Under None only "-3" is written, even when the box holds bad codes.
    QTest::newRow("print only these") << int(CodeChoice::PrintOnly) << "12\n7" << QByteArray("-1\n12\n7\n");
    QTest::newRow("all but these") << int(CodeChoice::PrintAllBut) << "3\n" << QByteArray("-2\n3\n");
    QTest::newRow("old choice line replaced") << int(CodeChoice::PrintAllBut) << "-1\n5" << QByteArray("-2\n5\n");
    QTest::newRow("no choice: no restriction") << int(CodeChoice::None) << "12\nab" << QByteArray("-3\n");
    QTest::newRow("empty line becomes 0") << int(CodeChoice::PrintOnly) << "4\n\n6" << QByteArray("-1\n4\n0\n6\n");
    QTest::newRow("persian digits") << int(CodeChoice::PrintOnly) << QStringLiteral("۱۲\n۳") << QByteArray("-1\n12\n3\n");
    QTest::newRow("letters refused") << int(CodeChoice::PrintOnly) << "12\n1a" << QByteArray();
    QTest::newRow("sign refused") << int(CodeChoice::PrintAllBut) << "12\n-4" << QByteArray();
}

void TstPrintPages::codesAreWrittenWithTheirChoice() {
    QFETCH(int, choice);
    QFETCH(QString, box);
    QFETCH(QByteArray, file);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(ProgramFiles::kKitchenItems);
    // The file starts as "-3\n", so a refused row can show it was left untouched.
    writeFile(path, "-3\n");
    const PrinterCodeList list{static_cast<CodeChoice>(choice), box};
    // On refusal the message must be badCodesText() and the file keeps its earlier contents.
    if (file.isNull()) {
        try {
            writePrinterCodeList(folder.path(), CodePrinter::Kitchen, list);
            QFAIL("a bad code was written");
        } catch (const Refusal& r) {
            QCOMPARE(r.message(), badCodesText());
        }
        QCOMPARE(fileBytes(path), QByteArray("-3\n"));
        return;
    }
    writePrinterCodeList(folder.path(), CodePrinter::Kitchen, list);
    QCOMPARE(fileBytes(path), file);
}

void TstPrintPages::printerIsShownByTheQueueStoredBesideIt_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("queue"); // stored beside the number; empty: none
    QTest::addColumn<QStringList>("printers");
    QTest::addColumn<int>("shown");
    // A stored queue name outranks the number: "kitchen" stored with number 1 shows as index 2
    // once "bar" is added before it. The number is used alone only when no queue is stored, and it
    // shows -1 when it lies past the list.
    QTest::newRow("same list") << 1 << "kitchen" << kPrinters << 1;
    QTest::newRow("a printer added before it") << 1 << "kitchen" << QStringList{"bar", "hall", "kitchen"} << 2;
    QTest::newRow("its printer removed") << 1 << "kitchen" << QStringList{"hall", "office"} << -1;
    QTest::newRow("number without a queue") << 2 << "" << kPrinters << 2;
    QTest::newRow("number past the list") << 5 << "" << kPrinters << -1;
}

void TstPrintPages::printerIsShownByTheQueueStoredBesideIt() {
    QFETCH(int, number);
    QFETCH(QString, queue);
    QFETCH(QStringList, printers);
    QFETCH(int, shown);
    TEST_STORE(t);
    PrintPagesFixture f(t);
    f.ini.writeInt(QStringLiteral("prn"), QStringLiteral("prnkitchen"), number);
    if (!queue.isEmpty())
        f.ini.writeString(QStringLiteral("prn"), QStringLiteral("prnkitchenname"), queue);
    const PrinterChoice choice = readPrintPage(f.stores, printers).printers[1];
    QCOMPARE(choice.index, shown);
    // keepStored is set exactly when the printer could not be shown, that is, when the index is
    // -1.
    QCOMPARE(choice.keepStored, shown < 0);

    // Saving without choosing another keeps what is stored.
    writePrintPage(readPrintPage(f.stores, printers), f.stores, printers);
    // When shown, the number becomes the current index and the queue the current name. For
    // example, the "number without a queue" row stores 2 and "office". When not shown, both keep
    // their stored values.
    const StoredPrinter after = storedPrinter(f.ini, *findPrintRole(QStringLiteral("kitchen")));
    QCOMPARE(after.number, shown < 0 ? number : shown);
    QCOMPARE(after.queue, shown < 0 ? queue : printers.value(shown));
}

void TstPrintPages::savedPrinterKeepsItsNumberAndQueue() {
    TEST_STORE(t);
    PrintPagesFixture f(t);
    PrintPageValues p = readPrintPage(f.stores, kPrinters);
    // Index 2 saves number 2 with the queue "office". Index -1 saves -1 and writes no name key at
    // all.
    p.printers[2] = {2, false, QStringLiteral("1")};
    p.printers[3] = {-1, false, QStringLiteral("1")};
    writePrintPage(p, f.stores, kPrinters);
    f.ini.reload();
    const StoredPrinter third = storedPrinter(f.ini, *findPrintRole(QStringLiteral("3")));
    QCOMPARE(third.number, 2);
    QCOMPARE(third.queue, QStringLiteral("office"));
    const StoredPrinter fourth = storedPrinter(f.ini, *findPrintRole(QStringLiteral("4")));
    QCOMPARE(fourth.number, -1);
    QVERIFY(!f.ini.hasKey(QStringLiteral("prn"), QStringLiteral("prn4name")));
}

void TstPrintPages::passwordsAreStoredHashed() {
    TEST_STORE(t);
    PrintPagesFixture f(t);
    SidePageValues s = readSidePage(f.stores);
    // The delete password is typed in Persian digits and then checked against "421". Digits are
    // therefore converted before the password is stored.
    s.deletePassword.typed = QStringLiteral("۴۲۱");
    s.datePassword.typed = QStringLiteral("7788");
    writeSidePage(s, f.stores);
    f.ini.reload();
    const QString app = QStringLiteral("app");
    for (const char* key : {"passfordel", "passforTarikh"}) {
        const QString stored = f.ini.readString(app, QString::fromLatin1(key));
        QVERIFY(!stored.isEmpty());
        // Neither stored value may contain the plain password digits.
        QVERIFY(!stored.contains(QLatin1String("421")) && !stored.contains(QLatin1String("7788")));
    }
    QVERIFY(checkProtectedPassword(f.ini, ProtectedPassword::Delete, QStringLiteral("421")));
    QVERIFY(!checkProtectedPassword(f.ini, ProtectedPassword::Delete, QStringLiteral("7788")));
    QVERIFY(checkProtectedPassword(f.ini, ProtectedPassword::Date, QStringLiteral("7788")));
    const SidePageValues shown = readSidePage(f.stores);
    // Reading back shows only that each password is stored, with an empty box. The page never
    // holds the password text.
    QVERIFY(shown.deletePassword.stored && shown.datePassword.stored);
    QVERIFY(shown.deletePassword.typed.isEmpty() && shown.datePassword.typed.isEmpty());
}

void TstPrintPages::emptyPasswordBoxKeepsAndRemoveClears() {
    TEST_STORE(t);
    PrintPagesFixture f(t);
    storeProtectedPassword(f.ini, ProtectedPassword::Delete, QStringLiteral("55"));
    storeProtectedPassword(f.ini, ProtectedPassword::Date, QStringLiteral("66"));
    SidePageValues s = readSidePage(f.stores);
    // Saving with both boxes empty keeps both passwords. The last check shows the date password
    // was not replaced by the delete one.
    writeSidePage(s, f.stores);
    f.ini.reload();
    QVERIFY(checkProtectedPassword(f.ini, ProtectedPassword::Delete, QStringLiteral("55")));
    QVERIFY(checkProtectedPassword(f.ini, ProtectedPassword::Date, QStringLiteral("66")));
    QVERIFY(!checkProtectedPassword(f.ini, ProtectedPassword::Date, QStringLiteral("55")));

    // The remove flag clears only its own password.
    s.datePassword.remove = true;
    writeSidePage(s, f.stores);
    f.ini.reload();
    QVERIFY(hasProtectedPassword(f.ini, ProtectedPassword::Delete));
    QVERIFY(!hasProtectedPassword(f.ini, ProtectedPassword::Date));
}

void TstPrintPages::unreadableTextFileIsNotEmptiedOnSave_data() {
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("edited");
    QTest::newRow("unreadable, not edited: left alone") << false << false;
    QTest::newRow("unreadable, edited: written") << false << true;
    QTest::newRow("readable, not edited: written back") << true << false;
}

void TstPrintPages::unreadableTextFileIsNotEmptiedOnSave() {
    QFETCH(bool, readable);
    QFETCH(bool, edited);
    TEST_STORE(t);
    PrintPagesFixture f(t);
    // The folder's footer text file is the one under test.
    const QString path = f.path(ProgramFiles::kFooterText);
    // A file that cannot be read, whoever runs the test: a folder in its place.
    if (readable)
        writeFile(path, QStringLiteral("پایان").toUtf8());
    else
        QVERIFY(QDir(f.folder).mkdir(ProgramFiles::kFooterText));
    PrintPageValues p = readPrintPage(f.stores, kPrinters);
    // A folder in the file's place reads as unreadable with empty text.
    QCOMPARE(p.footer.readable, readable);
    QCOMPARE(p.footer.text, readable ? QStringLiteral("پایان") : QString());
    if (edited) {
        p.footer.text = QStringLiteral("جدید");
        p.footer.edited = true;
    }
    if (!readable && edited) {
        // The edit is written, so it fails here and says so rather than passing silently.
        QVERIFY_THROWS_EXCEPTION(FileError, writePrintPage(p, f.stores, kPrinters));
        return;
    }
    writePrintPage(p, f.stores, kPrinters);
    // When the file was unreadable and not edited, it stays a folder. When it was readable and not
    // edited, the same bytes are written back.
    QCOMPARE(QFileInfo(path).isDir(), !readable);
    if (readable)
        QCOMPARE(fileBytes(path), QStringLiteral("پایان").toUtf8());
}

QTEST_MAIN(TstPrintPages)
#include "tst_print_pages.moc"
