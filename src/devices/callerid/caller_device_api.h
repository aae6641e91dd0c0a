// caller_device_api.h — the C interface every caller-ID plug-in exports: the calls the monitor polls and the event codes they return.
//
// A caller-ID plug-in is a shared library in the program folder (its file name is the
// "CallerId"/"Library" key of tablora.ini). The program binds it once per process, from the user
// interface thread only, and calls it only from that thread: a plug-in needs no locking of its own
// but must never block (the monitor polls every 100 ms on the thread that draws the windows).
//
// Rules for every export:
//  - plain C linkage and calling convention, no C++ exception ever leaves an export;
//  - devices and lines are written through the int16_t pointers, counted from 1;
//  - a text buffer comes with its size in bytes; the plug-in writes at most size - 1 characters
//    (UTF-8 or ASCII) and always ends them with a NUL; a buffer of size 0 is left untouched;
//  - a detail export is called only right after GetNewAnswer returned its code, and describes
//    that event; called at any other time it writes device 0, line 0 and an empty text.
//
// Wrapping a vendor's USB box library: write a plug-in whose GetNewAnswer forwards to the
// vendor's polling call and whose detail exports copy the vendor's values into these arguments,
// translating its event codes into the ones below. CallerDeviceSetup may do nothing for such a
// box. The simulator and the serial modem plug-ins built with the program are examples.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The version of this interface a plug-in was written for; the program refuses any other.
#define CALLER_DEVICE_API_VERSION 1
// The size of the text buffers the program passes (the raw event text and the number).
#define CALLER_DEVICE_TEXT_SIZE 300

// Event codes returned by GetNewAnswer.
enum CallerDeviceEvent {
    CALLER_EVENT_NONE = 0,            // nothing new
    CALLER_EVENT_ANSWERED = 1,        // the call was answered: GetAnswer
    CALLER_EVENT_NUMBER = 2,          // the caller's number arrived: GetCallerID
    CALLER_EVENT_HANDSET_DOWN = 3,    // the handset was put down: GetHockOn
    CALLER_EVENT_HANDSET_UP = 4,      // the handset was lifted: GetHockOff
    CALLER_EVENT_LINE_UNPLUGGED = 7,  // the telephone line was unplugged: GetLineDisconnect
    CALLER_EVENT_USB_CONNECTED = 9,   // the box was connected: GetDeviceConnect
    CALLER_EVENT_USB_DISCONNECTED = 10 // the box was disconnected: GetDeviceDisConnect
    // Any other code is only logged by the program, with its raw text.
};

// The interface version (CALLER_DEVICE_API_VERSION).
typedef int32_t (*CallerDeviceApiVersionFn)(void);
// Called once after binding, before any poll: the program folder and the plug-in's settings as
// "key=value" lines (the keys of the "CallerId" section of tablora.ini, lower case). Returns 0
// when the device could be prepared; any other value is an error whose text (NUL-terminated) the
// plug-in writes into message. A plug-in that is set up again keeps its state.
typedef int32_t (*CallerDeviceSetupFn)(const char* programFolder, const char* settings, char* message,
                                       int32_t messageSize);
// The next event's code; its raw description into text.
typedef int16_t (*GetNewAnswerFn)(char* text, int32_t textSize);
typedef void (*GetAnswerFn)(int16_t* device, int16_t* line);
typedef void (*GetCallerIDFn)(int16_t* device, int16_t* line, char* number, int32_t numberSize);
// The third value has no use in the program.
typedef void (*GetHockOnFn)(int16_t* device, int16_t* line, int16_t* extra);
typedef void (*GetHockOffFn)(int16_t* device, int16_t* line);
typedef void (*GetLineDisconnectFn)(int16_t* device, int16_t* line);
// The two further values have no use in the program.
typedef void (*GetDeviceConnectFn)(int16_t* device, int16_t* first, int16_t* second);
typedef void (*GetDeviceDisConnectFn)(int16_t* device);
// Bound but never called: a plug-in must export them (they may do nothing).
typedef void (*GetDialNumberFn)(int16_t* device, int16_t* line, char* number, int32_t numberSize);
typedef void (*GetRingFn)(int16_t* device, int16_t* line);
typedef void (*GetMissedCallFn)(int16_t* device, int16_t* line, char* number, int32_t numberSize);

#ifdef __cplusplus
}
#endif
