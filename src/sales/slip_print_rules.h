// slip_print_rules.h — the texts and line selections of the slip prints: what a table slip adds
// for the kitchen, the printers' item lists, the short date, the customer block, the footers.
#pragma once

#include "core/money.h"
#include "store/working_lines.h"

#include <QString>
#include <QStringList>
#include <vector>

struct SlipPrintJob;

// The lines a kitchen must still be told about, compared with the slip as it was loaded.
struct KitchenDifference {
    std::vector<WorkingLine> lines; // in the working lines' order
    bool reduced = false;           // something was removed or lowered
};

// Items are matched by item code, charge lines (code -1) by name, each summed over its lines.
// An unchanged item is dropped; a lowered or removed one is dropped and marks the slip reduced;
// a raised one keeps only what was added (the first lines absorb the old quantity, so a later
// line with its own note keeps it); a new item stays whole.
KitchenDifference kitchenDifference(const std::vector<WorkingLine>& lines, const std::vector<WorkingLine>& oldLines);

// For a table slip loaded from storage: leaves in job.lines only the additions, sets job.reduced,
// and empties job.oldLines so that it is done once. Any other slip is left as it is.
void applyKitchenDifference(SlipPrintJob& job);

// A printer's item list as loaded from its file: empty (or only a mode, or mode "-3") lets every
// line through; mode "-1" lets only the listed codes through; any other mode keeps them out.
bool passesItemList(const QStringList& itemList, int kid);
std::vector<WorkingLine> filterByItemList(const std::vector<WorkingLine>& lines, const QStringList& itemList);

// "1402/05/10-14:22:31" -> "02/05/10-14:22": the century and the seconds dropped, no spaces.
QString shortDateTime(const QString& dateTime);

// The header file: its first line, and the remaining lines as one block (line breaks kept).
struct SlipHeadings {
    QString first;
    QString second;
};
SlipHeadings splitHeaderText(const QString& headerText);

// What the block under the slip line says; empty parts are left out.
struct CustomerBlock {
    QString tableName;
    QString namePrefix; // the title before customer names
    QString customerName;
    QString customerCode;
    QString remarks;
    QString address;    // with the phone when it is printed
    QString delivery;   // the delivery line, whole
};
// The block's lines joined with "\n".
QString customerBlockText(const CustomerBlock& block);

// The address, followed by the phone, as the ticks ask.
QString addressText(const QString& address, const QString& phone, bool printAddress, bool printPhone);
// The delivery line: empty when there is no delivery person.
QString deliveryLine(const QString& delivery);

// The customer slip's footer: every message and the note followed by a line break, then the
// footer file's text; without a footer file, the last line break is dropped.
QString customerFooter(const QStringList& messages, const QString& note, const QString& footerFile);
// The kitchen slip's and item lists' footer: messages and note one a line, and on a reduced
// kitchen slip the line asking the cashier to settle it with the cash desk.
QString kitchenFooter(const QStringList& messages, const QString& note, bool reduced);

// "مجموع : " + the total rounded to a whole unit with separators + " " + the money word.
QString totalText(Money total, const QString& moneyWord);
