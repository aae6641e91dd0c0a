// Common dialogs: answers and keys of the message box, the input box, the date-range box and the
// column chooser; the panel button's face; the window helpers.
#include "core/clock.h"
#include "core/tools.h"
#include "core/ui/column_chooser.h"
#include "core/ui/date_range_dialog.h"
#include "core/ui/fonts.h"
#include "core/ui/grid_helpers.h"
#include "core/ui/hover_image.h"
#include "core/ui/input_box.h"
#include "core/ui/message_dialog.h"
#include "core/ui/modal_result.h"
#include "core/ui/panel_button.h"
#include "support/modal_windows.h"

#include <QApplication>
#include <QEnterEvent>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QStandardItemModel>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

// kOk is the title the message box gives its OK button, while kBoxOk is the title on the input box
// and the column chooser. Titles are compared as exact strings, so the two constants cannot stand
// in for each other.
const QString kOk = QStringLiteral("تاييد");
const QString kYes = QStringLiteral("بله");
const QString kNo = QStringLiteral("خير");
const QString kRetry = QStringLiteral("سعي مجدد");
const QString kAll = QStringLiteral("همه");
const QString kCancel = QStringLiteral("انصراف");
const QString kBoxOk = QStringLiteral("تایید");
const QString kNothingCaption = QStringLiteral("اطلاعات وارد نشده");
const QString kNothingText = QStringLiteral(" هيچ اطلاعاتي وارد نشده");
const QString kDateTitle = QStringLiteral("تاريخ");

// Qt key codes are never negative, so -1 cannot clash with a real key in the keys lists below.
constexpr int kCloseBox = -1; // in a list of keys: the window's close box

// When nothing inside the window has focus, the key goes to the window itself, so a key click is
// never lost.
QWidget* focused(QWidget* window) { return window->focusWidget() ? window->focusWidget() : window; }

// The close box goes through close(), as a mouse click on the frame would, and not through a key
// event.
void press(QWidget* window, int key) {
    if (key == kCloseBox)
        window->close();
    else
        QTest::keyClick(focused(window), Qt::Key(key));
}

// findChildren gives the buttons in creation order and includes nested buttons. Sorting them makes
// the titles and positions compare in the order they appear on screen.
QList<TPanelButton*> buttonsLeftToRight(QWidget* window) {
    QList<TPanelButton*> buttons = window->findChildren<TPanelButton*>();
    // Only x is compared, and std::sort is not stable, so two buttons at the same x may come out
    // in either order.
    std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
    return buttons;
}

// Types text into the edit; a double quote is typed with Shift, as on a keyboard.
void type(QLineEdit* edit, const QString& text) {
    // Every other character goes through keyClicks one at a time, so the edit's input rules see
    // each key separately.
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            QTest::keyClick(edit, Qt::Key_QuoteDbl, Qt::ShiftModifier);
        else
            QTest::keyClicks(edit, QString(c));
    }
}

} // namespace

// QtTest runs these slots in the order they are declared. Each foo_data slot feeds the foo slot
// once per row.
class TstDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void messageButtons_data();
    void messageButtons();
    void messageFontIsAtLeast18_data();
    void messageFontIsAtLeast18();
    void inputBoxAnswers_data();
    void inputBoxAnswers();
    void inputBoxRefusals_data();
    void inputBoxRefusals();
    void dateRange_data();
    void dateRange();
    void columnChooser_data();
    void columnChooser();
    void disabledButtonIsGreyAndDoesNotClick();
    void hoverStripFollowsMouseAndFocus_data();
    void hoverStripFollowsMouseAndFocus();
    void hoverImageSwapsPictures();
    void enterMovesToTheNextControl();
    void minimumWindowSize_data();
    void minimumWindowSize();
    void stackVisibleButtons();
    void widenDateColumn_data();
    void widenDateColumn();
};

// Runs once, before every other slot. The expected button positions and focus order below assume
// this right-to-left direction and these fonts.
void TstDialogs::initTestCase() {
    installFontSubstitutions();
    QApplication::setLayoutDirection(Qt::RightToLeft);
}

