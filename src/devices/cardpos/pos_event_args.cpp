/*
 * Parses a terminal's comma-separated response line and derives from it the code, validity,
 * approval and a text for display. setResponse keeps the line and its fields, and field 1 is the
 * code. errorCodeIfNumber is the only place the code is read as a number, and ErrorCode, ErrorMsg,
 * isApproved and ToString all rely on it. Approval needs both the prefix that matches the response
 * type and a code of 0.
 */
#include "devices/cardpos/pos_event_args.h"

#include "core/errors.h"

namespace {

const QString kNotANumber = QStringLiteral("کد پاسخ دستگاه پوز عدد نيست: ");

} // namespace

void TPosEventArgs::setResponse(const QString& response) {
    FResponse = response;
    // KeepEmptyParts keeps the field positions fixed: in "$POSBUY,,1000" the code is empty and the
    // amount is still field 2.
    FResponseList = response.split(u',', Qt::KeepEmptyParts);
}

std::optional<int> TPosEventArgs::errorCodeIfNumber() const {
    const QString text = field(1);
    // Up to 9 ASCII digits always fit in an int, so toInt cannot overflow. Signs such as "-1",
    // spaces and 10-digit codes give nullopt.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return text.toInt();
}

int TPosEventArgs::ErrorCode() const {
    const std::optional<int> code = errorCodeIfNumber();
    if (!code)
        throw Refusal(kNotANumber + field(1));
    return *code;
}

QString TPosEventArgs::ErrorMsg() const {
    const std::optional<int> code = errorCodeIfNumber();
    // A non-numeric code becomes -1, which falls to the default message.
    return errorMessageOf(code ? *code : -1);
}

bool TPosEventArgs::IsValid() const {
    // Any response type other than rtPayment is expected to carry the "$POSBIL" prefix.
    return ResponsePrefix() == (FResponseType == rtPayment ? QStringLiteral("$POSBUY") : QStringLiteral("$POSBIL"));
}

bool TPosEventArgs::isApproved() const {
    const std::optional<int> code = errorCodeIfNumber();
    return IsValid() && code && *code == 0;
}

QString TPosEventArgs::ToString() const {
    const std::optional<int> code = errorCodeIfNumber();
    // A numeric code is printed normalised ("007" as "7"); otherwise the raw field is printed.
    QString s = QStringLiteral("Response = ") + ResponsePrefix() + QStringLiteral(";ErrorCode = ")
                + (code ? QString::number(*code) : field(1)) + QStringLiteral(";ErrorMsg = ") + ErrorMsg()
                + QStringLiteral(";PaymentAmount = ") + PaymentAmount() + QStringLiteral(";RRN = ") + RRN()
                + QStringLiteral(";Stan = ") + Stan() + QStringLiteral(";DateTime = ") + DateTime()
                + QStringLiteral(";MerchantId = ") + MerchantId() + QStringLiteral(";TerminalId = ") + TerminalId()
                + QStringLiteral(";CardNumber = ") + maskCardNumber(CardNumber()) + QStringLiteral(";MessageId = ")
                + MessageId();
    if (FResponseType == rtBillPayment)
        s += QStringLiteral(";BillId = ") + BillId() + QStringLiteral(";PaymentId = ") + PaymentId();
    return s;
}

// Codes that are not listed, -1 included, get the default message.
QString TPosEventArgs::errorMessageOf(int code) {
    switch (code) {
    case 0: return QStringLiteral("تراکنش موفق");
    case 3: return QStringLiteral("پذيرنده فروشگاهي نامعتبر");
    case 5: return QStringLiteral("از انجام تراکنش صرف نظر شد");
    case 6: return QStringLiteral("بروز خطا");
    case 12: return QStringLiteral("تراکنش نامعتبر");
    case 51: return QStringLiteral("موجودي کافي نمي باشد");
    case 55: return QStringLiteral("رمز کارت نامعتبر است");
    case 56: return QStringLiteral("کارت نامعتبر است");
    case 61: return QStringLiteral("مبلغ تراکنش بيش از حد مجاز مي باشد");
    case 84: return QStringLiteral("بانک صادر کننده کارت پاسخ نميدهد");
    case 400: return QStringLiteral("پوز چوابي از سوئيچ دريافت نکرده است");
    case 402: return QStringLiteral("عدم برقراري ارتباط با سوئيچ");
    case 403: return QStringLiteral("ارسال ناموفق پوز");
    case 410: return QStringLiteral("چاپ رسيد ناموفق پوز");
    case 412: return QStringLiteral("خطا در تجزيه درخواست توسط پوز");
    case 500: return QStringLiteral("لغو پرداخت قبض");
    case 501: return QStringLiteral("عدم انجام پيش نيازها در پوز:لاگين، تسويه و برگشت");
    case 777: return QStringLiteral("زمان انتظار به اتمام رسيد");
    default: return QStringLiteral("تراکنش ناموفق");
    }
}

QString maskCardNumber(const QString& cardNumber) {
    // Ten characters or fewer are fully starred. Longer numbers keep the first 6 and last 4, so 16
    // characters give 6 + 6 stars + 4.
    if (cardNumber.size() <= 10)
        return QString(cardNumber.size(), u'*');
    return cardNumber.left(6) + QString(cardNumber.size() - 10, u'*') + cardNumber.right(4);
}
