// The caller-ID modem: its lines read into calls, and the plug-in driven through a pseudo-terminal that plays the modem.
#include "core/errors.h"
#include "devices/callerid/caller_event.h"
#include "devices/callerid/caller_library.h"
#include "devices/callerid/modem_caller_lines.h"
#include "devices/plugin_library.h"
#include "plugin_folder.h"

#include <QTest>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A call gives its number, a (withheld) mark, then date and time, each possibly empty; e.g. a
// withheld call with neither date nor time reads call (withheld) plus two trailing spaces.
QStringList described(const std::vector<ModemReport>& reports) {
    QStringList out;
    for (const ModemReport& r : reports) {
        switch (r.kind) {
        case ModemReport::Ok: out << u"ok"_s; break;
        case ModemReport::Error: out << u"error"_s; break;
        case ModemReport::Ring: out << u"ring"_s; break;
        case ModemReport::Call:
            out << u"call %1%2 %3 %4"_s.arg(r.number, r.withheld ? u"(withheld)"_s : QString(), r.date, r.time);
            break;
        }
    }
    return out;
}

// The master side of a pseudo-terminal: the test writes what the modem says and reads what it is told.
class FakeModem {
public:
    FakeModem() {
        // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal; port
        // stays empty if any step fails, which each test checks first.
        fd_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (fd_ >= 0 && grantpt(fd_) == 0 && unlockpt(fd_) == 0)
            port_ = QString::fromLocal8Bit(ptsname(fd_));
    }
    ~FakeModem() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    const QString& port() const { return port_; }
    void say(const QByteArray& text) { QVERIFY(::write(fd_, text.constData(), text.size()) == text.size()); }
    // What the plug-in sent up to and including the next carriage return; empty when nothing came.
    QByteArray heard() {
        QByteArray line;
        char c = 0;
        pollfd p{fd_, POLLIN, 0};
        // One byte per read, waiting at most two seconds each time; it stops at the first carriage
        // return, so two commands need two calls.
        while (::poll(&p, 1, 2000) > 0 && ::read(fd_, &c, 1) == 1) {
            line += c;
            if (c == '\r')
                break;
        }
        return line;
    }

private:
    int fd_ = -1;
    QString port_;
};

// Polls until an event other than "nothing" comes, a bounded number of times (the bytes are in
// the terminal already; the poll only has to take them).
CallerEvent nextEvent(const CallerDeviceFunctions& device) {
    // At most 200 tries 5 ms apart, about a second; code 0 means nothing yet.
    for (int i = 0; i < 200; ++i) {
        CallerEvent e = readNextEvent(device);
        if (e.code != 0)
            return e;
        QTest::qWait(5);
    }
    // A default event when nothing came, so the caller's comparison fails instead of waiting on.
    return {};
}

} // namespace

class TstModemCaller : public QObject {
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void callSplitAcrossReads();
    void throughPseudoTerminal();
    void initFallsBackOnError();
    void portMissingIsRefused();
};

void TstModemCaller::lines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("reports");
    // A call is reported once its NMBR line ends, with the DATE and TIME seen before it; NAME adds
    // nothing to it.
    QTest::newRow("a call between rings")
        << QByteArray("RING\r\n\r\nDATE = 1214\r\nTIME = 2010\r\nNMBR = 09121234567\r\nNAME = ALI\r\n\r\nRING\r\n")
        << QStringList{u"ring"_s, u"call 09121234567 1214 2010"_s, u"ring"_s};
    QTest::newRow("no spaces, newlines only") << QByteArray("DATE=0101\nTIME=0000\nNMBR=5551234\n")
                                              << QStringList{u"call 5551234 0101 0000"_s};
    // NMBR of P or O gives a withheld call with an empty number.
    QTest::newRow("kept back by the caller") << QByteArray("NMBR = P\r\n") << QStringList{u"call (withheld)  "_s};
    QTest::newRow("out of area") << QByteArray("DATE = 1214\r\nNMBR = O\r\n") << QStringList{u"call (withheld) 1214 "_s};
    QTest::newRow("ring without a number") << QByteArray("RING\r\nDATE = 1214\r\nTIME = 2010\r\nRING\r\n")
                                           << QStringList{u"ring"_s, u"ring"_s};
    // A line without its end is held back, not reported.
    QTest::newRow("partial: no end of line yet") << QByteArray("NMBR = 55512") << QStringList{};
    QTest::newRow("garbage") << QByteArray("\x01\xff~~ NOISE\r\nATZ\r\nFOO=BAR\r\n=\r\n") << QStringList{};
    QTest::newRow("replies") << QByteArray("OK\r\nERROR\r\n") << QStringList{u"ok"_s, u"error"_s};
    // The 400 bytes without a line end run into NMBR = 1 and are dropped with it, so only the next
    // call is reported.
    QTest::newRow("a run-on line is dropped, the next call kept")
        << QByteArray(400, 'x') + QByteArray("NMBR = 1\r\nNMBR = 2\r\n") << QStringList{u"call 2  "_s};
}

