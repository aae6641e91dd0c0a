// simulator_spool.h — SimulatorSpool: the folder through which tablora-admin and the tests tell the caller-ID simulator plug-in which events to raise.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One event the simulator raises, on device 1.
struct SimulatedEvent {
    int code = 0;
    int line = 0;
    QString number; // the caller's number (code 2)
    QString raw;    // the description GetNewAnswer gives
};

// Commands are text lines, one event each:
//   number LINE NUMBER   a call: the caller's number on the line (code 2)
//   answer LINE          the call was answered (1)
//   hangup LINE          the handset was put down (3)
//   lift LINE            the handset was lifted (4)
//   unplug LINE          the telephone line was unplugged (7)
//   usb-on / usb-off     the box was connected (9) / disconnected (10)
//   code N TEXT          any other code with its raw text (logged only)
// Each post is one file of the folder, written whole before it appears, so the plug-in never
// reads half a command; the plug-in takes the files in the order they were posted.
class SimulatorSpool {
public:
    // The spool folder of a program folder.
    static QString folder(const QString& programFolder);
    // Writes the commands as one post; FileError when the folder cannot be written. Every line
    // is checked first (Refusal naming the bad line), so nothing is posted from a bad list.
    static void post(const QString& programFolder, const QStringList& commands);
    // Takes every post waiting in the folder, oldest first, and gives their events; the files
    // are removed. Lines that are not commands are skipped.
    static std::vector<SimulatedEvent> take(const QString& programFolder);
    // One command line as an event; nothing for a line that is not a command.
    static std::optional<SimulatedEvent> parse(const QString& line);
};
