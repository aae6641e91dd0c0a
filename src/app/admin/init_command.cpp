/*
 * Runs the "init" admin command. It first plans the main, users and companion location files: a
 * line already in the folder is kept, a different one given now is refused, and all three are
 * checked before anything is written. The lines are parsed into store locations, and each store is
 * checked for its tables without creating anything. The command returns early when every store is
 * ready and no location file is missing. Otherwise it copies shipped files into a fresh folder,
 * creates the missing stores, records the version and starting printers, and writes the location
 * files last. CreatedFiles deletes embedded store files made by a run that throws before keep().
 */
#include "app/admin/init_command.h"
#include "app/admin/voices_command.h"

#include "core/errors.h"
#include "core/ini_file.h"
#include "core/pref_mng.h"
#include "core/program_files.h"
#include "reports/printer_settings.h"
#include "reports/printers.h"
#include "reports/ui/printer_output.h"
#include "store/connection_sequence.h"
#include "store/location.h"
#include "store/schema.h"
#include "store/server_database.h"
#include "store/sql_dialect.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

namespace {

// One location file: the line already in the folder wins; a different line given now is refused.
struct LocationLine {
    // The location file's name inside the program folder.
    QLatin1StringView file;
    // The first line of that file when the folder already has it.
    std::optional<QString> existing;
    std::optional<QString> line; // what the folder will hold; nothing: no file

    // An existing file is never rewritten; a file is written only when the folder lacks it and
    // there is a line to put in it.
    bool toWrite() const { return line && !existing; }
};

// The precedence is the existing line, then the given one, then the fallback. Lines are compared
// trimmed, so an existing "rdb.mdb" and a given " rdb.mdb " do not conflict. Only the main file
// has a fallback, so users and companion get no file unless given.
LocationLine plan(const QString& folder, QLatin1StringView file, const std::optional<QString>& given,
                  const std::optional<QString>& fallback) {
    LocationLine l{file, Location::readFirstLine(QDir(folder).filePath(file)), std::nullopt};
    if (l.existing && given && given->trimmed() != l.existing->trimmed())
        throw AdminFailure(QStringLiteral("%1 already names another database; nothing was changed. "
                                          "Remove the file first to set the folder up anew.")
                               .arg(file));
    l.line = l.existing ? l.existing : (given ? given : fallback);
    return l;
}

// A present option keeps its value even when empty, so "--users" with an empty value is treated as
// given, not as absent.
std::optional<QString> option(const QMap<QString, QString>& options, const QString& name) {
    return options.contains(name) ? std::optional<QString>(options.value(name)) : std::nullopt;
}

// Whether the database at a location exists and holds the table; nothing is created to find out.
bool holds(const StoreLocation& where, const QString& table) {
    if (where.kind == StoreKind::Embedded ? !QFileInfo::exists(where.file) : !ServerDatabase::exists(where.server))
        return false;
    auto store = openLocation(where, false);
    return store->dialect().hasTable(*store, table);
}

// This is the same existence test as holds(), but it asks the schema whether the main store is
// installed instead of looking for one table.
bool mainInstalled(const StoreLocation& where) {
    if (where.kind == StoreKind::Embedded ? !QFileInfo::exists(where.file) : !ServerDatabase::exists(where.server))
        return false;
    auto store = openLocation(where, false);
    return Schema::isMainInstalled(*store);
}

// The companion line yields only a server address, so it is wrapped here as a server location.
StoreLocation onServer(const ServerAddress& address) {
    StoreLocation where;
    where.kind = StoreKind::Server;
    where.server = address;
    return where;
}

// Files this run created; removed again when the run fails, so a failed init leaves no empty store.
class CreatedFiles {
public:
    // This runs during unwinding when the run throws, and removes each noted file together with
    // the SQLite side files beside it.
    ~CreatedFiles() {
        if (kept_)
            return;
        for (const QString& f : files_)
            for (const char* suffix : {"", "-wal", "-shm", "-journal"})
                QFile::remove(f + QLatin1String(suffix));
    }
    // Only embedded files that do not yet exist are noted, so a file that was there before the run
    // is never deleted. It must be called before the location is opened, because opening creates
    // the file. Server databases are not tracked.
    void noteIfNew(const StoreLocation& where) {
        if (where.kind == StoreKind::Embedded && !QFileInfo::exists(where.file))
            files_ << where.file;
    }
    void keep() { kept_ = true; }

private:
    QStringList files_;
    bool kept_ = false;
};

// Copies the files of `from` matching `names` (all when empty) into `to`, with `flags` saying
// whether subfolders go too; returns how many were copied.
int copyFilesInto(const QString& from, const QString& to, const QStringList& names, QDirIterator::IteratorFlags flags) {
    // The call copies nothing when the source is unset, is not a folder, or is the program folder
    // itself.
    if (from.isEmpty() || !QFileInfo(from).isDir() || QDir(from) == QDir(to))
        return 0;
    int copied = 0;
    const QDir source(from);
    // Hidden files are included. An empty names list matches every file.
    QDirIterator it(from, names, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, flags);
    while (it.hasNext()) {
        const QString file = it.next();
        // Using the path relative to the source keeps the source's subfolder layout inside the
        // program folder.
        const QString target = QDir(to).filePath(source.relativeFilePath(file));
        if (QFileInfo::exists(target))
            continue; // a file of the folder is never overwritten
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            throw FileError(QStringLiteral("cannot copy %1 into the program folder").arg(source.relativeFilePath(file)));
        ++copied;
    }
    return copied;
}

void writeLocationFile(const QString& folder, const LocationLine& l, bool holdsPassword) {
    QSaveFile f(QDir(folder).filePath(l.file));
    if (!f.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("cannot write %1: %2").arg(l.file, f.errorString()));
    // The line is written trimmed with one newline. QSaveFile makes the file appear only on
    // commit, so a failed write leaves no partial location file.
    f.write(l.line->trimmed().toUtf8() + '\n');
    // A connection line's password is readable by the folder's owner only.
    if (holdsPassword)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!f.commit())
        throw FileError(QStringLiteral("cannot write %1: %2").arg(l.file, f.errorString()));
}

