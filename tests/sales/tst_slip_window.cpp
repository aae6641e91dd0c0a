// The order slip window driven as a cashier drives it: items found and added with the keys,
// discounts and customers chosen, slips saved with F3, tables opened, fed and closed out, slips
// changed, refusals shown. What the save records is read back from the store.
#include "catalogue/ui/group_chooser.h"
#include "core/errors.h"
#include "core/pref_mng.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/tools.h"
#include "core/ui/fonts.h"
#include "core/ui/panel_button.h"
#include "ledger_world.h"
#include "slip_screen.h"
#include "reports/printers.h"
#include "reports/report_output.h"
#include "sales/slip_printer.h"
#include "support/modal_windows.h"
#include "support/named_child.h"
#include "support/pdf_reader.h"
#include "support/scripted_interaction.h"
#include "sales/slip_ledger.h"
#include "sales/ui/amount_keypad.h"
#include "sales/ui/customer_chooser.h"
#include "sales/ui/keypad.h"
#include "sales/ui/slip_window.h"
#include "sales/ui/table_picker.h"
#include "store/data_module.h"
#include "store/transaction.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <deque>
#include <functional>

namespace {

// Each kXxx constant below is compared with what MessageAnswerer records, so it must match the
// window's text character for character, "\r\n" included; asShown turns the break into the single
// "\n" the box shows before the comparison.
const QString kZeroTotal = QStringLiteral("مبلغ فیش صفر يا منفي مي باشد");
const QString kMustSettle = QStringLiteral("فیش بايد تسويه شود");
const QString kWillNotSettle = QStringLiteral("فیش تسويه نخواهد شد\r\nآيا ادامه مي دهيد؟");
const QString kNotInStock = QStringLiteral("تعداد وارد شده موجود نمي باشد");
const QString kQuantityNotPositive = QStringLiteral("تعداد وارد شده مساوي يا كوچكتر از صفر مي باشد");
const QString kFree = QStringLiteral("آزاد");
const QString kOk = QStringLiteral("تاييد");
const QString kYes = QStringLiteral("بله");
const QString kNo = QStringLiteral("خير");

const QString kDiscardUnsaved = QStringLiteral("فیش جاری ثبت نشده است و اقلام آن از بین می رود\r\nآیا ادامه می دهید؟");
const QString kNotOpenedToday = QStringLiteral("صندوق انتخاب شده باز نشده است");

// Builds a QString from a plain ASCII literal, for the object names, SQL, ini keys and digits the
// tests use.
QString str(const char* latin) { return QString::fromLatin1(latin); }

// Refusal text for saving a slip on a table that is still open, with the table's name spliced into
// its first line; refusedSaveShowsItsTextAndStoresNothing expects it with "01".
QString occupiedText(const QString& table) {
    return QStringLiteral("ميز ") + table + QStringLiteral("\r\n") + QStringLiteral(" بسته نشده است. با استفاده از دکمه هاي")
           + QStringLiteral("\r\n") + QStringLiteral("\"اضافه کردن غذا به ميز\" ") + QStringLiteral(" يا ")
           + QStringLiteral("\r\n") + QStringLiteral("\"چاپ و بستن فیش مشتري\"") + QStringLiteral("\r\n")
           + QStringLiteral("فیش را تعيين وضعيت نماييد.");
}

// A message as its box shows it (one line break for "\r\n").
QString asShown(QString text) { return text.replace(str("\r\n"), str("\n")); }

// Text typed key by key into whatever has the focus, the way a Persian keyboard sends it.
void typeAtFocus(const QString& text) {
    // The focus widget is looked up again for every character, because a character can move the
    // focus. For example, a letter typed into the customer code box opens the chooser, and the
    // next key has to reach the chooser's box.
    for (QChar c : text) {
        QWidget* w = QApplication::focusWidget();
        QVERIFY(w);
        // ASCII digits go out as Qt::Key_0..Key_9, so handlers that look at the key code see them.
        // Every other character, Persian letters included, goes out as Key_unknown and is carried
        // only in the event text.
        const int key = c.isDigit() && c.unicode() < 128 ? Qt::Key_0 + c.digitValue() : int(Qt::Key_unknown);
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key(key), QString(c), Qt::NoModifier);
        // The release goes to whatever has the focus after the press, which need not be the widget
        // that took the press.
        QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), Qt::Key(key), QString(c), Qt::NoModifier);
    }
}

// Same as press() but does not wait for the window to be active. It is for keys that go to a
// dialog or editor which already holds the focus.
void pressAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClick(w, key, modifiers);
}

// A key pressed on the window once it has the keys again. A desktop gives them back when a
// dialog above it closes; the offscreen platform leaves no window active, so it is asked for.
void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The processEvents comes before the activeWindow check, so a window that still looks active
    // from before a dialog closed is not taken as active.
    QCoreApplication::processEvents(); // a dialog that just closed gives up its activation
    if (QApplication::activeWindow() != window)
        window->activateWindow();
    // QTRY_VERIFY polls until the activation arrives, since activateWindow takes effect through
    // the event loop.
    QTRY_VERIFY(QApplication::activeWindow() == window);
    QWidget* w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClick(w, key, modifiers);
}

// Returns a predicate that matches widgets of type T, used to tell whenModal which modal dialog a
// handler is for.
template <class T>
std::function<bool(QWidget*)> isA() {
    return [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; };
}

// Answers every message box that comes up while it lives: OK, and Yes or No from the script
// (No when it runs out). Records the texts in order.
class MessageAnswerer : public QObject {
public:
    // Polls every 15 ms instead of hooking dialog creation. A modal box runs its own event loop,
    // and the timer still fires inside that loop, so the box can be answered while the window's
    // call that showed it is still blocked.
    MessageAnswerer() {
        timer_.setInterval(15);
        connect(&timer_, &QTimer::timeout, this, [this] { answer(); });
        timer_.start();
    }
    // Every box text in the order the boxes appeared. The tests compare the whole list, so an
    // unexpected extra box fails them.
    QStringList shown;
    // One answer per Yes/No box, taken from the front. Boxes that have an OK button consume
    // nothing.
    std::deque<bool> answers;

private:
    void answer() {
        QWidget* w = QApplication::activeModalWidget();
        QTextEdit* memo = w ? messageMemo(w) : nullptr;
        // Only boxes that have a message memo are answered. That leaves input boxes, pickers and
        // choosers to the whenModal handlers. last_ stops the same box from being recorded and
        // clicked twice on later ticks while it is closing.
        if (!memo || !w->isVisible() || w == last_)
            return;
        // last_ is a QPointer, so a box that is deleted turns it to null, and a new box created at
        // the same address is not mistaken for the old one.
        last_ = w;
        shown << memo->toPlainText();
        // A box with an OK button is answered with OK no matter what is left in answers.
        if (TPanelButton* ok = buttonTitled(w, kOk)) {
            ok->click();
            return;
        }
        // With the script empty, the answer is No. No is also what is clicked when answers holds
        // false.
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.pop_front();
        if (TPanelButton* b = buttonTitled(w, yes ? kYes : kNo))
            b->click();
    }
    QTimer timer_;
    QPointer<QWidget> last_;
};

