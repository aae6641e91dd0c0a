/*
 * Carries simulator commands through files in a folder under the program folder. post checks every
 * line with parse, then writes the lines as one file whose name sorts by posting time. take lists
 * the files by name, reads and deletes each one, and parses its lines back into events. Both sides
 * use parse, so a line that post accepts is read back as the same event.
 */
#include "devices/callerid/simulator_spool.h"

#include "core/errors.h"
#include "devices/callerid/caller_device_api.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const QString kFolderName = QStringLiteral("callerid_simulator");
const QString kSuffix = QStringLiteral(".cmd");
const QString kNotWritten = QStringLiteral("فرمان شبیه‌ساز کالر آیدی نوشته نشد: ");

// Gives an empty optional for any text that is not a whole integer.
std::optional<int> lineNumber(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

QString SimulatorSpool::folder(const QString& programFolder) { return QDir(programFolder).filePath(kFolderName); }

std::optional<SimulatedEvent> SimulatorSpool::parse(const QString& text) {
    // Runs of whitespace collapse, so "number  1   0912" and "number 1 0912" parse alike.
    const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return std::nullopt;
    const QString& verb = words.first();
    SimulatedEvent e;
    e.raw = text.simplified();
    if (verb == u"usb-on" || verb == u"usb-off") {
        if (words.size() != 1)
            return std::nullopt;
        e.code = verb == u"usb-on" ? CALLER_EVENT_USB_CONNECTED : CALLER_EVENT_USB_DISCONNECTED;
        return e;
    }
    if (verb == u"code") {
        // Example: "code 12 dial tone lost" gives code 12 with the raw text "dial tone lost"; a
        // code of 0 or above 32767 is no command.
        const auto code = words.size() >= 2 ? lineNumber(words[1]) : std::nullopt;
        if (!code || *code <= 0 || *code > 32767)
            return std::nullopt;
        e.code = *code;
        e.raw = words.mid(2).join(u' ');
        return e;
    }
    static const QList<std::pair<QString, int>> onLine = {
        {QStringLiteral("answer"), CALLER_EVENT_ANSWERED},   {QStringLiteral("hangup"), CALLER_EVENT_HANDSET_DOWN},
        {QStringLiteral("lift"), CALLER_EVENT_HANDSET_UP},   {QStringLiteral("unplug"), CALLER_EVENT_LINE_UNPLUGGED},
        {QStringLiteral("number"), CALLER_EVENT_NUMBER}};
    for (const auto& [name, code] : onLine) {
        if (verb != name)
            continue;
        const int wanted = code == CALLER_EVENT_NUMBER ? 3 : 2;
        const auto line = words.size() == wanted ? lineNumber(words[1]) : std::nullopt;
        if (!line || *line < -32768 || *line > 32767)
            return std::nullopt;
        e.code = code;
        e.line = *line;
        if (code == CALLER_EVENT_NUMBER)
            e.number = words[2];
        return e;
    }
    return std::nullopt;
}

void SimulatorSpool::post(const QString& programFolder, const QStringList& commands) {
    for (const QString& c : commands)
        if (!parse(c))
            throw Refusal(QStringLiteral("فرمان شبیه‌ساز کالر آیدی نادرست است: ") + c);
    const QString dir = folder(programFolder);
    if (!QDir().mkpath(dir))
        throw FileError(kNotWritten + dir);
    // Names sort in posting order: the time, then this process and its own count.
    static QAtomicInteger<int> counter;
    // Each part is zero-padded to a fixed width, so name order equals numeric order; two posts in
    // the same millisecond from one process still differ by the counter.
    const QString name = QStringLiteral("%1-%2-%3")
                             .arg(QDateTime::currentMSecsSinceEpoch(), 15, 10, QLatin1Char('0'))
                             .arg(QCoreApplication::applicationPid(), 10, 10, QLatin1Char('0'))
                             .arg(counter.fetchAndAddRelaxed(1), 8, 10, QLatin1Char('0'));
    // QSaveFile writes a temporary file and renames it on commit, so take never sees a partly
    // written post.
    QSaveFile file(QDir(dir).filePath(name + kSuffix));
    if (!file.open(QIODevice::WriteOnly) || file.write((commands.join(u'\n') + u'\n').toUtf8()) < 0 || !file.commit())
        throw FileError(kNotWritten + file.fileName() + u'\n' + file.errorString());
}

std::vector<SimulatedEvent> SimulatorSpool::take(const QString& programFolder) {
    std::vector<SimulatedEvent> events;
    QDir dir(folder(programFolder));
    const QStringList posts = dir.entryList({u'*' + kSuffix}, QDir::Files, QDir::Name);
    for (const QString& name : posts) {
        QFile file(dir.filePath(name));
        // A file that cannot be opened stays in the folder and is tried again by the next take.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        file.close();
        // The file is removed before its lines are parsed, so a post is taken once even when none
        // of its lines is a command; the trailing newline added by post gives an empty last line,
        // which parse skips.
        file.remove();
        for (const QString& line : lines)
            if (const auto e = parse(line))
                events.push_back(*e);
    }
    return events;
}
