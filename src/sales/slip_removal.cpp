/*
 * Deletes a stored slip through the slip ledger after two checks: the slip's table must not still
 * be open, and the delete authorisation is obtained before any transaction starts. The deletion
 * runs in a spanning transaction that includes the buy-sell store only when raw materials move. It
 * is retried up to the save's attempt limit. Before the next attempt, a lock timeout first
 * recovers prepared transaction halves for this workstation's id.
 */
#include "sales/slip_removal.h"

#include "core/errors.h"
#include "sales/slip_ledger.h"
#include "sales/slip_save.h"
#include "sales/spanning_transaction.h"
#include "sales/tables.h"
#include "store/data_module.h"
#include "store/lock_conflict.h"
#include "store/store.h"

namespace {

const QString kDeleteKind = QStringLiteral("حذف");
const QString kLookupFailed = QStringLiteral("خطايي در روند کار پيش آمد. مجددا سعي نماييد.\r\n");

} // namespace

SlipRemoval::SlipRemoval(TDM& dm, SlipLedger& ledger, TableService& tables, QString workstationId)
    : dm_(dm), ledger_(ledger), tables_(tables), workstationId_(std::move(workstationId)) {}

QString SlipRemoval::openTableText(const QString& tblName) {
    return QStringLiteral("ميز ") + tblName + QStringLiteral("\r\n بسته نشده است. با استفاده از دکمه\r\n")
           + QStringLiteral("\"چاپ و بستن فیش مشتري\"\r\nميز را ببنديد.");
}

std::optional<QString> SlipRemoval::openTableOf(int FID) const {
    try {
        const int tblId = tables_.getTblIdFromFId(FID);
        // A table id of 0 means the slip belongs to no table; a closed table is not a reason to
        // refuse either.
        if (tblId == 0 || !tables_.isTableOpen(tblId))
            return std::nullopt;
        return tables_.getTableName(tblId);
    } catch (const ProgramError& e) {
        // Any lookup failure becomes a refusal, so the caller never sees a raw program error from
        // here.
        throw Refusal(kLookupFailed + e.message());
    }
}

void SlipRemoval::removeSlip(int FID) {
    if (const std::optional<QString> table = openTableOf(FID))
        throw Refusal(openTableText(*table));
    // Whoever deletes a slip needs the delete right (or the delete password), asked before the
    // transaction opens; no list is exempt.
    const DeleteAuthorisation authorisation = ledger_.authoriseDelete(DeleteExemption::None);
    // The buy-sell store joins the transaction only when the ledger moves raw materials; otherwise
    // the transaction covers the main store alone.
    Store* companion = ledger_.rawMaterialsMove() ? dm_.ConnBuySell() : nullptr;
    retryOnLockConflict(
        SlipSave::kMaxAttempts,
        [&](int) {
            SpanningTransaction tx(dm_.Conn(), companion, workstationId_);
            ledger_.DelFish(authorisation, FID, kDeleteKind, true);
            tx.commit();
        },
        [&](const StoreError& e, int) {
            // Only a lock timeout triggers recovery, since a prepared half may be holding the
            // lock; other lock conflicts are simply retried.
            if (isLockTimeout(e))
                SpanningTransaction::recoverPreparedHalves(dm_.Conn(), companion, workstationId_);
        });
}