// Picks the table of that code in the table picker.
void pickTable(int tid) {
    // Runs when the table picker comes up modally. It selects every row whose UserRole data equals
    // tid, so the last match stays current, then confirms with Return. If no row matches, Return
    // confirms whatever row was current.
    whenModal(isA<TfrmSelTable>(), [tid](QWidget* w) {
        auto* picker = qobject_cast<TfrmSelTable*>(w);
        for (int i = 0; i < picker->list()->count(); ++i)
            if (picker->list()->item(i)->data(Qt::UserRole).toInt() == tid)
                picker->list()->setCurrentRow(i);
        QTest::keyClick(picker->list(), Qt::Key_Return);
    });
}

// Finds an item by what the cashier types, then enters its quantity in the window.
void addByQuantityBox(Tfrmfish& w, const QString& search, const QString& quantity) {
    // F4 is expected to send the focus to the search box. The QVERIFY catches a layout where it
    // goes elsewhere, before the typed text lands in the wrong widget.
    press(&w, Qt::Key_F4);
    QVERIFY(child<QLineEdit>(w, "searchBox")->hasFocus());
    typeAtFocus(search);
    // Return in the search box takes the item that is current in the menu and moves the focus to
    // the quantity box. The next QVERIFY checks that move.
    QTest::keyClick(child<QLineEdit>(w, "searchBox"), Qt::Key_Return);
    QVERIFY(child<QLineEdit>(w, "quantityBox")->hasFocus());
    typeAtFocus(quantity);
    QTest::keyClick(child<QLineEdit>(w, "quantityBox"), Qt::Key_Return);
}

// Saves a slip of one kebab for table "01" through the window: the table is then occupied.
void storeTableSlip(SlipScreen& s, Tfrmfish& w, const MessageAnswerer& messages) {
    // Precondition: a freshly opened window puts the focus on the table box. The helper is meant
    // to be called right after SlipScreen::open.
    QVERIFY(child<QComboBox>(w, "tableBox")->hasFocus());
    // "01" is the name of the table s.world.table1. The closing checks read that table's
    // description from the store.
    QTest::keyClicks(child<QComboBox>(w, "tableBox"), str("01"));
    QTest::keyClick(child<QComboBox>(w, "tableBox"), Qt::Key_Return);
    addByQuantityBox(w, QString::number(s.world.kebab), str("1"));
    press(&w, Qt::Key_F3);
    QCOMPARE(messages.shown, QStringList());
    // The slip is saved without any message and the table becomes "open". These are the
    // preconditions the callers build on.
    QCOMPARE(s.slipCount(), 1);
    QCOMPARE(s.world.tableDesc(s.world.table1), str("open"));
}

// The menu grid's row of the item, -1 when it is not listed.
int menuRowOf(QTableView* grid, int kid) {
    // The KID column is found by the header's UserRole text, compared without case, not by a fixed
    // index. Hiding or reordering columns therefore does not move the lookup.
    const QAbstractItemModel* m = grid->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->headerData(c, Qt::Horizontal, Qt::UserRole).toString().compare(str("KID"), Qt::CaseInsensitive) != 0)
            continue;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, c).data(Qt::EditRole).toInt() == kid)
                return r;
    }
    return -1;
}

// Counts the times a window is brought to the front.
class RaiseCounter : public QObject {
public:
    int raised = 0;

protected:
    // Counts Qt::ZOrderChange on the watched object and passes every event on unchanged, so the
    // filter only observes.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ZOrderChange)
            ++raised;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TstSlipWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void counterSlipWithDiscountAndCustomerIsRecorded();
    void tableSlipTakesFoodAndIsClosedOut();
    void refusedSaveShowsItsTextAndStoresNothing_data();
    void refusedSaveShowsItsTextAndStoresNothing();
    void storedSlipIsChangedThroughViewfish_data();
    void storedSlipIsChangedThroughViewfish();
    void newQuantityKeepsPriceAndDescription_data();
    void newQuantityKeepsPriceAndDescription();
    void recoverOpensTodaysSlipByItsNumber_data();
    void recoverOpensTodaysSlipByItsNumber();
    void customerChooserOpensOnTypingOnly_data();
    void customerChooserOpensOnTypingOnly();
    void quickAddTakesOneOnAClick();
    void stockControlSwitchReachesTheNextSave();
    void windowSettingsAndLayoutsAreRestored();
    void savedSlipPrintsTheGridAsArranged();
    void searchMatchingNothingAddsNothing_data();
    void searchMatchingNothingAddsNothing();
    void unsavedSlipIsReplacedOnlyWhenTheCashierAgrees_data();
    void unsavedSlipIsReplacedOnlyWhenTheCashierAgrees();
    void refusedCloseOutPrintsNothingAndKeepsTheTable();
    void lowStockRowsAreLightRed();
    void groupChooserComesBackWhenTheWindowIsEntered();
    void unreadablePreferenceIsShownOnShow();
};

void TstSlipWindow::initTestCase() {
    // Font substitutions and right-to-left layout hold for the whole run, so each window below is
    // laid out the way the Persian UI expects.
    installFontSubstitutions();
    QApplication::setLayoutDirection(Qt::RightToLeft);
}

