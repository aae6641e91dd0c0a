// transaction.h — a scoped write transaction that rolls back unless committed.
#pragma once

class QString;
class Store;

class Transaction {
public:
    // Opens the write transaction; a store already inside one is a programming error (StoreError).
    explicit Transaction(Store& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    // Rolls back now; a failure is reported (StoreError) and the transaction counts as ended.
    void rollback();
    // PostgreSQL two-phase commit: turns the transaction into a prepared half named `name`
    // (letters, digits and "_" only; anything else is a StoreError) that outlives the connection
    // until COMMIT PREPARED or ROLLBACK PREPARED settles it.
    void prepare(const QString& name);

private:
    Store& store_;
    bool open_ = true;
};
