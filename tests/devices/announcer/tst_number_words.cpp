// tst_number_words.cpp — numbers in Persian words and as the recordings that say them.
#include "core/errors.h"
#include "devices/announcer/number_words.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// TNumToText turns a number into Persian words, and TNumToVoice into recording names joined by
// '*'. Both throw Refusal when a number is out of range or is not one.
class TstNumberWords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wordsOfNumbers_data();
    void wordsOfNumbers();
    void recordingsOfNumbers_data();
    void recordingsOfNumbers();
    void refusals_data();
    void refusals();
};

// Parts are joined with " و ", with thousands first, then hundreds, then tens and units. Leading
// zeros and blanks around the number are ignored: "0042" reads as 42.
void TstNumberWords::wordsOfNumbers_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("words");
    QTest::newRow("one digit") << u"7"_s << u"هفت"_s;
    QTest::newRow("one") << u"1"_s << u"يک"_s;
    QTest::newRow("teen") << u"19"_s << u"نوزده"_s;
    QTest::newRow("round tens") << u"20"_s << u"بيست"_s;
    QTest::newRow("tens and units") << u"21"_s << u"بيست و يک"_s;
    QTest::newRow("ninety-nine") << u"99"_s << u"نود و نه"_s;
    QTest::newRow("round hundred") << u"100"_s << u"يکصد"_s;
    QTest::newRow("hundred and units") << u"105"_s << u"يکصد و پنج"_s;
    QTest::newRow("hundred and teen") << u"110"_s << u"يکصد و ده"_s;
    QTest::newRow("largest three digits") << u"999"_s << u"نهصد و نود و نه"_s;
    QTest::newRow("round thousand") << u"1000"_s << u"يک هزار"_s;
    QTest::newRow("thousands and hundreds") << u"2500"_s << u"دو هزار و پانصد"_s;
    QTest::newRow("thousand and units") << u"1005"_s << u"يک هزار و پنج"_s;
    QTest::newRow("tens of thousands") << u"12019"_s << u"دوازده هزار و نوزده"_s;
    QTest::newRow("hundreds of thousands") << u"200000"_s << u"دويست هزار"_s;
    QTest::newRow("largest") << u"999999"_s
                             << u"نهصد و نود و نه هزار و نهصد و نود و نه"_s;
    QTest::newRow("leading zeros") << u"0042"_s << u"چهل و دو"_s;
    QTest::newRow("blanks around") << u" 15 "_s << u"پانزده"_s;
}

void TstNumberWords::wordsOfNumbers() {
    QFETCH(QString, number);
    QFETCH(QString, words);
    QCOMPARE(TNumToText().convert(number), words);
}

// A teen or a round ten is one file. A ten followed by units uses its "_v" recording, and so does
// a hundred followed by more. 100 is a WAV while 200 to 900 are MP3s. So 999 gives
// 900_v.mp3*90_v.wav*9.wav.
void TstNumberWords::recordingsOfNumbers_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("files");
    QTest::newRow("one digit, leading zeros") << u"007"_s << u"7.wav"_s;
    QTest::newRow("teen") << u"13"_s << u"13.wav"_s;
    QTest::newRow("round tens") << u"60"_s << u"60.wav"_s;
    QTest::newRow("tens and units") << u"21"_s << u"20_v.wav*1.wav"_s;
    QTest::newRow("forty-five") << u"45"_s << u"40_v.wav*5.wav"_s;
    QTest::newRow("hundred is a WAV") << u"100"_s << u"100.wav"_s;
    QTest::newRow("hundred and teen") << u"119"_s << u"100_v.wav*19.wav"_s;
    QTest::newRow("two hundred is an MP3") << u"200"_s << u"200.mp3"_s;
    QTest::newRow("two hundred and one") << u"201"_s << u"200_v.mp3*1.wav"_s;
    QTest::newRow("three hundred and ten") << u"310"_s << u"300_v.mp3*10.wav"_s;
    QTest::newRow("largest") << u"999"_s << u"900_v.mp3*90_v.wav*9.wav"_s;
}

void TstNumberWords::recordingsOfNumbers() {
    QFETCH(QString, number);
    QFETCH(QString, files);
    QCOMPARE(TNumToVoice().convert(number), files);
}

// Words cover 1 to 999999 and recordings 1 to 999. A non-number refusal quotes the input, giving
// "" for an empty string.
void TstNumberWords::refusals_data() {
    QTest::addColumn<bool>("voice");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    const QString wordsRange = u"عدد بايستي بين 1 تا 999999 باشد"_s;
    const QString voiceRange = u"عدد بايستي بين 1 تا 999 باشد"_s;
    QTest::newRow("words: zero") << false << u"0"_s << wordsRange;
    QTest::newRow("words: a million") << false << u"1000000"_s << wordsRange;
    QTest::newRow("words: negative") << false << u"-3"_s << wordsRange;
    QTest::newRow("voice: zero") << true << u"0"_s << voiceRange;
    QTest::newRow("voice: a thousand") << true << u"1000"_s << voiceRange;
    QTest::newRow("voice: no number") << true << u"12a"_s << u"\"12a\" عدد صحيح نيست"_s;
    QTest::newRow("words: empty") << false << QString() << u"\"\" عدد صحيح نيست"_s;
}

void TstNumberWords::refusals() {
    QFETCH(bool, voice);
    QFETCH(QString, number);
    QFETCH(QString, message);
    const TNumToText words;
    const TNumToVoice files;
    // TNumToVoice is used through a TNumToText reference. The voice rows pass only if convert
    // there still gives the voice converter's behaviour, with its 1 to 999 range.
    const TNumToText& converter = voice ? static_cast<const TNumToText&>(files) : words;
    try {
        converter.convert(number);
        // Reached only when convert returned instead of throwing.
        QFAIL("no refusal");
    } catch (const Refusal& r) {
        QCOMPARE(r.message(), message);
    }
}

// No window is involved, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TstNumberWords)
#include "tst_number_words.moc"
