// The caller-ID modem: a serial modem that reports the caller's number between rings, one telephone line.
#include "caller_plugin_exports.h"

#include "devices/callerid/caller_device_api.h"
#include "devices/callerid/modem_caller_lines.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <memory>

namespace {

// Settings (section "CallerId" of tablora.ini): "modemport" the serial device (required),
// "modemspeed" the bit rate (9600), "modemline" the line it reports as (1), "modeminit" the
// commands that switch caller ID on, separated by ";" (the usual ones, tried in order).
struct Modem {
    std::unique_ptr<QSerialPort> port;
    ModemCallerLines lines;
    QStringList init;      // the commands still to try
    bool initialised = false;
    bool connected = false; // reported to the program
    int line = 1;
};

// Never destroyed: the port must not be closed by the library's exit code after Qt is gone.
Modem& modem = *new Modem;

void sendNextInit() {
    if (modem.init.isEmpty()) {
        modem.initialised = true; // none was accepted: listen all the same, some modems report anyway
        return;
    }
    modem.port->write(modem.init.takeFirst().toLatin1() + "\r");
    modem.port->flush();
}

} // namespace

int pluginSetup(const QByteArray&, const QByteArray& settings, QByteArray& message) {
    if (modem.port)
        return 0;
    const QString portName = QString::fromUtf8(pluginSetting(settings, "modemport"));
    if (portName.isEmpty()) {
        message = QStringLiteral("درگاه مودم کالر آیدی (ModemPort) در تنظیمات تعیین نشده است").toUtf8();
        return 1;
    }
    bool ok = false;
    const int speed = pluginSetting(settings, "modemspeed").toInt(&ok);
    const int line = pluginSetting(settings, "modemline").toInt();
    auto port = std::make_unique<QSerialPort>(portName);
    port->setBaudRate(ok && speed > 0 ? speed : 9600);
    if (!port->open(QIODevice::ReadWrite)) {
        message = (QStringLiteral("درگاه مودم کالر آیدی باز نشد: ") + portName + u' ' + port->errorString()).toUtf8();
        return 1;
    }
    modem.port = std::move(port);
    // Closed while Qt still stands, so the port's lock file goes with the program; a lock left
    // behind by one user cannot be cleared by another in the shared lock folder.
    static const bool closesAtExit = [] {
        qAddPostRoutine([] {
            if (modem.port)
                modem.port->close();
        });
        return true;
    }();
    Q_UNUSED(closesAtExit);
    modem.line = line > 0 ? line : 1;
    const QString init = QString::fromUtf8(pluginSetting(settings, "modeminit"));
    modem.init = init.isEmpty() ? ModemCallerLines::initCommands() : init.split(u';', Qt::SkipEmptyParts);
    sendNextInit();
    return 0;
}

void pluginCollect(std::deque<QueuedCallerEvent>& queue) {
    if (!modem.port)
        return;
    if (!modem.connected && modem.port->isOpen()) {
        modem.connected = true;
        queue.push_back({CALLER_EVENT_USB_CONNECTED, 0, {}, "modem " + modem.port->portName().toUtf8()});
    }
    modem.port->waitForReadyRead(0);
    const QByteArray bytes = modem.port->readAll();
    // A port that fails (the modem unplugged) is reported once and closed.
    if (modem.port->error() == QSerialPort::ResourceError) {
        modem.port->close();
        modem.port->clearError();
        queue.push_back({CALLER_EVENT_USB_DISCONNECTED, 0, {}, "modem port lost"});
        return;
    }
    for (const ModemReport& r : modem.lines.feed(bytes)) {
        switch (r.kind) {
        case ModemReport::Ok:
            modem.initialised = true;
            break;
        case ModemReport::Error:
            if (!modem.initialised)
                sendNextInit();
            break;
        case ModemReport::Ring:
            // A code the program only logs: the ring itself says nothing about the caller.
            queue.push_back({5, modem.line, {}, "RING"});
            break;
        case ModemReport::Call:
            queue.push_back({CALLER_EVENT_NUMBER, modem.line, r.number.toUtf8(),
                             (r.withheld ? "withheld: " : "") + r.raw.toUtf8()});
            break;
        }
    }
}
