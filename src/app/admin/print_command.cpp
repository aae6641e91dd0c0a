/*
 * Lays one stored slip out as the customer or kitchen print and writes it to a PDF file. run first
 * checks the options and opens the main store. It picks the slip by --fid, or the newest by
 * MAX(FID), and loads the settings from the program's ini and preference table. SlipLedger then
 * loads the slip, and its fields and customer are copied into a SlipPrintJob. ReportSlipPrinter
 * builds the print's content from that job, and buildSlipReport and writeReportPdf turn the
 * content into pages in the file.
 */
#include "app/admin/print_command.h"

#include "app/admin/demo_command.h"
#include "core/ini_file.h"
#include "core/pref_mng.h"
#include "core/program_files.h"
#include "core/session.h"
#include "core/settings.h"
#include "reports/printers.h"
#include "reports/report_output.h"
#include "reports/report_painter.h"
#include "sales/slip_ledger.h"
#include "sales/slip_printer.h"
#include "store/connection_sequence.h"
#include "store/location.h"
#include "store/pref_table.h"
#include "store/store.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

const QString kPdfQueue = QStringLiteral("pdf");

// MAX over an empty RFaktors gives one row holding NULL, so the isNull check is what reports "no
// slip yet".
std::optional<int> newestSlip(Store& store) {
    QSqlQuery q = store.exec(QStringLiteral("SELECT MAX(FID) FROM RFaktors"));
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toInt();
}

struct CustomerOnSlip {
    QString name;
    QString phone;
    QString address;
};

// A cid with no RCust row gives empty name, phone and address rather than an error.
CustomerOnSlip customer(Store& store, int cid) {
    CustomerOnSlip c;
    QSqlQuery q = store.exec(QStringLiteral("SELECT Cname, Cphone, CAddr FROM RCust WHERE CID = :cid"),
                             {{QStringLiteral(":cid"), cid}});
    if (q.next()) {
        c.name = q.value(0).toString();
        c.phone = q.value(1).toString();
        c.address = q.value(2).toString();
    }
    return c;
}

} // namespace

QString PrintCommand::summary() const {
    return QStringLiteral("write a stored slip's customer or kitchen print to a PDF file");
}

QString PrintCommand::usage() const {
    return QStringLiteral(
        "Usage: tablora-admin [--home DIR] print --pdf FILE [--fid ID] [--kind customer|kitchen]\n"
        "\n"
        "Lays the slip out exactly as its printer would get it, with the program folder's print\n"
        "settings (paper, margins, fonts, header and footer files), and writes it to FILE. Without\n"
        "--fid the newest slip is printed; the kind is the customer's slip unless told otherwise.\n"
        "The kitchen print shows every line that the kitchen's item list lets through.\n");
}

int PrintCommand::run(AdminContext& context, const QStringList& arguments) {
    const QMap<QString, QString> options =
        parseOptions(arguments, {QStringLiteral("pdf"), QStringLiteral("fid"), QStringLiteral("kind")});
    if (!options.contains(QStringLiteral("pdf")))
        throw UsageError(QStringLiteral("print needs --pdf FILE"));
    const QString kind = options.value(QStringLiteral("kind"), QStringLiteral("customer"));
    if (kind != QLatin1String("customer") && kind != QLatin1String("kitchen"))
        throw UsageError(QStringLiteral("--kind is customer or kitchen"));
    std::optional<int> fid;
    if (options.contains(QStringLiteral("fid"))) {
        bool ok = false;
        // "abc" fails toInt and leaves ok false. "0" and "-3" pass toInt but are refused by the
        // check below.
        fid = options.value(QStringLiteral("fid")).toInt(&ok);
        if (!ok || *fid <= 0)
            throw UsageError(QStringLiteral("--fid takes a slip id, a whole number above 0"));
    }

    const QString folder = context.programFolder;
    requireMainLocation(folder);
    auto store = openLocation(Location::mainStore(folder), false);
    requireMainTables(*store);
    if (!fid)
        fid = newestSlip(*store);
    if (!fid)
        throw AdminFailure(QStringLiteral("the store holds no slip yet"));
    // The id is checked before any settings or ledger are set up, so, for example, --fid 42 for a
    // slip that is gone ends with a plain message.
    if (!store->exec(QStringLiteral("SELECT 1 FROM RFaktors WHERE FID = :f"), {{QStringLiteral(":f"), *fid}}).next())
        throw AdminFailure(QStringLiteral("there is no slip with id %1 (a deleted or changed slip is gone)").arg(*fid));

    IniFile ini(QDir(folder).filePath(ProgramFiles::kProgramIni));
    TPrefMngTbl prefTable(*store);
    Settings settings;
    loadSettings(ini, prefTable, folder, settings);
    const PrinterItemLists itemLists = loadPrinterItemLists(folder);
    TPrefMng prefs(folder);
    TerminalInteraction ui(context.err);
    Session session;
    LedgerSettings ledgerSettings;
    SlipLedger ledger(*store, nullptr, session, ui, ini, ledgerSettings);
    const LoadedSlip slip = ledger.loadSlip(*fid);

    SlipPrintJob job;
    job.FID = slip.FID;
    job.number = slip.FNum;
    // The date and the time are joined as date, a dash, then time.
    job.dateTime = slip.tarikh + QLatin1Char('-') + slip.saat;
    job.tableName = slip.tblName;
    job.delivery = slip.Delivery;
    job.total = slip.total;
    job.lines = slip.lines;
    // Customer details are filled in only for a customer id above 0, and the address and phone are
    // then always printed.
    if (slip.CID > 0) {
        const CustomerOnSlip c = customer(*store, slip.CID);
        job.customerShown = true;
        job.customerCode = QString::number(slip.CID);
        job.customerName = c.name;
        job.customerPhone = c.phone;
        job.customerAddress = c.address;
        job.printAddress = true;
        job.printPhone = true;
    }

    // Contents come from the slip printer itself, so the file is what a printer would get.
    PdfReportOutput unused{QString()};
    // The catalogue offers the printer the single queue name kPdfQueue instead of the system's
    // printer list.
    const FixedPrinterCatalogue catalogue({kPdfQueue});
    // The printer reaches the store through a lambda that returns the open store's pointer; store
    // is declared earlier in run, so it outlives printer.
    ReportSlipPrinter printer(settings, itemLists, prefs, [&]() -> Store* { return store.get(); }, ui, unused,
                              catalogue);
    // kind was already limited to customer or kitchen, so anything that is not kitchen is the
    // customer print.
    const SlipReportContent content =
        kind == QLatin1String("kitchen") ? printer.kitchenSlipContent(job) : printer.customerSlipContent(job);
    // The path is made absolute, so the message below names the exact file whatever the working
    // folder is.
    const QString pdf = QFileInfo(options.value(QStringLiteral("pdf"))).absoluteFilePath();
    const int pages = writeReportPdf(buildSlipReport(content, settings), pdf);
    context.out << QStringLiteral("Printed slip %1 of %2 (id %3), %4 page(s), to %5\n")
                       .arg(slip.FNum, slip.tarikh)
                       .arg(slip.FID)
                       .arg(pages)
                       .arg(pdf);
    return 0;
}