void TstSlipWindow::counterSlipWithDiscountAndCustomerIsRecorded() {
    // TEST_STORE gives each test its own store. All counts and totals below start from that
    // store's fixture data.
    TEST_STORE(t);
    SlipScreen s(t);
    auto w = s.window();
    MessageAnswerer messages;
    QVERIFY(SlipScreen::open(*w));

    // The pizza by its words, two of them.
    addByQuantityBox(*w, QStringLiteral("پیتزا"), str("2"));
    // Two pizzas make one working line with quantity 2. The total is 2 × 95,000 = 190,000, the
    // pizza's price as quickAddTakesOneOnAClick shows it.
    QCOMPARE(s.dm.clfakitm().count(), 1);
    QCOMPARE(child<QLineEdit>(*w, "totalBox")->text(), str("190,000"));

    // The discount opens its keypad at once.
    press(w.get(), Qt::Key_F4);
    // Searching the discount item by its name brings up the amount keypad instead of the quantity
    // box. The amount is typed into the keypad's own edit.
    typeAtFocus(QStringLiteral("تخفیف"));
    QTest::keyClick(child<QLineEdit>(*w, "searchBox"), Qt::Key_Return);
    auto* amount = w->findChild<Tfrmtakhdlv*>();
    QVERIFY(amount && amount->isVisible());
    QLineEdit* amountBox = amount->keypad()->edit();
    amountBox->setFocus();
    QTest::keyClicks(amountBox, str("5000"));
    QTest::keyClick(amountBox, Qt::Key_Return);
    // 190,000 − 5,000 = 185,000. After the keypad closes, the focus is back in the search box,
    // ready for the next item.
    QCOMPARE(child<QLineEdit>(*w, "totalBox")->text(), str("185,000"));
    QVERIFY(child<QLineEdit>(*w, "searchBox")->hasFocus());

    // The customer: the row opens, and a letter typed in the code box opens the chooser with it.
    QTest::mouseClick(child<QCheckBox>(*w, "customerCheck"), Qt::LeftButton, {}, QPoint(child<QCheckBox>(*w, "customerCheck")->width() - 8, child<QCheckBox>(*w, "customerCheck")->height() / 2));
    QVERIFY(child<QWidget>(*w, "customerRow")->isVisible());
    QVERIFY(child<QLineEdit>(*w, "customerCodeBox")->hasFocus());
    QString searched;
    // The handler is set before the letter is typed, so it is in place when the chooser opens. It
    // records the name box's text to prove that the typed letter was carried over, then accepts
    // the first match with Return.
    whenModal(isA<TfrmSelCust>(), [&](QWidget* chooser) {
        auto* c = qobject_cast<TfrmSelCust*>(chooser);
        searched = c->nameBox()->text();
        QTest::keyClick(c->nameBox(), Qt::Key_Return);
    });
    typeAtFocus(QStringLiteral("ع"));
    QCOMPARE(searched, QStringLiteral("ع"));
    QCOMPARE(child<QLineEdit>(*w, "customerCodeBox")->text(), QString::number(s.world.customer));
    QCOMPARE(child<QLineEdit>(*w, "customerNameBox")->text(), QStringLiteral("علی رضایی"));

    press(w.get(), Qt::Key_F3);
    QCOMPARE(messages.shown, QStringList());
    QCOMPARE(s.slipCount(), 1);
    const int fid = s.onlySlip();
    // count() returns the first column of the query as a number, here the slip's customer code,
    // not a row count.
    QCOMPARE(s.world.count(str("SELECT CID FROM RFaktors WHERE FID = :f"), {{str(":f"), fid}}), qint64(s.world.customer));
    QCOMPARE(s.slipTotal(fid), units(185000));
    QCOMPARE(s.quantityOn(fid, s.world.pizza), 2.0);
    QCOMPARE(s.charge(fid, ChargeItem::discount()), units(5000));
    QVERIFY(s.world.slipIsConsistent(fid, true));
    // The stock falls by the two pizzas sold: the fixture's count minus 2 gives 48.
    QCOMPARE(s.world.stock(s.world.pizza), 48.0);
    // Saved without printing, and the window is ready for the next slip.
    QCOMPARE(s.printer.calls, QStringList());
    QCOMPARE(s.dm.clfakitm().count(), 0);
    QCOMPARE(child<QLineEdit>(*w, "totalBox")->text(), str("0"));
    // After the save the working lines are cleared, the last slip's total moves to the
    // previous-total box, and the slip number moves on to 2.
    QCOMPARE(child<QLineEdit>(*w, "previousTotalBox")->text(), str("185,000"));
    QCOMPARE(child<QLineEdit>(*w, "numberBox")->text(), str("2"));
    QCOMPARE(child<QLineEdit>(*w, "customerCodeBox")->text(), str("0"));
}

