// The slip entry dialogs and the tables and cash-session windows, driven as a cashier drives them:
// keypads typed and pressed, the customer chooser searched and answered, tables picked, named
// and deleted, cash boxes opened and closed. The rules behind them are tested on their services.
#include "accounts/ui/customer_dialog.h"
#include "core/grid_search.h"
#include "core/pref_mng.h"
#include "core/session.h"
#include "core/ui/fonts.h"
#include "core/ui/panel_button.h"
#include "ledger_world.h"
#include "sales/cash_sessions.h"
#include "sales/slip_entry.h"
#include "sales/slip_numbering.h"
#include "sales/tables.h"
#include "sales/ui/amount_keypad.h"
#include "sales/ui/cash_open_close.h"
#include "sales/ui/customer_chooser.h"
#include "sales/ui/keypad.h"
#include "sales/ui/quantity_keypad.h"
#include "sales/ui/table_list.h"
#include "sales/ui/table_picker.h"
#include "store/data_module.h"
#include "support/modal_windows.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <functional>

namespace {

const QString kQuantityNotPositive = QStringLiteral("تعداد وارد شده مساوي يا كوچكتر از صفر مي باشد");
const QString kNotInStock = QStringLiteral("تعداد وارد شده موجود نمي باشد");
const QString kAskPrice = QStringLiteral("لطفا قيمت مورد نظر را وارد نماييد");
const QString kPriceNotPositive = QStringLiteral("قيمت وارد شده بايستي بزرگتر از صفر باشد");
const QString kCustomerNotFound = QStringLiteral("نام مشترک يافت نشد");
const QString kChooseTable = QStringLiteral("لطفا ميز مورد نظر را انتخاب نماييد");
const QString kFree = QStringLiteral("آزاد");
const QString kOccupied = QStringLiteral("اشغال");
const QString kAskDelete1 = QStringLiteral("آيا ميز انتخاب شده حذف شود؟");
const QString kAskDelete2 =
    QStringLiteral("در صورت حذف ميز، امکان پيگيري فیش هاي مربوط به آن نيز از بين خواهد رفت. \r\nآيا ادامه مي دهيد؟");
const QString kDuplicateName = QStringLiteral("لطفا نام ميز را بررسي نماييد\r\nنام ميز نبايستي تکراري باشد\r\n");
const QString kBoxOpened = QStringLiteral("صندوق مورد نظر باز شد");
const QString kBoxClosed = QStringLiteral("صندوق مورد نظر بسته شد");
const QString kAlreadyClosed =
    QStringLiteral("صندوق انتخاب شده  درحال حاضر بسته مي باشد\r\nامکان بستن مجدد آن وجود ندارد");
// The words expected in column 4 of the open/close window's list, telling an opening row from a
// closing one.
const QString kOpenedWord = QStringLiteral("باز شد");
const QString kClosedWord = QStringLiteral("بسته شد");

// Builds a QString from Latin-1 bytes; used for ASCII literals, SQL text, column names and row
// keys throughout.
QString str(const char* latin) { return QString::fromLatin1(latin); }

// Replaces each ASCII digit with the Unicode extended Arabic-Indic digit of the same value (U+06F0
// plus the value) and leaves every other character, so "25" becomes U+06F2 U+06F5 while "O'Brien"
// is unchanged.
QString persianDigits(const QString& latin) {
    QString out = latin;
    for (QChar& c : out)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            c = QChar(0x06F0 + (c.unicode() - '0'));
    return out;
}

// A key press as the keyboard layout reports it: the layout's key code and character, and the
// physical key's scan code (0: none given).
void pressKey(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString(),
              quint32 scanCode = 0) {
    // Sends only the press, with no release, straight to the widget; native virtual key and native
    // modifiers are 0. This lets a row give a layout's key code and text together with a physical
    // scan code, which QTest::keyClick cannot set.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
    QApplication::sendEvent(w, &press);
}

// The data module over the fixture's store (the users lists are not used here).
struct SalesScreen {
    // Members are made in declaration order, so session exists before customers takes it, and the
    // data sets are opened only once all members are made.
    explicit SalesScreen(TestStore& t)
        : world(t), dm(t.store(), t.store(), nullptr), customers(t.store(), session), home(t.home()) {
        dm.openNeededDataSets(workingDate());
    }
    // What the customer list hands the chooser.
    CustomerAdder adder() {
        // The lambda captures this, so the adder must not outlive the SalesScreen; it makes the
        // customer through newCust with the screen's customers, data module and home.
        return [this](const QString& phone, const QString& name, QWidget* parent) {
            return newCust(customers, dm, home, phone, name, parent);
        };
    }
    LedgerWorld world;
    TDM dm;
    Session session;
    Customers customers;
    QString home;
};

// Reads the Cname column of every row in the chooser's search model and sorts the names, so the
// comparison does not depend on the grid's order.
QStringList shownNames(TfrmSelCust& chooser) {
    QStringList names;
    const int column = chooser.list().fieldIndex(str("Cname"));
    for (int row = 0; row < chooser.search()->rowCount(); ++row)
        names << chooser.search()->index(row, column).data().toString();
    names.sort();
    return names;
}

// Finds a customer's CID by exact name, bound as a parameter so apostrophes in names need no
// quoting.
int customerId(Store& s, const QString& name) {
    return s.scalar(str("SELECT CID FROM RCust WHERE Cname = :n"), {{str(":n"), name}}).toInt();
}

} // namespace

class TstSlipDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void quantityKeypadAddsTheTypedQuantity_data();
    void quantityKeypadAddsTheTypedQuantity();
    void quantityKeypadObeysTheStockSwitchOfTheMoment_data();
    void quantityKeypadObeysTheStockSwitchOfTheMoment();
    void amountKeypadGivesAmountOrPercent_data();
    void amountKeypadGivesAmountOrPercent();
    void customerChooserFiltersLiterallyAndReturnsTheCID_data();
    void customerChooserFiltersLiterallyAndReturnsTheCID();
    void newCustomerFromTheChooserIsStoredWithLatinPhone();
    void customerDialogRefusesAnEmptyNameAndKeepsThePrintCodeTick_data();
    void customerDialogRefusesAnEmptyNameAndKeepsThePrintCodeTick();
    void tablePickerReturnsTheChosenTable_data();
    void tablePickerReturnsTheChosenTable();
    void tableListEditsNamesAndGenerates();
    void tableListDeletionNeedsTheRightAndTwoYes_data();
    void tableListDeletionNeedsTheRightAndTwoYes();
    void openCloseWindowOpensAndClosesABox();
};

// Runs once before all tests, so every dialog below is made and keyed with the font substitutions
// and right-to-left direction in place.
void TstSlipDialogs::initTestCase() {
    installFontSubstitutions();
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
}

// ---- quantity keypad ----

void TstSlipDialogs::quantityKeypadAddsTheTypedQuantity_data() {
    QTest::addColumn<double>("already");   // the item's quantity on the slip before, 0 for none
    QTest::addColumn<QString>("onScreen"); // digits pressed on the keypad
    QTest::addColumn<QString>("typed");    // keys typed into the box
    QTest::addColumn<bool>("checkStock");
    QTest::addColumn<QString>("price");    // the answer to the price question; empty: not asked
    QTest::addColumn<double>("expected");  // the line's quantity after; 0 when refused
    QTest::addColumn<qint64>("linePrice");
    QTest::addColumn<QString>("refusal");
    const QString none;
    // On-screen digits and typed keys feed the same box; with no prior line, each accepted row
    // yields a single line at the menu price 120000.
    QTest::newRow("on-screen digits") << 0.0 << str("12") << none << false << none << 12.0 << 120000LL << none;
    QTest::newRow("keyboard digits") << 0.0 << none << str("3") << false << none << 3.0 << 120000LL << none;
    QTest::newRow("persian keyboard digits") << 0.0 << none << persianDigits(str("25")) << false << none << 25.0 << 120000LL << none;
    QTest::newRow("decimal quantity") << 0.0 << none << str("1.5") << false << none << 1.5 << 120000LL << none;
    // Two already on the slip plus 3 pressed must give one line of 5, not a second line.
    QTest::newRow("line grows") << 2.0 << str("3") << none << false << none << 5.0 << 120000LL << none;
    // Zero and an empty box are refused with the same message.
    QTest::newRow("zero refused") << 0.0 << str("0") << none << false << none << 0.0 << 0LL << kQuantityNotPositive;
    QTest::newRow("empty refused") << 0.0 << none << none << false << none << 0.0 << 0LL << kQuantityNotPositive;
    // The item's stock in the fixture is 50: 51 is refused while exactly 50 is taken in full.
    QTest::newRow("over stock refused") << 0.0 << none << str("51") << true << none << 0.0 << 0LL << kNotInStock;
    QTest::newRow("whole stock taken") << 0.0 << none << str("50") << true << none << 50.0 << 120000LL << none;
    // With price asking on, the answer typed in Persian digits replaces the menu price, so the
    // line carries 15000 instead of 120000.
    QTest::newRow("price asked for a new line") << 0.0 << str("2") << none << false << persianDigits(str("15000")) << 2.0
                                                << 15000LL << none;
    // A zero price answer refuses the line, so both the price question and the refusal are shown.
    QTest::newRow("zero price refused") << 0.0 << str("2") << none << false << str("0") << 0.0 << 0LL << kPriceNotPositive;
}

