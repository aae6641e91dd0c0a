// lock_conflict.h — store failures that come from another workstation holding a lock.
#pragma once

class StoreError;

// Whether a store failure is a lock conflict that a fresh attempt may not meet (a deadlock, a
// lock wait that timed out, a busy SQLite file).
bool isLockConflict(const StoreError& error);
// Whether it is the lock wait that timed out (another workstation's half may hold the lock).
bool isLockTimeout(const StoreError& error);
