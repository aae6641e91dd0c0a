/*
 * Runs the upgrade work on an opened store. forStore picks the embedded or server subclass by the
 * store's kind, and the subclasses pass their steps to runSteps. runSteps labels any StoreError
 * with the failing step's number and description, and it clears the cached TextWidths whether the
 * run succeeds or fails. The steps add missing columns from the schema declaration, repair short
 * dates, fill item groups, replace letters, seed sayings and base rows, and delete saved grid
 * layouts that no longer fit. Some steps show their failure through the interaction and continue;
 * the others throw and end the run.
 */
#include "store/db_update.h"

#include "core/grid_layout.h"
#include "core/interaction.h"
#include "store/db_update_embedded.h"
#include "store/db_update_server.h"
#include "store/pref_table.h"
#include "store/schema.h"
#include "store/schema_declaration.h"
#include "store/schema_statements.h"
#include "store/seed_sayings.h"
#include "store/sql_dialect.h"
#include "store/store.h"
#include "store/text_widths.h"
#include "store/transaction.h"

#include <QDir>
#include <QFile>

namespace {

// Prefixes of the failure messages shown by repairDates and fixLetters; the table name or the
// database message follows each one.
const QString kCenturyFailed = QStringLiteral("update 4 y_1:");
const QString kMaskFailed = QStringLiteral("update 4 y_2:");
const QString kCustomerLettersFailed = QStringLiteral("خطا در برروز رسانی حروف مشترکین:\r\n");
const QString kItemLettersFailed = QStringLiteral("خطا در برروز رسانی حروف سفارشات\r\n");

// The letter fixLetters looks for and the letter it writes in its place.
const QString kArabicYeh = QStringLiteral("ي");
const QString kPersianYeh = QStringLiteral("ی");

// Stores of this version and older saved the menu grid without its group column.
constexpr int kLastVersionWithoutMenuGroups = 103800;
// The group that fillItemGroups assigns to items stored without one.
constexpr int kDefaultGroup = 1;

struct AddedColumn {
    const char* table;
    const char* column;
};
// Columns added to existing tables that lack them; each table and column must also appear in
// Schema::mainTableDeclarations, or the lookups below throw.
constexpr AddedColumn kAddedColumns[] = {
    {"RFaktors", "tblId"}, {"RCust", "userCode"}, {"RSefaresh", "idDeGroupe"}, {"RLogs", "chain"}};

const Schema::Table& declaredTable(const char* name) {
    for (const Schema::Table& table : Schema::mainTableDeclarations())
        if (qstrcmp(table.name, name) == 0)
            return table;
    throw StoreError(QStringLiteral("no declared table %1").arg(QLatin1String(name)));
}

const Schema::Column& declaredColumn(const Schema::Table& table, const char* name) {
    for (const Schema::Column& column : table.columns)
        if (qstrcmp(column.name, name) == 0)
            return column;
    throw StoreError(QStringLiteral("no declared column %1.%2").arg(QLatin1String(table.name), QLatin1String(name)));
}

} // namespace

// Date columns that repairDates goes through, one table at a time.
const TDBUpdate::DateColumn TDBUpdate::kDateColumns[5] = {{"RFaktors", "Tarikh"},
                                                          {"RSanTrans", "tarikh"},
                                                          {"RLogs", "tarikh"},
                                                          {"RHazinehDaramad", "tarikh"},
                                                          {"ROpenClose", "theDate"}};
const QString TDBUpdate::kWideningFailed = QStringLiteral("alter 4 y:");

std::unique_ptr<TDBUpdate> TDBUpdate::forStore(Store& conn, UpgradeSurroundings surroundings) {
    if (conn.kind() == StoreKind::Embedded)
        return std::make_unique<TDBUpdateEmbedded>(conn, surroundings);
    return std::make_unique<TDBUpdateServer>(conn, surroundings);
}

TDBUpdate::TDBUpdate(Store& conn, UpgradeSurroundings surroundings)
    : conn_(conn), surroundings_(std::move(surroundings)) {}

// Steps run in the order given and the first failure stops the run. The rethrown message ends with
// "step N (what)" so the failing step can be identified.
void TDBUpdate::runSteps(std::initializer_list<Step> steps) {
    // Text widths read before the upgrade may be those of the narrower date columns, whether
    // the run ends well or not.
    for (const Step& step : steps) {
        try {
            step.action();
        } catch (const StoreError& e) {
            TextWidths::forget(conn_);
            throw StoreError(e.message() + QStringLiteral("\nstep %1 (%2)").arg(step.number).arg(QLatin1String(step.what)));
        }
    }
    TextWidths::forget(conn_);
}

bool TDBUpdate::hasColumn(const QString& table, const QString& column) {
    // WHERE 1 = 0 returns no rows, so the statement only succeeds when the table has the column;
    // any failure reads as "no column".
    return conn_.tryExec(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                         QStringLiteral(" WHERE 1 = 0"));
}

void TDBUpdate::addMissingColumns() {
    for (const AddedColumn& added : kAddedColumns) {
        const QString table = QLatin1String(added.table);
        const QString column = QLatin1String(added.column);
        // Each column gets its own transaction, so a column added before a later failure stays
        // added. The early continue leaves the transaction uncommitted.
        Transaction tx(conn_);
        // A store without the table gets it whole from the declaration.
        if (!conn_.dialect().hasTable(conn_, table) || hasColumn(table, column))
            continue;
        const Schema::Table& declared = declaredTable(added.table);
        // Another workstation may add it at the same moment: its "already exists" is passed over.
        const bool justAdded = conn_.tryExec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") +
                                             Schema::columnDefinition(declared, declaredColumn(declared, added.column),
                                                                      conn_.kind()));
        tx.commit();
        // Only a column this call really added removes the saved customer grid layout, so the grid
        // starts again from its own columns.
        if (justAdded && table == QLatin1String("RCust"))
            removeLayoutFile(QString(GridLayoutFiles::kCustomers));
    }
}

