/*
 * Turns an answer from either kind of card terminal into a PaymentOutcome. fromResponse judges a
 * parsed response line of the request library, and fromSaleCode judges the text code of the sale
 * control together with the time the sale took. An outcome that is not paid always has a message
 * to show; its kind defaults to Error.
 */
#include "devices/cardpos/payment_outcome.h"

#include "devices/cardpos/pos_event_args.h"

namespace {

const QString kErrorCaption = QStringLiteral("خطا");
const QString kCheckConnection =
    QStringLiteral("لطفا اتصال دستگاه پوز و کامپيوتر به شبکه و ساير تنظيمات دستگاه را بررسي نماييد\r\n");
const QString kCheckNetwork = QStringLiteral("اتصال کامپيوتر و دستگاه پوز به شبکه و اينترنت را بررسي نماييد");
const QString kCancelledByUser = QStringLiteral("لغو خريد توسط کاربر");
const QString kFailedWithCode = QStringLiteral("خطايي در روند کار پيش آمد\r\nکد خطا ");
// Quicker than this, a cancel code means the terminal was never reached.
constexpr qint64 kUnreachedMs = 100;

} // namespace

PaymentOutcome PaymentOutcome::fromResponse(const TPosEventArgs& e) {
    PaymentOutcome o;
    if (e.isApproved()) {
        o.paid = true;
        o.reference = e.RRN();
        return o;
    }
    // A refused or malformed line shows the connection hint followed by the full dump of the line.
    o.caption = kErrorCaption;
    o.message = kCheckConnection + e.ToString();
    return o;
}

PaymentOutcome PaymentOutcome::fromSaleCode(const QString& code, qint64 elapsedMs) {
    PaymentOutcome o;
    if (code == QStringLiteral("00") || code == QStringLiteral("0")) {
        o.paid = true;
        return o;
    }
    // Codes 2 and 3 are told as information. A sale that took 40 ms gets kCheckNetwork, and one
    // that took 2000 ms gets kCancelledByUser.
    if (code == QStringLiteral("2") || code == QStringLiteral("3")) {
        o.kind = MessageKind::Information;
        o.message = elapsedMs < kUnreachedMs ? kCheckNetwork : kCancelledByUser;
        return o;
    }
    // Any other code keeps kind Error and no caption; the raw code is appended to the text.
    o.message = kFailedWithCode + code;
    return o;
}
