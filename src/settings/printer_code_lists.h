// printer_code_lists.h — the item codes an extra printer (kitchen, third, fourth) prints or leaves
// out, as the settings page shows them and as the files "memk", "mem3" and "mem4" keep them.
#pragma once

#include <QString>

enum class CodeChoice {
    None,        // no restriction (the file holds "-3")
    PrintOnly,   // "-1": only the codes listed
    PrintAllBut, // "-2": every item but the codes listed
};

enum class CodePrinter { Kitchen, Third, Fourth };

struct PrinterCodeList {
    CodeChoice choice = CodeChoice::None;
    QString codes; // the box's text: one code per line
};

// The refusal of a line that is not a code.
QString badCodesText();

// The list as the page shows it: the choice from the first line and the codes after it; a missing
// file gives no choice and no codes.
PrinterCodeList readPrinterCodeList(const QString& programFolder, CodePrinter printer);
// The codes as they are kept: every empty line becomes "0", Persian digits become Latin; a final
// line break is no line. Refusal (badCodesText) when a line is anything but digits.
QString checkedCodes(const QString& codes);
// Writes the file: the choice's line ("-1", "-2") and the checked codes, or the single line "-3"
// without a choice. A first line of the box that starts with "-" is a choice line left from
// before and is dropped. Refusal for a bad code before anything is written; FileError.
void writePrinterCodeList(const QString& programFolder, CodePrinter printer, const PrinterCodeList& list);
