/*
 * Matches a caller's number against the customers' phones. The number is reduced to digits and "+"
 * and turned into one or more LIKE patterns. Each pattern is queried in turn, and the first one
 * with any rows decides between one customer and several. When every pattern fails, the result is
 * the new-number text.
 */
#include "devices/callerid/caller_lookup.h"

#include "store/store.h"

namespace {

const QString kNewNumber = QStringLiteral("*شماره جديد*");
const QString kCodeOpen = QStringLiteral("   [کد: ");
const QString kUserCode = QStringLiteral(" کد کاربر: ");
const QString kNameSeparator = QStringLiteral("، ");

constexpr int kMobileDigits = 10;
constexpr int kShortestSearched = 7;

} // namespace

CallerCustomerLookup::CallerCustomerLookup(Store& store) : store_(store) {}

QString CallerCustomerLookup::newNumberText() { return kNewNumber; }

QString CallerCustomerLookup::searchedNumber(const QString& phoneNO) {
    QString kept;
    // Example: "+98 ۹۱۲-345 6789" keeps "+989123456789"; Persian digits map through digitValue to
    // Latin ones.
    for (const QChar c : phoneNO) {
        if (c == u'+')
            kept += c;
        else if (c.isDigit())
            kept += QChar(u'0' + c.digitValue());
    }
    return kept;
}

QStringList CallerCustomerLookup::patterns(const QString& phoneNO) {
    QString number = searchedNumber(phoneNO);
    const auto like = [](const QString& part) { return u'%' + part + u'%'; };
    // Example: "+989123456789" ends in "9123456789", so the only pattern is "%9123456789%", which
    // also finds a stored "09123456789".
    if (number.size() >= kMobileDigits && number.right(kMobileDigits).startsWith(u'9'))
        return {like(number.right(kMobileDigits))};
    QStringList tried;
    // Example: "02112345678" (11 characters) gives five patterns, from "%02112345678%" down to
    // "%2345678%".
    while (number.size() >= kShortestSearched) {
        tried << like(number);
        number.remove(0, 1);
    }
    return tried;
}

CallerMatch CallerCustomerLookup::find(const QString& phoneNO) const {
    CallerMatch match;
    if (phoneNO.trimmed().isEmpty())
        return match; // nothing to search: no text either
    for (const QString& pattern : patterns(phoneNO)) {
        QSqlQuery q = store_.exec(QStringLiteral("select CID, Cname, userCode from RCust where Cphone like :p order by CID"),
                                  {{QStringLiteral(":p"), pattern}});
        QStringList names;
        int cid = CallerMatch::kNoMatch;
        QString userCode;
        // Rows come ordered by CID; when there is one row, cid and userCode are that row's.
        while (q.next()) {
            cid = q.value(0).toInt();
            names << q.value(1).toString();
            userCode = q.value(2).toString();
        }
        if (names.isEmpty())
            continue;
        if (names.size() > 1) {
            match.custId = CallerMatch::kSeveral;
            match.text = names.join(kNameSeparator);
            return match;
        }
        match.custId = cid;
        match.text = names.first() + kCodeOpen + QString::number(cid);
        if (!userCode.isEmpty())
            match.text += kUserCode + userCode;
        match.text += u']';
        return match;
    }
    match.text = kNewNumber;
    match.newNumber = true;
    return match;
}
