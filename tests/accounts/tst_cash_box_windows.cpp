// The cash box windows' wiring: the box list's F-keys reach the opening and closing and tell the
// main window, a refused new box is shown, the report's "فقط صندوق" switch asks for a box and
// lists every box again when unticked, and the amount dialog demands a box only when it offers one.
#include "accounts/ui/amount_dialog.h"
#include "accounts/ui/cash_box_list.h"
#include "accounts/ui/cash_movements.h"
#include "cash_box_world.h"
#include "core/settings.h"
#include "core/ui/panel_button.h"
#include "store/text_widths.h"
#include "support/modal_windows.h"
#include "support/named_child.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

namespace {

// The message box and the input dialogs title their confirm buttons with different texts, and
// buttonTitled matches the exact text, so both are kept.
const QString kOk = QStringLiteral("تاييد");     // message box
const QString kConfirm = QStringLiteral("تایید"); // input box, amount and date dialogs
const QString kCancel = QStringLiteral("انصراف");
const QString kOpened = QStringLiteral("صندوق مورد نظر باز شد");
const QString kClosed = QStringLiteral("صندوق مورد نظر بسته شد");
// The report's and the amount dialog's box prompts are different texts, so each test compares
// against its own.
const QString kChooseBoxReport = QStringLiteral("صندوق مورد نظر را انتخاب نماييد");
const QString kChooseBoxAmount = QStringLiteral("صندوق مورد نظر را انتخاب كنيد");

// Answers the next message box with OK and keeps its text.
void answerMessage(QStringList& shown) {
    // The handler runs on the next modal window; the text is kept only when it has a QTextEdit
    // named "message".
    onModal([&shown](QWidget* w) {
        if (auto* memo = w->findChild<QTextEdit*>(QStringLiteral("message")))
            shown << memo->toPlainText();
        // With no button of that title nothing is clicked and the window stays open.
        if (TPanelButton* b = buttonTitled(w, kOk))
            b->click();
    });
}

// Keys are sent one at a time so the field's own key handling runs; the amount test depends on
// this, since typing "۱۲۳۴۵" must show "12,345".
void typeInto(QLineEdit* field, const QString& text) {
    // The field takes focus and is emptied first, so the typed text replaces any earlier value.
    field->setFocus();
    field->clear();
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// keyClick goes to the widget's window, which must be active again after a modal box took the
// focus.
void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// The SID column is found through its Qt::UserRole header, the field name, compared without case,
// so the search does not depend on the visible caption or column order.
void chooseRow(QTableView* grid, int SID) {
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        const QModelIndex at = grid->model()->index(r, 0);
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->model()->headerData(c, Qt::Horizontal, Qt::UserRole).toString().compare(QStringLiteral("SID"), Qt::CaseInsensitive) == 0
                && grid->model()->index(r, c).data(Qt::EditRole).toInt() == SID) {
                // Column 0 of the matching row is made current; the F-keys act on the current row.
                grid->setCurrentIndex(at);
                return;
            }
        }
    }
    // Reached only when no row holds that SID.
    QFAIL("no such box in the grid");
}

} // namespace

class TstCashBoxWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boxListKeysOpenAndCloseBoxes_data();
    void boxListKeysOpenAndCloseBoxes();
    void refusedNewBoxIsShown();
    void onlyOneBoxSwitch();
    void amountDialogDemandsABoxOnlyWhenOffered_data();
    void amountDialogDemandsABoxOnlyWhenOffered();
};

// The window is built both with and without the opening feature; without it, F1 and F2 must change
// nothing.
void TstCashBoxWindows::boxListKeysOpenAndCloseBoxes_data() {
    QTest::addColumn<bool>("openingInUse");
    QTest::newRow("opening in use") << true;
    QTest::newRow("opening not in use") << false;
}