void TstSlipWindow::tableSlipTakesFoodAndIsClosedOut() {
    TEST_STORE(t);
    SlipScreen s(t);
    // Service is charged automatically at 10 (per cent, going by the figures checked below). A
    // table slip only gets it when the table is closed out.
    s.settings.service = AutoCharge{true, true, 10};
    auto w = s.window();
    MessageAnswerer messages;
    QVERIFY(SlipScreen::open(*w));

    // Table "01", then a kebab by its code.
    QVERIFY(child<QComboBox>(*w, "tableBox")->hasFocus());
    QTest::keyClicks(child<QComboBox>(*w, "tableBox"), str("01"));
    QCOMPARE(child<QComboBox>(*w, "tableBox")->currentText(), str("01"));
    QTest::keyClick(child<QComboBox>(*w, "tableBox"), Qt::Key_Return);
    // The status label shows the "free" text for a table with no open slip.
    QCOMPARE(child<QLabel>(*w, "tableStatus")->text(), kFree);
    addByQuantityBox(*w, QString::number(s.world.kebab), str("1"));
    press(w.get(), Qt::Key_F3);
    QCOMPARE(messages.shown, QStringList());
    QCOMPARE(s.slipCount(), 1);
    const int first = s.onlySlip();
    // A table's slip waits for its charges until the table is closed out.
    QCOMPARE(s.slipTotal(first), units(120000));
    QCOMPARE(s.world.tableDesc(s.world.table1), str("open"));

    // F12: two sodas join the table's slip in the change window.
    pickTable(s.world.table1);
    bool changeMode = false;
    whenModal([&](QWidget* m) { return m == w.get(); }, [&](QWidget*) {
        // Checks the mode and the reprint button from inside the handler, because both revert once
        // the change is saved.
        changeMode = w->New_Chg == Tfrmfish::ChangeSlipMode && child<TPanelButton>(*w, "reprintButton")->isVisible();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        addByQuantityBox(*w, QString::number(s.world.soda), str("2"));
        press(w.get(), Qt::Key_F3);
    });
    press(w.get(), Qt::Key_F12);
    QVERIFY(changeMode);
    QCOMPARE(messages.shown, QStringList());
    QCOMPARE(s.slipCount(), 1);
    const int fed = s.onlySlip();
    QCOMPARE(s.quantityOn(fed, s.world.kebab), 1.0);
    QCOMPARE(s.quantityOn(fed, s.world.soda), 2.0);
    // 120,000 + 2 × 15,000 sodas = 150,000. The slip is still one row and the table is still open.
    QCOMPARE(s.slipTotal(fed), units(150000));
    QCOMPARE(s.world.tableDesc(s.world.table1), str("open"));
    // Saving a change puts the window back into new-slip mode and leaves it visible.
    QCOMPARE(w->New_Chg, int(Tfrmfish::NewSlipMode));
    QVERIFY(w->isVisible());

    // Ctrl+M: the customer's copy with the service, the service saved, the table free.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    pickTable(s.world.table1);
    press(w.get(), Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(messages.shown, QStringList());
    QCOMPARE(s.printer.calls, QStringList{str("customer")});
    // Close-out prints the customer's copy with the service: 150,000 + 10% (15,000) = 165,000.
    QCOMPARE(s.printer.lastJob.total, units(165000));
    QCOMPARE(s.printer.lastJob.tableName, str("01"));
    QCOMPARE(s.slipCount(), 1);
    const int closed = s.onlySlip();
    QCOMPARE(s.slipTotal(closed), units(165000));
    // The service is stored as a charge of −15,000, while the slip total includes +15,000. The
    // sign convention of the charge rows is what slipIsConsistent checks against.
    QCOMPARE(s.charge(closed, ChargeItem::service()), units(-15000));
    QVERIFY(s.world.slipIsConsistent(closed, true));
    // Closing out turns the table description from "open" to "close", which makes it free again.
    QCOMPARE(s.world.tableDesc(s.world.table1), str("close"));
    QCOMPARE(w->New_Chg, int(Tfrmfish::NewSlipMode));
}

// Each row names a slip setup and the refusal text the last message box must show for it.
void TstSlipWindow::refusedSaveShowsItsTextAndStoresNothing_data() {
    QTest::addColumn<QString>("slip");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty slip") << str("empty") << kZeroTotal;
    QTest::newRow("slip for an occupied table") << str("occupied") << occupiedText(str("01"));
    QTest::newRow("walk-in slip left unsettled") << str("unsettled") << kMustSettle;
}

void TstSlipWindow::refusedSaveShowsItsTextAndStoresNothing() {
    QFETCH(QString, slip);
    QFETCH(QString, message);
    TEST_STORE(t);
    SlipScreen s(t);
    if (slip == str("unsettled"))
        s.prefs.saveAutoPay(true); // the cashier may untick the settle box
    if (slip == str("occupied"))
        s.world.store.exec(str("UPDATE RTables SET tblDesc = :d WHERE TID = :t"),
                           {{str(":d"), str("open")}, {str(":t"), s.world.table1}});
    auto w = s.window();
    MessageAnswerer messages;
    QVERIFY(SlipScreen::open(*w));
    // A fingerprint of the store taken before the save. Comparing it afterwards proves that a
    // refused save wrote nothing.
    const QList<qint64> before = s.world.footprint();

    if (slip == str("occupied")) {
        QTest::keyClicks(child<QComboBox>(*w, "tableBox"), str("01"));
        QTest::keyClick(child<QComboBox>(*w, "tableBox"), Qt::Key_Return);
    }
    if (slip != str("empty"))
        addByQuantityBox(*w, QString::number(s.world.kebab), str("1"));
    if (slip == str("unsettled")) {
        QVERIFY(child<QCheckBox>(*w, "settleCheck")->isEnabled());
        QTest::mouseClick(child<QCheckBox>(*w, "settleCheck"), Qt::LeftButton, {}, QPoint(child<QCheckBox>(*w, "settleCheck")->width() - 8, child<QCheckBox>(*w, "settleCheck")->height() / 2));
        QVERIFY(!child<QCheckBox>(*w, "settleCheck")->isChecked());
        // The one scripted Yes answers the "will not settle, continue?" question. The refusal that
        // follows has an OK button, so it uses no answer.
        messages.answers = {true};
    }
    press(w.get(), Qt::Key_F3);

    QVERIFY(!messages.shown.isEmpty());
    QCOMPARE(messages.shown.last(), asShown(message));
    if (slip == str("unsettled"))
        QCOMPARE(messages.shown.first(), asShown(kWillNotSettle));
    QCOMPARE(s.world.footprint(), before);
    // The slip stays on screen for correction.
    QCOMPARE(s.dm.clfakitm().count(), slip == str("empty") ? 0 : 1);
    QVERIFY(child<QWidget>(*w, "actionColumn")->isEnabled());
}

void TstSlipWindow::storedSlipIsChangedThroughViewfish_data() {
    QTest::addColumn<bool>("forCustomer");
    QTest::newRow("customer's slip shows the customer") << true;
    QTest::newRow("walk-in slip hides the customer row") << false;
}

void TstSlipWindow::storedSlipIsChangedThroughViewfish() {
    QFETCH(bool, forCustomer);
    TEST_STORE(t);
    SlipScreen s(t);
    int stored = 0;
    {
        SlipLedger ledger(s.world.store, nullptr, s.session, s.world.ui, s.world.ini, {});
        Transaction tx(s.world.store);
        // Number "77", total 240,000 for 2 kebabs at 120,000 each, time 11:00:00. These three
        // values are checked on the changed slip below.
        NewSlip header = slipHeader(s.world, str("77"), units(240000), str("11:00:00"));
        header.CustID = forCustomer ? s.world.customer : 0;
        stored = ledger.NewFish(header, {itemLine(s.world.kebab, QStringLiteral("کباب"), 2, 120000)});
        tx.commit();
    }
    auto w = s.window();
    MessageAnswerer messages;

    // rowShown starts at the opposite of the expected value. If the handler never ran, the
    // QCOMPARE below fails for either data row.
    bool rowShown = !forCustomer, numberShown = false, marked = false;
    QString customerName;
    int lines = 0;
    // viewfish shows the window modally. The handler reads what the window shows for the stored
    // slip, adds a soda and saves, all inside that modal call.
    whenModal([&](QWidget* m) { return m == w.get(); }, [&](QWidget*) {
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        rowShown = child<QWidget>(*w, "customerRow")->isVisible();
        customerName = child<QLineEdit>(*w, "customerNameBox")->text();
        numberShown = child<QLineEdit>(*w, "numberBox")->text() == str("77");
        // In change mode, recovery and add-food are disabled and reprint is shown.
        marked = w->New_Chg == Tfrmfish::ChangeSlipMode && !child<TPanelButton>(*w, "recoverButton")->isEnabled()
                 && !child<TPanelButton>(*w, "addFoodButton")->isEnabled() && child<TPanelButton>(*w, "reprintButton")->isVisible();
        lines = s.dm.clfakitm().count();
        addByQuantityBox(*w, QString::number(s.world.soda), str("1"));
        press(w.get(), Qt::Key_F3);
    });
    // viewfish returns true here once the change has been saved. The window is hidden afterwards.
    QVERIFY(w->viewfish(stored, false));

    QCOMPARE(messages.shown, QStringList());
    QCOMPARE(rowShown, forCustomer);
    if (forCustomer)
        QCOMPARE(customerName, QStringLiteral("علی رضایی"));
    QVERIFY(numberShown);
    QVERIFY(marked);
    QCOMPARE(lines, 1);
    QVERIFY(!w->isVisible());
    // The change replaced the stored slip: same number and time, new lines, new total.
    QCOMPARE(s.slipCount(), 1);
    const int changed = s.onlySlip();
    // The change writes a new slip row, so the FID differs from the stored one. The number, time
    // and customer carry over.
    QVERIFY(changed != stored);
    QCOMPARE(s.world.count(str("SELECT COUNT(*) FROM RFaktors WHERE FNum = :n AND Saat = :h AND FID = :f"),
                           {{str(":n"), str("77")}, {str(":h"), str("11:00:00")}, {str(":f"), changed}}),
             qint64(1));
    QCOMPARE(s.world.count(str("SELECT CID FROM RFaktors WHERE FID = :f"), {{str(":f"), changed}}),
             qint64(forCustomer ? s.world.customer : 0));
    QCOMPARE(s.quantityOn(changed, s.world.kebab), 2.0);
    QCOMPARE(s.quantityOn(changed, s.world.soda), 1.0);
    // 240,000 + one soda at 15,000 = 255,000.
    QCOMPARE(s.slipTotal(changed), units(255000));
    QVERIFY(s.world.slipIsConsistent(changed, true));
}

void TstSlipWindow::newQuantityKeepsPriceAndDescription_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("lines");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("message");
    // Each row gives the text typed as the new quantity, the lines left, the line's quantity after
    // the change, and the one expected message (empty for none).
    QTest::newRow("three") << str("3") << 1 << 3.0 << QString();
    QTest::newRow("more than in stock keeps the line") << str("500") << 1 << 1.0 << kNotInStock;
    QTest::newRow("zero takes the line off") << str("0") << 0 << 0.0 << kQuantityNotPositive;
}