// Shows the keypad for the kebab at menu price 120000, presses the on-screen digits, types the
// keys and confirms with Return; the messages shown must be exactly the price question, when an
// answer is scripted, followed by the refusal, if any.
void TstSlipDialogs::quantityKeypadAddsTheTypedQuantity() {
    QFETCH(double, already);
    QFETCH(QString, onScreen);
    QFETCH(QString, typed);
    QFETCH(bool, checkStock);
    QFETCH(QString, price);
    QFETCH(double, expected);
    QFETCH(qint64, linePrice);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    LedgerWorld w(t);
    WorkingLines lines(str("clfakitm"));
    // A prior line makes the "line grows" case, where the keypad must add to it rather than append
    // another.
    if (already > 0)
        lines.append(itemLine(w.kebab, QStringLiteral("کباب"), already, 120000));
    const bool askPrice = !price.isEmpty();
    // The answer is queued before the keypad is shown, so it is waiting when the price is asked.
    if (askPrice)
        w.ui.texts.push_back(price);

    // Both switches are lambdas that SlipEntries reads; here they are fixed to the row's values,
    // while the next test changes one after construction.
    const SlipEntries entries(w.store, [checkStock] { return checkStock; }, [askPrice] { return askPrice; });
    Tfrmtedad keypad(entries);
    keypad.setInteraction(w.ui);
    QSignalSpy confirmed(&keypad, &Tfrmtedad::confirmed);
    keypad.showFor(lines, MenuItemRef{w.kebab, QStringLiteral("کباب"), units(120000)});
    QVERIFY(keypad.isVisible());
    for (QChar c : onScreen)
        keypad.keypad()->digitButton(c.digitValue())->click();
    typeKeys(keypad.keypad()->edit(), typed);
    QTest::keyClick(keypad.keypad()->edit(), Qt::Key_Return);

    QStringList shown;
    if (askPrice)
        shown << kAskPrice;
    if (!refusal.isEmpty())
        shown << refusal;
    // The exact list is compared, so a success must show nothing besides the price question.
    QCOMPARE(w.ui.shown, shown);
    if (refusal.isEmpty()) {
        QCOMPARE(lines.count(), 1);
        QCOMPARE(lines.line(0).kid, w.kebab);
        QCOMPARE(lines.line(0).tedad, expected);
        QCOMPARE(lines.line(0).ghymat, units(linePrice));
        QCOMPARE(confirmed.count(), 1);
        QVERIFY(!keypad.isVisible());
    } else {
        // A refusal leaves the slip as it was: the prior line, if any, stays and none is added.
        QCOMPARE(lines.count(), already > 0 ? 1 : 0);
        QCOMPARE(confirmed.count(), 0);
        QVERIFY(keypad.isVisible()); // stays for a correction
    }
}

void TstSlipDialogs::quantityKeypadObeysTheStockSwitchOfTheMoment_data() {
    QTest::addColumn<bool>("checkStock"); // the switch when the cashier confirms; the opposite when the keypad was made
    QTest::addColumn<double>("expected"); // the line's quantity after; 0 when refused
    QTest::addColumn<QString>("refusal");
    QTest::newRow("counting turned on") << true << 0.0 << kNotInStock;
    QTest::newRow("counting turned off") << false << 51.0 << QString();
}

