// The customer list's wiring: the balance switch shows and hides the balance column and its
// legend; with balances shown adding, changing and deleting are refused (changing unticks the
// switch); the ledger window opens on the chosen customer with its totals.
#include "accounts/ui/customer_ledger_window.h"
#include "accounts/ui/customer_list.h"
#include "core/settings.h"
#include "core/ui/panel_button.h"
#include "customer_world.h"
#include "support/modal_windows.h"
#include "support/named_child.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

// Builds a QString from a Latin-1 literal, used for object names, dates and SQL text.
QString str(const char* latin) { return QString::fromLatin1(latin); }

// kOk and kConfirm are written with different characters. Message boxes use the first and the date
// dialog uses the second, so each title is matched exactly.
const QString kOk = QStringLiteral("تاييد");
const QString kConfirm = QStringLiteral("تایید");
const QString kNotInBalanceMode = QStringLiteral("هنگام مشاهده مانده حساب مشترک اين عمل مجاز نمي باشد");
// The refusal for editing is the general refusal followed by a second line.
const QString kEditInBalanceMode = QStringLiteral(
    "هنگام مشاهده مانده حساب مشترک اين عمل مجاز نمي باشد\r\nلطفا شخص مورد نظر را مجددا انتخاب و اقدام به تغيير آن نماييد");

// The windows of the customers over the fixture, as the main window makes them.
struct CustomerScreen {
    // Members are built in the order they are declared. settings therefore exists before both
    // windows receive it, and ledger before list, which takes it by reference. QCust is opened so
    // the grid has rows.
    explicit CustomerScreen(CustomerWorld& w, const QString& home)
        : ledger(w.dm, w.ledgerOf, w.day.tools, settings, home, nullptr, nullptr),
          list(w.dm, w.customers, ledger, settings, home, nullptr) {
        w.dm.QCust().open();
    }
    Settings settings;
    Tfrmhesab ledger;
    Tfrmcust list;
};

// The window waits until it is active, so the clicks and modal dialogs that follow go to it.
void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Answers the next message box with OK and keeps its text.
void answerMessage(QStringList& shown) {
    // onModal handles the next modal window. It keeps the text of the message's memo and then
    // presses the OK button.
    onModal([&shown](QWidget* w) {
        if (QTextEdit* memo = messageMemo(w))
            shown << memo->toPlainText();
        if (TPanelButton* ok = buttonTitled(w, kOk))
            ok->click();
    });
}

// The column is found by the name it has under Qt::UserRole, ignoring case. If there is no such
// column, the balance counts as hidden.
bool balanceColumnShown(Tfrmcust& list) {
    auto* grid = child<QTableView>(list, "grid");
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal, Qt::UserRole).toString().compare(str("mondeh"), Qt::CaseInsensitive) == 0)
            return !grid->isColumnHidden(c);
    return false;
}

} // namespace

class TstCustomerWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void balanceSwitchShowsTheBalances();
    void changesAreRefusedWhileBalancesAreShown_data();
    void changesAreRefusedWhileBalancesAreShown();
    void ledgerOpensOnTheChosenCustomer();
};

void TstCustomerWindows::balanceSwitchShowsTheBalances() {
    TEST_STORE(t);
    CustomerWorld w(t);
    const int reza = w.addCustomer(QStringLiteral("رضا"));
    w.addSlip(reza, str("1402/05/01"), {CustomerWorld::item(w.kebab, QStringLiteral("کباب"), 2, 120000)}, false);
    CustomerScreen screen(w, t.home());
    showActive(screen.list);
    auto* balances = child<QCheckBox>(screen.list, "showBalances");
    auto* legend = child<QWidget>(screen.list, "legend");
    auto* grid = child<QTableView>(screen.list, "grid");
    // Before the switch is ticked, both the legend and the balance column are hidden.
    QVERIFY(!legend->isVisibleTo(&screen.list));
    QVERIFY(!balanceColumnShown(screen.list));

    balances->setChecked(true);
    QVERIFY(legend->isVisibleTo(&screen.list));
    QVERIFY(balanceColumnShown(screen.list));
    QCOMPARE(grid->model()->rowCount(), 1);
    // The list shows the balance with grouping ("240,000"): Reza's owed slip is 2 × 120,000.
    const int mondeh = grid->model()->columnCount() - 2; // mondeh, then the row number
    QCOMPARE(grid->model()->headerData(mondeh, Qt::Horizontal, Qt::UserRole).toString().toLower(), str("mondeh"));
    QCOMPARE(grid->model()->index(0, mondeh).data().toString(), str("240,000"));
    QCOMPARE(grid->columnWidth(mondeh), 110);

    balances->setChecked(false);
    QVERIFY(!legend->isVisibleTo(&screen.list));
    QVERIFY(!balanceColumnShown(screen.list));
}