// buttons is a set of flags. 1 alone shows only OK, 3 adds cancel, 18 shows retry and cancel, and
// 63 shows all six. result is the code showDialog returns for the button that was pressed, which
// is not its flag: retry returns 4 and yes returns 6.
void TstDialogs::messageButtons_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("result");

    // Buttons sit 147 pixels apart from x = 8: 8, then 8 + 147 = 155, then 302, and so on up to
    // 743 for the sixth.
    QTest::newRow("yes and no, Enter presses yes")
        << 12 << QStringList{kYes, kNo} << QList<int>{8, 155} << QList<int>{Qt::Key_Return} << 6;
    QTest::newRow("OK and cancel, Escape presses cancel")
        << 3 << QStringList{kOk, kCancel} << QList<int>{8, 155} << QList<int>{Qt::Key_Escape} << 2;
    QTest::newRow("OK and cancel, close box")
        << 3 << QStringList{kOk, kCancel} << QList<int>{8, 155} << QList<int>{kCloseBox} << 2;
    // Escape does nothing when cancel is absent, so a Return follows to end the box; OK then gives
    // 1.
    QTest::newRow("OK alone ignores Escape")
        << 1 << QStringList{kOk} << QList<int>{8} << QList<int>{Qt::Key_Escape, Qt::Key_Return} << 1;
    QTest::newRow("every button in its order")
        << 63 << QStringList{kOk, kYes, kNo, kRetry, kAll, kCancel} << QList<int>{8, 155, 302, 449, 596, 743}
        << QList<int>{Qt::Key_Return} << 1;
    QTest::newRow("retry and cancel, Enter presses retry")
        << 18 << QStringList{kRetry, kCancel} << QList<int>{8, 155} << QList<int>{Qt::Key_Return} << 4;
}

// The handler reads the buttons before sending any key, because a key that answers the box closes
// it.
void TstDialogs::messageButtons() {
    QFETCH(int, buttons);
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, lefts);
    QFETCH(QList<int>, keys);
    QFETCH(int, result);

    QStringList shownTitles;
    QList<int> shownLefts;
    onModal([&](QWidget* w) {
        for (TPanelButton* b : buttonsLeftToRight(w)) {
            shownTitles << b->title();
            shownLefts << b->x();
        }
        for (int key : keys)
            press(w, key);
    });
    // The 8 is the font size; messageFontIsAtLeast18 passes its asked size in the same place.
    QCOMPARE(showDialog(DialogKind::Question, "caption", "text", {}, 8, buttons), result);
    QCOMPARE(shownTitles, titles);
    QCOMPARE(shownLefts, lefts);
}

// Sizes under 18 come up as 18, so 8 shows as 18, while 24 is left as it is.
void TstDialogs::messageFontIsAtLeast18_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("shown");
    QTest::newRow("8 is raised") << 8 << 18;
    QTest::newRow("24 stays") << 24 << 24;
}

void TstDialogs::messageFontIsAtLeast18() {
    QFETCH(int, asked);
    QFETCH(int, shown);
    QFont font;
    onModal([&](QWidget* w) {
        if (auto* memo = w->findChild<QTextEdit*>())
            font = memo->font();
        press(w, Qt::Key_Return);
    });
    // Only Italic is asked for, yet the checks below expect the text to be bold as well as italic.
    showDialog(DialogKind::Error, QString(), "text", FontStyle::Italic, asked, DialogButton::OK);
    QCOMPARE(font.pointSize(), shown);
    QVERIFY(font.bold());
    QVERIFY(font.italic());
}