// The keypad is made with the switch reversed and the switch is flipped before typing, so the
// outcome shows whether the keypad reads the switch when the cashier confirms rather than when it
// was made.
void TstSlipDialogs::quantityKeypadObeysTheStockSwitchOfTheMoment() {
    QFETCH(bool, checkStock);
    QFETCH(double, expected);
    QFETCH(QString, refusal);
    TEST_STORE(t);
    LedgerWorld w(t);
    WorkingLines lines(str("clfakitm"));
    bool switchNow = !checkStock;
    // switchNow is captured by reference so the later assignment reaches the lambda; it lives
    // until the end of the function, as long as entries and keypad.
    const SlipEntries entries(w.store, [&switchNow] { return switchNow; }, [] { return false; });
    Tfrmtedad keypad(entries);
    keypad.setInteraction(w.ui);
    keypad.showFor(lines, MenuItemRef{w.kebab, QStringLiteral("کباب"), units(120000)});
    // The settings change while the keypad stands made: 51 is one more than the stock.
    switchNow = checkStock;
    typeKeys(keypad.keypad()->edit(), str("51"));
    QTest::keyClick(keypad.keypad()->edit(), Qt::Key_Return);

    QCOMPARE(w.ui.shown, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(lines.count(), expected > 0 ? 1 : 0);
    if (expected > 0)
        QCOMPARE(lines.line(0).tedad, expected);
}

// ---- amount keypad ----

void TstSlipDialogs::amountKeypadGivesAmountOrPercent_data() {
    QTest::addColumn<qint64>("total");     // the slip total before the charge
    QTest::addColumn<QString>("typed");    // typed over the selected menu price
    QTest::addColumn<QString>("percentBy"); // "button", a key of percentKeys() or "" for none
    QTest::addColumn<QString>("afterward"); // on-screen digits pressed after "%"
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<double>("percent");   // -1: no percentage in the choice
    // 10% of 12345 is 1234.5, which rounds to the even 1234; in the next row 10% of 12355 is
    // 1235.5, which rounds to the even 1236.
    QTest::newRow("percent button, half down to even") << 12345LL << str("10") << str("button") << QString() << 1234LL << 10.0;
    QTest::newRow("D key, half up to even") << 12355LL << str("10") << str("D") << QString() << 1236LL << 10.0;
    // 50 typed in Persian digits followed by shift+5 gives 50% of 3000, that is 1500.
    QTest::newRow("shift+5 key, persian digits") << 3000LL << persianDigits(str("50")) << str("shift5") << QString() << 1500LL << 50.0;
    // A Persian layout gives its own characters and key codes on the same physical keys.
    QTest::newRow("D key on a Persian layout") << 12355LL << str("10") << str("persian D") << QString() << 1236LL << 10.0;
    QTest::newRow("shift+5 key on a Persian layout") << 3000LL << persianDigits(str("50")) << str("persian shift5") << QString() << 1500LL << 50.0;
    // The Arabic layout's letter differs from the Persian one but shares scan code 40, so the
    // percent key is found by its physical place.
    QTest::newRow("D key on an Arabic layout, known by its place") << 3000LL << str("50") << str("arabic D") << QString() << 1500LL << 50.0;
    // Scan code 39 belongs to another key, so the typed 10 stays a plain amount with no
    // percentage.
    QTest::newRow("another Persian letter is no percent") << 20000LL << str("10") << str("persian S") << QString() << 10LL << -1.0;
    // The expected 20005 is 2000 (10% of 20000) followed by the pressed 5; a digit pressed after
    // the percent turns the choice into a plain amount.
    QTest::newRow("edited after percent is an amount") << 20000LL << str("10") << str("button") << str("5") << 20005LL << -1.0;
    QTest::newRow("plain amount") << 20000LL << str("5000") << QString() << QString() << 5000LL << -1.0;
}

// One item line worth the row's total is on the slip; the keypad opens for the discount charge
// with its price 7000 shown and selected, so the typed keys replace that price.
void TstSlipDialogs::amountKeypadGivesAmountOrPercent() {
    QFETCH(qint64, total);
    QFETCH(QString, typed);
    QFETCH(QString, percentBy);
    QFETCH(QString, afterward);
    QFETCH(qint64, amount);
    QFETCH(double, percent);
    WorkingLines lines(str("clfakitm"));
    // No store is used here: item id 1 at quantity 1 makes the slip total equal to the row's
    // total.
    lines.append(itemLine(1, QStringLiteral("کباب"), 1, total));
    ScriptedInteraction ui;

    Tfrmtakhdlv keypad;
    keypad.setInteraction(ui);
    QSignalSpy chosen(&keypad, &Tfrmtakhdlv::chosen);
    keypad.showFor(ChargeItem::discount(), units(7000), SlipEntry::slipTotal(lines.allLines()), &lines);
    QLineEdit* box = keypad.keypad()->edit();
    // The price is shown grouped with a comma and fully selected, so typing overwrites it instead
    // of appending.
    QCOMPARE(box->text(), str("7,000"));
    QCOMPARE(box->selectedText(), str("7,000"));
    typeKeys(box, typed);
    // Key code, modifiers, character and the physical key's X scan code (D is 40, 5 is 14).
    struct LayoutKey {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        quint32 scanCode;
    };
    const QMap<QString, LayoutKey> percentKeys = {
        {str("D"), {Qt::Key_D, Qt::NoModifier, str("d"), 0}},
        {str("shift5"), {Qt::Key_Percent, Qt::ShiftModifier, str("%"), 0}},
        {str("persian D"), {0x06CC, Qt::NoModifier, QStringLiteral("ی"), 40}},
        {str("persian shift5"), {0x066A, Qt::ShiftModifier, QStringLiteral("٪"), 14}},
        {str("arabic D"), {0x064A, Qt::NoModifier, QStringLiteral("ي"), 40}},
        {str("persian S"), {0x0633, Qt::NoModifier, QStringLiteral("س"), 39}},
    };
    if (percentBy == str("button")) {
        keypad.percentButton()->click();
    } else if (!percentBy.isEmpty()) {
        // An unknown key name fails here instead of sending a default-made key.
        QVERIFY(percentKeys.contains(percentBy));
        const LayoutKey k = percentKeys.value(percentBy);
        pressKey(box, k.key, k.modifiers, k.text, k.scanCode);
    }
    for (QChar c : afterward)
        keypad.keypad()->digitButton(c.digitValue())->click();
    QTest::keyClick(box, Qt::Key_Return);

    // No row, whether percent or amount, may show a message.
    QCOMPARE(ui.shown, QStringList());
    QCOMPARE(chosen.count(), 1);
    const std::optional<AmountChoice> choice = keypad.choice();
    QVERIFY(choice);
    QCOMPARE(choice->amount, units(amount));
    QCOMPARE(choice->percent.has_value(), percent >= 0);
    if (percent >= 0)
        QCOMPARE(*choice->percent, percent);
    // The discount line was stored and the total follows it.
    QVERIFY(SlipEntry::hasCharge(lines, ChargeItem::discount()));
    // The discount is subtracted from the total, so for the first row 12345 - 1234 = 11111.
    QCOMPARE(SlipEntry::slipTotal(lines.allLines()), units(total - amount));
}

// ---- customer chooser ----

void TstSlipDialogs::customerChooserFiltersLiterallyAndReturnsTheCID_data() {
    QTest::addColumn<QString>("box");   // "name", "code", "user", or "slip-code": typed in the slip window's code box
    QTest::addColumn<QString>("typed"); // for "code": the customer whose code is typed (in Persian digits)
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("chosen"); // the customer Enter chooses; empty: none
    // Filtering is literal: an apostrophe matches as a character, so "O'" finds both names that
    // hold one.
    QTest::newRow("apostrophe in the name box")
        << str("name") << str("O'") << QStringList{str("Ali O'Neil"), str("O'Brien")} << str("Ali O'Neil");
    // Each word must match somewhere in the name, case aside: "o'n" and "ali" together leave only
    // "Ali O'Neil", dropping "Ali Reza".
    QTest::newRow("every word of the name")
        << str("name") << str("o'n ali") << QStringList{str("Ali O'Neil")} << str("Ali O'Neil");
    QTest::newRow("a lone apostrophe") << str("name") << str("'") << QStringList{str("Ali O'Neil"), str("O'Brien")}
                                       << str("Ali O'Neil");
    // With no match, Enter shows kCustomerNotFound and the chooser returns no CID.
    QTest::newRow("nothing matches") << str("name") << str("x'y") << QStringList() << QString();
    QTest::newRow("user code with apostrophe") << str("user") << str("k'1") << QStringList{str("Sara")} << str("Sara");
    // For "code" the typed column names a customer, and the test types that customer's CID in
    // Persian digits.
    QTest::newRow("code in persian digits") << str("code") << str("O'Brien") << QStringList{str("O'Brien")} << str("O'Brien");
    // Letters arriving through the slip window's code box are searched as a name, so "ali" shows
    // both customers named Ali.
    QTest::newRow("letters in the slip window's code box")
        << str("slip-code") << str("ali") << QStringList{str("Ali O'Neil"), str("Ali Reza")} << str("Ali O'Neil");
}

void TstSlipDialogs::customerChooserFiltersLiterallyAndReturnsTheCID() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    QFETCH(QString, chosen);
    TEST_STORE(t);
    SalesScreen screen(t);
    Store& s = t.store();
    // Each customer gets the address "<name> street" so the address box can confirm the chosen
    // one; "Ali O'Neil" has an empty user code and "Sara" one holding an apostrophe.
    for (const auto& [name, code] : {std::pair{"O'Brien", "b1"}, std::pair{"Ali O'Neil", ""}, std::pair{"Ali Reza", "r"},
                                     std::pair{"Sara", "k'1"}})
        s.exec(str("INSERT INTO RCust (Cname, Cphone, CAddr, userCode) VALUES (:n, '1', :a, :u)"),
               {{str(":n"), str(name)}, {str(":a"), str(name) + str(" street")}, {str(":u"), str(code)}});
    // Opened after the inserts so the customer list the chooser uses holds the new rows.
    screen.dm.QCust().open();

    ScriptedInteraction ui;
    TfrmSelCust chooser(screen.dm, screen.adder());
    chooser.setInteraction(ui);
    CustomerSearchStart start;
    if (box == str("slip-code")) {
        start.focused = CustomerSearchStart::Box::Code;
        start.codeText = typed;
    }
    QStringList seen;
    QString address;
    // choose blocks while the chooser runs, so the typing is queued on the event loop to run once
    // it is up; the lambda rejects the chooser if Enter left it open, so the test does not hang.
    QTimer::singleShot(0, [&] {
        // "code" types into the code box and "user" into the user-code box; "name" and "slip-code"
        // both press Return in the name box.
        QLineEdit* edit = box == str("code") ? chooser.codeBox() : box == str("user") ? chooser.userCodeBox() : chooser.nameBox();
        // For "slip-code" nothing is typed here: the text arrives through start.codeText.
        if (box != str("slip-code")) {
            edit->setFocus();
            const QString text = box == str("code") ? persianDigits(QString::number(customerId(s, typed))) : typed;
            typeKeys(edit, text);
        }
        // Names and address are read before Enter, while the chooser still shows the filtered
        // rows.
        seen = shownNames(chooser);
        address = chooser.addressBox()->text();
        QTest::keyClick(edit, Qt::Key_Return);
        if (chooser.isVisible())
            chooser.reject();
    });
    const std::optional<int> cid = chooser.choose(start);

    QCOMPARE(seen, shown);
    if (chosen.isEmpty()) {
        QVERIFY(!cid);
        QCOMPARE(ui.shown, QStringList{kCustomerNotFound});
        return;
    }
    QCOMPARE(ui.shown, QStringList());
    QVERIFY(cid);
    QCOMPARE(*cid, customerId(s, chosen));
    QCOMPARE(address, chosen + str(" street"));
    // The slip window reads the chosen customer from the shared list.
    QCOMPARE(screen.dm.QCust().currentValue(str("CID")).toInt(), *cid);
}

