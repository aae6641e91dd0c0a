// tst_announcer_window.cpp — the announcer window: its number box, its list of previous numbers, what it queues.
#include "devices/announcer/number_words.h"
#include "devices/announcer/ui/announcer_window.h"
#include "devices/announcer/voice_generator.h"
#include "devices/announcer/voice_sequencer.h"
#include "fake_voice_player.h"
#include "support/named_child.h"
#include "support/scripted_interaction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {
// Expected text of the range refusal. In the announcing rows the window shows it after kFailure as
// one message, for 0 and -5. It is the same text the voice converter's range refusal carries in
// the number-words tests.
const QString kRange = u"عدد بايستي بين 1 تا 999 باشد"_s;
// The trailing CR LF puts whatever follows on its own line in the combined message kFailure +
// kRange.
const QString kFailure = u"خطايي در روند کار پيش آمد\r\n"_s;
// Only the up button (btnInc) on 999 shows this message; the up arrow on 999 leaves the box as it
// is and says nothing.
const QString kCannotStepUp = u"فقط امکان اعلان اعداد 1 تا 999 وجود دارد"_s;
// Shown by the down arrow on 1 and by the down button on an empty box.
const QString kCannotStepDown = u"امکان کم کردن وجود ندارد"_s;
// Shown on announcing "1a" or an empty box. Unlike the range refusal, it carries no kFailure
// prefix.
const QString kNotANumber = u"شماره وارد شده صحيح نميباشد"_s;
// The repeat button shows this when the list of previous numbers is empty.
const QString kNothingToRepeat = u"هيچ شماره اي در ليست اعلان هاي قبلي وجود ندارد"_s;
// The repeat button shows this when the list has entries but none is selected.
const QString kChooseToRepeat = u"از اعلان هاي قبلي يک شماره را انتخاب نماييد"_s;

// The window over a fake loudspeaker and a sound folder holding every recording.
struct World {
    // Each recording exists here as an empty file; the fake player only looks at names.
    QTemporaryDir sounds;
    // Kept apart from the recordings, so each World has its own lock and no test waits on
    // another's.
    QTemporaryDir lockDir;
    // Declared before the player, which holds a reference to it; members are built in declaration
    // order.
    FakeSpeaker speaker;
    FakeVoicePlayer player{speaker};
    // Built after both folders because it takes their paths. The trailing "/" lets file names be
    // appended directly, and the timing is the same as kQuick in the sequencer tests.
    VoiceSequencer sequencer{player, sounds.path() + u"/"_s, lockDir.filePath(u"lock"_s),
                             VoiceSequencer::Timing{5ms, 20000ms}};
    // The tests read what the window showed from ui.shown.
    ScriptedInteraction ui;
    // Declared last, so it is built after the sequencer it uses and destroyed before it.
    TfrmSpeech window{sequencer};

    // The interaction is set before any step runs, so every message reaches ui rather than a real
    // dialog.
    World() {
        window.setInteraction(ui);
        for (const VoiceRecording& r : VoiceGenerator::recordings()) {
            QFile f(sounds.filePath(r.file));
            // Opening for writing creates the empty file, and QFile closes it at the end of each
            // pass. qFatal stops the whole test run.
            if (!f.open(QIODevice::WriteOnly))
                qFatal("cannot make %s", qPrintable(f.fileName()));
        }
    }
    // Widgets are found by their object names in the window.
    QLineEdit* box() { return child<QLineEdit>(window, "edtNum"); }
    QListWidget* list() { return child<QListWidget>(window, "lstOlds"); }
    void click(const char* name) { child<QAbstractButton>(window, name)->click(); }
    // Texts from the top row down; the tests expect newest first.
    QStringList listed() {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->item(i)->text();
        return texts;
    }
    // Runs one step: "click:NAME", "key:up", "key:down", or "text:T" typed over the box.
    void step(const QString& s) {
        // Takes everything after the first colon, so "text:" gives an empty string and clears the
        // box.
        const QString arg = s.section(u':', 1);
        if (s.startsWith(u"click:"_s))
            click(arg.toLatin1().constData());
        else if (s == u"key:up"_s)
            QTest::keyClick(box(), Qt::Key_Up);
        else if (s == u"key:down"_s)
            QTest::keyClick(box(), Qt::Key_Down);
        else if (s.startsWith(u"text:"_s))
            box()->setText(arg);
        else
            QFAIL(qPrintable(u"unknown step "_s + s));
    }
};
} // namespace

