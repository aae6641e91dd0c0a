#include "store/transaction.h"

#include "store/sql_dialect.h"
#include "store/store.h"

#include <QRegularExpression>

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

void Transaction::rollback() {
    open_ = false;
    store_.setInTransaction(false);
    store_.exec(QStringLiteral("ROLLBACK"));
}

void Transaction::prepare(const QString& name) {
    // The name is part of the statement text (PREPARE TRANSACTION takes no bound value), so only
    // a name of safe characters is ever written there.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_]{1,190}$"));
    if (store_.kind() != StoreKind::Server || !safe.match(name).hasMatch())
        throw StoreError(QStringLiteral("cannot prepare a transaction named \"%1\" here").arg(name));
    store_.exec(QStringLiteral("PREPARE TRANSACTION '%1'").arg(name));
    store_.setInTransaction(false);
    open_ = false;
}