// F4 in the chooser opens the new-customer dialog with the searched name proposed; the phone typed
// in Persian digits must be stored in Latin ones, and the apostrophes in the name and address kept
// as typed.
void TstSlipDialogs::newCustomerFromTheChooserIsStoredWithLatinPhone() {
    TEST_STORE(t);
    SalesScreen screen(t);
    ScriptedInteraction ui;
    TfrmSelCust chooser(screen.dm, screen.adder());
    chooser.setInteraction(ui);
    QString proposedName;
    QTimer::singleShot(0, [&] {
        // Set up before F4 is pressed, so the handler is ready when the dialog that F4 opens
        // appears.
        onModal(
            [&](QWidget* w) {
                auto* dialog = qobject_cast<Tfrmnewcust*>(w);
                QVERIFY(dialog);
                proposedName = dialog->nameBox()->text();
                dialog->phoneBox()->setFocus();
                typeKeys(dialog->phoneBox(), persianDigits(str("09121234567")));
                typeKeys(dialog->addressBox(), str("Baker's street"));
                dialog->saveButton()->click();
            },
            &chooser);
        QTest::keyClick(chooser.nameBox(), Qt::Key_F4);
        // The chooser stands on the new customer: Enter takes it.
        QTest::keyClick(chooser.nameBox(), Qt::Key_Return);
        if (chooser.isVisible())
            chooser.reject();
    });
    CustomerSearchStart start;
    start.focused = CustomerSearchStart::Box::Name;
    // A mixed Persian and Latin name with an apostrophe, checked to reach both the dialog and the
    // store unchanged.
    start.nameText = QStringLiteral("ندا O'Hara");
    const std::optional<int> cid = chooser.choose(start);

    QCOMPARE(proposedName, QStringLiteral("ندا O'Hara"));
    QVERIFY(cid);
    QSqlQuery q = t.store().exec(str("SELECT Cname, Cphone, CAddr FROM RCust WHERE CID = :c"), {{str(":c"), *cid}});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("ندا O'Hara"));
    QCOMPARE(q.value(1).toString(), str("09121234567"));
    QCOMPARE(q.value(2).toString(), str("Baker's street"));
    // The new customer becomes the current row of the shared list the slip window reads.
    QCOMPARE(screen.dm.QCust().currentValue(str("CID")).toInt(), *cid);
}

