/*
 * Upgrades a PostgreSQL main store: the shared steps plus the widening of date columns and the
 * companion database update, in a fixed numbered order. widenDateFields first drops the views in a
 * committed transaction of its own. It then looks up each listed date column in information_schema
 * and widens, one ALTER at a time, those narrower than kDateWidth. A failure is reported and the
 * remaining columns are still tried; step 3 brings the views back.
 */
#include "store/db_update_server.h"

#include "store/schema_statements.h"
#include "store/store.h"
#include "store/transaction.h"

namespace {
constexpr int kDateWidth = 10;
}

void TDBUpdateServer::applyUpdates(int oldVersion) {
    runSteps({
        {1, "columns added by later versions", [this] { addMissingColumns(); }},
        {2, "date columns ten characters wide", [this] { widenDateFields(); }},
        {3, "missing tables and indexes; views and functions anew", [this] { installDeclaredStructure(); }},
        {4, "companion database tables and function", [this] { updateCompanion(); }},
        {5, "four-digit years and the empty date", [this] { repairDates(); }},
        {6, "items without a group", [this] { fillItemGroups(); }},
        {7, "menu grid layout of old versions", [this, oldVersion] { removeOldMenuLayout(oldVersion); }},
        {8, "Persian yeh in names", [this] { fixPersianLetters(); }},
        {9, "sayings for an empty table", [this] { seedSayings(); }},
        {10, "default group", [this] { insertDefaultGroup(); }},
        {11, "seed groups", [this] { insertSeedGroups(); }},
        {12, "base rows", [this] { insertBaseRows(); }},
    });
}

void TDBUpdateServer::widenDateFields() {
    {
        // SET LOCAL lasts only until this transaction ends, so the lowered message level does not
        // outlive the dropping of the views.
        Transaction tx(conn_);
        // "does not exist, skipping" says nothing worth printing.
        conn_.exec(QStringLiteral("SET LOCAL client_min_messages = warning"));
        conn_.execScript(Schema::dropViewsScript());
        tx.commit();
    }
    for (const DateColumn& date : kDateColumns) {
        const QString table = QLatin1String(date.table);
        const QString column = QLatin1String(date.column);
        // A missing table is created at its full width later; a wide column stays as it is.
        const QVariant width = conn_.scalar(
            QStringLiteral("SELECT character_maximum_length FROM information_schema.columns "
                           "WHERE table_schema = current_schema() AND table_name = lower(:t) "
                           "AND column_name = lower(:c)"),
            {{QStringLiteral(":t"), table}, {QStringLiteral(":c"), column}});
        // An absent row or a NULL length (a column without a length limit) is skipped. For
        // example, varchar(8) gives 8 < 10 and is widened, while varchar(10) is kept.
        if (!width.isValid() || width.isNull() || width.toInt() >= kDateWidth)
            continue;
        // A failed ALTER is reported under kWideningFailed and the loop goes on with the next
        // column.
        try {
            conn_.exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ALTER COLUMN ") + column +
                       QStringLiteral(" TYPE varchar(%1)").arg(kDateWidth));
        } catch (const StoreError& e) {
            report(kWideningFailed, table, e);
        }
    }
}
