/*
 * Reads one event from a caller-ID plug-in and formats it for the log. readNextEvent asks
 * GetNewAnswer for the code and raw text, then calls only the detail export that matches that
 * code, as the interface requires. callerEventLogLine turns the resulting CallerEvent into a short
 * tagged line.
 */
#include "devices/callerid/caller_event.h"

#include "devices/callerid/caller_library.h"

#include <array>
#include <cstring>

namespace {

using TextBuffer = std::array<char, CALLER_DEVICE_TEXT_SIZE>;

// A plug-in that forgets the terminating NUL still gives a bounded text.
QString textOf(TextBuffer& buffer) {
    // Forcing the last byte to NUL caps the text at 299 bytes of the 300-byte buffer.
    buffer.back() = '\0';
    // strlen stops at the first NUL. The UTF-8 text is then trimmed of surrounding white space.
    return QString::fromUtf8(buffer.data(), static_cast<qsizetype>(std::strlen(buffer.data()))).trimmed();
}

} // namespace

CallerEvent readNextEvent(const CallerDeviceFunctions& f) {
    CallerEvent event;
    // The buffer is zero-filled, so a plug-in that writes nothing gives an empty text.
    TextBuffer raw{};
    event.code = f.GetNewAnswer(raw.data(), static_cast<int32_t>(raw.size()));
    // With no event, neither the raw text nor any detail export is read.
    if (event.code == CALLER_EVENT_NONE)
        return event;
    event.raw = textOf(raw);
    // All four values start at zero, so any value a plug-in does not write is reported as 0. first
    // and second are read but never stored.
    int16_t device = 0, line = 0, first = 0, second = 0;
    switch (event.code) {
    case CALLER_EVENT_ANSWERED:
        f.GetAnswer(&device, &line);
        break;
    case CALLER_EVENT_NUMBER: {
        TextBuffer number{};
        f.GetCallerID(&device, &line, number.data(), static_cast<int32_t>(number.size()));
        event.number = textOf(number);
        break;
    }
    case CALLER_EVENT_HANDSET_DOWN:
        f.GetHockOn(&device, &line, &first);
        break;
    case CALLER_EVENT_HANDSET_UP:
        f.GetHockOff(&device, &line);
        break;
    case CALLER_EVENT_LINE_UNPLUGGED:
        f.GetLineDisconnect(&device, &line);
        break;
    case CALLER_EVENT_USB_CONNECTED:
        f.GetDeviceConnect(&device, &first, &second);
        break;
    case CALLER_EVENT_USB_DISCONNECTED:
        f.GetDeviceDisConnect(&device);
        break;
    // An unknown code keeps only its raw text, with device and line left at 0.
    default:
        break;
    }
    event.device = device;
    event.line = line;
    return event;
}

// Line events are tagged with device and line, for example "D1:L2:Answered"; box events with the
// device only. Codes without a case give an empty string.
QString callerEventLogLine(const CallerEvent& e) {
    const QString onLine = QStringLiteral("D%1:L%2:").arg(e.device).arg(e.line);
    const QString onDevice = QStringLiteral("D%1:").arg(e.device);
    switch (e.code) {
    case CALLER_EVENT_NUMBER:
        return onLine + QStringLiteral("number:") + e.number;
    case CALLER_EVENT_ANSWERED:
        return onLine + QStringLiteral("Answered");
    case CALLER_EVENT_HANDSET_UP:
        return onLine + QStringLiteral("Hand up");
    case CALLER_EVENT_HANDSET_DOWN:
        return onLine + QStringLiteral("Hand down, (so connected)");
    case CALLER_EVENT_LINE_UNPLUGGED:
        return onLine + QStringLiteral("phone line unplugged");
    case CALLER_EVENT_USB_CONNECTED:
        return onDevice + QStringLiteral("usb is connected");
    case CALLER_EVENT_USB_DISCONNECTED:
        return onDevice + QStringLiteral("usb is disconnected");
    default:
        return QString();
    }
}