void TstSlipDialogs::customerDialogRefusesAnEmptyNameAndKeepsThePrintCodeTick_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("saved");
    QTest::newRow("empty name, tick on") << QString() << true << false;
    QTest::newRow("named, tick on") << str("Reza") << true << true;
    QTest::newRow("named, tick off") << str("Reza") << false << true;
}

// Saves once with the row's name and tick, then checks the customer count, the change signal and
// the stored print-code setting.
void TstSlipDialogs::customerDialogRefusesAnEmptyNameAndKeepsThePrintCodeTick() {
    QFETCH(QString, name);
    QFETCH(bool, tick);
    QFETCH(bool, saved);
    TEST_STORE(t);
    SalesScreen screen(t);
    // The tick starts from the opposite of what is chosen, so writing it shows.
    TPrefMng(t.home()).savePrintUserCustCode(!tick);
    const int before = t.store().scalar(str("SELECT COUNT(*) FROM RCust")).toInt();
    ScriptedInteraction ui;
    QSignalSpy customersChanged(&screen.dm, &TDM::customersChanged);
    {
        Tfrmnewcust dialog(screen.customers, screen.dm, t.home(), CustomerRecord{});
        dialog.setInteraction(ui);
        QCOMPARE(dialog.printCodeItem()->isChecked(), !tick);
        dialog.printCodeItem()->setChecked(tick);
        dialog.show();
        typeKeys(dialog.nameBox(), name);
        // save returns false for an empty name, shows Customers::noNameText and leaves the dialog
        // open for a correction.
        QCOMPARE(dialog.save(), saved);
        if (!saved) {
            QCOMPARE(ui.shown, QStringList{Customers::noNameText()});
            QVERIFY(dialog.isVisible());
            dialog.reject();
        }
    }
    QCOMPARE(t.store().scalar(str("SELECT COUNT(*) FROM RCust")).toInt(), before + (saved ? 1 : 0));
    QCOMPARE(customersChanged.count(), saved ? 1 : 0);
    // For every row, the refused save included, the stored setting ends equal to the tick set in
    // the dialog.
    QCOMPARE(TPrefMng(t.home()).getPrintUserCustCode(), tick);
}

// ---- tables ----

void TstSlipDialogs::tablePickerReturnsTheChosenTable_data() {
    QTest::addColumn<QString>("preselected"); // empty: none
    QTest::addColumn<QString>("clicked");     // empty: none
    QTest::addColumn<QString>("result");      // empty: cancelled
    QTest::newRow("a free table is picked") << QString() << str("03") << str("03");
    QTest::newRow("the preselected table") << str("01") << QString() << str("01");
    QTest::newRow("another than the preselected") << str("01") << str("03") << str("03");
    // With nothing chosen, OK shows kChooseTable and the picker stays open until the lambda
    // rejects it.
    QTest::newRow("nothing chosen: asked, then cancelled") << QString() << QString() << QString();
}