template <typename T, typename Parse>
T parseIn(QLatin1StringView file, Parse parse) {
    try {
        return parse();
    } catch (const Refusal& r) {
        throw AdminFailure(QStringLiteral("%1: %2").arg(file, r.message()));
    }
}

} // namespace

QString InitCommand::summary() const {
    return QStringLiteral("set up a program folder: location files, shipped files and a fresh store");
}

QString InitCommand::usage() const {
    return QStringLiteral(
        "Usage: tablora-admin [--home DIR] init [--server LINE] [--users FILE-OR-LINE] [--companion LINE]\n"
        "\n"
        "Creates the program folder, writes its location files, copies the shipped files into it and\n"
        "creates the stores with their tables and base rows. On a folder whose stores are already\n"
        "there it changes nothing and says so. A new folder also gets the announcer's spoken numbers\n"
        "when espeak-ng and sox are installed (see voices).\n"
        "\n"
        "  --server LINE          keep the main store on a PostgreSQL server; LINE is a connection line\n"
        "                         such as \"Provider=SQLOLEDB.1;Data Source=host,5432;Initial Catalog=RDBSQL;\n"
        "                         User ID=tablora;Password=secret\". Default: the embedded store rdb.mdb\n"
        "                         in the program folder.\n"
        "  --users FILE-OR-LINE   the users database: a SQLite file (relative to the program folder), or\n"
        "                         a connection line naming a database other than the main one.\n"
        "                         Default: dbusers.mdb in the program folder.\n"
        "  --companion LINE       the companion accounting database on a PostgreSQL server (production\n"
        "                         formulas and raw-material stock).\n");
}