// maxLength 0 means no limit, so the 300-character row keeps every character. typed is sent key by
// key, shown is the edit's text after typing, and result is what the box hands back.
void TstDialogs::inputBoxAnswers_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("allowDecimal");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("result");

    QTest::newRow("separators as typed") << int(snum_sprator) << 0 << false << "1234567" << "1,234,567" << "1,234,567";
    QTest::newRow("sign, separators and decimals") << int(snum_sprator) << 0 << true << "-1234567.25" << "-1,234,567.25" << "-1,234,567.25";
    QTest::newRow("zero") << int(snum_sprator) << 0 << false << "0" << "0" << "0";
    // The edit keeps a lone "-", but the box returns it as "0".
    QTest::newRow("only a minus sign is zero") << int(snum_sprator) << 0 << false << "-" << "-" << "0";
    QTest::newRow("fourth digit refused") << int(snum) << 3 << false << "1234" << "123" << "123";
    QTest::newRow("point refused") << int(snum) << 0 << false << "12.5" << "125" << "125";
    QTest::newRow("three decimals at most") << int(snum) << 0 << true << "1.2345" << "1.234" << "1.234";
    QTest::newRow("minus only at the start") << int(snum_sprator) << 0 << false << "12-3-" << "123" << "123";
    // The digits are typed day, month, year (15, 07, 1402) and are shown as year/month/day.
    QTest::newRow("date typed day first") << int(starikh) << 0 << false << "15071402" << "1402/07/15" << "1402/07/15";
    QTest::newRow("text refuses the double quote") << int(stext) << 0 << false << "a\"b" << "ab" << "ab";
    QTest::newRow("text with leading spaces") << int(stext) << 0 << false << "  ab" << "ab" << "ab";
    QTest::newRow("text without a limit") << int(stext) << 0 << false << QString(300, 'x') << QString(300, 'x') << QString(300, 'x');
    QTest::newRow("text with a limit") << int(stext) << 5 << false << "abcdefg" << "abcde" << "abcde";
    QTest::newRow("password") << int(SPassWord) << 0 << false << "pa55" << "pa55" << "pa55";
}

// Return in the edit moves focus on to the OK button, which is checked through focusAfterEnter; a
// second Return presses it. answer starts as "left over" so the test proves the box overwrites it.
void TstDialogs::inputBoxAnswers() {
    QFETCH(int, kind);
    QFETCH(int, maxLength);
    QFETCH(bool, allowDecimal);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, result);

    QString text;
    QString focusAfterEnter;
    onModal([&](QWidget* w) {
        auto* edit = w->findChild<QLineEdit*>();
        type(edit, typed);
        text = edit->text();
        QTest::keyClick(edit, Qt::Key_Return); // to OK
        if (auto* b = qobject_cast<TPanelButton*>(w->focusWidget()))
            focusAfterEnter = b->title();
        press(w, Qt::Key_Return);
    });
    QString answer = "left over";
    // showInputBox returns true only when the box is confirmed.
    QVERIFY(showInputBox("caption", "prompt", maxLength, answer, QString(), sedtformat(kind), allowDecimal));
    QCOMPARE(text, shown);
    QCOMPARE(focusAfterEnter, kBoxOk);
    QCOMPARE(answer, result);
}

// An empty caption means the row does not check the refusal's title.
void TstDialogs::inputBoxRefusals_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing typed") << int(stext) << "   " << kNothingCaption << kNothingText;
    QTest::newRow("date not filled in") << int(starikh) << "15" << "" << TTools::badDateText();
    QTest::newRow("a point alone is no number") << int(snum) << "." << "" << TTools::badNumberText();
}

// Pressing OK on bad input opens a refusal over the box. The nested onModal is set up before the
// click so that refusal is answered with Return.
void TstDialogs::inputBoxRefusals() {
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    QFETCH(QString, message);

    QString shownCaption, shownMessage;
    bool stayedOpen = false;
    onModal([&](QWidget* box) {
        auto* edit = box->findChild<QLineEdit*>();
        type(edit, typed);
        onModal([&](QWidget* refusal) {
            shownCaption = refusal->windowTitle();
            if (auto* memo = refusal->findChild<QTextEdit*>())
                shownMessage = memo->toPlainText();
            press(refusal, Qt::Key_Return);
        }, box);
        buttonTitled(box, kBoxOk)->click();
        // Read before Escape: after a refusal the box must still be up.
        stayedOpen = box->isVisible();
        press(box, Qt::Key_Escape);
    });
    QString answer = "left over";
    // The box is left with Escape, so it returns false and answer is emptied, not left as "left
    // over".
    QVERIFY(!showInputBox("caption", "prompt", 0, answer, QString(), sedtformat(kind), true));
    QVERIFY(stayedOpen);
    QCOMPARE(shownMessage, message);
    if (!caption.isEmpty())
        QCOMPARE(shownCaption, caption);
    QVERIFY(answer.isEmpty());
}

