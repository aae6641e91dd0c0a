/*
 * Turns the one-line location files of the program folder into database locations. readFirstLine
 * gives a file's first line without byte order mark or line break. mainFromLine picks an SQLite
 * file, or a PostgreSQL address when the line holds the server mark; parseServerLine splits the
 * key=value segments by hand. Users and companion lines are refused when they name the main
 * database, so the main location must be resolved first and passed in. The folder-reading
 * functions go through fromFile, which puts the file name before a refusal's message.
 */
#include "store/location.h"

#include "core/errors.h"
#include "core/program_files.h"
#include "store/server_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Compared against the lower-cased line, so the mark must stay lower case. Spaces around "=" in
// the line keep it from matching.
const QString kServerStoreMark = QStringLiteral("initial catalog=rdbsql");
// The database the main store lives in on a server; users never live there.
const QString kMainServerDatabase = QStringLiteral("rdbsql");

QString inFile(QLatin1StringView file, const QString& message) {
    return QStringLiteral("فایل %1: %2").arg(file, message);
}

// index counts only the segments that hold text, from 1, so empty segments between doubled ";" do
// not shift the number.
QString badSegment(int index) {
    return QStringLiteral("خط اتصال به پایگاه داده درست نیست (بخش %1 به شکل نام=مقدار نیست)").arg(index);
}

// "host" or "host,port"; "." and "(local)" mean this machine, as they did for the old servers.
void setDataSource(ServerAddress& address, const QString& value) {
    // The last comma splits host from port: "db,5433" gives host "db" and port 5433. An empty host
    // leaves the address's host as it was, so ",5433" changes only the port.
    QString host = value;
    const int comma = value.lastIndexOf(QLatin1Char(','));
    if (comma >= 0) {
        bool ok = false;
        const int port = value.mid(comma + 1).trimmed().toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            throw Refusal(QStringLiteral("شماره درگاه سرور در خط اتصال درست نیست"));
        address.port = port;
        host = value.left(comma).trimmed();
    }
    if (host == QLatin1String(".") || host.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0)
        host = QStringLiteral("127.0.0.1");
    if (!host.isEmpty())
        address.host = host;
}

bool isSkippedSpace(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString cleanAbsolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

StoreLocation embeddedAt(const QString& file) {
    StoreLocation where;
    where.kind = StoreKind::Embedded;
    where.file = file;
    return where;
}

} // namespace

QString StoreLocation::describe() const {
    return kind == StoreKind::Embedded ? file : server.describe();
}