// Waits until every announcement the world's window queued has played.
#define WAIT_UNTIL_QUIET(w) QTRY_VERIFY_WITH_TIMEOUT(!(w).sequencer.speaking() && (w).sequencer.waiting() == 0, 5000)

// Each test builds a fresh World, drives the window through its buttons, keys and box text, then
// compares the box, the list, ui.shown and the files the fake player received.
class TstAnnouncerWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numberBoxKeys_data();
    void numberBoxKeys();
    void announcing_data();
    void announcing();
    void listKeepsLastFifteenNewestFirst();
    void repeatPlaysSelectedNumberAgain();
    void repeatRefusals();
    void escapeClosesWindow();
};

// Each row runs its steps on a fresh window whose box starts at "100", then expects the box text
// and the messages shown.
void TstAnnouncerWindow::numberBoxKeys_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("starts at 100") << QStringList{} << u"100"_s << QStringList{};
    // Clear, 1, 2 and 3 give "123". The box then holds three digits, so 4 starts over as "4".
    QTest::newRow("a fourth digit starts a new number")
        << QStringList{u"click:btnClear"_s, u"click:btn1"_s, u"click:btn2"_s, u"click:btn3"_s, u"click:btn4"_s}
        << u"4"_s << QStringList{};
    // "100" already has three digits, so 0 replaces it and gives "0".
    QTest::newRow("a digit on a full box") << QStringList{u"click:btn0"_s} << u"0"_s << QStringList{};
    // Backspace on the starting "100" leaves "10".
    QTest::newRow("backspace") << QStringList{u"click:btnBack"_s} << u"10"_s << QStringList{};
    QTest::newRow("backspace on an empty box") << QStringList{u"click:btnClear"_s, u"click:btnBack"_s} << QString()
                                               << QStringList{};
    // An empty box and one holding non-digits both step up to 1.
    QTest::newRow("up on an empty box") << QStringList{u"text:"_s, u"key:up"_s} << u"1"_s << QStringList{};
    QTest::newRow("up on text that is no number") << QStringList{u"text:ab"_s, u"key:up"_s} << u"1"_s << QStringList{};
    // The arrow on 999 is silent, while the button in the next row explains itself.
    QTest::newRow("up arrow on 999 stays silently") << QStringList{u"text:999"_s, u"key:up"_s} << u"999"_s
                                                    << QStringList{};
    QTest::newRow("up button on 999 says why") << QStringList{u"text:999"_s, u"click:btnInc"_s} << u"999"_s
                                               << QStringList{kCannotStepUp};
    QTest::newRow("up button on 998") << QStringList{u"text:998"_s, u"click:btnInc"_s} << u"999"_s << QStringList{};
    QTest::newRow("down arrow on 1 says why") << QStringList{u"text:1"_s, u"key:down"_s} << u"1"_s
                                              << QStringList{kCannotStepDown};
    QTest::newRow("down button on 2") << QStringList{u"text:2"_s, u"click:btnDec"_s} << u"1"_s << QStringList{};
    QTest::newRow("down button on an empty box") << QStringList{u"text:"_s, u"click:btnDec"_s} << QString()
                                                 << QStringList{kCannotStepDown};
    // Persian digits are read as 45, and the result is written back in Latin digits.
    QTest::newRow("Persian digits step") << QStringList{u"text:۴۵"_s, u"key:down"_s} << u"44"_s << QStringList{};
}

