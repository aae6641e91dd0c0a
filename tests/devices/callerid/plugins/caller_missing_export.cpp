// A caller-ID plug-in for the binding's tests: it stops after the first three exports the program looks up.
#include "devices/callerid/caller_device_api.h"

#define CALLER_EXPORT extern "C" __attribute__((visibility("default")))

CALLER_EXPORT int16_t GetNewAnswer(char* text, int32_t size) {
    if (text && size > 0)
        text[0] = '\0';
    return CALLER_EVENT_NONE;
}
CALLER_EXPORT void GetCallerID(int16_t*, int16_t*, char*, int32_t) {}
CALLER_EXPORT void GetDialNumber(int16_t*, int16_t*, char*, int32_t) {}