namespace Location {

std::optional<QString> readFirstLine(const QString& path) {
    QFile f(path);
    if (!f.exists())
        return std::nullopt;
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("فایل %1 خوانده نشد: %2").arg(QFileInfo(path).fileName(), f.errorString()));
    // Only the first line is read; the rest of the file is ignored.
    const QByteArray firstLine = f.readLine();
    QString line = QString::fromUtf8(firstLine);
    // A UTF-8 byte order mark decodes to U+FEFF and would otherwise become part of the file name
    // or the first key.
    if (line.startsWith(QChar(0xFEFF)))
        line.remove(0, 1);
    // Both CR and LF are stripped, so a Windows line end leaves nothing behind.
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

bool namesServerStore(const QString& line) {
    return line.toLower().contains(kServerStoreMark);
}

// The catalog or database key must begin the line or follow a ";": "Data Source=x;Database=y"
// matches, while a key appearing only inside another segment's value does not.
bool isConnectionLine(const QString& line) {
    static const QRegularExpression catalog(QStringLiteral("(^|;)\\s*(initial\\s+catalog|database)\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    return catalog.match(line).hasMatch();
}

ServerAddress parseServerLine(const QString& line) {
    ServerAddress address;
    // Cleared so that a line without a catalog key is refused below instead of keeping the
    // address's starting database.
    address.database.clear();
    const int n = line.size();
    int i = 0;
    int index = 0;
    while (i < n) {
        while (i < n && isSkippedSpace(line.at(i)))
            ++i;
        if (i >= n)
            break;
        // Stray ";" and empty segments are passed over without counting.
        if (line.at(i) == QLatin1Char(';')) {
            ++i;
            continue;
        }
        ++index;
        const int eq = line.indexOf(QLatin1Char('='), i);
        const int semi = line.indexOf(QLatin1Char(';'), i);
        // A ";" before the next "=" means this segment has no "=" of its own: "abc;x=1" fails at
        // segment 1.
        if (eq < 0 || (semi >= 0 && semi < eq))
            throw Refusal(badSegment(index));
        // simplified() collapses inner runs of spaces, so "Initial   Catalog" matches "initial
        // catalog".
        const QString key = line.mid(i, eq - i).simplified().toLower();
        if (key.isEmpty())
            throw Refusal(badSegment(index));
        i = eq + 1;
        while (i < n && isSkippedSpace(line.at(i)))
            ++i;
        QString value;
        if (i < n && (line.at(i) == QLatin1Char('"') || line.at(i) == QLatin1Char('\''))) {
            // A quoted value may hold ";"; a doubled quote stands for itself.
            const QChar quote = line.at(i++);
            bool closed = false;
            while (i < n) {
                if (line.at(i) == quote) {
                    // Example: the quoted value 'a''b' gives a'b.
                    if (i + 1 < n && line.at(i + 1) == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += line.at(i++);
            }
            if (!closed)
                throw Refusal(QStringLiteral("خط اتصال به پایگاه داده درست نیست (نقل‌قولی بسته نشده است)"));
            while (i < n && isSkippedSpace(line.at(i)))
                ++i;
            // Anything other than spaces between the closing quote and the next ";" is refused.
            if (i < n && line.at(i) != QLatin1Char(';'))
                throw Refusal(badSegment(index));
            ++i;
        } else {
            // An unquoted value runs to the next ";" or the line end and is trimmed; i then steps
            // past that ";".
            const int end = semi < 0 ? n : semi;
            value = line.mid(i, end - i).trimmed();
            i = end + 1;
        }

        // A later key overwrites an earlier one. Keys that match none of these names are ignored.
        if (key == QLatin1String("data source") || key == QLatin1String("server") ||
            key == QLatin1String("address") || key == QLatin1String("addr") ||
            key == QLatin1String("network address"))
            setDataSource(address, value);
        else if (key == QLatin1String("initial catalog") || key == QLatin1String("database"))
            address.database = value.toLower();
        else if (key == QLatin1String("user id") || key == QLatin1String("uid") || key == QLatin1String("user"))
            address.user = value;
        else if (key == QLatin1String("password") || key == QLatin1String("pwd"))
            address.password = value;
        // Provider, Persist Security Info and the like mean nothing to the PostgreSQL driver.
    }
    if (address.database.isEmpty())
        throw Refusal(QStringLiteral("خط اتصال نام پایگاه داده (Initial Catalog) را ندارد"));
    if (!ServerDatabase::isValidName(address.database))
        throw Refusal(ServerDatabase::badNameText(address.database));
    return address;
}

QString resolveFile(const QString& line, const QString& programFolder, QLatin1StringView bareName) {
    const QString name = line.trimmed();
    if (name.isEmpty())
        throw Refusal(QStringLiteral("نام فایل پایگاه داده خالی است"));
    const QDir folder(programFolder);
    // Only the bare-name test ignores case: other paths are used exactly as written.
    if (name.toLower() == bareName)
        return QDir::cleanPath(folder.absoluteFilePath(bareName));
    // absoluteFilePath keeps an absolute path as it is and joins a relative one to the program
    // folder.
    return QDir::cleanPath(folder.absoluteFilePath(name));
}

StoreLocation mainFromLine(const QString& line, const QString& programFolder) {
    if (!namesServerStore(line))
        return embeddedAt(resolveFile(line, programFolder, ProgramFiles::kMainDatabase));
    StoreLocation where;
    where.kind = StoreKind::Server;
    where.server = parseServerLine(line);
    return where;
}

StoreLocation usersFromLine(const std::optional<QString>& line, const QString& programFolder,
                            const StoreLocation& main) {
    const QString usersInMain = QStringLiteral("پایگاه داده کاربران نباید همان پایگاه داده اصلی باشد");
    // A missing users location file means the users file of its default name in the program
    // folder.
    if (!line)
        return embeddedAt(QDir::cleanPath(QDir(programFolder).absoluteFilePath(ProgramFiles::kUsersDatabase)));
    if (isConnectionLine(*line)) {
        StoreLocation where;
        where.kind = StoreKind::Server;
        where.server = parseServerLine(*line);
        // The main server database name is refused even when the main store is embedded; a server
        // main store's own database name is refused as well.
        if (where.server.database == kMainServerDatabase ||
            (main.kind == StoreKind::Server && where.server.database == main.server.database))
            throw Refusal(usersInMain);
        return where;
    }
    StoreLocation where = embeddedAt(resolveFile(*line, programFolder, ProgramFiles::kUsersDatabase));
    // Both paths are cleaned and made absolute, so "x/../main.db" and "main.db" compare equal. The
    // comparison is case-sensitive.
    if (main.kind == StoreKind::Embedded && cleanAbsolute(where.file) == cleanAbsolute(main.file))
        throw Refusal(usersInMain);
    return where;
}

ServerAddress companionFromLine(const QString& line, const StoreLocation& main) {
    const ServerAddress address = parseServerLine(line);
    // Only a server main store can clash; with an embedded main store, any companion line is
    // accepted.
    if (main.kind == StoreKind::Server && address.database == main.server.database)
        throw Refusal(QStringLiteral("پایگاه داده حسابداری همراه نباید همان پایگاه داده اصلی باشد"));
    return address;
}

namespace {

QString pathOf(const QString& programFolder, QLatin1StringView file) {
    return QDir(programFolder).filePath(file);
}

// Reads a location file's line and hands it to parse; any fault names the file.
template <typename Parse>
auto fromFile(const QString& programFolder, QLatin1StringView file, Parse parse) {
    // A refusal gets the file name put before its message. A FileError's message already names the
    // file, so it is passed on as a Refusal unchanged.
    try {
        return parse(readFirstLine(pathOf(programFolder, file)));
    } catch (const Refusal& r) {
        throw Refusal(inFile(file, r.message()));
    } catch (const FileError& e) {
        throw Refusal(e.message());
    }
}

} // namespace

StoreLocation mainStore(const QString& programFolder) {
    return fromFile(programFolder, ProgramFiles::kMainLocation, [&](const std::optional<QString>& line) {
        // A missing main location file is refused. The users and archive files instead fall back
        // to a default or to nothing.
        if (!line)
            throw Refusal(QStringLiteral("در پوشه برنامه یافت نشد"));
        return mainFromLine(*line, programFolder);
    });
}

StoreLocation usersStore(const QString& programFolder, const StoreLocation& main) {
    return fromFile(programFolder, ProgramFiles::kUsersLocation, [&](const std::optional<QString>& line) {
        return usersFromLine(line, programFolder, main);
    });
}

bool hasCompanion(const QString& programFolder) {
    // Only the file's existence is tested here; companionStore reads its line.
    return QFileInfo::exists(pathOf(programFolder, ProgramFiles::kCompanionLocation));
}

ServerAddress companionStore(const QString& programFolder, const StoreLocation& main) {
    return fromFile(programFolder, ProgramFiles::kCompanionLocation, [&](const std::optional<QString>& line) {
        if (!line)
            throw Refusal(QStringLiteral("در پوشه برنامه یافت نشد"));
        return companionFromLine(*line, main);
    });
}

std::optional<ServerAddress> archiveStore(const QString& programFolder) {
    return fromFile(programFolder, ProgramFiles::kArchiveLocation,
                    [&](const std::optional<QString>& line) -> std::optional<ServerAddress> {
                        if (!line)
                            return std::nullopt;
                        // The archive line is always parsed as a server address; a file path here
                        // fails as a bad connection line.
                        return parseServerLine(*line);
                    });
}

} // namespace Location
