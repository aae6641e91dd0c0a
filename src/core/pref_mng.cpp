/*
 * TPrefMng reads and writes single settings in the "gen" section of the program folder's config
 * file, building a fresh IniFile for each call. readVersion and saveVersion work instead on a
 * caller's IniFile, in the "app" section. The class also holds the receipt logo: createLogo loads
 * it from the stored path. On failure it reports, clears the path and remembers it in
 * droppedLogo_, so later calls skip it.
 */
#include "core/pref_mng.h"

#include "core/errors.h"
#include "core/ini_file.h"
#include "core/interaction.h"
#include "core/program_files.h"

#include <QDir>
#include <QImageReader>
#include <cmath>

namespace {

// Each operation opens the file afresh: another program of the system may have changed it.
const QString kGen = QStringLiteral("gen");
// Put before the file error's own message when clearing the logo path fails.
const QString kNotWritten = QStringLiteral("فايل تنظيمات قابل ذخيره نيست؛ تغيير آن در اين اجرا ذخيره نمي شود\r\n");

QString key(const char* name) {
    return QString::fromLatin1(name);
}
bool readBool(const QString& path, const char* name, bool def) {
    return IniFile(path).readBool(kGen, key(name), def);
}
int readInt(const QString& path, const char* name, int def) {
    // Values are narrowed to int.
    return static_cast<int>(IniFile(path).readInt(kGen, key(name), def));
}
// Missing percentages read as 0.
double readFloat(const QString& path, const char* name) {
    return IniFile(path).readFloat(kGen, key(name), 0);
}
void writeBool(const QString& path, const char* name, bool value) {
    IniFile(path).writeBool(kGen, key(name), value);
}

} // namespace

TPrefMng::TPrefMng(QString programFolder) : programFolder_(std::move(programFolder)) {}

// Rebuilt on every call from the program folder given at construction.
QString TPrefMng::configPath() const {
    return QDir(programFolder_).filePath(ProgramFiles::kConfigIni);
}

// Each getter names its own default, which a missing key gives.
bool TPrefMng::getAskPrice() const { return readBool(configPath(), "CAskPrice", false); }
void TPrefMng::saveAskPrice(bool value) { writeBool(configPath(), "CAskPrice", value); }

bool TPrefMng::getAutoPayEnable() const { return readBool(configPath(), "CAutoPay", false); }
void TPrefMng::saveAutoPay(bool value) { writeBool(configPath(), "CAutoPay", value); }

// Help shows automatically unless turned off: the default is true, as for printing the poem.
bool TPrefMng::getAutoShowHlp() const { return readBool(configPath(), "AutoShowHlp", true); }
void TPrefMng::saveAutoShowHlp(bool value) { writeBool(configPath(), "AutoShowHlp", value); }

double TPrefMng::getVAT() const { return readFloat(configPath(), "CVATVal"); }
void TPrefMng::saveVAT(double percent) { IniFile(configPath()).writeFloat(kGen, key("CVATVal"), percent); }

double TPrefMng::getMunicipal() const { return readFloat(configPath(), "CMunicipalVal"); }
void TPrefMng::saveMunicipal(double percent) { IniFile(configPath()).writeFloat(kGen, key("CMunicipalVal"), percent); }

// The sum is given whether or not VAT is enabled.
double TPrefMng::getTotalVAT() const { return getVAT() + getMunicipal(); }

bool TPrefMng::getVATEnabled() const { return readBool(configPath(), "CVATEnabled", false); }
void TPrefMng::saveVATEnabled(bool value) { writeBool(configPath(), "CVATEnabled", value); }

int TPrefMng::getMaxDBSize() const { return readInt(configPath(), "CMaxDBSize", 17000); }

int TPrefMng::readLineCount() const { return readInt(configPath(), "CCallerIdLineCount", 2); }
void TPrefMng::saveLineCount(int lines) { IniFile(configPath()).writeInt(kGen, key("CCallerIdLineCount"), lines); }

bool TPrefMng::getUseCallerId() const { return readBool(configPath(), "CCallerIdEnabled", false); }
void TPrefMng::saveUseCallerId(bool value) { writeBool(configPath(), "CCallerIdEnabled", value); }

bool TPrefMng::getPrintUserCustCode() const { return readBool(configPath(), "CPrintCustomerUserCode", false); }
void TPrefMng::savePrintUserCustCode(bool value) { writeBool(configPath(), "CPrintCustomerUserCode", value); }

QString TPrefMng::getLogoPath() const { return IniFile(configPath()).readString(kGen, key("CLogoPath")); }
void TPrefMng::saveLogoPath(const QString& path) { IniFile(configPath()).writeString(kGen, key("CLogoPath"), path); }

bool TPrefMng::getPrintPoem() const { return readBool(configPath(), "CPrintPoem", true); }
void TPrefMng::savePrintPoem(bool value) { writeBool(configPath(), "CPrintPoem", value); }

int TPrefMng::readVersion(const IniFile& programIni) {
    // Through a float so an old file's "10.49" reads as 104900, rounded to the nearest step.
    const double version = programIni.readFloat(QStringLiteral("app"), QStringLiteral("CVer"), 0);
    // Example: "10.49" reads as about 104899.99999 and rounds to 104900. Zero, a negative value or
    // one beyond int gives 0.
    const double fixed = std::round(version * 10000.0);
    if (fixed <= 0 || fixed > 2147483647.0)
        return 0;
    return static_cast<int>(fixed);
}

void TPrefMng::saveVersion(IniFile& programIni, int version) {
    // Stored as a float: 104900 is written as 10.49.
    programIni.writeFloat(QStringLiteral("app"), QStringLiteral("CVer"), version / 10000.0);
}

void TPrefMng::freeLogo() {
    logo_ = QImage();
}

void TPrefMng::createLogo(Interaction& interaction) {
    // Freed first, so a failed load leaves no earlier logo behind.
    freeLogo();
    const QString path = getLogoPath();
    // A picture dropped once stays dropped for the run, also when its path could not be cleared.
    if (path.isEmpty() || path == droppedLogo_)
        return;
    // A relative path is taken from the program folder; QDir::filePath keeps an absolute one as it
    // is.
    QImageReader reader(QDir(programFolder_).filePath(path));
    QImage picture = reader.read();
    if (!picture.isNull()) {
        logo_ = std::move(picture);
        return;
    }
    const QString text = QStringLiteral("خطا در بازيابي لوگو فیش\r\nلوگو حذف شد\r\n") + reader.errorString();
    // The user is told, with the reader's reason, before the path is cleared.
    interaction.inform(QString(), text, MessageKind::Error);
    // Remembered before saving, so the picture stays dropped even if clearing the path throws.
    droppedLogo_ = path;
    try {
        saveLogoPath(QString());
    } catch (const FileError& e) {
        // Said once with the picture's message; the program goes on without the logo.
        interaction.inform(QString(), kNotWritten + e.message(), MessageKind::Error);
    }
}
