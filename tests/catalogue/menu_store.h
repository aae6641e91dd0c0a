// menu_store.h — the catalogue tests' store: a fresh main store with the base rows, the data
// module over it, and the menu rows the tests put in and read back.
#pragma once

#include "store/data_module.h"
#include "store/schema.h"
#include "support/test_store.h"

#include <QString>
#include <QVariant>

struct MenuStore {
    TestStore& t;
    TDM dm;

    explicit MenuStore(TestStore& store) : t(store), dm(install(store.store()), store.store(), nullptr) {}
    static Store& install(Store& s) {
        Schema::installMain(s);
        Schema::insertBaseRows(s);
        return s;
    }
    Store& store() { return t.store(); }
    QString home() const { return t.home(); }

    int groupId(const QString& name) {
        return store().scalar(text("SELECT GID FROM RGroupes WHERE nomDeGroupe = :n"), {{text(":n"), name}}).toInt();
    }
    int groupCount() { return store().scalar(text("SELECT COUNT(*) FROM RGroupes")).toInt(); }
    int kidOf(const QString& name) {
        return store().scalar(text("SELECT KID FROM RSefaresh WHERE Esm = :n"), {{text(":n"), name}}).toInt();
    }
    // column is one of the test's own literals, never outside input.
    QVariant itemField(int kid, const char* column) {
        return store().scalar(text("SELECT %1 FROM RSefaresh WHERE KID = :k").arg(QLatin1String(column)),
                              {{text(":k"), kid}});
    }
    QVariant itemField(const QString& name, const char* column) { return itemField(kidOf(name), column); }
    int itemCount() { return store().scalar(text("SELECT COUNT(*) FROM RSefaresh")).toInt(); }
    int addItem(const QString& name, double stock = 0, double minimum = 0, int tartib = 1, int group = 1) {
        return store()
            .scalar(text("INSERT INTO RSefaresh (Esm, moojodi, had, tartib, idDeGroupe) VALUES (:n, :m, :h, :t, :g) "
                         "RETURNING KID"),
                    {{text(":n"), name}, {text(":m"), stock}, {text(":h"), minimum}, {text(":t"), tartib}, {text(":g"), group}})
            .toInt();
    }
    // A stored slip with one line of the item.
    void putOnASlip(int kid) {
        const int fid = store()
                            .scalar(text("INSERT INTO RFaktors (Tarikh, Saat, FNum) VALUES (:d, :s, :n) RETURNING FID"),
                                    {{text(":d"), text("1402/01/01")}, {text(":s"), text("12:00:00")}, {text(":n"), text("1")}})
                            .toInt();
        store().exec(text("INSERT INTO RFakItm (FID, KID, ghymat, tedad) VALUES (:f, :k, :g, :t)"),
                     {{text(":f"), fid}, {text(":k"), kid}, {text(":g"), 0}, {text(":t"), 1.0}});
    }

private:
    static QString text(const char* latin) { return QString::fromLatin1(latin); }
};
