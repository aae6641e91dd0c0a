// caller_event.h — CallerEvent: one event of the caller-ID device with its details, read through the plug-in, and the monitor's log line for it.
#pragma once

#include <QString>

struct CallerDeviceFunctions;

struct CallerEvent {
    int code = 0;   // the event code (caller_device_api.h); 0: nothing new
    QString raw;    // the device's own description of the event, trimmed
    int device = 0; // as the device reports them, counted from 1
    int line = 0;
    QString number; // the caller's number, trimmed (code 2 only)
};

// Polls the device once and fetches the event's details with the export of its code. Codes
// without details carry their raw text only.
CallerEvent readNextEvent(const CallerDeviceFunctions& device);

// The event log's line for the event ("D1:L2:number:1234567"); empty for a code that is only
// written to the raw log.
QString callerEventLogLine(const CallerEvent& event);
