// pos_event_args.h — TPosEventArgs: one response line of the card terminal's request library, read field by field.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

enum TResponseType { rtPayment = 0, rtBillPayment = 1 };

class TPosEventArgs {
public:
    explicit TPosEventArgs(TResponseType AResponseType) : FResponseType(AResponseType) {}

    const QString& Response() const { return FResponse; }
    // Keeps the line and cuts it at every ",": no quoting, empty pieces kept.
    void setResponse(const QString& response);

    QString ResponsePrefix() const { return field(0); }
    // Field 1 as a strict decimal number; nothing when it is missing or not one.
    std::optional<int> errorCodeIfNumber() const;
    // Field 1; a missing or non-decimal field is a Refusal (the caller counts it as not paid).
    int ErrorCode() const;
    QString ErrorMsg() const;
    QString PaymentAmount() const { return field(2); }
    QString RRN() const { return field(3); }
    QString Stan() const { return field(4); }
    QString DateTime() const { return field(5); }
    QString MerchantId() const { return field(6); }
    QString TerminalId() const { return field(7); }
    QString CardNumber() const { return field(8); }
    QString MessageId() const { return field(9); }
    QString BillId() const { return FResponseType == rtBillPayment ? field(10) : QString(); }
    QString PaymentId() const { return FResponseType == rtBillPayment ? field(11) : QString(); }
    // The prefix this kind of request answers with.
    bool IsValid() const;
    // Approved: a valid line whose code is the number 0.
    bool isApproved() const;

    // The one-line summary shown when a purchase fails; the card number in it is masked.
    QString ToString() const;

    // The Persian text of a terminal result code.
    static QString errorMessageOf(int code);

private:
    QString field(int n) const { return n < FResponseList.size() ? FResponseList.at(n) : QString(); }

    QString FResponse;
    TResponseType FResponseType;
    QStringList FResponseList;
};

// A card number as it may be shown: the first six and last four digits, the rest as "*".
// A number too short to keep anything hidden is all "*".
QString maskCardNumber(const QString& cardNumber);