// Adds table "03", marks "02" occupied, then picks through the list and the OK button; the tiles,
// the returned flag, the TID and the messages are all checked.
void TstSlipDialogs::tablePickerReturnsTheChosenTable() {
    QFETCH(QString, preselected);
    QFETCH(QString, clicked);
    QFETCH(QString, result);
    TEST_STORE(t);
    LedgerWorld w(t); // tables "01" and "02"
    const int table3 = w.addTable(str("03"));
    // Marking "02" 'open' makes its tile read occupied, while "01" and "03" read free.
    w.store.exec(str("UPDATE RTables SET tblDesc = 'open' WHERE TID = :t"), {{str(":t"), w.table2}});
    const QHash<QString, int> ids{{str("01"), w.table1}, {str("02"), w.table2}, {str("03"), table3}};
    TableService tables(w.store, w.day.session);
    TfrmSelTable picker(tables);
    picker.setInteraction(w.ui);

    QStringList tiles;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < picker.list()->count(); ++i)
            tiles << picker.list()->item(i)->text();
        if (!clicked.isEmpty())
            for (int i = 0; i < picker.list()->count(); ++i)
                if (picker.list()->item(i)->text().startsWith(clicked))
                    picker.list()->setCurrentRow(i);
        picker.okButton()->click();
        if (picker.isVisible())
            picker.reject();
    });
    int tid = -1;
    // A preselected name is mapped to its TID, 0 meaning none; getTableId returns whether a table
    // was chosen and writes its TID into tid.
    const bool ok = picker.getTableId(preselected.isEmpty() ? 0 : ids.value(preselected), tid);

    QCOMPARE(tiles, (QStringList{str("01\n") + kFree, str("02\n") + kOccupied, str("03\n") + kFree}));
    QCOMPARE(ok, !result.isEmpty());
    if (ok) {
        QCOMPARE(tid, ids.value(result));
        QCOMPARE(w.ui.shown, QStringList());
    } else {
        QCOMPARE(w.ui.shown, QStringList{kChooseTable});
    }
}

// Renames a table, refuses a duplicate name, names a pending new row, then generates three names,
// checking the stored names after each step.
void TstSlipDialogs::tableListEditsNamesAndGenerates() {
    TEST_STORE(t);
    SalesScreen screen(t); // tables "01" and "02"
    ScriptedInteraction ui;
    QSignalSpy listChanged(&screen.dm, &TDM::tableListChanged);
    TableService tables(screen.dm.Conn(), screen.world.day.session);
    TfrmTblList window(screen.dm, screen.world.day.session, tables);
    window.setInteraction(ui);
    window.show();
    TableListModel& model = window.model();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, TableListModel::Status).data().toString(), kFree);

    // A rename typed with Persian digits is stored with Latin ones.
    QVERIFY(model.setData(model.index(0, TableListModel::Name), persianDigits(str("07"))));
    // The rename also reorders the sorted names: "01" is gone and "07" follows "02".
    QCOMPARE(tableNames(t.store()), (QStringList{str("02"), str("07")}));
    // A duplicate name is refused with its message and the row keeps its name.
    QVERIFY(!model.setData(model.index(0, TableListModel::Name), str("07")));
    QCOMPARE(ui.shown.size(), 1);
    QVERIFY(ui.shown.first().startsWith(kDuplicateName));
    QCOMPARE(tableNames(t.store()), (QStringList{str("02"), str("07")}));

    // A new row, named in the grid, is stored free.
    window.insertTable();
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(model.isPending(2));
    // Naming the pending row stores it: the row count stays 3, nothing is pending and the table is
    // stored with tblDesc 'close'.
    QVERIFY(model.setData(model.index(2, TableListModel::Name), str("Terrace 'A'")));
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(!model.hasPending());
    QCOMPARE(t.store().scalar(str("SELECT tblDesc FROM RTables WHERE tblName = :n"), {{str(":n"), str("Terrace 'A'")}}).toString(),
             str("close"));

    // Generation skips the names already taken, telling each.
    ui.shown.clear();
    // Generating names 01 to 03 adds "01" and "03"; "02" is taken and told once, so the rows grow
    // from 3 to 5.
    window.generateTables(3);
    QCOMPARE(tableNames(t.store()),
             (QStringList{str("01"), str("02"), str("03"), str("07"), str("Terrace 'A'")}));
    QCOMPARE(ui.shown.size(), 1); // "02"
    QCOMPARE(model.rowCount(), 5);
    // Only a lower bound is checked: the rename, the new row and the generation are three changes.
    QVERIFY(listChanged.count() >= 3);
}

