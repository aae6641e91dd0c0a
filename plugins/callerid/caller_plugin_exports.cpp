// The device-side exports of the caller-ID interface over a plug-in's event queue.
#include "caller_plugin_exports.h"

#include "devices/callerid/caller_device_api.h"

#include <algorithm>
#include <QList>
#include <cstring>

// Exported with C linkage and default visibility, so the host finds each function by its plain
// name in the shared library.
#define CALLER_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Events raised by the plug-in that GetNewAnswer has not yet handed out, oldest at the front;
// pluginCollect refills it only once it runs empty.
std::deque<QueuedCallerEvent> queue;
// The event GetNewAnswer returned last: the detail exports describe it, once.
QueuedCallerEvent current;

// Copies at most size - 1 bytes and ends them with a null byte, so given "12345" and size 4 the
// buffer holds "123". A null buffer or a size of zero or less is left untouched.
void copyText(const QByteArray& text, char* buffer, int32_t size) {
    if (!buffer || size <= 0)
        return;
    const auto n = std::min<qsizetype>(text.size(), size - 1);
    std::memcpy(buffer, text.constData(), static_cast<size_t>(n));
    buffer[n] = '\0';
}

void put(int16_t* target, int value) {
    if (target)
        *target = static_cast<int16_t>(value);
}

// Device and line of the current event when it has this code; zeros otherwise.
void describe(int code, int16_t* device, int16_t* line) {
    // A detail export called for a code other than the last polled event's reports zeros, never
    // the details of some other event.
    const bool mine = current.code == code;
    put(device, mine ? 1 : 0);
    put(line, mine ? current.line : 0);
}

} // namespace

// The first line whose text before its first "=" trims to key wins, and its value is trimmed too,
// so "port = a" followed by "port=b" gives "a" for "port". Lines without "=", or starting with it,
// are skipped.
QByteArray pluginSetting(const QByteArray& settings, const QByteArray& key) {
    for (const QByteArray& line : settings.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

CALLER_EXPORT int32_t CallerDeviceApiVersion(void) { return CALLER_DEVICE_API_VERSION; }

CALLER_EXPORT int32_t CallerDeviceSetup(const char* programFolder, const char* settings, char* message,
                                        int32_t messageSize) {
    // No exception may cross the C boundary, so any failure becomes -1 with a fixed message.
    try {
        QByteArray text;
        const int result = pluginSetup(QByteArray(programFolder ? programFolder : ""), QByteArray(settings ? settings : ""), text);
        copyText(text, message, messageSize);
        return result;
    } catch (...) {
        copyText("caller-ID plug-in setup failed", message, messageSize);
        return -1;
    }
}

// Polls one event: it moves the front of the queue into current, copies its raw text into text and
// returns its code. The detail exports then read current, so they answer for this poll until the
// next one.
CALLER_EXPORT int16_t GetNewAnswer(char* text, int32_t textSize) {
    try {
        if (queue.empty())
            pluginCollect(queue);
        if (queue.empty()) {
            current = QueuedCallerEvent();
            copyText({}, text, textSize);
            return CALLER_EVENT_NONE;
        }
        current = queue.front();
        queue.pop_front();
        copyText(current.raw, text, textSize);
        return static_cast<int16_t>(current.code);
    } catch (...) {
        // A failure clears current too, so the detail exports report zeros; text is left as it
        // was.
        current = QueuedCallerEvent();
        return CALLER_EVENT_NONE;
    }
}

CALLER_EXPORT void GetAnswer(int16_t* device, int16_t* line) { describe(CALLER_EVENT_ANSWERED, device, line); }

CALLER_EXPORT void GetCallerID(int16_t* device, int16_t* line, char* number, int32_t numberSize) {
    describe(CALLER_EVENT_NUMBER, device, line);
    copyText(current.code == CALLER_EVENT_NUMBER ? current.number : QByteArray(), number, numberSize);
}

CALLER_EXPORT void GetHockOn(int16_t* device, int16_t* line, int16_t* extra) {
    describe(CALLER_EVENT_HANDSET_DOWN, device, line);
    put(extra, 0);
}

CALLER_EXPORT void GetHockOff(int16_t* device, int16_t* line) { describe(CALLER_EVENT_HANDSET_UP, device, line); }

CALLER_EXPORT void GetLineDisconnect(int16_t* device, int16_t* line) {
    describe(CALLER_EVENT_LINE_UNPLUGGED, device, line);
}

CALLER_EXPORT void GetDeviceConnect(int16_t* device, int16_t* first, int16_t* second) {
    describe(CALLER_EVENT_USB_CONNECTED, device, nullptr);
    put(first, 0);
    put(second, 0);
}

CALLER_EXPORT void GetDeviceDisConnect(int16_t* device) { describe(CALLER_EVENT_USB_DISCONNECTED, device, nullptr); }

// Part of the interface, never called by the program.
CALLER_EXPORT void GetDialNumber(int16_t* device, int16_t* line, char* number, int32_t numberSize) {
    // These three always report zeros and an empty number, whatever the queue holds.
    put(device, 0);
    put(line, 0);
    copyText({}, number, numberSize);
}

CALLER_EXPORT void GetRing(int16_t* device, int16_t* line) {
    put(device, 0);
    put(line, 0);
}

CALLER_EXPORT void GetMissedCall(int16_t* device, int16_t* line, char* number, int32_t numberSize) {
    put(device, 0);
    put(line, 0);
    copyText({}, number, numberSize);
}
