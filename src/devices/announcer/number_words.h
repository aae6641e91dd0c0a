// number_words.h — TNumToText spells 1 to 999,999 in Persian words; TNumToVoice names the recordings that say 1 to 999.
#pragma once

#include <QString>
#include <QStringList>

// One spelling algorithm; the words, the range and the separator are the subclass's to choose.
class TNumToText {
public:
    virtual ~TNumToText() = default;

    // The words for the whole number written in D (leading zeros dropped). Refusal for a text
    // that is not a whole number and for a number outside checkRange.
    QString convert(const QString& D) const;

    virtual void checkRange(qint64 n) const;
    virtual QString thousandWord() const;
    virtual QString thousandAndWord() const;
    // 20 to 90, eight entries each.
    virtual const QStringList& tensWords() const;
    virtual const QStringList& tensAndWords() const;
    // 0 to 19.
    virtual const QStringList& unitsWords() const;
    // 100 to 900, nine entries each.
    virtual const QStringList& hundredsWords() const;
    virtual const QStringList& hundredsAndWords() const;
    virtual QString separator() const;

private:
    QString spell(int n) const;
    QString twoDigits(int v) const;
    QString threeDigits(int v) const;
};

// The same spelling with a recording's file name for every word and "*" between them.
class TNumToVoice final : public TNumToText {
public:
    void checkRange(qint64 n) const override;
    QString thousandWord() const override;
    QString thousandAndWord() const override;
    const QStringList& tensWords() const override;
    const QStringList& tensAndWords() const override;
    const QStringList& unitsWords() const override;
    const QStringList& hundredsWords() const override;
    const QStringList& hundredsAndWords() const override;
    QString separator() const override;
};
