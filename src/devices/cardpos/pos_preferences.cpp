/*
 * Reads and writes the terminal settings in one section of POS_Pref.ini in the program folder,
 * opening a fresh IniFile for each key and falling back to a default when a key is absent. The
 * address and currency unit are validated before they are written; the unit, provider and address
 * read back are not checked here.
 */
#include "devices/cardpos/pos_preferences.h"

#include "core/errors.h"
#include "core/ini_file.h"

#include <QDir>

namespace {

const QString kFile = QStringLiteral("POS_Pref.ini");
const QString kSection = QStringLiteral("gen");
const QString kAddressKey = QStringLiteral("CIPAddressKey");
const QString kUnitKey = QStringLiteral("CCurrUnitKey");
const QString kUseKey = QStringLiteral("CUsePOS");
const QString kKindKey = QStringLiteral("CProviderName");
const QString kSadadPluginKey = QStringLiteral("CSadadPlugin");
const QString kAsanPluginKey = QStringLiteral("CAsanPlugin");
const QString kDefaultAddress = QStringLiteral("192.168.1.5");
const QString kDefaultSadadPlugin = QStringLiteral("pcpos_control.so");
const QString kDefaultAsanPlugin = QStringLiteral("pcpos.so");

const QString kBadAddress = QStringLiteral("آدرس آي پي صحيح نمي باشد");
const QString kBadUnit = QStringLiteral("واحد پولي صحيح نمي باشد");

// 0-9 for a Latin, Persian or Arabic-Indic digit, -1 for anything else.
int digitOf(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    // Extended Arabic-Indic digits, as used for Persian; the next range is the Arabic-Indic
    // digits.
    if (u >= 0x06F0 && u <= 0x06F9)
        return u - 0x06F0;
    if (u >= 0x0660 && u <= 0x0669)
        return u - 0x0660;
    return -1;
}

} // namespace

PosPreferences::PosPreferences(QString programFolder) : folder_(std::move(programFolder)) {}

QString PosPreferences::path() const { return QDir(folder_).filePath(kFile); }

QString PosPreferences::loadPosIPAddress() const {
    return IniFile(path()).readString(kSection, kAddressKey, kDefaultAddress);
}

void PosPreferences::storePOSIPAddress(const QString& ip) {
    IniFile(path()).writeString(kSection, kAddressKey, validateIPAddress(ip));
}

int PosPreferences::loadInputCurrUnit() const { return int(IniFile(path()).readInt(kSection, kUnitKey, 1)); }

void PosPreferences::storeInputCurrUnit(int theUnit) {
    validateAmountUnit(theUnit);
    IniFile(path()).writeInt(kSection, kUnitKey, theUnit);
}

bool PosPreferences::getUsePOS() const { return IniFile(path()).readBool(kSection, kUseKey, false); }

void PosPreferences::saveUsePOS(bool val) { IniFile(path()).writeBool(kSection, kUseKey, val); }

// An absent key reads as 0, which is PosKind::None.
int PosPreferences::getPOSProvider() const { return int(IniFile(path()).readInt(kSection, kKindKey, 0)); }

void PosPreferences::savePOSProvider(int val) { IniFile(path()).writeInt(kSection, kKindKey, val); }

QString PosPreferences::pluginFile(PosKind kind) const {
    // Every kind other than Sadad, None included, reads the Asan key and its default.
    const bool sadad = kind == PosKind::Sadad;
    return IniFile(path()).readString(kSection, sadad ? kSadadPluginKey : kAsanPluginKey,
                                      sadad ? kDefaultSadadPlugin : kDefaultAsanPlugin);
}

QString PosPreferences::validateIPAddress(const QString& ip) {
    // Skipping empty pieces lets doubled or trailing dots pass: "192..168.1.5." becomes
    // 192.168.1.5.
    const QStringList pieces = ip.split(u'.', Qt::SkipEmptyParts);
    if (pieces.size() != 4)
        throw Refusal(kBadAddress);
    QStringList plain;
    for (const QString& piece : pieces) {
        int value = 0;
        for (QChar c : piece) {
            const int d = digitOf(c);
            if (d < 0)
                throw Refusal(kBadAddress);
            value = value * 10 + d;
            // Checked after every digit, so a long run of digits is refused before value can grow
            // large; "256" fails on its third digit, while "010" passes as 10.
            if (value > 255)
                throw Refusal(kBadAddress);
        }
        // Rebuilt from the number, which drops leading zeros and turns every digit into Latin.
        plain << QString::number(value);
    }
    return plain.join(u'.');
}

void PosPreferences::validateAmountUnit(int theUnit) {
    if (theUnit != 1 && theUnit != 10 && theUnit != 10000)
        throw Refusal(kBadUnit);
}

// Any unit other than the three valid ones gives an empty name.
QString PosPreferences::unitName(int theUnit) {
    switch (theUnit) {
    case 1: return QStringLiteral("ريال");
    case 10: return QStringLiteral("تومان");
    case 10000: return QStringLiteral("هزار تومان");
    default: return QString();
    }
}