// result 1 comes from OK, 6 from OK with the range unticked, and 2 from the Escape that follows a
// refused date. "untouched" rows expect the two strings not to be written.
void TstDialogs::dateRange_data() {
    QTest::addColumn<bool>("untick");
    QTest::addColumn<bool>("clearFrom");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    QTest::newRow("a range") << false << false << 1 << "1402/01/01" << "1402/07/15";
    QTest::newRow("unticked gives all dates, unchecked") << true << true << 6 << "untouched" << "untouched";
    QTest::newRow("a wrong date keeps the box open") << false << true << 2 << "untouched" << "untouched";
}

void TstDialogs::dateRange() {
    QFETCH(bool, untick);
    QFETCH(bool, clearFrom);
    QFETCH(int, result);
    QFETCH(QString, from);
    QFETCH(QString, to);

    // The clock is fixed and the virtual date is set to 1402/07/15, which becomes the "to" date.
    // The "from" date is the 1402/01/01 passed to askDateRange, as the "a range" row expects.
    FixedClock clock(QDateTime(QDate(2023, 1, 1), QTime(12, 0)));
    TTools tools(clock, QString());
    tools.setVirtualdate("1402/07/15");
    bool fieldsFollowTheBox = false;
    onModal([&](QWidget* w) {
        auto* form = qobject_cast<Tfrmtarikh*>(w);
        if (!form)
            return;
        if (clearFrom)
            QTest::keyClick(form->fromField(), Qt::Key_Backspace); // the whole date is selected
        if (untick)
            form->rangeBox()->click();
        // Both fields must be enabled exactly when the range box is ticked.
        fieldsFollowTheBox = form->fromField()->isEnabled() == !untick && form->toField()->isEnabled() == !untick;
        // Set up before Return, so the refusal an empty date brings up is answered.
        onModal([&](QWidget* refusal) { press(refusal, Qt::Key_Return); }, w);
        QTest::keyClick(form->fromField(), Qt::Key_Return); // OK is the default button
        // The box is still visible only if the date was refused; Escape then ends it with 2.
        if (w->isVisible())
            press(w, Qt::Key_Escape);
    });
    QString fromDate = "untouched", toDate = "untouched";
    QCOMPARE(askDateRange(fromDate, toDate, tools, "1402/01/01"), result);
    QVERIFY(fieldsFollowTheBox);
    QCOMPARE(fromDate, from);
    QCOMPARE(toDate, to);
}

// visibleAfter is in logical column order. listed is in the grid's visual order, and hidden
// columns are listed too.
void TstDialogs::columnChooser_data() {
    QTest::addColumn<bool>("noStock");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QList<bool>>("visibleAfter"); // name, mj, price, code

    // price is shown first in the grid, code is hidden.
    QTest::newRow("without the stock column")
        << true << true << QStringList{"price", "name", "code"} << QList<bool>{false, true, true, true};
    // Cancelling keeps the header as it was, so code stays hidden even though it was ticked.
    QTest::newRow("all columns, cancelled")
        << false << false << QStringList{"price", "name", "mj", "code"} << QList<bool>{true, true, true, false};
}

