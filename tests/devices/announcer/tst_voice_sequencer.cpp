// tst_voice_sequencer.cpp — announcements play in order, never over each other, across copies of the program.
#include "devices/announcer/number_words.h"
#include "devices/announcer/voice_generator.h"
#include "devices/announcer/voice_sequencer.h"
#include "fake_voice_player.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {
// A short timing so that retries pass quickly in tests.
const VoiceSequencer::Timing kQuick{5ms, 20000ms};

// A sound folder holding every recording (empty files: the fake player only looks at names).
class SoundFolder {
public:
    // Every recording is created as an empty file; qFatal stops the run if one cannot be made.
    SoundFolder() {
        for (const VoiceRecording& r : VoiceGenerator::recordings()) {
            QFile f(path() + r.file);
            if (!f.open(QIODevice::WriteOnly))
                qFatal("cannot make %s", qPrintable(f.fileName()));
        }
    }
    // Ends in "/" because the sequencer appends file names straight onto it.
    QString path() const { return dir_.path() + u"/"_s; }
    // The lock sits in its own folder, apart from the recordings.
    QString lock() const { return lockDir_.filePath(u"announcer.lock"_s); }
    void remove(const QString& file) const { QFile::remove(path() + file); }

private:
    QTemporaryDir dir_;
    QTemporaryDir lockDir_;
};

// The expected play list: the intro, then each part of the number's voice string. For example 45
// gives number.wav, 40_v.wav, 5.wav.
QStringList recordingsOf(const QStringList& numbers) {
    QStringList files;
    for (const QString& n : numbers)
        files << u"number.wav"_s << TNumToVoice().convert(n).split(u'*');
    return files;
}
} // namespace

// Each test drives one or two VoiceSequencers over fake players that share a FakeSpeaker. It
// checks play order, overlap through mostAtOnce, and handling of the lock file shared by copies.
class TstVoiceSequencer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void announcementsPlayInRequestOrder_data();
    void announcementsPlayInRequestOrder();
    void unplayableFileSkipsRestOfItsAnnouncement_data();
    void unplayableFileSkipsRestOfItsAnnouncement();
    void lockHeldByAnotherCopyDelaysPlayback();
    void lockOfDeadCopyDoesNotBlock();
    void twoCopiesNeverSpeakAtOnce();
    void lockThatCannotBeMadeDoesNotSilence();
};

void TstVoiceSequencer::announcementsPlayInRequestOrder_data() {
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("one") << QStringList{u"45"_s};
    QTest::newRow("three in quick succession") << QStringList{u"45"_s, u"7"_s, u"310"_s};
    // The same number twice must be played twice, not merged.
    QTest::newRow("the same twice") << QStringList{u"999"_s, u"999"_s};
}

// The fake player records a file as soon as play() is called, so exactly one entry right after
// queuing shows the first file started at once. mostAtOnce of 1 shows no two files ever sounded
// together.
void TstVoiceSequencer::announcementsPlayInRequestOrder() {
    QFETCH(QStringList, numbers);
    SoundFolder folder;
    FakeSpeaker speaker;
    FakeVoicePlayer player(speaker);
    VoiceSequencer sequencer(player, folder.path(), folder.lock(), kQuick);
    QSignalSpy idle(&sequencer, &VoiceSequencer::idle);
    for (const QString& n : numbers)
        sequencer.playVoiceStr(TNumToVoice().convert(n));
    // Queuing returns at once: the first file has begun, the rest waits.
    QCOMPARE(player.played.size(), 1);
    // Waits, for up to five seconds by default, until the sequencer reports it is idle.
    QVERIFY(idle.wait());
    QCOMPARE(player.played, recordingsOf(numbers));
    QCOMPARE(speaker.mostAtOnce, 1);
    QVERIFY(!sequencer.speaking());
    QCOMPARE(sequencer.waiting(), 0);
}

void TstVoiceSequencer::unplayableFileSkipsRestOfItsAnnouncement_data() {
    QTest::addColumn<bool>("missing"); // else the player fails on it
    QTest::newRow("missing file") << true;
    QTest::newRow("file the player cannot play") << false;
}

// Row one deletes 40_v.wav, so it never reaches the player; row two makes the player fail on it.
// Either way 5.wav is skipped and 7 plays next.
void TstVoiceSequencer::unplayableFileSkipsRestOfItsAnnouncement() {
    QFETCH(bool, missing);
    SoundFolder folder;
    FakeSpeaker speaker;
    FakeVoicePlayer player(speaker);
    if (missing)
        folder.remove(u"40_v.wav"_s);
    else
        player.failing << u"40_v.wav"_s;
    VoiceSequencer sequencer(player, folder.path(), folder.lock(), kQuick);
    QSignalSpy idle(&sequencer, &VoiceSequencer::idle);
    sequencer.playVoiceStr(TNumToVoice().convert(u"45"_s));
    sequencer.playVoiceStr(TNumToVoice().convert(u"7"_s));
    QVERIFY(idle.wait());
    // 5.wav of 45 is skipped; the next announcement still plays.
    QStringList expected{u"number.wav"_s};
    if (!missing)
        expected << u"40_v.wav"_s;
    expected << u"number.wav"_s << u"7.wav"_s;
    QCOMPARE(player.played, expected);
    // The lock is free again for the other copies.
    QLockFile other(folder.lock());
    // tryLock with no wait succeeds only if the sequencer released the lock after finishing.
    QVERIFY(other.tryLock(0));
}

