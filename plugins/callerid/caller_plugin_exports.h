// caller_plugin_exports.h — what every caller-ID plug-in built here shares: the queue of events it raises and the device-side exports over that queue.
#pragma once

#include <QByteArray>
#include <deque>

// One event waiting to be polled, on device 1.
struct QueuedCallerEvent {
    int code = 0;
    int line = 0;
    QByteArray number; // UTF-8
    QByteArray raw;    // UTF-8, the text GetNewAnswer gives
};

// Each plug-in defines these two.
// Prepares the device; 0 on success, otherwise the message (UTF-8) goes into `message`.
int pluginSetup(const QByteArray& programFolder, const QByteArray& settings, QByteArray& message);
// Adds the events that arrived since the last poll to the queue; called when the queue is empty.
void pluginCollect(std::deque<QueuedCallerEvent>& queue);

// The value of `key` among "key=value" lines; empty when missing.
QByteArray pluginSetting(const QByteArray& settings, const QByteArray& key);
