// transaction.h — a scoped write transaction that rolls back unless committed.
#pragma once

class Store;

class Transaction {
public:
    // Opens the write transaction; a store already inside one is a programming error (StoreError).
    explicit Transaction(Store& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Store& store_;
    bool open_ = true;
};
