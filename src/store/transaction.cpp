#include "store/transaction.h"

#include "store/sql_dialect.h"
#include "store/store.h"

Transaction::Transaction(Store& store) : store_(store) {
    if (store_.inTransaction())
        throw StoreError(QStringLiteral("a transaction is already open on this connection"));
    store_.exec(store_.dialect().beginWrite());
    store_.setInTransaction(true);
}

Transaction::~Transaction() {
    if (!open_)
        return;
    store_.setInTransaction(false);
    // A failed rollback leaves nothing to do here: the connection drops the transaction itself.
    store_.tryExec(QStringLiteral("ROLLBACK"));
}

void Transaction::commit() {
    store_.exec(QStringLiteral("COMMIT"));
    store_.setInTransaction(false);
    open_ = false;
}