void TDBUpdate::installDeclaredStructure() { Schema::installMain(conn_); }

void TDBUpdate::repairDates() {
    for (const DateColumn& date : kDateColumns) {
        const QString table = QLatin1String(date.table);
        const QString column = QLatin1String(date.column);
        try {
            // A date eight characters long gets "13" in front, for example "99/12/30" becomes
            // "1399/12/30". Each table has its own try, so one failing table is reported and the
            // next is still repaired.
            conn_.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column + QStringLiteral(" = :century || ") +
                           column + QStringLiteral(" WHERE length(") + column + QStringLiteral(") = :short"),
                       {{QStringLiteral(":century"), QStringLiteral("13")}, {QStringLiteral(":short"), 8}});
        } catch (const StoreError& e) {
            report(kCenturyFailed, table, e);
        }
        try {
            // The first update also turns the empty mask "__/__/__" into "13__/__/__", and this
            // update sets such values back to the full empty mask "____/__/__".
            conn_.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column + QStringLiteral(" = :empty WHERE ") +
                           column + QStringLiteral(" = :centuryMask"),
                       {{QStringLiteral(":empty"), QStringLiteral("____/__/__")},
                        {QStringLiteral(":centuryMask"), QStringLiteral("13__/__/__")}});
        } catch (const StoreError& e) {
            report(kMaskFailed, table, e);
        }
    }
}

void TDBUpdate::fillItemGroups() {
    conn_.exec(QStringLiteral("UPDATE RSefaresh SET idDeGroupe = :g WHERE idDeGroupe IS NULL"),
               {{QStringLiteral(":g"), kDefaultGroup}});
}

void TDBUpdate::removeOldMenuLayout(int oldVersion) {
    // A layout saved by this version or an older one lacks the group column and is removed; newer
    // layouts are kept.
    if (oldVersion <= kLastVersionWithoutMenuGroups)
        removeLayoutFile(QString(GridLayoutFiles::kMenu));
}

void TDBUpdate::removeLayoutFile(const QString& name) {
    // A layout never saved is no error: the grid starts from its own columns either way.
    if (!surroundings_.programFolder.isEmpty())
        QFile::remove(QDir(surroundings_.programFolder).filePath(name));
}

void TDBUpdate::fixPersianLetters() {
    fixLetters(PrefKeys::kCustUpdated, "RCust", "Cname", kCustomerLettersFailed);
    fixLetters(PrefKeys::kSefareshUpdate, "RSefaresh", "Esm", kItemLettersFailed);
}

// The preference flag makes the replacement run once per store. The flag and the replaced rows are
// committed together, so a failure leaves the flag unset and the next upgrade tries again.
// Failures are shown rather than thrown, so the upgrade continues.
void TDBUpdate::fixLetters(const char* flag, const char* table, const char* column, const QString& failure) {
    try {
        Transaction tx(conn_);
        TPrefMngTbl prefs(conn_);
        const QString key = QLatin1String(flag);
        if (prefs.readBoolean(key, false))
            return;
        replaceYehInColumn(QLatin1String(table), QLatin1String(column));
        prefs.writeBoolean(key, true);
        tx.commit();
    } catch (const StoreError& e) {
        surroundings_.interaction.inform(QString(), failure + e.message(), MessageKind::Error);
    }
}

void TDBUpdate::replaceYehInColumn(const QString& table, const QString& column) {
    // Only rows holding the Arabic letter are updated, and REPLACE changes every occurrence within
    // them.
    conn_.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column + QStringLiteral(" = REPLACE(") + column +
                   QStringLiteral(", :arabic, :persian) WHERE ") + column + QStringLiteral(" LIKE :holding"),
               {{QStringLiteral(":arabic"), kArabicYeh},
                {QStringLiteral(":persian"), kPersianYeh},
                {QStringLiteral(":holding"), u'%' + kArabicYeh + u'%'}});
}

void TDBUpdate::report(const QString& prefix, const QString& table, const StoreError& error) {
    surroundings_.interaction.inform(QString(), prefix + table + QStringLiteral("\r\n") + error.message(),
                                     MessageKind::Error);
}

void TDBUpdate::seedSayings() {
    Transaction tx(conn_);
    // Sayings are only inserted into an empty RPoems, so a store that already has any is left as
    // it is. The inserts commit together.
    if (conn_.scalar(QStringLiteral("SELECT COUNT(*) FROM RPoems")).toLongLong() != 0)
        return;
    for (const QString& text : SeedSayings::texts())
        conn_.exec(QStringLiteral("INSERT INTO RPoems (pText) VALUES (:t)"), {{QStringLiteral(":t"), text}});
    tx.commit();
}

void TDBUpdate::insertDefaultGroup() { Schema::insertDefaultGroup(conn_); }
void TDBUpdate::insertSeedGroups() { Schema::insertSeedGroups(conn_); }
void TDBUpdate::insertBaseRows() { Schema::insertBaseRows(conn_); }

void TDBUpdate::updateCompanion() {
    // Without a companion database this step does nothing.
    if (surroundings_.companion)
        Schema::installCompanion(*surroundings_.companion);
}