int InitCommand::run(AdminContext& context, const QStringList& arguments) {
    const auto options = parseOptions(arguments, {QStringLiteral("server"), QStringLiteral("users"),
                                                  QStringLiteral("companion")});
    const QString folder = context.programFolder;
    if (!QDir().mkpath(folder))
        throw AdminFailure(QStringLiteral("cannot create the program folder %1").arg(folder));

    // All three plans are made before anything is created or written, so a conflicting line stops
    // the run with the folder unchanged.
    const LocationLine mainLine = plan(folder, ProgramFiles::kMainLocation, option(options, QStringLiteral("server")),
                                       QString(ProgramFiles::kMainDatabase));
    const LocationLine usersLine =
        plan(folder, ProgramFiles::kUsersLocation, option(options, QStringLiteral("users")), std::nullopt);
    const LocationLine companionLine =
        plan(folder, ProgramFiles::kCompanionLocation, option(options, QStringLiteral("companion")), std::nullopt);

    const StoreLocation main = parseIn<StoreLocation>(ProgramFiles::kMainLocation, [&] {
        return Location::mainFromLine(*mainLine.line, folder);
    });
    // A --server line that parses to the embedded kind is refused rather than silently ignored.
    if (options.contains(QStringLiteral("server")) && main.kind != StoreKind::Server)
        throw AdminFailure(QStringLiteral("--server: the line selects the server store only when it names the "
                                          "catalog RDBSQL (\"Initial Catalog=RDBSQL\")"));
    const StoreLocation users = parseIn<StoreLocation>(ProgramFiles::kUsersLocation, [&] {
        // With no users line, the location comes from the folder and the main store; usage gives
        // dbusers.mdb in the folder as the default.
        return Location::usersFromLine(usersLine.line, folder, main);
    });
    const std::optional<StoreLocation> companion =
        parseIn<std::optional<StoreLocation>>(ProgramFiles::kCompanionLocation, [&]() -> std::optional<StoreLocation> {
            if (!companionLine.line)
                return std::nullopt;
            return onServer(Location::companionFromLine(*companionLine.line, main));
        });

    // The main location file is written last, so a run that failed earlier still counts as a fresh
    // folder the next time.
    const bool freshFolder = !mainLine.existing;
    const bool mainReady = mainInstalled(main);
    const bool usersReady = holds(users, QStringLiteral("TUNames"));
    // A folder without a companion needs none, so it counts as ready.
    const bool companionReady = !companion || holds(*companion, QStringLiteral("anbar"));
    const bool filesToWrite = mainLine.toWrite() || usersLine.toWrite() || companionLine.toWrite();
    if (mainReady && usersReady && companionReady && !filesToWrite) {
        context.out << "Nothing changed: " << folder << " already holds its stores (main store: "
                    << main.describe() << ").\n";
        return 0;
    }

    // This is declared before any store is created, so a throw from any step below removes the new
    // embedded files.
    CreatedFiles created;
    // Shipped files are copied only into a fresh folder: the whole data folder with its
    // subfolders, and only the top-level *.so files beside the programs.
    if (freshFolder) {
        // The device plug-ins are built beside the programs.
        const int copied = copyFilesInto(context.dataFolder, folder, {}, QDirIterator::Subdirectories) +
                           copyFilesInto(QCoreApplication::applicationDirPath(), folder, {QStringLiteral("*.so")},
                                         QDirIterator::NoIteratorFlags);
        if (copied > 0)
            context.out << "Copied " << copied << " shipped files.\n";
    }
    if (!mainReady) {
        // On a server the database itself must exist before it can be opened. The embedded file is
        // noted before opening, while it is still absent.
        if (main.kind == StoreKind::Server)
            ServerDatabase::createIfMissing(main.server);
        created.noteIfNew(main);
        auto store = openLocation(main, true);
        Schema::installMain(*store);
        Schema::insertBaseRows(*store);
        context.out << "Created the main store: " << main.describe() << "\n";
    }
    if (!usersReady) {
        created.noteIfNew(users);
        openUsersStore(users, true);
        context.out << "Created the users database: " << users.describe() << "\n";
    }
    // companion is set here: companionReady is false only when a companion location exists.
    if (!companionReady) {
        ServerDatabase::createIfMissing(companion->server);
        auto store = openLocation(*companion, false);
        Schema::installCompanion(*store);
        context.out << "Created the companion database: " << companion->describe() << "\n";
    }
    // The schema version is recorded only when the main store was just created, so an existing
    // store keeps the version already in the ini file.
    if (!mainReady) {
        IniFile ini(QDir(folder).filePath(ProgramFiles::kProgramIni));
        TPrefMng::saveVersion(ini, Schema::kCurrentVersion);
    }
    {
        // Starting printers are stored on every run that gets this far, not only on a fresh
        // folder.
        IniFile ini(QDir(folder).filePath(ProgramFiles::kProgramIni));
        storeStartingPrinters(ini, numberedPrinters(*programPrinterCatalogue()));
    }
    // The location files go last: a folder that has them is a finished one.
    if (usersLine.toWrite())
        writeLocationFile(folder, usersLine, users.kind == StoreKind::Server && !users.server.password.isEmpty());
    if (companionLine.toWrite())
        writeLocationFile(folder, companionLine, !companion->server.password.isEmpty());
    if (mainLine.toWrite())
        writeLocationFile(folder, mainLine, main.kind == StoreKind::Server && !main.server.password.isEmpty());
    // From here on the created store files stay, even if making the voices fails.
    created.keep();
    // Last, so a failed init leaves no voices behind either.
    if (freshFolder)
        makeMissingVoices(context);
    context.out << "Program folder ready: " << folder << "\n";
    return 0;
}