void TstSlipWindow::newQuantityKeepsPriceAndDescription() {
    QFETCH(QString, typed);
    QFETCH(int, lines);
    QFETCH(double, quantity);
    QFETCH(QString, message);
    TEST_STORE(t);
    SlipScreen s(t);
    auto w = s.window();
    MessageAnswerer messages;
    QVERIFY(SlipScreen::open(*w));
    addByQuantityBox(*w, QString::number(s.world.kebab), str("1"));
    // The menu price changes after the line was taken: the line keeps its own.
    s.world.store.exec(str("UPDATE RSefaresh SET ghymat = :g WHERE KID = :k"),
                       {{str(":g"), units(130000)}, {str(":k"), s.world.kebab}});
    // Reopens the menu query so the window's model sees the new price.
    s.dm.QSefaresh().reopen();

    // A note for the kitchen, typed into the description column.
    press(w.get(), Qt::Key_F6);
    QTableView* grid = child<QTableView>(*w, "linesGrid");
    QVERIFY(grid->hasFocus());
    // F6 puts the focus in the lines grid. The description cell of the first line is made current
    // so that typing edits it, and Return commits it.
    grid->setCurrentIndex(grid->model()->index(0, WorkingLines::Clfakitmds));
    typeAtFocus(QStringLiteral("بدون پیاز"));
    pressAtFocus(Qt::Key_Return);
    // QTRY_COMPARE waits for the edit to be committed to the working line.
    QTRY_COMPARE(s.dm.clfakitm().line(0).clfakitmds, QStringLiteral("بدون پیاز"));

    // Enter on the name asks the new quantity.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, WorkingLines::Esm));
    // Matches the quantity input box: a dialog with a line edit and no message memo, which keeps
    // it apart from the boxes MessageAnswerer handles.
    whenModal([](QWidget* m) { return m->findChild<QLineEdit*>() && !messageMemo(m); },
              [&](QWidget* box) {
                  QLineEdit* edit = box->findChild<QLineEdit*>();
                  edit->selectAll();
                  QTest::keyClicks(edit, typed);
                  QTest::keyClick(edit, Qt::Key_Return); // on to the box's OK
                  // The first Return moves the focus to the box's OK, and the second presses
                  // whatever now has the focus, or the box itself if nothing does.
                  QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
              });
    QTest::keyClick(grid, Qt::Key_Return);

    QCOMPARE(messages.shown, message.isEmpty() ? QStringList() : QStringList{asShown(message)});
    QCOMPARE(s.dm.clfakitm().count(), lines);
    if (lines > 0) {
        const WorkingLine& line = s.dm.clfakitm().line(0);
        QCOMPARE(line.tedad, quantity);
        QCOMPARE(line.ghymat, units(120000));
        QCOMPARE(line.clfakitmds, QStringLiteral("بدون پیاز"));
    }
    // Total = 120,000 × the quantity kept. For "3": 360,000. For "500": the line keeps 1, so
    // 120,000. For "0": the line is gone, so the total is units(0).
    QCOMPARE(child<QLineEdit>(*w, "totalBox")->text(), units(qint64(120000 * quantity)).toString());
}

void TstSlipWindow::recoverOpensTodaysSlipByItsNumber_data() {
    QTest::addColumn<int>("slipsWithTheNumber");
    QTest::addColumn<QString>("message");
    QTest::newRow("one slip opens for a change") << 1 << QString();
    QTest::newRow("two slips name the slip report")
        << 2 << QStringLiteral("بيش از يک فیش با شماره وارد شده يافت شد\r\nبراي بازيابي فیش از طريق <گزارش از فیش ها> اقدام کنيد");
    // With no match, the message names the working date from workingDate().
    QTest::newRow("no slip names the day") << 0 << QStringLiteral("در تاريخ ") + workingDate() + QStringLiteral(" فیش مورد نظر يافت نشد");
}

void TstSlipWindow::recoverOpensTodaysSlipByItsNumber() {
    QFETCH(int, slipsWithTheNumber);
    QFETCH(QString, message);
    TEST_STORE(t);
    SlipScreen s(t);
    int stored = 0;
    // Every slip gets number "A15" and its own time, 10:00:00, 10:00:01 and so on. stored keeps
    // the FID of the last one.
    for (int i = 0; i < slipsWithTheNumber; ++i) {
        SlipLedger ledger(s.world.store, nullptr, s.session, s.world.ui, s.world.ini, {});
        Transaction tx(s.world.store);
        stored = ledger.NewFish(slipHeader(s.world, str("A15"), units(15000), str("10:00:0") + QString::number(i)), {itemLine(s.world.soda, QStringLiteral("نوشابه"), 1, 15000)});
        tx.commit();
    }
    auto w = s.window();
    MessageAnswerer messages;
    QVERIFY(SlipScreen::open(*w));
    QVERIFY(child<TPanelButton>(*w, "recoverButton")->isEnabled());

    // Answers the number prompt that F8 opens with "A15", then presses its OK the same way as in
    // the quantity test.
    whenModal([](QWidget* m) { return m->findChild<QLineEdit*>() && !messageMemo(m); },
              [](QWidget* box) {
                  QLineEdit* edit = box->findChild<QLineEdit*>();
                  QTest::keyClicks(edit, str("A15"));
                  QTest::keyClick(edit, Qt::Key_Return);
                  QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
              });
    int loadedLines = -1;
    QString number;
    whenModal([&](QWidget* m) { return m == w.get(); }, [&](QWidget*) {
        loadedLines = s.dm.clfakitm().count();
        number = child<QLineEdit>(*w, "numberBox")->text();
        // Closing the change window drops the change, so the stored slip must be left as it was.
        w->close(); // "بازگشت": the change is dropped
    });
    press(w.get(), Qt::Key_F8);

    QCOMPARE(messages.shown, message.isEmpty() ? QStringList() : QStringList{asShown(message)});
    // loadedLines stays −1 when the change window never opened, which is the case for zero or two
    // matching slips.
    QCOMPARE(loadedLines, slipsWithTheNumber == 1 ? 1 : -1);
    if (slipsWithTheNumber == 1) {
        QCOMPARE(number, str("A15"));
        QCOMPARE(s.onlySlip(), stored); // nothing was changed
        // Back to a new slip afterwards.
        QVERIFY(w->isVisible());
        QCOMPARE(w->New_Chg, int(Tfrmfish::NewSlipMode));
        QCOMPARE(s.dm.clfakitm().count(), 0);
    }
}