void TstDialogs::columnChooser() {
    QFETCH(bool, noStock);
    QFETCH(bool, accept);
    QFETCH(QStringList, listed);
    QFETCH(QList<bool>, visibleAfter);

    // moveSection puts price (logical 2) first on screen. hideSection(3) hides code, so the
    // chooser starts with code unticked.
    QStandardItemModel model(1, 4);
    model.setHorizontalHeaderLabels({"name", "mj", "price", "code"});
    QHeaderView header(Qt::Horizontal);
    header.setModel(&model);
    header.setDefaultSectionSize(60);
    header.moveSection(2, 0);
    header.hideSection(3);

    QStringList shown;
    onModal([&](QWidget* w) {
        auto* form = qobject_cast<Tfrmgridcols*>(w);
        if (!form)
            return;
        for (int i = 0; i < form->list()->count(); ++i) {
            QListWidgetItem* item = form->list()->item(i);
            shown << item->text();
            // Untick the name, tick the hidden code.
            if (item->text() == "name" || item->text() == "code")
                item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
        if (accept)
            buttonTitled(w, kBoxOk)->click();
        else
            press(w, Qt::Key_Escape);
    });
    // The chooser returns true when accepted. The NoStock variant leaves mj out of the list, which
    // is why mj stays visible there.
    QCOMPARE(noStock ? chooseGridColumnsNoStock(header) : chooseGridColumns(header), accept);
    QCOMPARE(shown, listed);
    for (int logical = 0; logical < 4; ++logical)
        QCOMPARE(!header.isSectionHidden(logical), visibleAfter[logical]);
    if (accept)
        QCOMPARE(header.sectionSize(3), 100); // shown again
}

// Pixel (1, 1) samples the button's face. Disabled, the face is grey 0x808080 and a click is
// ignored; enabled again, it returns to the colour that was set.
void TstDialogs::disabledButtonIsGreyAndDoesNotClick() {
    TPanelButton button;
    button.setColor(QColor(0x31, 0xB3, 0x4F));
    int clicks = 0;
    connect(&button, &TPanelButton::clicked, [&] { ++clicks; });
    const auto faceColour = [&] { return button.grab().toImage().pixelColor(1, 1); };

    button.setEnabled(false);
    button.click();
    QCOMPARE(clicks, 0);
    QCOMPARE(faceColour(), QColor(0x80, 0x80, 0x80));
    button.setEnabled(true);
    QCOMPARE(faceColour(), QColor(0x31, 0xB3, 0x4F));
    // The click lands 3 pixels from the top-right corner, so a point near the edge still counts as
    // a click.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(button.width() - 3, 3));
    QCOMPARE(clicks, 1);
}

void TstDialogs::hoverStripFollowsMouseAndFocus_data() {
    QTest::addColumn<bool>("isDefault");
    QTest::newRow("ordinary button") << false;
    QTest::newRow("default button keeps its strip") << true;
}

// The strip shows on mouse enter and on focus in. It hides again on leave and on focus out, except
// on a default button, which shows it all along.
void TstDialogs::hoverStripFollowsMouseAndFocus() {
    QFETCH(bool, isDefault);
    TPanelButton button;
    button.setDefault(isDefault);
    QCOMPARE(button.hoverStrip()->isVisibleTo(&button), isDefault);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    QVERIFY(button.hoverStrip()->isVisibleTo(&button));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    QCOMPARE(button.hoverStrip()->isVisibleTo(&button), isDefault);
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(&button, &focusIn);
    QVERIFY(button.hoverStrip()->isVisibleTo(&button));
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(&button, &focusOut);
    QCOMPARE(button.hoverStrip()->isVisibleTo(&button), isDefault);
}

// The hover picture replaces the picture only while the mouse is over the image.
void TstDialogs::hoverImageSwapsPictures() {
    QPixmap red(4, 4), blue(4, 4);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    THoverImage image;
    image.setPicture(red);
    image.setHoverPicture(blue);
    const auto shown = [&] { return image.pixmap().toImage().pixelColor(0, 0); };
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&image, &enter);
    QCOMPARE(shown(), QColor(Qt::blue));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&image, &leave);
    QCOMPARE(shown(), QColor(Qt::red));
}

