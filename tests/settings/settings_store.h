// settings_store.h — the settings tests' store: a fresh main store with its base rows and the
// users table, the data module over it (users in the same database), and the session of a user
// holding every right.
#pragma once

#include "core/session.h"
#include "store/data_module.h"
#include "store/schema.h"
#include "support/test_store.h"

struct SettingsStore {
    TestStore& t;
    TDM dm;
    Session session;

    explicit SettingsStore(TestStore& store) : t(store), dm(install(store.store()), store.store(), nullptr) {}
    static Store& install(Store& s) {
        Schema::installMain(s);
        Schema::insertBaseRows(s);
        Schema::installUsers(s);
        return s;
    }
    Store& store() { return t.store(); }
    QString home() const { return t.home(); }
};