void TstSlipWindow::customerChooserOpensOnTypingOnly_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("opened");
    // Keys that carry text should open the chooser once. Navigation keys without text should never
    // open it.
    QTest::newRow("a letter") << int(Qt::Key_unknown) << QStringLiteral("ر") << 1;
    QTest::newRow("a digit") << int(Qt::Key_5) << str("5") << 1;
    QTest::newRow("an arrow") << int(Qt::Key_Down) << QString() << 0;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << QString() << 0;
}

void TstSlipWindow::customerChooserOpensOnTypingOnly() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, opened);
    TEST_STORE(t);
    SlipScreen s(t);
    auto w = s.window();
    QVERIFY(SlipScreen::open(*w));
    QTest::mouseClick(child<QCheckBox>(*w, "customerCheck"), Qt::LeftButton, {}, QPoint(child<QCheckBox>(*w, "customerCheck")->width() - 8, child<QCheckBox>(*w, "customerCheck")->height() / 2));
    QVERIFY(child<QLineEdit>(*w, "customerCodeBox")->hasFocus());
    const QString before = child<QLineEdit>(*w, "customerCodeBox")->text();
    int count = 0;
    // The chooser is cancelled with Escape every time it appears. count records how many times
    // that happened, and 20 is passed on to whenModal as it stands.
    whenModal(isA<TfrmSelCust>(), [&](QWidget* chooser) {
        ++count;
        QTest::keyClick(qobject_cast<TfrmSelCust*>(chooser)->nameBox(), Qt::Key_Escape);
    }, 20);
    // A single key click is sent straight to the code box, with the row's key code and text.
    QTest::sendKeyEvent(QTest::Click, child<QLineEdit>(*w, "customerCodeBox"), Qt::Key(key), text, Qt::NoModifier);
    // The 400 ms wait gives a chooser that is going to open enough time to do so before count is
    // read.
    QTest::qWait(400);
    QCOMPARE(count, opened);
    // A cancelled chooser puts back what the box held.
    QCOMPARE(child<QLineEdit>(*w, "customerCodeBox")->text(), before);
}

void TstSlipWindow::quickAddTakesOneOnAClick() {
    TEST_STORE(t);
    SlipScreen s(t);
    auto w = s.window();
    QVERIFY(SlipScreen::open(*w));
    // When quick add is on, the "this window" option is forced on and disabled, so it cannot be
    // turned off.
    child<QAction>(*w, "quickAddOption")->setChecked(true);
    QVERIFY(child<QAction>(*w, "thisWindowOption")->isChecked());
    QVERIFY(!child<QAction>(*w, "thisWindowOption")->isEnabled());

    QTableView* grid = child<QTableView>(*w, "menuGrid");
    const int kid = s.world.pizza;
    int row = -1;
    // The pizza's row is looked up in the menu query and used as the grid row. This assumes the
    // grid shows the query's rows in the same order.
    for (int r = 0; r < s.dm.QSefaresh().rowCount(); ++r)
        if (s.dm.QSefaresh().value(r, str("KID")).toInt() == kid)
            row = r;
    QVERIFY(row >= 0);
    grid->setFocus();
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    // One left click on the cell is enough to add the item with quantity 1, giving 95,000.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(s.dm.clfakitm().count(), 1);
    QCOMPARE(s.dm.clfakitm().line(0).kid, kid);
    QCOMPARE(s.dm.clfakitm().line(0).tedad, 1.0);
    QCOMPARE(child<QLineEdit>(*w, "totalBox")->text(), str("95,000"));
}

void TstSlipWindow::stockControlSwitchReachesTheNextSave() {
    TEST_STORE(t);
    // A companion store holds raw materials. The slip screen is given that store so the slip's
    // save can draw on it.
    COMPANION(c);
    SlipScreen s(t, c->store.get());
    c->addRaw(501, QStringLiteral("گوشت"), 10.0, 900000);
    // Each pizza uses 0.5 of raw item 501. Two pizzas use 1.0 of the 10.0 in stock.
    s.world.store.exec(str("INSERT INTO RProduce (foodID, rawID, amount) VALUES (:f, 501, 0.5)"), {{str(":f"), s.world.pizza}});
    // The main menu's switch, as the main window holds it for the run.
    bool stockControl = false;
    // The window asks the lambda at every save. Because stockControl is captured by reference,
    // switching it later affects the next save without reopening the window.
    auto w = s.window(nullptr, [&stockControl] { return stockControl; });
    MessageAnswerer messages;
    QVERIFY(SlipScreen::open(*w));

    addByQuantityBox(*w, QStringLiteral("پیتزا"), str("2"));
    press(w.get(), Qt::Key_F3);
    QCOMPARE(messages.shown, QStringList());
    QCOMPARE(s.slipCount(), 1);
    QCOMPARE(c->rawStock(501), 10.0); // off: the raw materials are not touched

    stockControl = true; // switched on while the window stays open
    addByQuantityBox(*w, QStringLiteral("پیتزا"), str("2"));
    press(w.get(), Qt::Key_F3);
    // With an embedded store the switched-on save is refused with one message. Neither the second
    // slip nor the raw stock change is written.
    if (t.kind() == StoreKind::Embedded) {
        // The embedded store cannot share a save with the companion: the switched-on save stops.
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(s.slipCount(), 1);
        QCOMPARE(c->rawStock(501), 10.0);
        return;
    }
    QCOMPARE(messages.shown, QStringList());
    QCOMPARE(s.slipCount(), 2);
    // 10.0 − 2 × 0.5 = 9.0 once stock control is on.
    QCOMPARE(c->rawStock(501), 9.0);
}

void TstSlipWindow::windowSettingsAndLayoutsAreRestored() {
    TEST_STORE(t);
    SlipScreen s(t);
    {
        auto w = s.window();
        QVERIFY(SlipScreen::open(*w));
        QVERIFY(!child<QCheckBox>(*w, "numberRowCheck")->isChecked());
        child<QCheckBox>(*w, "numberRowCheck")->click();
        child<QAction>(*w, "quickAddOption")->setChecked(true);
        child<QTableView>(*w, "menuGrid")->horizontalHeader()->setSectionHidden(0, true);
        child<QTableView>(*w, "linesGrid")->horizontalHeader()->resizeSection(WorkingLines::Esm, 233);
        w->close();
    }
    IniFile ini(s.world.ini.path());
    QVERIFY(ini.readBool(str("Fish"), str("chknum"), false));
    QVERIFY(ini.readBool(str("Fish"), str("oneClick"), false));
    // Read with a default of true and expected false, so it passes only if the window wrote the
    // key with false.
    QVERIFY(!ini.readBool(str("Fish"), str("bolAutoMiddle"), true));

    auto again = s.window();
    QVERIFY(SlipScreen::open(*again));
    QVERIFY(child<QCheckBox>(*again, "numberRowCheck")->isChecked());
    QVERIFY(child<QLineEdit>(*again, "numberBox")->isVisible());
    QVERIFY(child<QAction>(*again, "quickAddOption")->isChecked());
    QVERIFY(!child<QAction>(*again, "thisWindowOption")->isEnabled());
    QVERIFY(child<QTableView>(*again, "menuGrid")->horizontalHeader()->isSectionHidden(0));
    // The lines grid keeps the 233 px width given to the name column, along with the hidden first
    // column of the menu grid.
    QCOMPARE(child<QTableView>(*again, "linesGrid")->horizontalHeader()->sectionSize(WorkingLines::Esm), 233);
}