void TstCashBoxWindows::boxListKeysOpenAndCloseBoxes() {
    QFETCH(bool, openingInUse);
    TEST_STORE(t);
    CashBoxWorld w(t);
    Settings settings;
    // The fifth argument decides whether the opening button and the status label are shown.
    Tfrmlstsan window(w.dm, w.boxes, settings, openingInUse, t.home(), nullptr);
    QSignalSpy opened(&window, &Tfrmlstsan::boxOpened);
    QSignalSpy listAsked(&window, &Tfrmlstsan::openCloseListRequested);
    showActive(window);
    auto* grid = child<QTableView>(window, "grid");
    // box2 is chosen so the base box is left untouched.
    chooseRow(grid, w.box2);
    QCOMPARE(child<TPanelButton>(window, "openBox")->isVisibleTo(&window), openingInUse);
    QCOMPARE(child<QLabel>(window, "status")->isVisibleTo(&window), openingInUse);

    QStringList shown;
    // A confirmation message appears only when opening is in use, so a handler is registered only
    // then.
    if (openingInUse)
        answerMessage(shown);
    QTest::keyClick(grid, Qt::Key_F1);
    // F1 opens box2: one session row with status 1, or none when opening is off.
    QCOMPARE(w.sessionRows(w.box2), openingInUse ? QList<int>{1} : QList<int>{});
    QCOMPARE(opened.count(), openingInUse ? 1 : 0);
    if (openingInUse)
        QVERIFY(child<QLabel>(window, "status")->text().contains(QStringLiteral("باز")));

    // The balance is set to 1200 directly so the closing has money to take out: it becomes zero
    // when opening is in use and stays 1200 otherwise.
    w.setBalance(w.box2, 1200);
    if (openingInUse)
        answerMessage(shown);
    showActive(window); // the message box had the focus
    QTest::keyClick(grid, Qt::Key_F2);
    QCOMPARE(w.sessionRows(w.box2), openingInUse ? (QList<int>{1, -1}) : QList<int>{});
    QCOMPARE(w.balance(w.box2), openingInUse ? Money() : Money::fromUnits(1200));
    // Both messages were gathered in the order shown: opening, then closing.
    QCOMPARE(shown, openingInUse ? (QStringList{kOpened, kClosed}) : QStringList());

    showActive(window);
    // F3 only signals the main window to show the open/close list.
    QTest::keyClick(grid, Qt::Key_F3);
    QCOMPARE(listAsked.count(), openingInUse ? 1 : 0);

    auto* search = child<QLineEdit>(window, "search");
    search->setFocus();
    // F4 in the search field hands focus back to the grid; QTRY_VERIFY waits for the focus change.
    QTest::keyClick(search, Qt::Key_F4);
    QTRY_VERIFY(grid->hasFocus());
}

// A new box name longer than its column is refused with a message and no row is added.
void TstCashBoxWindows::refusedNewBoxIsShown() {
    TEST_STORE(t);
    CashBoxWorld w(t);
    Settings settings;
    Tfrmlstsan window(w.dm, w.boxes, settings, false, t.home(), nullptr);
    showActive(window);
    const qint64 before = w.count(QStringLiteral("SELECT COUNT(*) FROM RSandoogh"));
    QStringList shown;
    // 30 characters against a column width of 25.
    const QString tooLong(30, QChar(0x0628));
    // The inner handler for the refusal message is registered before the confirm click, because
    // that message appears during the click.
    onModal([&](QWidget* box) {
        answerMessage(shown);
        // The input box's first QLineEdit is the name field.
        typeInto(box->findChild<QLineEdit*>(), tooLong);
        buttonTitled(box, kConfirm)->click();
    });
    child<TPanelButton>(window, "newBox")->click();
    // The expected text is built by the same TextWidths helper with the caption and width 25.
    QCOMPARE(shown, QStringList{TextWidths::tooLongText(QStringLiteral("نام صندوق"), 25)});
    QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM RSandoogh")), before);
}

