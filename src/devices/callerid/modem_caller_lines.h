// modem_caller_lines.h — ModemCallerLines: reads what a caller-ID modem sends (RING, the DATE/TIME/NMBR/NAME lines of a call, OK/ERROR) into calls and replies.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// One thing the modem said.
struct ModemReport {
    enum Kind { Ok, Error, Ring, Call };
    Kind kind = Ok;
    QString number;  // Call: the caller's number as sent; empty when withheld or unavailable
    bool withheld = false; // Call: the caller kept the number back ("P") or it was unavailable ("O")
    QString name;    // Call: the name, when it came before the number
    QString date;    // Call: "MMDD" as sent
    QString time;    // Call: "HHMM" as sent
    QString raw;     // the lines it was read from, joined by spaces
};

class ModemCallerLines {
public:
    // The commands that switch caller-ID reporting on, tried in order until one answers OK.
    static const QStringList& initCommands();

    // Adds what came from the port and gives what it completed. A call is complete with its
    // number line; DATE, TIME and NAME before it go with it. Lines that mean nothing here are
    // skipped; a line that grows beyond a bound without ending is dropped.
    std::vector<ModemReport> feed(const QByteArray& bytes);

private:
    void readLine(const QByteArray& line, std::vector<ModemReport>& out);

    QByteArray pending_;
    bool overlong_ = false;
    ModemReport call_; // the call being gathered
    QStringList callLines_;
};
