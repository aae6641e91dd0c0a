// test_store.h — a fresh store for one test: a temporary SQLite file, or a database of its own on
// the throwaway PostgreSQL server, chosen by TABLORA_TEST_STORE.
#pragma once

#include "store/store.h"

#include <QTemporaryDir>
#include <memory>

class TestStore {
public:
    // Creates the store of this run's kind; on failure reports it with QTest::qFail and
    // returns nothing (the caller QVERIFYs). A missing server is a failure, never a skip.
    static std::unique_ptr<TestStore> create();
    ~TestStore();

    Store& store() { return *store_; }
    StoreKind kind() const { return store_->kind(); }
    // A fresh program folder for this test.
    QString home() const { return home_.path(); }
    // Address of this test's own server database (server store only).
    const ServerAddress& address() const { return address_; }

    // The kind this run is for ("sqlite" or "postgres").
    static QString requestedKind();
    // The throwaway server's address with the maintenance database "postgres"; nothing when the
    // test run did not give one (then QTest::qFail has been called).
    static std::optional<ServerAddress> serverAddress();
    // Makes a new empty database on the throwaway server and returns its address.
    static std::optional<ServerAddress> createServerDatabase();
    // Drops a database made by createServerDatabase (connections to it are closed first).
    static void dropServerDatabase(const ServerAddress& address);

private:
    TestStore() = default;
    QTemporaryDir home_;
    ServerAddress address_;
    std::unique_ptr<Store> store_;
};

// Another connection to the test's database, as a second workstation opens it.
std::unique_ptr<Store> secondConnection(TestStore& t);

// Fails the current test when the store test fixture could not be made.
#define TEST_STORE(var)                                                                            \
    auto var##Holder = TestStore::create();                                                        \
    if (!var##Holder)                                                                              \
        return;                                                                                    \
    TestStore& var = *var##Holder
