// pref_mng.h — TPrefMng: the preferences of "configFile.ini" (section "gen"), the version number
// of the program ini file and the slip logo picture.
#pragma once

#include <QImage>
#include <QString>

class IniFile;
class Interaction;

class TPrefMng {
public:
    // Works on "configFile.ini" of the given program folder. Every operation opens the file,
    // reads or writes one key and closes it, so changes by other programs are seen at once.
    // Writes fail with FileError.
    explicit TPrefMng(QString programFolder);

    bool getAskPrice() const;
    void saveAskPrice(bool value);
    bool getAutoPayEnable() const;
    void saveAutoPay(bool value);
    bool getAutoShowHlp() const;
    void saveAutoShowHlp(bool value);
    double getVAT() const;
    void saveVAT(double percent);
    double getMunicipal() const;
    void saveMunicipal(double percent);
    double getTotalVAT() const; // value-added plus municipal tax
    bool getVATEnabled() const;
    void saveVATEnabled(bool value);
    int getMaxDBSize() const; // kilobytes
    int readLineCount() const;
    void saveLineCount(int lines);
    bool getUseCallerId() const;
    void saveUseCallerId(bool value);
    bool getPrintUserCustCode() const;
    void savePrintUserCustCode(bool value);
    QString getLogoPath() const;
    void saveLogoPath(const QString& path);
    bool getPrintPoem() const;
    void savePrintPoem(bool value);

    // The database structure version of the program ini file ("app"/"CVer") as fixed-point
    // ten-thousandths: 10.49 is 104900.
    static int readVersion(const IniFile& programIni);
    static void saveVersion(IniFile& programIni, int version);

    // Loads the slip logo from the file "CLogoPath" names (a relative path is taken from the
    // program folder). A picture that cannot be loaded is dropped: the path is cleared and the
    // user is told why, once: when "configFile.ini" cannot be rewritten that is told as well, and
    // the picture stays dropped for the rest of the run.
    void createLogo(Interaction& interaction);
    // The logo; a null image when there is none.
    const QImage& getLogo() const { return logo_; }
    void freeLogo();

private:
    QString configPath() const;

    QString programFolder_;
    QImage logo_;
    QString droppedLogo_; // the path of a picture that could not be loaded in this run
};