// No step here announces anything, so the player must have received nothing.
void TstAnnouncerWindow::numberBoxKeys() {
    QFETCH(QStringList, steps);
    QFETCH(QString, box);
    QFETCH(QStringList, messages);
    World w;
    for (const QString& s : steps)
        w.step(s);
    QCOMPARE(w.box()->text(), box);
    QCOMPARE(w.ui.shown, messages);
    // Nothing in these steps announces, so no file may have been played.
    QVERIFY(w.player.played.isEmpty());
}

// advance sets the chkInc checkbox; box is the text expected right after clicking btnAnnounce.
void TstAnnouncerWindow::announcing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("advance");
    QTest::addColumn<QString>("box");      // after the announcement
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<QStringList>("messages");
    // 998 is announced as number.wav, then 900_v.mp3, 90_v.wav and 8.wav, and the box moves on to
    // 999.
    QTest::newRow("advances after announcing")
        << u"998"_s << true << u"999"_s << QStringList{u"998"_s}
        << QStringList{u"number.wav"_s, u"900_v.mp3"_s, u"90_v.wav"_s, u"8.wav"_s} << QStringList{};
    // Advancing past 999 wraps the box to 1.
    QTest::newRow("999 wraps to 1") << u"999"_s << true << u"1"_s << QStringList{u"999"_s}
                                    << QStringList{u"number.wav"_s, u"900_v.mp3"_s, u"90_v.wav"_s, u"9.wav"_s}
                                    << QStringList{};
    QTest::newRow("without advancing") << u"45"_s << false << u"45"_s << QStringList{u"45"_s}
                                       << QStringList{u"number.wav"_s, u"40_v.wav"_s, u"5.wav"_s} << QStringList{};
    // The list shows "21" in Latin digits; with no advancing, the box keeps the typed Persian
    // text.
    QTest::newRow("Persian digits") << u"۲۱"_s << false << u"۲۱"_s << QStringList{u"21"_s}
                                    << QStringList{u"number.wav"_s, u"20_v.wav"_s, u"1.wav"_s} << QStringList{};
    // A refused number changes nothing: the box stays as typed even with advancing on, nothing is
    // listed and nothing plays.
    QTest::newRow("zero is out of range") << u"0"_s << true << u"0"_s << QStringList{} << QStringList{}
                                          << QStringList{kFailure + kRange};
    QTest::newRow("negative is out of range") << u"-5"_s << true << u"-5"_s << QStringList{} << QStringList{}
                                              << QStringList{kFailure + kRange};
    QTest::newRow("no number") << u"1a"_s << true << u"1a"_s << QStringList{} << QStringList{}
                               << QStringList{kNotANumber};
    QTest::newRow("empty box") << QString() << true << QString() << QStringList{} << QStringList{}
                               << QStringList{kNotANumber};
}

// Box, list and messages are checked before waiting, since the click returns as soon as the
// announcement is queued. The played files are compared only after the sequencer has gone quiet.
void TstAnnouncerWindow::announcing() {
    QFETCH(QString, typed);
    QFETCH(bool, advance);
    QFETCH(QString, box);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, played);
    QFETCH(QStringList, messages);
    World w;
    // Set explicitly, so each row fixes whether the box advances.
    child<QCheckBox>(w.window, "chkInc")->setChecked(advance);
    w.box()->setText(typed);
    w.click("btnAnnounce");
    // The window does not wait for the sound.
    QCOMPARE(w.box()->text(), box);
    QCOMPARE(w.listed(), listed);
    QCOMPARE(w.ui.shown, messages);
    // The new entry must also be selected, so that Repeat works on it at once.
    if (!listed.isEmpty())
        QCOMPARE(w.list()->currentRow(), 0);
    WAIT_UNTIL_QUIET(w);
    QCOMPARE(w.player.played, played);
}

