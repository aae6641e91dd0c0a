// printer_code_lists.cpp — reading, checking and writing the item-code files of the extra printers.
#include "settings/printer_code_lists.h"

#include "core/errors.h"
#include "core/program_files.h"
#include "core/settings.h"
#include "core/tools.h"

#include <QDir>
#include <QStringList>

namespace {

// The first line of a code file holds one of these markers; -1 and -2 are followed by the codes,
// one per line, and -3 stands alone.
const QString kPrintOnly = QStringLiteral("-1");
const QString kPrintAllBut = QStringLiteral("-2");
const QString kNoRestriction = QStringLiteral("-3");

// Kitchen and Third return their own files; Fourth, and any value outside the three, falls through
// to the fourth printer's file.
QString filePath(const QString& folder, CodePrinter printer) {
    switch (printer) {
    case CodePrinter::Kitchen: return QDir(folder).filePath(ProgramFiles::kKitchenItems);
    case CodePrinter::Third: return QDir(folder).filePath(ProgramFiles::kPrinter3Items);
    case CodePrinter::Fourth: break;
    }
    return QDir(folder).filePath(ProgramFiles::kPrinter4Items);
}

// CRLF counts as LF and one final line break is ignored: "12\n34\n" gives two lines, "12\n\n"
// gives "12" and one empty line, and "" gives none.
QStringList boxLines(const QString& codes) {
    QString text = codes;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.isEmpty())
        return {};
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

} // namespace

QString badCodesText() {
    return QStringLiteral("کدهاي وارد شده صحيح نمي باشد\r\nکدها فقط از اعداد تشکيل شده اند");
}

PrinterCodeList readPrinterCodeList(const QString& folder, CodePrinter printer) {
    PrinterCodeList list;
    std::optional<QStringList> lines = readPrinterItemFile(filePath(folder, printer));
    if (!lines || lines->isEmpty())
        return list;
    // The marker line is taken off whatever it holds, so a first line of -3 or anything unknown
    // leaves the choice at None and only the following lines become codes.
    const QString first = lines->takeFirst().trimmed();
    if (first == kPrintOnly)
        list.choice = CodeChoice::PrintOnly;
    else if (first == kPrintAllBut)
        list.choice = CodeChoice::PrintAllBut;
    list.codes = lines->join(QLatin1Char('\n'));
    return list;
}

QString checkedCodes(const QString& codes) {
    QStringList lines = boxLines(codes);
    for (QString& line : lines) {
        // Each line is trimmed and its digits made Latin before the check; a blank line becomes 0,
        // so lines "12", "" and "7" are kept as "12\n0\n7".
        line = TTools::convertNumsToEng(line.trimmed());
        if (line.isEmpty())
            line = QStringLiteral("0");
        else if (!TTools::isnum(line))
            throw Refusal(badCodesText());
    }
    return lines.join(QLatin1Char('\n'));
}

void writePrinterCodeList(const QString& folder, CodePrinter printer, const PrinterCodeList& list) {
    QString text = kNoRestriction;
    if (list.choice != CodeChoice::None) {
        QStringList lines = boxLines(list.codes);
        if (!lines.isEmpty() && lines.first().trimmed().startsWith(QLatin1Char('-')))
            lines.removeFirst();
        // Checking before writeUtf8Text keeps the old file on a bad code; PrintOnly with box
        // "-1\n5\n7" writes "-1\n5\n7\n", and PrintAllBut with an empty box writes "-2\n".
        const QString codes = checkedCodes(lines.join(QLatin1Char('\n')));
        text = list.choice == CodeChoice::PrintOnly ? kPrintOnly : kPrintAllBut;
        if (!lines.isEmpty())
            text += QLatin1Char('\n') + codes;
    }
    writeUtf8Text(filePath(folder, printer), text + QLatin1Char('\n'));
}
