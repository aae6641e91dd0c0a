// slip_window_settings.h — what the slip window keeps between runs: its options in section "Fish" of the program ini file and its two pick-list files.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class IniFile;

// The slip window's own options, read when the window is made and written when it closes.
struct SlipWindowSettings {
    bool chkcust = false;        // customer row shown
    bool chknum = false;         // number row shown
    bool chktas = true;          // settle box ticked
    std::optional<int> SanId = 1; // cash box selected; nothing keeps the stored one
    int dbg2 = 316;              // width of the lines grid
    bool bolAutoMiddle = true;   // the first resize still has to split the body in the middle
    bool custaddr = false;       // print the customer's address
    bool custel = false;         // print the customer's phone
    bool cusKitchen = false;     // the two above apply to the kitchen slip too
    bool thiswin = true;         // the quantity is typed in the window itself
    bool oneClick = false;       // one Enter or one click adds quantity 1

    static SlipWindowSettings read(const IniFile& ini);
    // FileError when the file cannot be written; nothing is half-written.
    void write(IniFile& ini) const;
};

// A list file of the program folder: UTF-8 text, one entry per line.
namespace PickListFile {
// The file's entries without empty lines. FileError carrying the system's reason when the file is
// missing or cannot be read.
QStringList readEntries(const QString& programFolder, const QString& fileName);
// The file's entries without empty lines; `defaults` when the file is missing or unreadable.
QStringList read(const QString& programFolder, const QString& fileName, const QStringList& defaults = {});
// Replaces the file whole. FileError carrying the system's reason when it cannot be written.
void write(const QString& programFolder, const QString& fileName, const QStringList& entries);
} // namespace PickListFile

// The description pick list a new program folder starts with.
QStringList defaultItemDescriptions();