// Announcing 12 three times lists it once, so repeated numbers are not duplicated. Then 101 to 116
// are announced, 17 distinct numbers in all. Only 15 stay: 116 down to 102, with 12 and 101
// dropped.
void TstAnnouncerWindow::listKeepsLastFifteenNewestFirst() {
    World w;
    child<QCheckBox>(w.window, "chkInc")->setChecked(false);
    for (int i = 0; i < 3; ++i) {
        w.box()->setText(u"12"_s);
        w.click("btnAnnounce");
    }
    QCOMPARE(w.listed(), QStringList{u"12"_s});
    // Sixteen more different numbers: the last fifteen stay, newest first, and 12 is gone.
    QStringList expected;
    for (int n = 101; n <= 116; ++n) {
        w.box()->setText(QString::number(n));
        w.click("btnAnnounce");
        // Prepending builds 116 … 101, newest first; removeLast then drops 101, the sixteenth.
        expected.prepend(QString::number(n));
    }
    expected.removeLast();
    QCOMPARE(w.listed(), expected);
    QVERIFY(w.ui.shown.isEmpty());
    WAIT_UNTIL_QUIET(w);
    // Every click plays, repeats included: 3 for 12 plus 16 others gives 19 intros.
    QCOMPARE(w.player.played.count(u"number.wav"_s), 19);
}

// After announcing 7 and then 21 the list reads 21, 7, so row 1 is 7. played is cleared only once
// all is quiet, so just the repeat's files are counted.
void TstAnnouncerWindow::repeatPlaysSelectedNumberAgain() {
    World w;
    for (const QString& n : {u"7"_s, u"21"_s}) {
        w.box()->setText(n);
        w.click("btnAnnounce");
    }
    WAIT_UNTIL_QUIET(w);
    w.player.played.clear();
    const QString boxBefore = w.box()->text();
    w.list()->setCurrentRow(1); // 7
    w.click("btnRepeat");
    WAIT_UNTIL_QUIET(w);
    QCOMPARE(w.player.played, (QStringList{u"number.wav"_s, u"7.wav"_s}));
    // Repeating neither reorders the list nor touches the box.
    QCOMPARE(w.listed(), (QStringList{u"21"_s, u"7"_s}));
    QCOMPARE(w.box()->text(), boxBefore);
    QVERIFY(w.ui.shown.isEmpty());
}

// A fresh window has an empty list, so the first Repeat is refused. One announcement of the
// starting 100 then adds an entry, and clearing the selection gives the second refusal.
void TstAnnouncerWindow::repeatRefusals() {
    World w;
    w.click("btnRepeat");
    QCOMPARE(w.ui.shown, QStringList{kNothingToRepeat});
    w.click("btnAnnounce");
    WAIT_UNTIL_QUIET(w);
    w.list()->clearSelection();
    w.click("btnRepeat");
    QCOMPARE(w.ui.shown, (QStringList{kNothingToRepeat, kChooseToRepeat}));
    // The single intro comes from the one announcement; neither refusal played anything.
    QCOMPARE(w.player.played.count(u"number.wav"_s), 1);
}

// The window is shown and exposed first so the key press reaches it. Escape hides it and emits
// closed exactly once.
void TstAnnouncerWindow::escapeClosesWindow() {
    World w;
    QSignalSpy closed(&w.window, &TfrmSpeech::closed);
    w.window.showInFront();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QTest::keyClick(w.box(), Qt::Key_Escape);
    QVERIFY(!w.window.isVisible());
    QCOMPARE(closed.size(), 1);
    // Shown again, it keeps its number.
    w.window.showInFront();
    // Hiding does not reset the window: the box still reads its starting "100".
    QCOMPARE(w.box()->text(), u"100"_s);
}

// QTEST_MAIN builds a full application object, which the window's widgets need.
QTEST_MAIN(TstAnnouncerWindow)
#include "tst_announcer_window.moc"
