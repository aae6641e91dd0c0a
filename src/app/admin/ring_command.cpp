/*
 * Turns "ring" and "caller-event" arguments into one command line and posts it through
 * SimulatorSpool into the program folder, then echoes it on standard output. Line events carry a
 * line number from 1 to kHighestLine; the two usb events carry none.
 */
#include "app/admin/ring_command.h"

#include "devices/callerid/simulator_spool.h"

namespace {

// Short helper that turns the Latin-1 literals of this file into QStrings.
QString s(const char* latin) { return QString::fromLatin1(latin); }

constexpr int kHighestLine = 8;

void post(AdminContext& context, const QString& command) {
    SimulatorSpool::post(context.programFolder, {command});
    context.out << "Posted to the caller-ID simulator: " << command << "\n";
}

} // namespace

QString RingCommand::summary() const { return s("ring a line of the caller-ID simulator with a caller's number"); }

QString RingCommand::usage() const {
    return s("Usage: tablora-admin [--home DIR] ring [--line N] --number NUMBER\n"
             "\n"
             "Raises a call on line N (1 to 8, default 1) of the caller-ID simulator plug-in\n"
             "(callerid_simulator.so, the program's default caller-ID plug-in): the running\n"
             "program with caller ID switched on shows the call window of that line with the\n"
             "customer whose phone matches NUMBER. Exit status 0 when the call was posted.\n");
}

int RingCommand::run(AdminContext& context, const QStringList& arguments) {
    const QMap<QString, QString> options = parseOptions(arguments, {s("line"), s("number")});
    // --line is read with 1 as the default and 1 to kHighestLine as the range given to
    // wholeNumberOption.
    const int line = wholeNumberOption(options, s("line"), 1, 1, kHighestLine);
    const QString number = options.value(s("number")).trimmed();
    if (number.isEmpty() || number.contains(u' '))
        throw UsageError(s("ring needs --number, one word"));
    post(context, s("number %1 %2").arg(line).arg(number));
    return 0;
}

QString CallerEventCommand::summary() const { return s("raise another event of the caller-ID simulator (hang-up, unplug...)"); }

QString CallerEventCommand::usage() const {
    return s("Usage: tablora-admin [--home DIR] caller-event EVENT [--line N]\n"
             "\n"
             "Raises EVENT on the caller-ID simulator plug-in, on line N (1 to 8, default 1):\n"
             "  answer    the call was answered\n"
             "  hangup    the handset was put down\n"
             "  lift      the handset was lifted\n"
             "  unplug    the telephone line was unplugged\n"
             "  usb-on    the box was plugged in (no line)\n"
             "  usb-off   the box was unplugged (no line)\n");
}

int CallerEventCommand::run(AdminContext& context, const QStringList& arguments) {
    if (arguments.isEmpty())
        throw UsageError(s("caller-event needs an EVENT"));
    const QString event = arguments.first();
    // Options are parsed after the event word, which must come first.
    const QMap<QString, QString> options = parseOptions(arguments.mid(1), {s("line")});
    // --line is read before the event is looked at, so a bad value is refused even for usb events.
    // Those events then refuse any --line at all.
    const int line = wholeNumberOption(options, s("line"), 1, 1, kHighestLine);
    if (event == u"usb-on" || event == u"usb-off") {
        if (options.contains(s("line")))
            throw UsageError(event + s(" has no line"));
        post(context, event);
        return 0;
    }
    if (!QStringList{s("answer"), s("hangup"), s("lift"), s("unplug")}.contains(event))
        throw UsageError(s("unknown event: ") + event);
    post(context, s("%1 %2").arg(event, QString::number(line)));
    return 0;
}
