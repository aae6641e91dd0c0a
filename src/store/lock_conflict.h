// lock_conflict.h — store failures that come from another workstation holding a lock, and a
// unit of work run again when it meets one.
#pragma once

#include "core/errors.h"

// Whether a store failure is a lock conflict that a fresh attempt may not meet (a deadlock, a
// lock wait that timed out, a busy SQLite file).
bool isLockConflict(const StoreError& error);
// Whether it is the lock wait that timed out (another workstation's half may hold the lock).
bool isLockTimeout(const StoreError& error);

// Runs work(attempt) and, while it fails on a lock conflict, runs it whole again, at most
// maxAttempts times in all; work opens and ends its own transaction, so every attempt starts
// afresh. onConflict(error, attempt) runs between attempts, never after the last. The last
// conflict and every other failure reach the caller as they were thrown.
template <class Work, class OnConflict>
auto retryOnLockConflict(int maxAttempts, Work&& work, OnConflict&& onConflict) {
    for (int attempt = 1;; ++attempt) {
        try {
            return work(attempt);
        } catch (const StoreError& e) {
            if (attempt >= maxAttempts || !isLockConflict(e))
                throw;
            onConflict(e, attempt);
        }
    }
}

// The same with nothing to do between attempts.
template <class Work>
auto retryOnLockConflict(int maxAttempts, Work&& work) {
    return retryOnLockConflict(maxAttempts, std::forward<Work>(work), [](const StoreError&, int) {});
}
