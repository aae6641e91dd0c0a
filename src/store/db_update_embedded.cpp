/*
 * Upgrades an SQLite main store by running the shared steps and a table rebuild in a fixed
 * numbered order. rebuildChangedTables compares each non-server table's recorded CREATE text in
 * sqlite_master with the statement built from its declaration. Each table that differs is rebuilt
 * in its own transaction, while ReferencesLeftAlone keeps foreign-key enforcement off and legacy
 * rename behaviour on for the whole loop. rebuild moves the table aside, creates it anew, copies
 * the columns both forms share, drops the old copy, recreates its indexes and restores its
 * AUTOINCREMENT counter.
 */
#include "store/db_update_embedded.h"

#include "store/schema_declaration.h"
#include "store/schema_statements.h"
#include "store/store.h"
#include "store/transaction.h"

namespace {

// While tables are renamed and made anew, the other tables' references must keep naming the
// table, not its renamed old copy; both settings go back when the rebuild ends.
class ReferencesLeftAlone {
public:
    // The settings change outside any transaction, because SQLite ignores a foreign_keys change
    // made inside one; that is why the guard is built before the per-table transactions begin.
    explicit ReferencesLeftAlone(Store& store) : store_(store) {
        store_.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        store_.exec(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    }
    ~ReferencesLeftAlone() {
        store_.tryExec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        store_.tryExec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    ReferencesLeftAlone(const ReferencesLeftAlone&) = delete;
    ReferencesLeftAlone& operator=(const ReferencesLeftAlone&) = delete;

private:
    Store& store_;
};

} // namespace

// Step 2 comes before step 3 because the rebuild drops every view and step 3 writes them anew;
// step 4 rewrites dates only once the columns are ten characters wide.
void TDBUpdateEmbedded::applyUpdates(int oldVersion) {
    runSteps({
        {1, "columns added by later versions", [this] { addMissingColumns(); }},
        {2, "tables in their declared form, date columns ten characters wide", [this] { rebuildChangedTables(); }},
        {3, "missing tables and indexes; views anew", [this] { installDeclaredStructure(); }},
        {4, "four-digit years and the empty date", [this] { repairDates(); }},
        {5, "items without a group", [this] { fillItemGroups(); }},
        {6, "menu grid layout of old versions", [this, oldVersion] { removeOldMenuLayout(oldVersion); }},
        {7, "Persian yeh in names", [this] { fixPersianLetters(); }},
        {8, "sayings for an empty table", [this] { seedSayings(); }},
        {9, "default group", [this] { insertDefaultGroup(); }},
        {10, "seed groups", [this] { insertSeedGroups(); }},
        {11, "base rows", [this] { insertBaseRows(); }},
    });
}

void TDBUpdateEmbedded::rebuildChangedTables() {
    QList<const Schema::Table*> changed;
    for (const Schema::Table& table : Schema::mainTableDeclarations()) {
        if (table.serverOnly)
            continue;
        // A table missing from sqlite_master gives an invalid value and is skipped, so step 3
        // creates it. The test compares text, so any difference in the recorded statement, even
        // spacing, counts as a change.
        const QVariant recorded =
            conn_.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :t COLLATE NOCASE"),
                         {{QStringLiteral(":t"), QLatin1String(table.name)}});
        if (recorded.isValid() && recorded.toString() != Schema::createTableStatement(table, StoreKind::Embedded))
            changed << &table;
    }
    if (changed.isEmpty())
        return;
    // The guard is held across all rebuilds and its settings go back when the function returns,
    // after the last table's transaction has ended.
    const ReferencesLeftAlone references(conn_);
    for (const Schema::Table* table : changed) {
        try {
            Transaction tx(conn_);
            // The views read the tables; they are written anew in a later step.
            conn_.execScript(Schema::dropViewsScript());
            rebuild(*table);
            tx.commit();
        } catch (const StoreError& e) {
            // The failed table's transaction is not committed, and the loop goes on with the next
            // table.
            report(kWideningFailed, QLatin1String(table->name), e);
        }
    }
}

void TDBUpdateEmbedded::rebuild(const Schema::Table& table) {
    const QString name = QLatin1String(table.name);
    const QString old = name + QStringLiteral("_before_upgrade");
    QStringList present;
    // Names are lower-cased so that matching them against the declaration ignores letter case, as
    // SQLite's own column names do.
    QSqlQuery info = conn_.exec(QStringLiteral("SELECT name FROM pragma_table_info(:t)"), {{QStringLiteral(":t"), name}});
    while (info.next())
        present << info.value(0).toString().toLower();
    // The numbering goes on above every key ever handed out, not only above those still there.
    const QVariant lastKey = conn_.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = :t COLLATE NOCASE"),
                                          {{QStringLiteral(":t"), name}});

    QStringList kept;
    // removeAll leaves in present only the columns the declaration lacks. Declared columns the old
    // table lacks are not copied, so they get their declared default or NULL.
    for (const Schema::Column& column : table.columns)
        if (present.removeAll(QString::fromLatin1(column.name).toLower()) > 0)
            kept << QLatin1String(column.name);
    // A column the program does not know holds someone's data: the table stays as it is.
    if (!present.isEmpty())
        throw StoreError(QStringLiteral("ستون‌های ناشناخته: %1").arg(present.join(QStringLiteral(", "))));
    const QString columns = kept.join(QStringLiteral(", "));

    // With legacy_alter_table on, the rename leaves other tables' references naming the original
    // table, so they point at the new table once it is created.
    conn_.exec(QStringLiteral("ALTER TABLE ") + name + QStringLiteral(" RENAME TO ") + old);
    conn_.execScript(Schema::createTableStatement(table, StoreKind::Embedded));
    conn_.exec(QStringLiteral("INSERT INTO ") + name + QStringLiteral(" (") + columns + QStringLiteral(") SELECT ") + columns +
               QStringLiteral(" FROM ") + old);
    conn_.exec(QStringLiteral("DROP TABLE ") + old);
    conn_.execScript(Schema::createIndexStatements(table));
    // Only a table with a sqlite_sequence row gets its counter back. The new table's own row is
    // deleted first so the name appears once. For example, old counter 57 with highest remaining
    // key 40 still gives 58 as the next key.
    if (lastKey.isValid()) {
        conn_.exec(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = :t"), {{QStringLiteral(":t"), name}});
        conn_.exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (:t, :s)"),
                   {{QStringLiteral(":t"), name}, {QStringLiteral(":s"), lastKey}});
    }
}