// Another QLockFile holds the lock before the sequencer starts. For 60 ms nothing plays and the
// announcement stays queued, and it plays once the lock is freed.
void TstVoiceSequencer::lockHeldByAnotherCopyDelaysPlayback() {
    SoundFolder folder;
    FakeSpeaker speaker;
    FakeVoicePlayer player(speaker);
    QLockFile otherCopy(folder.lock());
    QVERIFY(otherCopy.tryLock(0));
    VoiceSequencer sequencer(player, folder.path(), folder.lock(), kQuick);
    QSignalSpy idle(&sequencer, &VoiceSequencer::idle);
    sequencer.playVoiceStr(TNumToVoice().convert(u"7"_s));
    // Many retries pass while the other copy speaks: nothing sounds.
    QTest::qWait(60);
    QVERIFY(player.played.isEmpty());
    QCOMPARE(sequencer.waiting(), 1);
    otherCopy.unlock();
    QVERIFY(idle.wait());
    QCOMPARE(player.played, recordingsOf({u"7"_s}));
}

// Builds a stale lock: a real QLockFile's content with its first line, the process ID, replaced by
// the ID of a process that has already exited.
void TstVoiceSequencer::lockOfDeadCopyDoesNotBlock() {
    SoundFolder folder;
    // A lock as a copy leaves it when it dies while speaking: the file stays, its process is gone.
    QByteArray content;
    {
        QLockFile model(folder.lock());
        QVERIFY(model.tryLock(0));
        QFile f(folder.lock());
        QVERIFY(f.open(QIODevice::ReadOnly));
        content = f.readAll();
        model.unlock();
    }
    QProcess gone;
    qint64 deadPid = 0;
    // The ID is taken on start, because once the process has finished processId() returns 0.
    connect(&gone, &QProcess::started, &gone, [&] { deadPid = gone.processId(); });
    // "true" exits at once, which leaves a process ID that no longer runs.
    gone.start(u"true"_s, {});
    QVERIFY(gone.waitForFinished());
    QVERIFY(deadPid > 0);
    QList<QByteArray> lines = content.split('\n');
    lines[0] = QByteArray::number(deadPid);
    QFile stale(folder.lock());
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write(lines.join('\n'));
    stale.close();

    FakeSpeaker speaker;
    FakeVoicePlayer player(speaker);
    VoiceSequencer sequencer(player, folder.path(), folder.lock(), kQuick);
    QSignalSpy idle(&sequencer, &VoiceSequencer::idle);
    sequencer.playVoiceStr(TNumToVoice().convert(u"21"_s));
    QVERIFY(idle.wait());
    QCOMPARE(player.played, recordingsOf({u"21"_s}));
}

// Two sequencers with players "a" and "b" share one speaker and one lock. Each heard entry is
// prefixed with its player's copy letter.
void TstVoiceSequencer::twoCopiesNeverSpeakAtOnce() {
    SoundFolder folder;
    FakeSpeaker speaker;
    FakeVoicePlayer playerA(speaker, u"a"_s);
    FakeVoicePlayer playerB(speaker, u"b"_s);
    VoiceSequencer copyA(playerA, folder.path(), folder.lock(), kQuick);
    VoiceSequencer copyB(playerB, folder.path(), folder.lock(), kQuick);
    QSignalSpy idleA(&copyA, &VoiceSequencer::idle);
    QSignalSpy idleB(&copyB, &VoiceSequencer::idle);
    copyA.playVoiceStr(TNumToVoice().convert(u"45"_s));
    copyB.playVoiceStr(TNumToVoice().convert(u"999"_s));
    copyA.playVoiceStr(TNumToVoice().convert(u"7"_s));
    // Polls until both copies have reported idle at least once.
    QTRY_VERIFY(!idleA.isEmpty() && !idleB.isEmpty());
    QCOMPARE(speaker.mostAtOnce, 1);
    QCOMPARE(playerA.played, recordingsOf({u"45"_s, u"7"_s}));
    QCOMPARE(playerB.played, recordingsOf({u"999"_s}));
    // Each announcement is heard whole, never cut into by the other copy's.
    QStringList owners;
    // Collects the copy letter at each intro; three announcements give three owners.
    for (const QString& h : speaker.heard)
        if (h.endsWith(u":number.wav"_s))
            owners << h.left(1);
    QString current;
    // Every file must belong to the copy whose intro sounded last, so no announcement is
    // interleaved with another. The first entry heard is an intro, so current is set before any
    // comparison.
    for (const QString& h : speaker.heard) {
        const QString owner = h.left(1);
        if (h.endsWith(u":number.wav"_s))
            current = owner;
        QCOMPARE(owner, current);
    }
    QCOMPARE(owners.size(), 3);
}

void TstVoiceSequencer::lockThatCannotBeMadeDoesNotSilence() {
    SoundFolder folder;
    FakeSpeaker speaker;
    FakeVoicePlayer player(speaker);
    // The lock path is in a folder that does not exist, so the lock cannot be made. Both
    // announcements must still play, and still one at a time.
    VoiceSequencer sequencer(player, folder.path(), folder.path() + u"no such folder/announcer.lock"_s, kQuick);
    QSignalSpy idle(&sequencer, &VoiceSequencer::idle);
    sequencer.playVoiceStr(TNumToVoice().convert(u"7"_s));
    sequencer.playVoiceStr(TNumToVoice().convert(u"8"_s));
    QVERIFY(idle.wait());
    QCOMPARE(player.played, recordingsOf({u"7"_s, u"8"_s}));
    QCOMPARE(speaker.mostAtOnce, 1);
}

// No window is involved, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TstVoiceSequencer)
#include "tst_voice_sequencer.moc"