void TstModemCaller::lines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, reports);
    ModemCallerLines modem;
    QCOMPARE(described(modem.feed(bytes)), reports);
}

void TstModemCaller::callSplitAcrossReads() {
    ModemCallerLines modem;
    // Bytes carry over between feed calls until a line ends.
    QVERIFY(modem.feed("DATE = 12").empty());
    QVERIFY(modem.feed("14\r\nNM").empty());
    QVERIFY(modem.feed("BR = 55").empty());
    QCOMPARE(described(modem.feed("51234\r\n")), QStringList{u"call 5551234 1214 "_s});
}

void TstModemCaller::throughPseudoTerminal() {
    FakeModem modem;
    QVERIFY(!modem.port().isEmpty());
    // Copied as modem.so and named in the settings; ModemPort aims the plug-in at the
    // pseudo-terminal and ModemLine sets the line its calls report, 2 below.
    PluginFolder folder(QStringLiteral(PLUGIN_FOLDER), u"callerid_modem.so"_s, u"modem.so"_s);
    QVERIFY(folder.ready());
    folder.ini().writeString(u"CallerId"_s, u"ModemPort"_s, modem.port());
    folder.ini().writeString(u"CallerId"_s, u"ModemLine"_s, u"2"_s);
    const CallerDeviceFunctions device = LoadCallerIdLibrary(folder.path(), folder.ini());
    // Loading sends the caller-ID command at once.
    QCOMPARE(modem.heard(), QByteArray("AT+VCID=1\r"));
    // The connect event comes before any modem reply.
    QCOMPARE(nextEvent(device).code, int(CALLER_EVENT_USB_CONNECTED));
    modem.say("OK\r\nRING\r\nDATE = 1214\r\nTIME = 2010\r\nNMBR = 09121234567\r\nNAME = ALI\r\n");
    const CallerEvent ring = nextEvent(device);
    // RING arrives as code 5, which gives no log line.
    QCOMPARE(ring.code, 5);
    QCOMPARE(callerEventLogLine(ring), QString()); // only the raw log
    const CallerEvent call = nextEvent(device);
    QCOMPARE(call.code, int(CALLER_EVENT_NUMBER));
    QCOMPARE(call.line, 2);
    QCOMPARE(call.number, u"09121234567"_s);
    QCOMPARE(callerEventLogLine(call), u"D1:L2:number:09121234567"_s);
    modem.say("RING\r\nNMBR = P\r\n");
    QCOMPARE(nextEvent(device).code, 5);
    const CallerEvent withheld = nextEvent(device);
    QCOMPARE(withheld.code, int(CALLER_EVENT_NUMBER));
    QCOMPARE(withheld.number, QString());
    // Withheld: an empty number, with raw text starting with withheld.
    QVERIFY(withheld.raw.startsWith(u"withheld"_s));
    modem.say("garbage \x02\x03\r\nDATE = 1\r\n");
    // Noise and a lone DATE give no event.
    QCOMPARE(readNextEvent(device).code, 0);
}

void TstModemCaller::initFallsBackOnError() {
    FakeModem modem;
    QVERIFY(!modem.port().isEmpty());
    PluginFolder folder(QStringLiteral(PLUGIN_FOLDER), u"callerid_modem.so"_s, u"modem.so"_s);
    QVERIFY(folder.ready());
    folder.ini().writeString(u"CallerId"_s, u"ModemPort"_s, modem.port());
    const CallerDeviceFunctions device = LoadCallerIdLibrary(folder.path(), folder.ini());
    QCOMPARE(modem.heard(), QByteArray("AT+VCID=1\r"));
    // ERROR to the first command makes the plug-in try a second form.
    modem.say("ERROR\r\n");
    QCOMPARE(nextEvent(device).code, int(CALLER_EVENT_USB_CONNECTED));
    // This poll takes the ERROR and gives no event; the other command is then sent.
    QCOMPARE(readNextEvent(device).code, 0); // takes the ERROR
    QCOMPARE(modem.heard(), QByteArray("AT#CID=1\r"));
    modem.say("OK\r\n");
    // The OK after it is taken without an event as well.
    QCOMPARE(readNextEvent(device).code, 0);
    modem.say("NMBR = 123\r\n");
    QCOMPARE(nextEvent(device).number, u"123"_s);
}

void TstModemCaller::portMissingIsRefused() {
    PluginFolder folder(QStringLiteral(PLUGIN_FOLDER), u"callerid_modem.so"_s, u"modem.so"_s);
    QVERIFY(folder.ready());
    // No ModemPort written, so binding throws PluginLoadError with the message below.
    try {
        LoadCallerIdLibrary(folder.path(), folder.ini());
        QFAIL("bound without a port");
    } catch (const PluginLoadError& e) {
        QCOMPARE(e.message(), u"درگاه مودم کالر آیدی (ModemPort) در تنظیمات تعیین نشده است"_s);
    }
}

QTEST_GUILESS_MAIN(TstModemCaller)
#include "tst_modem_caller.moc"
