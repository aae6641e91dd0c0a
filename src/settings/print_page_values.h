// print_page_values.h — the values of the print settings page as it shows them, read with their
// defaults and written back in the formats the program reads.
#pragma once

#include "settings/page_stores.h"
#include "settings/printer_code_lists.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <array>

// The printer of one print (customer, kitchen, third, fourth: the order of printRoles()).
struct PrinterChoice {
    int index = -1; // in the numbered printer list; -1 none
    // The stored printer is not in today's list: it stays stored until another is chosen, so a
    // print system that lists nothing for a while does not undo the choice.
    bool keepStored = false;
    QString copies; // as stored; "-1" for the customer print asks the printer and copies every time
};

// A text file of the page. One that could not be read is written back only when it was edited,
// so closing the settings never empties a file it could not show.
struct PageText {
    QString text;
    bool readable = true;
    bool edited = false;
};

struct PrintPageValues {
    // Paper and margins, in millimetres, shown as stored.
    QString pageWidth;
    QString pageHeight;
    QString rightMargin;
    QString leftMargin;
    QString topMargin;
    QString bottomMargin;
    int orientation = 0; // index in orientations(); -1 none chosen
    std::array<PrinterChoice, 4> printers;
    bool preview = false;
    bool headerLines = false;
    bool horizontalLines = false;
    bool verticalLines = false;
    bool areaLines = true;
    bool shadedTitles = true;
    QString moneyType;
    bool printCustomerUserCode = false;
    bool printPoem = true;
    QString logoPath; // empty: no logo
    PageText header;
    PageText footer;
    std::array<QFont, 4> fonts; // first header line, other header lines, body, footer
    std::array<PrinterCodeList, 3> codeLists; // kitchen, third, fourth printer
};

// The copies text of the customer print that asks printer and copies at every print.
QString askCopiesText();
// The entries of the page's lists.
const QStringList& moneyTypes();
const QStringList& orientations();

// Every value with its default where nothing is stored; the printers found in numbered by the
// queue name stored beside them (by number when none was stored).
PrintPageValues readPrintPage(const PageStores& stores, const QStringList& numbered);
// Writes every value. Whole numbers are read as typed (Persian digits count, an empty box is 0);
// a bad number or item code is refused (Refusal) before anything is written. Write failures:
// FileError, StoreError, PrintError.
void writePrintPage(const PrintPageValues& values, PageStores& stores, const QStringList& numbered);
