// tools.h — TTools: the working date, the time of day, date checks and shifts, number text, the program folder.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class Clock;
class Interaction;

class TTools {
public:
    // programFolder: where the program keeps its files (see resolveProgramFolder).
    TTools(const Clock& clock, const QString& programFolder);

    // The working date; empty means "compute the real date at every reading".
    const QString& Virtualdate() const { return FVirtualdate; }
    void setVirtualdate(const QString& date) { FVirtualdate = date; }

    // Until the store kind is known the store counts as the server store.
    void setAccessStore(bool access) { accessStore_ = access; }
    bool isAccessStore() const { return accessStore_; }

    // The working date, or today's Jalali date when none is set; on the server store the
    // business day runs until 04:00 in the morning.
    QString Contoir() const;
    // Today's Jalali date with the 04:00 business-day rule, whatever the store and working date.
    QString realContoir() const;
    // The clock time as "HH:mm:ss".
    QString Time24hour() const;

    // True when TStr is an acceptable date; every refusal is shown through ui (caption "تاريخ").
    // year_check > 0: a year further than that from the working year is confirmed with the user.
    bool TstTarikh(const QString& TStr, int year_check, Interaction& ui) const;

    // The date day_to_minus days before tarikh (after it when negative). Refusal for a date
    // that is not a real Jalali date.
    static QString sb_t(const QString& tarikh, int day_to_minus);

    // Persian digits to Latin digits; everything else as it stands.
    static QString convertNumsToEng(const QString& s);
    // Stored-number text from typed text: Latin digits, no ","; empty, "-" or "+" is "0".
    static QString ch_m_n(const QString& s);
    // Display text: "," every three digits and "." for decimals, whatever the locale.
    static QString ch_n_m(const QString& s);
    static QString ch_n_m(double r);
    // Typed text to a number; Refusal when the text is not one. Empty, "-" or "+" is 0.
    static double MyStrFloat(const QString& s);
    static qint64 mystrint(const QString& s);
    // Not empty and only the digits 0 to 9 (Persian digits count).
    static bool isnum(const QString& str);
    // A decimal number with "." (Persian digits count).
    static bool isFloatNumber(const QString& str);
    // 1-based position of the last substr in searchstr, 0 when absent.
    static int mypos(QChar substr, const QString& searchstr);

    // The program folder with a trailing "/".
    const QString& ApplicationPath() const { return applicationPath_; }
    // "--home DIR" (or "--home=DIR") in the arguments, else TABLORA_HOME, else the executable's
    // folder; absolute, with a trailing "/". FatalStartupError when "--home" has no folder.
    static QString resolveProgramFolder(const QStringList& arguments);

    // The texts the program refuses bad input with.
    static QString badDateText();
    static QString badNumberText();

private:
    QString todayWithEarlyMorningRule(bool applyRule) const;

    const Clock& clock_;
    QString applicationPath_;
    QString FVirtualdate;
    bool accessStore_ = false;
};
