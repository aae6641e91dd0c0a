/*
 * Turns the modem's byte stream into reports. Bytes gather in pending_ across feed calls until CR
 * or LF, so a line split between reads is rejoined, and each finished line goes to readLine. OK,
 * ERROR and RING become reports at once. DATE, TIME and NAME wait in call_ and callLines_ until an
 * NMBR line closes a Call report and resets both.
 */
#include "devices/callerid/modem_caller_lines.h"

namespace {

// Longer than any line a modem sends: what grows past it is noise.
constexpr qsizetype kLongestLine = 256;

} // namespace

const QStringList& ModemCallerLines::initCommands() {
    static const QStringList commands = {QStringLiteral("AT+VCID=1"), QStringLiteral("AT#CID=1"),
                                         QStringLiteral("AT%CCID=1"), QStringLiteral("AT#CC1"),
                                         QStringLiteral("AT*ID1")};
    return commands;
}

std::vector<ModemReport> ModemCallerLines::feed(const QByteArray& bytes) {
    std::vector<ModemReport> out;
    for (const char c : bytes) {
        if (c == '\r' || c == '\n') {
            // An overlong line's tail is discarded here, and the flag and buffer are reset so the
            // next line starts clean; the empty "line" between the CR and LF of a CRLF is dropped
            // by readLine.
            if (!overlong_)
                readLine(pending_, out);
            pending_.clear();
            overlong_ = false;
            continue;
        }
        if (overlong_)
            continue;
        pending_ += c;
        if (pending_.size() > kLongestLine) {
            pending_.clear();
            overlong_ = true;
        }
    }
    return out;
}

void ModemCallerLines::readLine(const QByteArray& bytes, std::vector<ModemReport>& out) {
    const QString line = QString::fromLatin1(bytes).trimmed();
    if (line.isEmpty())
        return;
    const QString upper = line.toUpper();
    if (upper == u"OK" || upper == u"ERROR" || upper == u"RING") {
        ModemReport r;
        r.kind = upper == u"OK" ? ModemReport::Ok : upper == u"ERROR" ? ModemReport::Error : ModemReport::Ring;
        r.raw = line;
        out.push_back(r);
        return;
    }
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return;
    // Tags compare regardless of case; an echoed "AT+VCID=1" has the tag "AT+VCID" and is skipped
    // without joining the call's raw text.
    const QString tag = line.left(equals).trimmed().toUpper();
    const QString value = line.mid(equals + 1).trimmed();
    if (tag == u"DATE")
        call_.date = value;
    else if (tag == u"TIME")
        call_.time = value;
    else if (tag == u"NAME")
        call_.name = value;
    else if (tag != u"NMBR")
        return;
    callLines_ << line;
    if (tag != u"NMBR")
        return;
    // "P": kept back by the caller; "O": not available. Neither is a number to look up.
    const QString code = value.toUpper();
    // Example: "DATE=0315", "TIME=1412", "NMBR=P" give a withheld Call with an empty number and
    // the raw text "DATE=0315 TIME=1412 NMBR=P".
    call_.withheld = value.isEmpty() || code == u"P" || code == u"O" || code == u"PRIVATE";
    call_.number = call_.withheld ? QString() : value;
    call_.kind = ModemReport::Call;
    call_.raw = callLines_.join(u' ');
    out.push_back(call_);
    call_ = ModemReport();
    callLines_.clear();
}
