/*
 * Reads and writes Pref_Mng one key at a time through the Store set by the constructor or by
 * setStore. Every read goes through readString, which checks the key and gives def when there is
 * no row. The boolean and integer readers parse its text, and every write goes through
 * writeString's length checks and single upsert.
 */
#include "store/pref_table.h"

#include "core/errors.h"
#include "store/store.h"

namespace {

void checkKey(const QString& key) {
    // Length counts UTF-16 code units: a 20-character key passes and a 21-character one is refused
    // before the store is queried.
    if (key.size() > TPrefMngTbl::kMaxKeyLength)
        throw Refusal(QStringLiteral("نام کليد تنظيمات بيش از %1 حرف مي باشد: %2").arg(TPrefMngTbl::kMaxKeyLength).arg(key));
}

} // namespace

QString TPrefMngTbl::readString(const QString& key, const QString& def) const {
    checkKey(key);
    const QVariant v = store_->scalar(QStringLiteral("SELECT aValue FROM Pref_Mng WHERE akey = :k"), {{QStringLiteral(":k"), key}});
    return v.isValid() ? v.toString() : def;
}

bool TPrefMngTbl::readBoolean(const QString& key, bool def) const {
    // def is passed down in its stored form, so a missing row parses back to def: a def of true
    // becomes "-1", which is non-zero and so true.
    const QString text = readString(key, def ? QStringLiteral("-1") : QStringLiteral("0")).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // For example, "2" gives true, "0" gives false and "yes" gives def.
    return ok ? n != 0 : def;
}

qint64 TPrefMngTbl::readInt(const QString& key, qint64 def) const {
    bool ok = false;
    const qint64 n = readString(key, QString::number(def)).trimmed().toLongLong(&ok);
    return ok ? n : def;
}

void TPrefMngTbl::writeString(const QString& key, const QString& value) {
    checkKey(key);
    if (value.size() > kMaxValueLength)
        throw Refusal(QStringLiteral("مقدار تنظيمات بيش از %1 حرف مي باشد: %2").arg(kMaxValueLength).arg(key));
    // One statement: two workstations writing the same new key cannot both insert it.
    store_->exec(QStringLiteral("INSERT INTO Pref_Mng (akey, aValue) VALUES (:k, :v) "
                                "ON CONFLICT (akey) DO UPDATE SET aValue = excluded.aValue"),
                 {{QStringLiteral(":k"), key}, {QStringLiteral(":v"), value}});
}

void TPrefMngTbl::writeBoolean(const QString& key, bool value) {
    writeString(key, value ? QStringLiteral("-1") : QStringLiteral("0"));
}

void TPrefMngTbl::writeInt(const QString& key, qint64 value) {
    writeString(key, QString::number(value));
}
