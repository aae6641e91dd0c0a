/*
 * Spells a whole number as Persian words (TNumToText) or as a list of sound file names joined by
 * "*" (TNumToVoice), both through one recursion. convert parses and range-checks the text, spell
 * splits the value into a thousands part and a remainder, and twoDigits and threeDigits look each
 * part up in word lists. TNumToVoice replaces the range, the lists, the thousand words and the
 * separator, so the same steps yield file names instead of words.
 */
#include "devices/announcer/number_words.h"

#include "core/errors.h"

using namespace Qt::Literals::StringLiterals;

QString TNumToText::convert(const QString& D) const {
    bool ok = false;
    // Read as 64 bits so that a value too large for an int still parses and is refused by
    // checkRange, which makes the later cast to int safe.
    const qint64 n = D.trimmed().toLongLong(&ok, 10);
    if (!ok)
        throw Refusal(u"\"%1\" عدد صحيح نيست"_s.arg(D));
    checkRange(n);
    return spell(static_cast<int>(n));
}

// 2345 gives leading 2 and last 345, so spell(2), separator, the thousand-and word, separator,
// spell(345); 5000 gives spell(5), separator and the thousand word. Within the range leading is at
// most 999, so the recursion goes one level deep.
QString TNumToText::spell(int n) const {
    if (n < 100)
        return twoDigits(n);
    if (n < 1000)
        return threeDigits(n);
    const int leading = n / 1000;
    const int last = n % 1000;
    if (last == 0)
        return spell(leading) + separator() + thousandWord();
    return spell(leading) + separator() + thousandAndWord() + separator() + spell(last);
}

// Below 20 the value indexes unitsWords directly; the tens lists start at twenty, hence tens - 2.
// 45 gives tensAndWords[2], separator, unitsWords[5]; 40 gives tensWords[2].
QString TNumToText::twoDigits(int v) const {
    if (v < 20)
        return unitsWords().at(v);
    const int tens = v / 10;
    const int units = v % 10;
    if (units == 0)
        return tensWords().at(tens - 2);
    return tensAndWords().at(tens - 2) + separator() + unitsWords().at(units);
}

// 305 gives hundreds 3 and rest 5, so hundredsAndWords[2], separator, twoDigits(5); 300 gives
// hundredsWords[2].
QString TNumToText::threeDigits(int v) const {
    const int hundreds = v / 100;
    const int rest = v % 100;
    if (rest == 0)
        return hundredsWords().at(hundreds - 1);
    return hundredsAndWords().at(hundreds - 1) + separator() + twoDigits(rest);
}

void TNumToText::checkRange(qint64 n) const {
    if (n < 1 || n > 999999)
        throw Refusal(u"عدد بايستي بين 1 تا 999999 باشد"_s);
}

QString TNumToText::thousandWord() const { return u"هزار"_s; }
QString TNumToText::thousandAndWord() const { return u"هزار و"_s; }

// Each list is a function-local static, built once on first use and shared by every instance.
const QStringList& TNumToText::tensWords() const {
    static const QStringList words{u"بيست"_s, u"سي"_s, u"چهل"_s, u"پنجاه"_s, u"شصت"_s, u"هفتاد"_s, u"هشتاد"_s, u"نود"_s};
    return words;
}

const QStringList& TNumToText::tensAndWords() const {
    static const QStringList words{u"بيست و"_s,  u"سي و"_s,    u"چهل و"_s,   u"پنجاه و"_s,
                                   u"شصت و"_s,   u"هفتاد و"_s, u"هشتاد و"_s, u"نود و"_s};
    return words;
}

const QStringList& TNumToText::unitsWords() const {
    static const QStringList words{u"صفر"_s,   u"يک"_s,     u"دو"_s,     u"سه"_s,     u"چهار"_s,
                                   u"پنج"_s,   u"شش"_s,     u"هفت"_s,    u"هشت"_s,    u"نه"_s,
                                   u"ده"_s,    u"يازده"_s,  u"دوازده"_s, u"سيزده"_s,  u"چهارده"_s,
                                   u"پانزده"_s, u"شانزده"_s, u"هفده"_s,   u"هيجده"_s,  u"نوزده"_s};
    return words;
}

const QStringList& TNumToText::hundredsWords() const {
    static const QStringList words{u"يکصد"_s, u"دويست"_s, u"سيصد"_s,  u"چهارصد"_s, u"پانصد"_s,
                                   u"ششصد"_s, u"هفتصد"_s, u"هشتصد"_s, u"نهصد"_s};
    return words;
}

const QStringList& TNumToText::hundredsAndWords() const {
    static const QStringList words{u"يکصد و"_s, u"دويست و"_s, u"سيصد و"_s,  u"چهارصد و"_s, u"پانصد و"_s,
                                   u"ششصد و"_s, u"هفتصد و"_s, u"هشتصد و"_s, u"نهصد و"_s};
    return words;
}

QString TNumToText::separator() const { return u" "_s; }

// With at most 999 spell never reaches the thousand branches for voices.
void TNumToVoice::checkRange(qint64 n) const {
    if (n < 1 || n > 999)
        throw Refusal(u"عدد بايستي بين 1 تا 999 باشد"_s);
}

// Never reached within the range above.
QString TNumToVoice::thousandWord() const { return u"0.wav"_s; }
QString TNumToVoice::thousandAndWord() const { return u"0.wav"_s; }

const QStringList& TNumToVoice::tensWords() const {
    static const QStringList files{u"20.wav"_s, u"30.wav"_s, u"40.wav"_s, u"50.wav"_s,
                                   u"60.wav"_s, u"70.wav"_s, u"80.wav"_s, u"90.wav"_s};
    return files;
}

const QStringList& TNumToVoice::tensAndWords() const {
    static const QStringList files{u"20_v.wav"_s, u"30_v.wav"_s, u"40_v.wav"_s, u"50_v.wav"_s,
                                   u"60_v.wav"_s, u"70_v.wav"_s, u"80_v.wav"_s, u"90_v.wav"_s};
    return files;
}

const QStringList& TNumToVoice::unitsWords() const {
    // Builds "0.wav" to "19.wav" once, index i naming i.wav.
    static const QStringList files = [] {
        QStringList names;
        for (int i = 0; i < 20; ++i)
            names << QString::number(i) + u".wav"_s;
        return names;
    }();
    return files;
}

// 100 is a WAV recording, 200 to 900 are MP3 recordings.
const QStringList& TNumToVoice::hundredsWords() const {
    static const QStringList files{u"100.wav"_s, u"200.mp3"_s, u"300.mp3"_s, u"400.mp3"_s, u"500.mp3"_s,
                                   u"600.mp3"_s, u"700.mp3"_s, u"800.mp3"_s, u"900.mp3"_s};
    return files;
}

const QStringList& TNumToVoice::hundredsAndWords() const {
    static const QStringList files{u"100_v.wav"_s, u"200_v.mp3"_s, u"300_v.mp3"_s, u"400_v.mp3"_s, u"500_v.mp3"_s,
                                   u"600_v.mp3"_s, u"700_v.mp3"_s, u"800_v.mp3"_s, u"900_v.mp3"_s};
    return files;
}

// Parts of a voice are joined by "*": 45 gives "40_v.wav*5.wav".
QString TNumToVoice::separator() const { return u"*"_s; }
