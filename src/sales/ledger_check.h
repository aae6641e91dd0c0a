// ledger_check.h — the ledger's invariants over a whole store, one readable line per violation.
#pragma once

#include <QStringList>

class Store;

namespace LedgerCheck {

// Checks, in order:
//  - every slip has exactly one cash movement, carrying its total (or 0 when unsettled);
//  - every cash box's balance equals the sum of its movements, and no movement names a missing box;
//  - every slip's total equals its item lines plus its charge lines (discount negative);
//  - no item line, charge row or cash movement points at a missing slip;
//  - on the server store, no prepared transaction is left in the main or companion database.
// companion may be nullptr. Empty when the ledger is whole. Failures to read: StoreError.
QStringList violations(Store& main, Store* companion = nullptr);

} // namespace LedgerCheck