// F5 through the real slip printer: the customer's and the kitchen's prints reach their queues,
// with the lines grid's columns as the cashier left them.
void TstSlipWindow::savedSlipPrintsTheGridAsArranged() {
    TEST_STORE(t);
    SlipScreen s(t);
    // The two printer settings index into the queue list below: 0 is "cash" and 1 is "kitchen".
    s.settings.print.cashPrinter = 0;
    s.settings.print.kitchenPrinter = 1;
    QTemporaryDir printed;
    PdfReportOutput output(printed.path());
    const FixedPrinterCatalogue queues({str("cash"), str("kitchen")});
    const PrinterItemLists everything;
    ScriptedInteraction printUi;
    // The real slip printer writes PDFs into a temporary folder. printUi records any dialog it
    // would show, and the test expects none.
    ReportSlipPrinter printer(s.settings, everything, s.prefs, [&]() -> Store* { return &s.world.store; }, printUi,
                              output, queues);
    auto w = s.window(&printer);
    MessageAnswerer messages;
    QVERIFY(SlipScreen::open(*w));
    QHeaderView* header = child<QTableView>(*w, "linesGrid")->horizontalHeader();
    // Header captions are read from the model, so the test does not depend on their wording. The
    // hidden note column must be absent from the prints, and the quantity column must be present.
    const QString note = child<QTableView>(*w, "linesGrid")->model()->headerData(WorkingLines::Clfakitmds, Qt::Horizontal).toString();
    const QString quantity = child<QTableView>(*w, "linesGrid")->model()->headerData(WorkingLines::Tedad, Qt::Horizontal).toString();
    QVERIFY(!note.isEmpty() && !quantity.isEmpty());
    header->hideSection(WorkingLines::Clfakitmds);

    addByQuantityBox(*w, QStringLiteral("پیتزا"), str("2"));
    press(w.get(), Qt::Key_F5);
    QCOMPARE(messages.shown, QStringList());
    QCOMPARE(printUi.shown, QStringList());
    // F5 saves and prints. One job reaches each queue, in the order cash, then kitchen.
    QCOMPARE(output.queues(), (QStringList{str("cash"), str("kitchen")}));
    for (const QString& file : output.files()) {
        const QString text = pdfText(file);
        QVERIFY2(text.contains(QStringLiteral("پیتزا")) && text.contains(quantity), qPrintable(text));
        QVERIFY2(!text.contains(note), qPrintable(note + str(" printed though hidden: ") + text));
    }
    // Only the first file is checked for this word, which the test does not expect on every print.
    QVERIFY(pdfText(output.files().first()).contains(QStringLiteral("مجموع")));
}

void TstSlipWindow::searchMatchingNothingAddsNothing_data() {
    // The columns: text that finds an item, more text after which nothing matches, and whether
    // quick add is on.
    QTest::addColumn<QString>("found");   // typed first, finds an item
    QTest::addColumn<QString>("more");    // typed on, after which nothing matches
    QTest::addColumn<bool>("quickAdd");
    QTest::newRow("code, then more digits") << str("kebab") << str("999") << false;
    QTest::newRow("code, then more digits, quick add") << str("kebab") << str("999") << true;
    QTest::newRow("name, then a word of no item") << QStringLiteral("پیتزا") << QStringLiteral(" ژژژ") << false;
    QTest::newRow("name, then a word of no item, quick add") << QStringLiteral("پیتزا") << QStringLiteral(" ژژژ") << true;
}

void TstSlipWindow::searchMatchingNothingAddsNothing() {
    QFETCH(QString, found);
    QFETCH(QString, more);
    QFETCH(bool, quickAdd);
    TEST_STORE(t);
    SlipScreen s(t);
    auto w = s.window();
    MessageAnswerer messages;
    QVERIFY(SlipScreen::open(*w));
    child<QAction>(*w, "quickAddOption")->setChecked(quickAdd);
    auto* grid = w->findChild<QTableView*>(str("menuGrid"));
    QVERIFY(grid);

    press(w.get(), Qt::Key_F4);
    typeAtFocus(found == str("kebab") ? QString::number(s.world.kebab) : found);
    // Partial text makes a matching menu row current. Typing on until nothing matches must clear
    // the current index both in the grid and in the menu query.
    QVERIFY(grid->currentIndex().isValid()); // the item found so far is current
    typeAtFocus(more);
    QVERIFY(!grid->currentIndex().isValid());
    QCOMPARE(s.dm.QSefaresh().currentRow(), -1);

    // Enter, a quantity and Enter again: nothing reaches the slip.
    QTest::keyClick(child<QLineEdit>(*w, "searchBox"), Qt::Key_Return);
    typeAtFocus(str("2"));
    pressAtFocus(Qt::Key_Return);
    press(w.get(), Qt::Key_F1);
    QCOMPARE(s.dm.clfakitm().count(), 0);
    QCOMPARE(child<QLineEdit>(*w, "totalBox")->text(), str("0"));
    QCOMPARE(messages.shown, QStringList());

    // A text that matches again makes its item current.
    child<QLineEdit>(*w, "searchBox")->clear();
    typeAtFocus(QString::number(s.world.soda));
    QVERIFY(grid->currentIndex().isValid());
    QCOMPARE(s.dm.QSefaresh().currentValue(str("KID")).toInt(), s.world.soda);
}

void TstSlipWindow::unsavedSlipIsReplacedOnlyWhenTheCashierAgrees_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("agree");
    // Each of the three keys that replace the working slip is tried with No and with Yes to the
    // discard question.
    const int none = int(Qt::NoModifier), ctrl = int(Qt::ControlModifier);
    QTest::newRow("F8, No keeps the slip") << int(Qt::Key_F8) << none << false;
    QTest::newRow("F8, Yes recovers") << int(Qt::Key_F8) << none << true;
    QTest::newRow("F12, No keeps the slip") << int(Qt::Key_F12) << none << false;
    QTest::newRow("F12, Yes opens the table's slip") << int(Qt::Key_F12) << none << true;
    QTest::newRow("Ctrl+M, No keeps the slip") << int(Qt::Key_M) << ctrl << false;
    QTest::newRow("Ctrl+M, Yes closes the table out") << int(Qt::Key_M) << ctrl << true;
}

