#include "store/schema.h"

#include "store/schema_statements.h"
#include "store/store.h"
#include "store/transaction.h"
#include "store/sql_dialect.h"

#include <QSet>
#include <optional>

namespace {

// Two workstations starting at once on the server store must not create the same objects side
// by side; the lock is held until the installing transaction ends.
constexpr qint64 kSchemaLockKey = 0x7461626c6f7261; // "tablora"

// Runs body in the caller's transaction, or in one of its own when there is none, so an
// installation is never left half-done.
template <typename Body>
void inTransaction(Store& store, Body body) {
    std::optional<Transaction> own;
    if (!store.inTransaction())
        own.emplace(store);
    store.dialect().lockUntilTransactionEnds(store, kSchemaLockKey);
    // "already exists, skipping" notices say nothing worth printing.
    if (store.kind() == StoreKind::Server)
        store.exec(QStringLiteral("SET LOCAL client_min_messages = warning"));
    body();
    if (own)
        own->commit();
}

bool exists(Store& store, const QString& sql, Bindings bindings) {
    return store.scalar(sql, bindings).isValid();
}

struct SeedGroup {
    const char* name;
    int photo;
};

} // namespace

namespace Schema {

QStringList mainTables() {
    return {QStringLiteral("RFakItm"),   QStringLiteral("RProduce"),        QStringLiteral("ROpenClose"),
            QStringLiteral("RFaktors"),  QStringLiteral("RSefaresh"),       QStringLiteral("RSandoogh"),
            QStringLiteral("RGroupes"),  QStringLiteral("RTables"),         QStringLiteral("RFishNos"),
            QStringLiteral("RCust"),     QStringLiteral("RSanTrans"),       QStringLiteral("RHazinehDaramad"),
            QStringLiteral("RMess"),     QStringLiteral("RLogs"),           QStringLiteral("RPoems"),
            QStringLiteral("Pref_Mng")};
}

bool isMainInstalled(Store& store) {
    const QSet<QString> present = store.dialect().tableNames(store);
    for (const QString& table : mainTables())
        if (!present.contains(table.toLower()))
            return false;
    return true;
}

void installMain(Store& store) {
    inTransaction(store, [&] { store.execScript(mainScript(store.kind())); });
}

void installUsers(Store& store) {
    inTransaction(store, [&] { store.execScript(usersScript(store.kind())); });
}

void installCompanion(Store& store) {
    if (store.kind() != StoreKind::Server)
        throw StoreError(QStringLiteral("the companion accounting database lives on the server store only"));
    inTransaction(store, [&] { store.execScript(companionScript()); });
}

void insertDefaultGroup(Store& store) {
    // The default group keeps number 1, which new items point to; a user's new name for it
    // stays, and a name already taken by another group leaves number 1 free.
    const QString defaultGroup = QStringLiteral("گروه پیش فرض");
    inTransaction(store, [&] {
        if (exists(store, QStringLiteral("SELECT GID FROM RGroupes WHERE GID = :g OR nomDeGroupe = :n"),
                   {{QStringLiteral(":g"), 1}, {QStringLiteral(":n"), defaultGroup}}))
            return;
        store.exec(QStringLiteral("INSERT INTO RGroupes (GID, nomDeGroupe, photo) VALUES (:g, :n, :p)"),
                   {{QStringLiteral(":g"), 1}, {QStringLiteral(":n"), defaultGroup}, {QStringLiteral(":p"), 1}});
        store.dialect().advanceIdentity(store, QStringLiteral("RGroupes"), QStringLiteral("GID"));
    });
}

void insertSeedGroups(Store& store) {
    static const SeedGroup kSeedGroups[] = {
        {"همبر", 2},
        {"پیتزا", 3},
        {"نوشیدنی", 10},
        {"سالاد", 42},
        {"پیش غذا", 37},
        {"دسر", 27},
        {"کباب", 13}};
    inTransaction(store, [&] {
        for (const SeedGroup& group : kSeedGroups) {
            const QString name = QString::fromUtf8(group.name);
            if (!exists(store, QStringLiteral("SELECT GID FROM RGroupes WHERE nomDeGroupe = :n"),
                        {{QStringLiteral(":n"), name}}))
                store.exec(QStringLiteral("INSERT INTO RGroupes (nomDeGroupe, photo) VALUES (:n, :p)"),
                           {{QStringLiteral(":n"), name}, {QStringLiteral(":p"), group.photo}});
        }
    });
}

void insertBaseRows(Store& store) {
    // The reserved charge items a slip adds by name; their stock count is always 1.
    static const char* const kChargeItems[] = {"تخفیف", "تحویل", "سرویس"};

    inTransaction(store, [&] {
        if (!exists(store, QStringLiteral("SELECT akey FROM RFishNos WHERE akey = :k"),
                    {{QStringLiteral(":k"), 1}})) {
            store.exec(QStringLiteral("INSERT INTO RFishNos (akey, fishno) VALUES (:k, :n)"),
                       {{QStringLiteral(":k"), 1}, {QStringLiteral(":n"), QStringLiteral("0")}});
            store.dialect().advanceIdentity(store, QStringLiteral("RFishNos"), QStringLiteral("akey"));
        }

        for (const char* item : kChargeItems) {
            const QString name = QString::fromUtf8(item);
            if (!exists(store, QStringLiteral("SELECT KID FROM RSefaresh WHERE Esm = :n"),
                        {{QStringLiteral(":n"), name}}))
                store.exec(QStringLiteral("INSERT INTO RSefaresh (Esm, moojodi, tartib) VALUES (:n, :m, :t)"),
                           {{QStringLiteral(":n"), name}, {QStringLiteral(":m"), 1.0}, {QStringLiteral(":t"), 2}});
        }

        if (!exists(store, QStringLiteral("SELECT SID FROM RSandoogh"), {}))
            store.exec(QStringLiteral("INSERT INTO RSandoogh (Sname, SMoojodi) VALUES (:n, :m)"),
                       {{QStringLiteral(":n"), QStringLiteral("صندوق")}, {QStringLiteral(":m"), qint64(0)}});

        insertDefaultGroup(store);
        insertSeedGroups(store);
    });
}

} // namespace Schema
