// pos_preferences.h — PosPreferences: the card terminal's settings file "POS_Pref.ini" and the checks of what goes into it.
#pragma once

#include <QString>

// The terminal kinds, as the settings store them.
enum class PosKind { None = 0, Sadad = 1, Asan = 2 };

class PosPreferences {
public:
    static constexpr int kSadadPort = 8888;
    static constexpr int kAsanPort = 17000;

    explicit PosPreferences(QString programFolder);

    const QString& programFolder() const { return folder_; }
    QString path() const;

    // Every read or write opens the file for its one key. Writers raise FileError when the file
    // cannot be written.
    QString loadPosIPAddress() const;
    // Validates first; stores the address in its plain form.
    void storePOSIPAddress(const QString& ip);
    int loadInputCurrUnit() const;
    void storeInputCurrUnit(int theUnit);
    bool getUsePOS() const;
    void saveUsePOS(bool val);
    int getPOSProvider() const;
    void savePOSProvider(int val);
    // The plug-in of a kind: a bare file name of the program folder.
    QString pluginFile(PosKind kind) const;

    // The address with Latin digits, without empty pieces and leading zeros ("۱۹۲.۱۶۸.۰۱.۵" is
    // "192.168.1.5"); a Refusal "آدرس آي پي صحيح نمي باشد" unless it has four pieces of digits
    // from 0 to 255.
    static QString validateIPAddress(const QString& ip);
    // A Refusal "واحد پولي صحيح نمي باشد" unless the unit is 1, 10 or 10000 rials.
    static void validateAmountUnit(int theUnit);
    // "ريال", "تومان" or "هزار تومان".
    static QString unitName(int theUnit);

private:
    QString folder_;
};
