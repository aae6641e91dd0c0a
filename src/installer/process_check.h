// process_check.h — ProcessExists: whether a program is running, read from the executables of this machine's processes.
#pragma once

#include <QString>

// True when a running process runs the executable `exePath` (an absolute path). A process whose
// executable cannot be read (another user's) counts when its name is the file name of `exePath`:
// better to wait for a program that may be ours than to replace it under it.
bool ProcessExists(const QString& exePath);
