#include "store/log_chain.h"

#include "core/errors.h"
#include "store/pref_table.h"
#include "store/sql_dialect.h"
#include "store/store.h"
#include "store/text_widths.h"

#include <QCryptographicHash>
#include <QSqlQuery>

namespace {

// Held until the writing transaction ends, so the lines of two workstations chain one after the other.
constexpr qint64 kLogChainLockKey = 0x7461626c6f6773; // "tablogs"

QString s(const char* latin) { return QString::fromLatin1(latin); }

// The link the first kept line follows from, once archiving has removed the lines before it.
constexpr const char* kChainStartKey = "PK_LOG_CHAIN_START";

QString chainStart(Store& store) { return TPrefMngTbl(store).readString(s(kChainStartKey), QString()); }

void addField(QCryptographicHash& hash, const std::optional<QString>& value) {
    if (!value) {
        hash.addData(QByteArrayView("N"));
        return;
    }
    const QByteArray bytes = value->toUtf8();
    hash.addData(QByteArray("T") + QByteArray::number(bytes.size()) + ':');
    hash.addData(bytes);
}

std::optional<QString> textAt(const QSqlQuery& q, int column) {
    if (q.isNull(column))
        return std::nullopt;
    return q.value(column).toString();
}

// The hash of the previous link and the five columns as stored (a NULL column stays distinct).
QString linkOfStored(const QString& previousLink, const std::optional<QString> (&columns)[5]) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    addField(hash, previousLink);
    for (const std::optional<QString>& column : columns)
        addField(hash, column);
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

namespace LogChain {

void append(Store& store, const Entry& entry) {
    if (!store.inTransaction())
        throw StoreError(s("a log line is written only inside a transaction"));
    store.dialect().lockUntilTransactionEnds(store, kLogChainLockKey);
    const auto fitted = [&store](const char* column, const QString& text) {
        return TextWidths::fitted(store, s("RLogs"), s(column), text);
    };
    const Entry stored{fitted("tarikh", entry.tarikh), fitted("saat", entry.saat), fitted("nov", entry.nov),
                       fitted("sharh", entry.sharh), fitted("Karbar", entry.Karbar)};
    const QVariant last = store.scalar(s("SELECT chain FROM RLogs ORDER BY Akey DESC LIMIT 1"));
    const QString previous = last.isValid() ? last.toString() : chainStart(store);
    store.exec(s("INSERT INTO RLogs (tarikh, saat, nov, sharh, Karbar, chain) VALUES (:t, :h, :n, :d, :k, :c)"),
               {{s(":t"), stored.tarikh},
                {s(":h"), stored.saat},
                {s(":n"), stored.nov},
                {s(":d"), stored.sharh},
                {s(":k"), stored.Karbar},
                {s(":c"), linkOfStored(previous, {stored.tarikh, stored.saat, stored.nov, stored.sharh, stored.Karbar})}});
}

std::optional<qint64> firstBrokenLink(Store& store) {
    QString previous = chainStart(store);
    QSqlQuery q = store.exec(s("SELECT Akey, tarikh, saat, nov, sharh, Karbar, chain FROM RLogs ORDER BY Akey"));
    bool chainBegun = false;
    while (q.next()) {
        const QString link = q.value(6).toString();
        if (link.isEmpty()) {
            if (chainBegun)
                return q.value(0).toLongLong();
            continue; // written before the chain existed
        }
        chainBegun = true;
        if (link != linkOfStored(previous, {textAt(q, 1), textAt(q, 2), textAt(q, 3), textAt(q, 4), textAt(q, 5)}))
            return q.value(0).toLongLong();
        previous = link;
    }
    return std::nullopt;
}

void removeLinesUpTo(Store& store, const QString& lastDate) {
    if (!store.inTransaction())
        throw StoreError(s("log lines are removed only inside a transaction"));
    store.dialect().lockUntilTransactionEnds(store, kLogChainLockKey);
    // Only the lines before the first one dated later (or undated) go, so the kept lines stay one
    // unbroken run even when the working date was moved back between two deletions.
    const QVariant firstKept =
        store.scalar(s("SELECT MIN(Akey) FROM RLogs WHERE tarikh IS NULL OR tarikh > :d"), {{s(":d"), lastDate}});
    const QVariant lastRemoved = firstKept.isNull()
        ? store.scalar(s("SELECT MAX(Akey) FROM RLogs"))
        : store.scalar(s("SELECT MAX(Akey) FROM RLogs WHERE Akey < :k"), {{s(":k"), firstKept}});
    if (lastRemoved.isNull())
        return;
    const QString link =
        store.scalar(s("SELECT chain FROM RLogs WHERE Akey = :k"), {{s(":k"), lastRemoved}}).toString();
    store.exec(s("DELETE FROM RLogs WHERE Akey <= :k"), {{s(":k"), lastRemoved}});
    TPrefMngTbl(store).writeString(s(kChainStartKey), link);
}

} // namespace LogChain