void TstCustomerWindows::changesAreRefusedWhileBalancesAreShown_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("stillTicked");
    QTest::newRow("new") << str("newCust") << kNotInBalanceMode << true;
    // Only editing unticks the switch, and that hides the balance column again. Adding and
    // deleting leave it ticked.
    QTest::newRow("edit") << str("editCust") << kEditInBalanceMode << false;
    QTest::newRow("delete") << str("deleteCust") << kNotInBalanceMode << true;
}

void TstCustomerWindows::changesAreRefusedWhileBalancesAreShown() {
    QFETCH(QString, command);
    QFETCH(QString, message);
    QFETCH(bool, stillTicked);
    TEST_STORE(t);
    CustomerWorld w(t);
    w.addCustomer(QStringLiteral("رضا"));
    CustomerScreen screen(w, t.home());
    showActive(screen.list);
    auto* balances = child<QCheckBox>(screen.list, "showBalances");
    balances->setChecked(true);
    // A current row is set, so the command has a customer to act on.
    child<QTableView>(screen.list, "grid")->setCurrentIndex(child<QTableView>(screen.list, "grid")->model()->index(0, 0));

    QStringList shown;
    answerMessage(shown);
    child<TPanelButton>(screen.list, command.toLatin1().constData())->click();
    // The message box shows each line break as one.
    QTRY_COMPARE(shown, QStringList{QString(message).replace(str("\r\n"), str("\n"))});
    QCOMPARE(balances->isChecked(), stillTicked);
    QCOMPARE(balanceColumnShown(screen.list), stillTicked);
    // After any of the refusals there is still exactly one customer, and no dialog is left open.
    QCOMPARE(w.count(str("SELECT COUNT(*) FROM RCust")), 1);
    QVERIFY(!QApplication::activeModalWidget());
}

void TstCustomerWindows::ledgerOpensOnTheChosenCustomer() {
    TEST_STORE(t);
    CustomerWorld w(t);
    const int reza = w.addCustomer(QStringLiteral("رضا"));
    w.addSlip(reza, str("1402/05/01"), {CustomerWorld::item(w.kebab, QStringLiteral("کباب"), 2, 120000)}, false);
    w.moveMoney(reza, str("1402/05/02"), CashDirection::Deposit, 50000);
    CustomerScreen screen(w, t.home());
    showActive(screen.list);
    auto* grid = child<QTableView>(screen.list, "grid");
    grid->setCurrentIndex(grid->model()->index(0, 0));

    // The date dialog: every date (no range ticked).
    onModal([](QWidget* dialog) {
        if (auto* range = dialog->findChild<QCheckBox*>())
            range->setChecked(false);
        if (TPanelButton* ok = buttonTitled(dialog, kConfirm))
            ok->click();
    });
    child<TPanelButton>(screen.list, "ledger")->click();
    QTRY_COMPARE(screen.ledger.windowTitle(), QStringLiteral("حسابرسي  -  رضا"));
    // Debit 240,000 minus credit 50,000 gives 190,000. The three rows are the slip, its zero
    // movement and the receipt.
    QCOMPARE(child<QLineEdit>(screen.ledger, "debit")->text(), str("240,000"));
    QCOMPARE(child<QLineEdit>(screen.ledger, "credit")->text(), str("50,000"));
    QCOMPARE(child<QLineEdit>(screen.ledger, "balance")->text(), str("190,000"));
    QCOMPARE(child<QTableView>(screen.ledger, "grid")->model()->rowCount(), 3);
}

QTEST_MAIN(TstCustomerWindows)
#include "tst_customer_windows.moc"
