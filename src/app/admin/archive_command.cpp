/*
 * Implements the archive command. run() checks the folder and its tables, opens the main store and
 * hands it to archive(). archive() reads the options, derives the cut-off date and the archive
 * file name from the store's kind, refuses an existing file, and runs Archiver with a backup made
 * by the injected maker. Every ProgramError raised in that work leaves as an AdminFailure with its
 * message flattened to one line. A successful run prints one summary line and returns 0.
 */
#include "app/admin/archive_command.h"

#include "core/session.h"
#include "store/archive.h"
#include "store/backup.h"
#include "store/connection_sequence.h"
#include "store/location.h"

#include <QFile>

namespace {

// A bare flag without a value. It is taken out before parseOptions, which would otherwise demand a
// value for it.
const QString kBalances = QStringLiteral("--balances");

// A scheduled run's log keeps one line per run.
QString oneLine(const QString& text) {
    // "\r\n" is replaced first so a Windows line break becomes one space, not two. For example,
    // "a\r\nb" becomes "a b".
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

QString ArchiveCommand::summary() const {
    return QStringLiteral("archive slips, movements and logs up to a date into an archive file");
}

QString ArchiveCommand::usage() const {
    return QStringLiteral(
        "Usage: tablora-admin [--home DIR] archive --until DATE --file FILE [--balances]\n"
        "\n"
        "Writes the whole main store to FILE (\".mdb\" on the embedded store, \".brs\" on the server\n"
        "store is added when missing), then removes every slip, slip line, charge, deletion-log line,\n"
        "cash session and cash movement up to the cut-off date, leaving one summary slip per month.\n"
        "The cut-off date follows from DATE (yyyy/mm/dd) as in the program: three days before it on\n"
        "the embedded store, the last day of the month before it on the server store.\n"
        "  --balances  also write one opening row per customer whose balance up to then is not 0.\n"
        "An existing FILE is never replaced. Everything is removed in one transaction: on any failure\n"
        "the store stays as it was. Prints one line; exit status 0 on success, 1 on failure.\n");
}

int ArchiveCommand::run(AdminContext& context, const QStringList& arguments) {
    requireMainLocation(context.programFolder);
    auto store = openLocation(Location::mainStore(context.programFolder), false);
    requireMainTables(*store);
    return archive(*store, context, arguments);
}

// Public apart from run() so the work can run on a store that is already open.
int ArchiveCommand::archive(Store& store, AdminContext& context, const QStringList& arguments) {
    QStringList rest = arguments;
    // removeAll counts every occurrence, so the flag may appear anywhere, and more than once, with
    // the same effect.
    const bool withBalances = rest.removeAll(kBalances) > 0;
    const QMap<QString, QString> options = parseOptions(rest, {QStringLiteral("until"), QStringLiteral("file")});
    // parseOptions accepts options that are left out, so the two required ones are checked here.
    // Both are missing-value errors on the command line and leave with exit 2.
    if (!options.contains(QStringLiteral("until")) || !options.contains(QStringLiteral("file")))
        throw UsageError(QStringLiteral("archive needs --until DATE and --file FILE"));
    try {
        const QString cutOff = Archiving::cutOffDate(store.kind(), options.value(QStringLiteral("until")));
        const QString file = Archiving::archiveFileName(store.kind(), options.value(QStringLiteral("file")));
        // The existence test uses the derived name, with the extension added, so "--file x" stops
        // on an existing "x.mdb" as well.
        if (QFile::exists(file))
            throw AdminFailure(QStringLiteral("%1 exists already: give another file name").arg(file));
        const std::unique_ptr<TBackUp> backup = makeBackUp_(store);
        const Session session;
        const Archiver::Outcome done = Archiver(store, *backup, session).archiveUpTo(cutOff, withBalances, file);
        context.out << QStringLiteral("Archived up to %1 into %2: %3 monthly summary slips, %4 opening rows.\n")
                           .arg(cutOff, file)
                           .arg(done.monthlySlips)
                           .arg(done.openingRows);
        return 0;
    } catch (const AdminFailure&) {
        throw;
    } catch (const ProgramError& e) {
        throw AdminFailure(oneLine(e.message()));
    }
}
