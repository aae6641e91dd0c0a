// background_series.h — which background picture the main window shows: the numbered series of
// the "bg" folder, which moves on by one at every start, or a picture the user chose.
#pragma once

#include <QString>

class IniFile;

struct Background {
    QString picture;        // absolute path of the picture to show; empty: none
    bool automatic = false; // check mark of "تعيين عکس به طور اتوماتيک توسط برنامه"
};

// Reads "bg"/"path" (default "0") of the program ini file. A number n shows "bg/n.jpg" and stores
// the number of the next start: n + 1 when "bg/(n+1).jpg" exists, else 0. Any other value is a
// picture path (relative ones are taken from the program folder) and switches the series off.
// A picture that does not exist gives an empty picture; a failure to store the next number only
// keeps the series where it is.
Background SetBG(const QString& programFolder, IniFile& programIni);

// "تعيين عکس زمينه": stores the chosen picture's path, then SetBG. Failure to store: FileError.
Background chooseBackgroundPicture(const QString& programFolder, IniFile& programIni, const QString& picture);
// "تعيين عکس به طور اتوماتيک توسط برنامه": back to the series from picture 0, then SetBG.
Background automaticBackground(const QString& programFolder, IniFile& programIni);
