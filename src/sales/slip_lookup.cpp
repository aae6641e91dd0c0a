/*
 * Turns what the user gives into a stored slip code: a slip number typed for the working date, or
 * a table's latest slip. recoverSlip searches RFaktors for the day with the number in Latin digits
 * and accepts exactly one match. The table lookups build a TableService on the same store and
 * session for each call. A lookup that finds nothing usable throws Refusal; a session without
 * tools is a ProgramError.
 */
#include "sales/slip_lookup.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/session.h"
#include "core/tools.h"
#include "sales/tables.h"
#include "store/store.h"

#include <QSqlQuery>

namespace {

const QString kManyWithNumber = QStringLiteral("بيش از يک فیش با شماره وارد شده يافت شد\r\nبراي بازيابي فیش از طريق <گزارش از فیش ها> اقدام کنيد");
const QString kNoneBefore = QStringLiteral("در تاريخ ");
const QString kNoneAfter = QStringLiteral(" فیش مورد نظر يافت نشد");
const QString kNoTableSlip = QStringLiteral("هنوز براي اين ميز فیشي ثبت نکرده ايد\r\nدر صورتي که فیش هاي روز هاي گذشته را مي خواهيد از طريق «گزارش از فیش ها» اقدام کنيد");
const QString kAddFoodToFreeTable = QStringLiteral("اين ميز بسته مي باشد\r\nابتدا با استفاده از دکمه\r\n \"ثبت و چاپ\" \r\nبراي ميز يک سفارش جديد باز نماييد.");
const QString kReprintFreeTable = QStringLiteral("اين ميز بسته مي باشد\r\nآيا ميخواهيد آخرين فیش آنرا مجددا براي مشتري چاپ نماييد؟");

QString s(const char* latin) { return QString::fromLatin1(latin); }

} // namespace

SlipLookup::SlipLookup(Store& store, const Session& session) : store_(store), session_(session) {}

std::optional<int> SlipLookup::recoverSlip(const QString& number) const {
    // An empty number returns nothing without touching the session or the store.
    if (number.isEmpty())
        return std::nullopt;
    if (!session_.tools)
        throw ProgramError(s("the session has no working date"));
    // The search is limited to the session's working date, so slip numbers only need to be unique
    // within one day.
    const QString today = session_.tools->Contoir();
    // Two rows are enough to tell "one" from "more than one".
    QSqlQuery q = store_.exec(s("SELECT FID FROM RFaktors WHERE Tarikh = :d AND FNum = :n ORDER BY FID LIMIT 2"),
                              {{s(":d"), today}, {s(":n"), TTools::convertNumsToEng(number)}});
    // With no match, the refusal names the searched date between the two message halves.
    if (!q.next())
        throw Refusal(kNoneBefore + today + kNoneAfter);
    const int fid = q.value(0).toInt();
    // A second row, e.g. two slips numbered 12 today, refuses instead of picking the lower FID.
    if (q.next())
        throw Refusal(kManyWithNumber);
    return fid;
}

int SlipLookup::latestOrRefuse(int tblId) const {
    const std::optional<int> fid = TableService(store_, session_).latestSlipOfTable(tblId);
    if (!fid)
        throw Refusal(kNoTableSlip);
    return *fid;
}

int SlipLookup::slipForAddingFood(int tblId) const {
    if (!TableService(store_, session_).isTableOpen(tblId))
        throw Refusal(kAddFoodToFreeTable);
    return latestOrRefuse(tblId);
}

std::optional<int> SlipLookup::slipForClosingOut(int tblId, Interaction& ui) const {
    // An open table goes straight to its latest slip, and a free one does only when the user
    // agrees to reprint; otherwise nothing is returned.
    if (!TableService(store_, session_).isTableOpen(tblId)
        && !ui.ask(QString(), kReprintFreeTable, MessageKind::Question))
        return std::nullopt;
    return latestOrRefuse(tblId);
}