// Return in an edit moves to the next control, while on a button it clicks and focus stays put.
// Shift+Return, and Shift with the keypad Enter, go back a control. Going back from the first
// control wraps round to the last one, the button.
void TstDialogs::enterMovesToTheNextControl() {
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    auto* button = new TPanelButton(&window);
    enterToNextControl(window);
    int clicks = 0;
    connect(button, &TPanelButton::clicked, [&] { ++clicks; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(window.focusWidget(), second);
    QTest::keyClick(second, Qt::Key_Return);
    QCOMPARE(window.focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Return); // a button keeps its own Enter
    QCOMPARE(clicks, 1);
    QCOMPARE(window.focusWidget(), button);
    // Shift+Enter goes back, from the numeric pad's Enter as well.
    second->setFocus();
    QTest::keyClick(second, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(window.focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    QCOMPARE(window.focusWidget(), button); // round to the last control
}

// The screen decides whether the window is raised. On a 1024×768 screen nothing changes. On
// 1920×1080, 800×600 becomes 1280×768. On 1366×768 only the width is raised, to 1280, and the
// height stays 600. A window already larger, 1400×900, is never shrunk.
void TstDialogs::minimumWindowSize_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("small screen changes nothing") << QSize(1024, 768) << QSize(800, 600) << QSize(800, 600);
    QTest::newRow("large screen") << QSize(1920, 1080) << QSize(800, 600) << QSize(1280, 768);
    QTest::newRow("large window stays") << QSize(1920, 1080) << QSize(1400, 900) << QSize(1400, 900);
    QTest::newRow("wide but not tall screen") << QSize(1366, 768) << QSize(800, 600) << QSize(1280, 600);
}

void TstDialogs::minimumWindowSize() {
    QFETCH(QSize, screen);
    QFETCH(QSize, window);
    QFETCH(QSize, expected);
    QWidget w;
    w.resize(window);
    applyMinimumWindowSize(w, screen);
    QCOMPARE(w.size(), expected);
}

// Three buttons 40, 50 and 30 high all start at y = 200, and the middle one is hidden. After
// stacking, the first is at y 0 and the third at 39, one pixel above the first one's 40-pixel
// height. x stays 7 and the label does not move.
void TstDialogs::stackVisibleButtons() {
    QWidget panel;
    QList<TPanelButton*> buttons;
    for (int height : {40, 50, 30}) {
        auto* b = new TPanelButton(&panel);
        b->setGeometry(7, 200, 100, height);
        buttons << b;
    }
    auto* label = new QLabel(&panel);
    label->move(3, 300);
    buttons[1]->hide();
    ::stackVisibleButtons(panel);
    QCOMPARE(buttons[0]->pos(), QPoint(7, 0));
    QCOMPARE(buttons[2]->pos(), QPoint(7, 39));
    QCOMPARE(label->pos(), QPoint(3, 300));
}

// Only one date column is widened, to 97. In the first row the 120-wide one is passed over and the
// 60-wide one after it grows. In the second row the 3-wide one is passed over, the 50-wide one
// grows, and the 60-wide one after it stays.
void TstDialogs::widenDateColumn_data() {
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("a wide date column is passed over")
        << QStringList{"x", kDateTitle, kDateTitle} << QList<int>{60, 120, 60} << QList<int>{60, 120, 97};
    QTest::newRow("a thin date column is passed over")
        << QStringList{kDateTitle, kDateTitle, kDateTitle} << QList<int>{3, 50, 60} << QList<int>{3, 97, 60};
}

void TstDialogs::widenDateColumn() {
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, expected);
    QStandardItemModel model(1, int(titles.size()));
    model.setHorizontalHeaderLabels(titles);
    QHeaderView header(Qt::Horizontal);
    // The minimum is lowered to 1 so a section as thin as 3 is allowed.
    header.setMinimumSectionSize(1);
    header.setModel(&model);
    for (int i = 0; i < widths.size(); ++i)
        header.resizeSection(i, widths[i]);
    ::widenDateColumn(header);
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(header.sectionSize(i), expected[i]);
}

// Builds the QApplication the widgets need, then runs every slot of TstDialogs.
QTEST_MAIN(TstDialogs)
#include "tst_dialogs.moc"
