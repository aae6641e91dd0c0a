/*
 * Keeps the receipt sayings in the RPoems table of the store it is given: list reads them, add
 * inserts one and returns its generated key, change rewrites one text and remove deletes by key.
 * add and change refuse a blank text before any query runs.
 */
#include "settings/receipt_sayings.h"

#include "core/errors.h"
#include "store/sql_dialect.h"
#include "store/store.h"

#include <QSqlQuery>

namespace {

const QString kEmpty = QStringLiteral("متن را وارد نماييد");
const QString kGone = QStringLiteral("اين متن توسط کاربر ديگري حذف شده است");

QString checked(const QString& pText) {
    if (pText.trimmed().isEmpty())
        throw Refusal(kEmpty);
    return pText;
}

} // namespace

ReceiptSayings::ReceiptSayings(Store& conn) : conn_(conn) {}

std::vector<ReceiptSayings::Saying> ReceiptSayings::list() const {
    // pID breaks ties, so sayings with equal text keep one fixed order.
    QSqlQuery q = conn_.exec(QStringLiteral("SELECT pID, pText FROM RPoems ORDER BY ") +
                             conn_.dialect().persianOrder(QStringLiteral("pText")) + QStringLiteral(", pID"));
    std::vector<Saying> sayings;
    while (q.next())
        sayings.push_back({q.value(0).toInt(), q.value(1).toString()});
    return sayings;
}

int ReceiptSayings::add(const QString& pText) {
    return conn_.scalar(QStringLiteral("INSERT INTO RPoems (pText) VALUES (:t) RETURNING pID"),
                        {{QStringLiteral(":t"), checked(pText)}})
        .toInt();
}

void ReceiptSayings::change(int pID, const QString& pText) {
    QSqlQuery q = conn_.exec(QStringLiteral("UPDATE RPoems SET pText = :t WHERE pID = :id"),
                             {{QStringLiteral(":t"), checked(pText)}, {QStringLiteral(":id"), pID}});
    // No row changed means the key no longer exists, taken as deleted by another user.
    if (q.numRowsAffected() == 0)
        throw Refusal(kGone);
}

void ReceiptSayings::remove(int pID) {
    conn_.exec(QStringLiteral("DELETE FROM RPoems WHERE pID = :id"), {{QStringLiteral(":id"), pID}});
}