void TstSlipWindow::unsavedSlipIsReplacedOnlyWhenTheCashierAgrees() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, agree);
    TEST_STORE(t);
    SlipScreen s(t);
    auto w = s.window();
    MessageAnswerer messages;
    QVERIFY(SlipScreen::open(*w));
    // Leaves a saved table slip for table 1, so F8 has a number to recover and F12 or Ctrl+M have
    // an open table to act on.
    storeTableSlip(s, *w, messages);
    const QString number = s.world.store.scalar(str("SELECT FNum FROM RFaktors"), {}).toString();

    // Two pizzas typed and not saved.
    addByQuantityBox(*w, QStringLiteral("پیتزا"), str("2"));
    QCOMPARE(s.dm.clfakitm().count(), 1);
    // The single answer goes to the discard question, the only Yes/No box each row expects.
    messages.answers = {agree};

    if (key == Qt::Key_F8) {
        whenModal([](QWidget* m) { return m->findChild<QLineEdit*>() && !messageMemo(m); },
                  [number](QWidget* box) {
                      QLineEdit* edit = box->findChild<QLineEdit*>();
                      QTest::keyClicks(edit, number);
                      QTest::keyClick(edit, Qt::Key_Return);
                      QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
                  });
    } else {
        pickTable(s.world.table1);
    }
    int loadedLines = -1;
    // Only the agreed F8 and F12 open the change window modally. It is closed at once, after its
    // lines are counted.
    if (agree && key != Qt::Key_M)
        whenModal([&](QWidget* m) { return m == w.get(); }, [&](QWidget*) {
            loadedLines = s.dm.clfakitm().count();
            w->close();
        });
    press(w.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // Exactly one message, the discard question, whichever key and answer.
    QCOMPARE(messages.shown, QStringList{asShown(kDiscardUnsaved)});
    QCOMPARE(w->New_Chg, int(Tfrmfish::NewSlipMode));
    if (!agree) {
        // The typed slip stays as it was, and nothing else happened.
        QCOMPARE(s.dm.clfakitm().count(), 1);
        QCOMPARE(s.dm.clfakitm().line(0).kid, s.world.pizza);
        QCOMPARE(s.dm.clfakitm().line(0).tedad, 2.0);
        QCOMPARE(child<QLineEdit>(*w, "totalBox")->text(), str("190,000"));
        QCOMPARE(s.printer.calls, QStringList());
        QCOMPARE(s.world.tableDesc(s.world.table1), str("open"));
        return;
    }
    if (key == Qt::Key_M) {
        QCOMPARE(s.printer.calls, QStringList{str("customer")});
        QCOMPARE(s.world.tableDesc(s.world.table1), str("close"));
    } else {
        // The change window showed the stored slip's single kebab line, not the two typed pizzas.
        QCOMPARE(loadedLines, 1); // the stored slip's kebab, not the typed pizzas
    }
    // Whether the table was closed out or a change was dropped, the window ends with no working
    // lines and the store still has one slip.
    QCOMPARE(s.dm.clfakitm().count(), 0);
    QCOMPARE(s.slipCount(), 1);
}

void TstSlipWindow::refusedCloseOutPrintsNothingAndKeepsTheTable() {
    TEST_STORE(t);
    SlipScreen s(t);
    s.settings.service = AutoCharge{true, true, 10};
    auto w = s.window();
    MessageAnswerer messages;
    QVERIFY(SlipScreen::open(*w));
    storeTableSlip(s, *w, messages);
    const int fid = s.onlySlip();
    const QList<qint64> before = s.world.footprint();

    // From now on a slip needs a box opened today, and none was.
    s.settings.app.securityLevel = 3;
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    pickTable(s.world.table1);
    press(w.get(), Qt::Key_M, Qt::ControlModifier);

    QCOMPARE(messages.shown, QStringList{asShown(kNotOpenedToday)});
    QCOMPARE(s.printer.calls, QStringList());
    QCOMPARE(s.world.tableDesc(s.world.table1), str("open"));
    QCOMPARE(s.onlySlip(), fid);
    QCOMPARE(s.slipTotal(fid), units(120000));
    // The refused close-out leaves no trace: no print, the table still open, the same slip with
    // its 120,000 total, and an unchanged store footprint.
    QCOMPARE(s.world.footprint(), before);
    QCOMPARE(w->New_Chg, int(Tfrmfish::NewSlipMode));
}

void TstSlipWindow::lowStockRowsAreLightRed() {
    TEST_STORE(t);
    SlipScreen s(t);
    s.settings.app.checkItemStock = true;
    // Sets the kebab's "had" column to 60 while the pizza keeps the fixture value. Only the
    // kebab's row should be coloured (255, 128, 128).
    s.world.store.exec(str("UPDATE RSefaresh SET had = 60 WHERE KID = :k"), {{str(":k"), s.world.kebab}});
    auto w = s.window();
    QVERIFY(SlipScreen::open(*w));
    auto* grid = w->findChild<QTableView*>(str("menuGrid"));
    QVERIFY(grid);
    const int low = menuRowOf(grid, s.world.kebab);
    const int enough = menuRowOf(grid, s.world.pizza);
    QVERIFY(low >= 0 && enough >= 0);
    const QAbstractItemModel* m = grid->model();
    // Every column of the kebab's row carries the colour, and no cell of the pizza's row does.
    for (int c = 0; c < m->columnCount(); ++c) {
        QCOMPARE(m->index(low, c).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 128));
        QVERIFY(m->index(enough, c).data(Qt::BackgroundRole).value<QColor>() != QColor(255, 128, 128));
    }
}

void TstSlipWindow::groupChooserComesBackWhenTheWindowIsEntered() {
    TEST_STORE(t);
    SlipScreen s(t);
    auto w = s.window();
    QVERIFY(SlipScreen::open(*w));
    TfrmChoisirGroupe* chooser = w->groupChooser();
    chooser->showBeside();
    QVERIFY(chooser->isVisible());

    // Another top-level widget takes the activation, so the slip window can be entered again from
    // outside.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == &elsewhere);
    RaiseCounter counter;
    // The filter is installed only after the other widget is active, so only raises caused by
    // re-entering the window are counted.
    chooser->installEventFilter(&counter);

    w->activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == w.get());
    // Neither box that brings it back on its own has the keys: the window itself did.
    QVERIFY(!child<QLineEdit>(*w, "searchBox")->hasFocus() && !child<QLineEdit>(*w, "quantityBox")->hasFocus());
    QVERIFY(chooser->isVisible());
    QVERIFY(counter.raised > 0);
}

void TstSlipWindow::unreadablePreferenceIsShownOnShow() {
    TEST_STORE(t);
    SlipScreen s(t);
    // Dropping the preference table makes reading preferences fail when the window is shown.
    s.world.store.exec(str("DROP TABLE Pref_Mng"), {});
    auto w = s.window();
    MessageAnswerer messages;
    w->showNewSlip();
    QTRY_COMPARE(messages.shown.size(), 1);
    // The message starts with the generic unexpected-error text, and the window stays visible
    // afterwards.
    QVERIFY2(messages.shown.first().startsWith(asShown(unexpectedErrorText(QString()))), qPrintable(messages.shown.first()));
    QVERIFY(w->isVisible());
}

QTEST_MAIN(TstSlipWindow)
#include "tst_slip_window.moc"