void TstSlipDialogs::tableListDeletionNeedsTheRightAndTwoYes_data() {
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("archive");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QStringList>("shown");
    // Without the right, or while viewing an archive even with it, only noDeleteRightText is shown
    // and no question is asked; otherwise two questions come in turn, and the table goes only
    // after yes to both.
    QTest::newRow("without the right") << false << false << QList<bool>{true, true} << false << QStringList{noDeleteRightText()};
    QTest::newRow("viewing an archive") << true << true << QList<bool>{true, true} << false << QStringList{noDeleteRightText()};
    QTest::newRow("no to the first question") << true << false << QList<bool>{false} << false << QStringList{kAskDelete1};
    QTest::newRow("no to the second question")
        << true << false << QList<bool>{true, false} << false << QStringList{kAskDelete1, kAskDelete2};
    QTest::newRow("yes to both") << true << false << QList<bool>{true, true} << true << QStringList{kAskDelete1, kAskDelete2};
}

void TstSlipDialogs::tableListDeletionNeedsTheRightAndTwoYes() {
    QFETCH(bool, right);
    QFETCH(bool, archive);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, deleted);
    QFETCH(QStringList, shown);
    TEST_STORE(t);
    SalesScreen screen(t);
    Session& session = screen.world.day.session;
    session.rights.set(Right::hazf, right);
    session.archiveViewing = archive;
    ScriptedInteraction ui;
    // Answers to the yes/no questions, handed out in the order the questions are asked.
    ui.answers.assign(answers.begin(), answers.end());
    QSignalSpy listChanged(&screen.dm, &TDM::tableListChanged);
    TableService tables(screen.dm.Conn(), session);
    TfrmTblList window(screen.dm, session, tables);
    window.setInteraction(ui);
    window.show();
    // Row 1 of the model is table "02".
    window.grid()->setCurrentIndex(window.model().index(1, TableListModel::Name)); // "02"
    window.deleteCurrent();

    QCOMPARE(ui.shown, shown);
    QCOMPARE(tableNames(t.store()), deleted ? QStringList{str("01")} : (QStringList{str("01"), str("02")}));
    QCOMPARE(window.model().rowCount(), deleted ? 1 : 2);
    // The list change is signalled once, and only when the table is deleted.
    QCOMPARE(listChanged.count(), deleted ? 1 : 0);
}

// ---- cash boxes ----

void TstSlipDialogs::openCloseWindowOpensAndClosesABox() {
    TEST_STORE(t);
    SalesScreen screen(t);
    LedgerWorld& w = screen.world;
    w.store.exec(str("UPDATE RSandoogh SET SMoojodi = :m WHERE SID = :s"), {{str(":m"), units(5000)}, {str(":s"), w.box2}});
    SlipLedger ledger(w.store, nullptr, w.day.session, w.ui, w.ini, LedgerSettings{});
    SlipNumbering numbering(w.store, w.ini);
    ScriptedInteraction ui;
    ui.texts.push_back(str("100")); // the start-number command after the opening

    CashSessions sessions(screen.dm.Conn(), w.day.session);
    TfrmOpenClose window(screen.dm, w.day.session, sessions, ledger, numbering);
    window.setInteraction(ui);
    // Dates are not asked when the window is shown, so the test sets the range itself with
    // applyDateChoice.
    window.setAskDatesOnShow(false);
    window.show();
    window.chooseBox(w.box2);
    QCOMPARE(window.chosenBox(), w.box2);
    QVERIFY(window.statusLabel()->text().contains(QStringLiteral("بسته")));
    window.applyDateChoice(6, QString(), QString()); // all dates
    // Box 2 has no opening or closing rows yet.
    QCOMPARE(window.listModel()->rowCount(), 0);

    // F1 opens the chosen box, then asks for the first slip number.
    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(ui.shown, (QStringList{kBoxOpened, SlipNumbering::commandPrompt()}));
    QVERIFY(sessions.isOpenedToday(w.box2));
    // The scripted "100" answers the start-number prompt and becomes the proposed next slip
    // number.
    QCOMPARE(numbering.proposedNumber(), str("100"));
    QVERIFY(window.statusLabel()->text().contains(QStringLiteral(" باز ")));
    QCOMPARE(window.listModel()->rowCount(), 1);
    QCOMPARE(window.listModel()->item(0, 4)->text(), kOpenedWord);

    // F2 closes it and takes the balance out.
    ui.shown.clear();
    QTest::keyClick(&window, Qt::Key_F2);
    QCOMPARE(ui.shown, QStringList{kBoxClosed});
    QVERIFY(sessions.isClose(w.box2));
    // Closing leaves the box's balance at zero, the 5000 units taken out.
    QCOMPARE(w.balance(w.box2), Money());
    QCOMPARE(window.listModel()->rowCount(), 2);
    QCOMPARE(window.listModel()->item(1, 4)->text(), kClosedWord);

    // Closing a closed box is refused and writes nothing.
    ui.shown.clear();
    QVERIFY(!window.closeChosenBox());
    QCOMPARE(ui.shown, QStringList{kAlreadyClosed});
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM ROpenClose")), 2);
    // Still two ROpenClose rows and one RSanTrans row for box 2, so the refused close wrote to
    // neither table.
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RSanTrans WHERE sid = :s"), {{str(":s"), w.box2}}), 1);
}

QTEST_MAIN(TstSlipDialogs)
#include "tst_slip_dialogs.moc"
