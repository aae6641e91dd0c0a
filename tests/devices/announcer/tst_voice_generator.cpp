// tst_voice_generator.cpp — the recordings made by the speech synthesiser: every name an announcement uses, real sound files of a word's length.
#include "devices/announcer/number_words.h"
#include "devices/announcer/voice_generator.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Qt::Literals::StringLiterals;

namespace {
// The length in seconds of a PCM WAV file, or a negative number with the reason when it is none.
double wavSeconds(const QByteArray& b, QString& why) {
    // 44 bytes is the smallest canonical WAV header: "RIFF" at offset 0 and "WAVE" at offset 8.
    if (b.size() < 44 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") {
        why = u"no RIFF/WAVE header"_s;
        return -1;
    }
    int format = 0, channels = 0, bits = 0;
    quint32 rate = 0;
    // Chunks start after the 12-byte RIFF header. Each is a 4-byte id, a 4-byte little-endian
    // size, then the body.
    qsizetype at = 12;
    while (at + 8 <= b.size()) {
        const QByteArray id = b.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(b.constData() + at + 4);
        const char* body = b.constData() + at + 8;
        // Reads the fmt fields: format at body offset 0, channels at 2, sample rate at 4, bits per
        // sample at 14.
        if (id == "fmt ") {
            format = qFromLittleEndian<quint16>(body);
            channels = qFromLittleEndian<quint16>(body + 2);
            rate = qFromLittleEndian<quint32>(body + 4);
            bits = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data") {
            // Accepts only PCM (format 1). If no fmt chunk came before data, format is still 0 and
            // the file is refused.
            if (format != 1 || channels < 1 || rate < 8000 || bits < 8) {
                why = u"format %1, %2 channels, %3 Hz, %4 bits"_s.arg(format).arg(channels).arg(rate).arg(bits);
                return -1;
            }
            // sox may leave the data size open when it writes to a pipe; take what is there.
            const qsizetype bytes = std::min<qsizetype>(size, b.size() - at - 8);
            // For example, 44100 bytes of mono 16-bit audio at 22050 Hz give 44100 / (22050 × 1 ×
            // 2) = 1.0 s.
            return double(bytes) / (double(rate) * channels * (bits / 8));
        }
        // Chunk bodies are padded to an even length, so a size of 5 moves the next chunk 8 + 5 + 1
        // = 14 bytes on.
        at += 8 + size + (size & 1);
    }
    why = u"no data chunk"_s;
    return -1;
}

// More than 1000 bytes, starting either with an ID3 tag or with an MPEG frame sync: 0xFF followed
// by a byte whose top three bits are set.
bool looksLikeMp3(const QByteArray& b) {
    return b.size() > 1000 &&
           (b.startsWith("ID3") || (uchar(b.at(0)) == 0xFF && (uchar(b.at(1)) & 0xE0) == 0xE0));
}
} // namespace

class TstVoiceGenerator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyNameOfAnAnnouncementIsARecording();
    void generatedFilesAreSoundOfAWordsLength_data();
    void generatedFilesAreSoundOfAWordsLength();
    void ownRecordingsAreKeptUnlessReplaced();
};

// Every recording must have words to speak. The intro must be among them, along with every file
// any number from 1 to 999 needs.
void TstVoiceGenerator::everyNameOfAnAnnouncementIsARecording() {
    QSet<QString> made;
    for (const VoiceRecording& r : VoiceGenerator::recordings()) {
        QVERIFY2(!r.words.trimmed().isEmpty(), qPrintable(r.file));
        made.insert(r.file);
    }
    QVERIFY(made.contains(u"number.wav"_s));
    for (int n = 1; n <= 999; ++n)
        for (const QString& file : TNumToVoice().convert(QString::number(n)).split(u'*'))
            QVERIFY2(made.contains(file), qPrintable(u"%1 needs %2"_s.arg(n).arg(file)));
}

void TstVoiceGenerator::generatedFilesAreSoundOfAWordsLength_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("the intro word") << u"number.wav"_s;
    QTest::newRow("a unit") << u"7.wav"_s;
    QTest::newRow("tens with and") << u"20_v.wav"_s;
    QTest::newRow("a hundred") << u"100.wav"_s;
    QTest::newRow("hundreds, MP3") << u"200_v.mp3"_s;
}

// Generating one requested file must report 1. MP3s are checked by their signature only, and WAVs
// by their length.
void TstVoiceGenerator::generatedFilesAreSoundOfAWordsLength() {
    QFETCH(QString, file);
    // The set-up installs the synthesiser; without it this machine cannot make the voices.
    if (!VoiceGenerator::toolsFound())
        QFAIL("espeak-ng or sox is not installed (scripts/setup installs them)");
    QTemporaryDir dir;
    QCOMPARE(VoiceGenerator().generate(dir.path(), {file}), 1);
    QFile f(dir.filePath(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    if (file.endsWith(u".mp3"_s)) {
        QVERIFY(looksLikeMp3(bytes));
        return;
    }
    QString why;
    const double seconds = wavSeconds(bytes, why);
    QVERIFY2(seconds >= 0, qPrintable(why));
    // A spoken word with its silences trimmed.
    QVERIFY2(seconds > 0.15 && seconds < 2.5, qPrintable(QString::number(seconds)));
}

// Generating 7 and 8 reports 1 because the existing 7.wav is left alone and only 8.wav is made.
// Passing true as the third argument replaces 7.wav with a generated WAV.
void TstVoiceGenerator::ownRecordingsAreKeptUnlessReplaced() {
    if (!VoiceGenerator::toolsFound())
        QFAIL("espeak-ng or sox is not installed (scripts/setup installs them)");
    QTemporaryDir dir;
    const QByteArray own = "a restaurant's own recording";
    {
        QFile f(dir.filePath(u"7.wav"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(own);
    }
    // Reopens the file on each call so it reads the current contents. It yields an empty array if
    // opening fails, which makes the comparisons fail instead.
    const auto content = [&] {
        QFile f(dir.filePath(u"7.wav"_s));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QCOMPARE(VoiceGenerator().generate(dir.path(), {u"7.wav"_s, u"8.wav"_s}), 1);
    QCOMPARE(content(), own);
    QVERIFY(QFile::exists(dir.filePath(u"8.wav"_s)));
    QCOMPARE(VoiceGenerator().generate(dir.path(), {u"7.wav"_s}, true), 1);
    QVERIFY(content().startsWith("RIFF"));
}

QTEST_GUILESS_MAIN(TstVoiceGenerator)
#include "tst_voice_generator.moc"