// The report can be narrowed to one box through the switch; unticking it brings back every box.
void TstCashBoxWindows::onlyOneBoxSwitch() {
    TEST_STORE(t);
    CashBoxWorld w(t);
    // +100 on the base box and -30 on box2: one box alone nets -30, both together 70.
    w.addMovement(w.box, QStringLiteral("1402/05/01"), QStringLiteral("09:00:00"), 100);
    w.addMovement(w.box2, QStringLiteral("1402/05/02"), QStringLiteral("09:00:00"), -30);
    Settings settings;
    Tfrmsantrans window(w.dm, w.boxes, w.day.tools, settings, t.home(), nullptr);
    showActive(window);
    auto* onlyBox = child<QCheckBox>(window, "onlyBox");
    auto* chooser = child<QComboBox>(window, "boxChooser");
    auto* confirm = child<TPanelButton>(window, "confirmBox");
    // The box chooser stays hidden until the switch is ticked.
    QVERIFY(!chooser->isVisibleTo(&window));

    onlyBox->setChecked(true);
    QVERIFY(chooser->isVisibleTo(&window));
    QVERIFY(confirm->isVisibleTo(&window));
    // Index -1 leaves no box chosen, so confirming must refuse and leave QSanTrans closed.
    chooser->setCurrentIndex(-1);
    QStringList shown;
    answerMessage(shown);
    confirm->click();
    QCOMPARE(shown, QStringList{kChooseBoxReport});
    QCOMPARE(w.dm.QSanTrans().isOpen(), false);

    // One box over every date.
    chooser->setCurrentIndex(chooser->findData(w.box2));
    // Unticking the date dialog's first checkbox asks for every date.
    const auto allDates = [](QWidget* dialog) {
        dialog->findChild<QCheckBox*>()->setChecked(false);
        buttonTitled(dialog, kConfirm)->click();
    };
    // Confirming asks for the dates, so the handler is registered before the click.
    onModal(allDates);
    confirm->click();
    // Only box2's movement is listed.
    QCOMPARE(w.dm.QSanTrans().rowCount(), 1);
    QCOMPARE(child<QLineEdit>(window, "total")->text(), QStringLiteral("-30"));

    // Unticking asks for the dates again and lists every box.
    onModal(allDates);
    // Unticking asks for the dates too, so allDates was registered just before it.
    onlyBox->setChecked(false);
    QVERIFY(!chooser->isVisibleTo(&window));
    QCOMPARE(w.dm.QSanTrans().rowCount(), 2);
    // 100 + (-30) = 70 over both boxes.
    QCOMPARE(child<QLineEdit>(window, "total")->text(), QStringLiteral("70"));
}

// Three cases: no box offered gives an answer with no message; a box offered but not chosen is
// refused; a preset box is accepted.
void TstCashBoxWindows::amountDialogDemandsABoxOnlyWhenOffered_data() {
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("preset");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("answered");
    QTest::newRow("no box offered, none preset") << false << false << QStringList() << true;
    QTest::newRow("box offered, none chosen") << true << false << QStringList{kChooseBoxAmount} << false;
    QTest::newRow("box offered and preset") << true << true << QStringList() << true;
}

void TstCashBoxWindows::amountDialogDemandsABoxOnlyWhenOffered() {
    QFETCH(bool, offered);
    QFETCH(bool, preset);
    QFETCH(QStringList, shown);
    QFETCH(bool, answered);
    TEST_STORE(t);
    CashBoxWorld w(t);
    // The dialog's box list comes from the shared box dataset.
    TfrmgetMoney dialog(w.dm.QSandoogh());
    AmountRequest request;
    request.label = QStringLiteral("تخفیف");
    request.showCashBox = offered;
    // 0 stands for no preset box.
    request.cashBox = preset ? w.box2 : 0;
    QStringList messages;
    onModal([&](QWidget* d) {
        QCOMPARE(child<QComboBox>(*d, "boxes")->isVisibleTo(d), offered);
        QCOMPARE(child<QLabel>(*d, "heading")->text(), QStringLiteral("تخفیف"));
        typeInto(child<QLineEdit>(*d, "amount"), QStringLiteral("۱۲۳۴۵"));
        QCOMPARE(child<QLineEdit>(*d, "amount")->text(), QStringLiteral("12,345"));
        typeInto(child<QLineEdit>(*d, "description"), QStringLiteral("x"));
        // Registered before confirming so a refusal message is answered and recorded.
        answerMessage(messages);
        buttonTitled(d, kConfirm)->click();
        // Still up after a refusal: cancelled then.
        QTimer::singleShot(300, d, [d] {
            if (d->isVisible())
                buttonTitled(d, kCancel)->click();
        });
    });
    // askAmount runs the dialog modally, so it returns only after the handler has confirmed or
    // cancelled.
    const std::optional<AmountAnswer> answer = dialog.askAmount(request);
    QCOMPARE(messages, shown);
    QCOMPARE(answer.has_value(), answered);
    if (!answer)
        return;
    QCOMPARE(answer->amount, Money::fromUnits(12345));
    QCOMPARE(answer->description, QStringLiteral("x"));
    // The answer carries the preset box, or 0 when none was preset, including the case with no box
    // offered.
    QCOMPARE(answer->cashBox, preset ? w.box2 : 0);
}

QTEST_MAIN(TstCashBoxWindows)
#include "tst_cash_box_windows.moc"
