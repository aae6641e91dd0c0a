// Reading the terminals' answers: response lines field by field, what counts as paid, the texts
// the cashier sees, and the library's result names.
#include "core/errors.h"
#include "devices/cardpos/payment_outcome.h"
#include "devices/cardpos/pos_event_args.h"
#include "devices/cardpos/pos_interface.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Each data-driven pair below runs its test function once per row added in the matching _data
// function. QFETCH names and types must match the addColumn calls exactly, or the run fails.
class TstPosResponses : public QObject {
    Q_OBJECT
private slots:
    void responseLines_data();
    void responseLines();
    void summaryMasksTheCard();
    void codeThatIsNoNumberIsAnError();
    void cardNumbersAreMasked_data();
    void cardNumbersAreMasked();
    void libraryResultNames_data();
    void libraryResultNames();
    void saleControlCodes_data();
    void saleControlCodes();
};

// Each row sets the raw line and the response type for a TPosEventArgs, then the value each
// accessor must return. The rows show that fields are read by position after the prefix: the
// second field is the code, the third is the amount, the fourth is the RRN, and the eleventh is
// the bill id.
void TstPosResponses::responseLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rrn");
    QTest::addColumn<QString>("billId");
    const QString ok = u"تراکنش موفق"_s;
    const QString failed = u"تراکنش ناموفق"_s;
    // This line has ten comma-separated fields. Traced through row "approved purchase": code "0",
    // amount 150000, RRN 112233, and the card number in the ninth field.
    const QString tenFields = u"$POSBUY,0,150000,112233,445566,20230801123015,M1,T1,6037991234567890,1"_s;
    QTest::newRow("approved purchase") << tenFields << int(rtPayment) << true << true << ok << u"150000"_s << u"112233"_s << QString();
    // On a payment-type response, the eleventh field (B9) is not read as a bill id, so BillId
    // stays empty.
    QTest::newRow("extra fields give no bill id on a purchase")
        << tenFields + u",B9,P9"_s << int(rtPayment) << true << true << ok << u"150000"_s << u"112233"_s << QString();
    // The same $POSBUY line under rtBillPayment is invalid and not approved, yet the message,
    // amount and RRN are still read from their fields. Validity depends on the prefix matching the
    // type, and approval needs validity as well as code 0.
    QTest::newRow("purchase line read as a bill payment") << tenFields << int(rtBillPayment) << false << false << ok
                                                          << u"150000"_s << u"112233"_s << QString();
    // For a bill payment, the bill id is the eleventh field: here B9, after the ten fields
    // "$POSBIL" through "7".
    QTest::newRow("bill payment with its ids") << u"$POSBIL,0,5000,1,2,3,4,5,6,7,B9,P9"_s << int(rtBillPayment) << true
                                               << true << ok << u"5000"_s << u"1"_s << u"B9"_s;
    // Missing trailing fields come back as empty strings rather than failing. Code 51 maps to its
    // own text.
    QTest::newRow("two fields, no money") << u"$POSBUY,51"_s << int(rtPayment) << true << false
                                          << u"موجودي کافي نمي باشد"_s << QString() << QString() << QString();
    // A code with no text of its own falls back to the generic failure text, while the amount is
    // still read.
    QTest::newRow("unknown code") << u"$POSBUY,999,1"_s << int(rtPayment) << true << false << failed << u"1"_s
                                  << QString() << QString();
    // "05" is the number 5, never a 0 with something after it.
    QTest::newRow("05 is declined") << u"$POSBUY,05,1000"_s << int(rtPayment) << true << false
                                    << u"از انجام تراکنش صرف نظر شد"_s << u"1000"_s << QString() << QString();
    // Codes 05 and 06 give different texts, so the code is looked up as a whole number and not by
    // its leading digit.
    QTest::newRow("06 is declined") << u"$POSBUY,06,1000"_s << int(rtPayment) << true << false << u"بروز خطا"_s
                                    << u"1000"_s << QString() << QString();
    // "00" approves exactly like "0", because both read as the number 0.
    QTest::newRow("00 is the number 0") << u"$POSBUY,00,1000"_s << int(rtPayment) << true << true << ok << u"1000"_s
                                        << QString() << QString();
    // Zeros in the amount and RRN fields do not approve the line; only the code field decides.
    QTest::newRow("0 elsewhere on a declined line") << u"$POSBUY,51,0,0,0"_s << int(rtPayment) << true << false
                                                    << u"موجودي کافي نمي باشد"_s << u"0"_s << u"0"_s << QString();
    // The message still follows code 0 under an unknown prefix, but the line is invalid and
    // therefore not approved.
    QTest::newRow("0 under a wrong prefix") << u"$POSXXX,0,1000"_s << int(rtPayment) << false << false << ok
                                            << u"1000"_s << QString() << QString();
    // The prefix must match in case: "$posbuy" is not "$POSBUY".
    QTest::newRow("prefix compared by case") << u"$posbuy,0,1000"_s << int(rtPayment) << false << false << ok
                                             << u"1000"_s << QString() << QString();
    // Empty, signed ("-0") and blank-padded (" 0") codes keep the line valid but give the generic
    // failure text. A code counts only when it is bare digits.
    QTest::newRow("empty code") << u"$POSBUY,,1000"_s << int(rtPayment) << true << false << failed << u"1000"_s
                                << QString() << QString();
    QTest::newRow("code with a sign") << u"$POSBUY,-0,1000"_s << int(rtPayment) << true << false << failed
                                      << u"1000"_s << QString() << QString();
    QTest::newRow("code with blanks") << u"$POSBUY, 0,1000"_s << int(rtPayment) << true << false << failed
                                      << u"1000"_s << QString() << QString();
    // A line with no known prefix is invalid, gets the failure text, and leaves every field empty.
    QTest::newRow("not a response at all") << u"garbage"_s << int(rtPayment) << false << false << failed << QString()
                                           << QString() << QString();
    QTest::newRow("empty line") << QString() << int(rtPayment) << false << false << failed << QString() << QString()
                                << QString();
}

// Besides the accessors, checks what PaymentOutcome makes of the same event. It is paid exactly
// when the line is approved, and it carries the RRN as reference only when paid. Its message is
// empty exactly when paid.
void TstPosResponses::responseLines() {
    QFETCH(QString, line);
    QFETCH(int, type);
    QFETCH(bool, valid);
    QFETCH(bool, approved);
    QFETCH(QString, message);
    QFETCH(QString, amount);
    QFETCH(QString, rrn);
    QFETCH(QString, billId);
    // The type column is stored as int, so it is cast back to TResponseType here.
    TPosEventArgs e{TResponseType(type)};
    e.setResponse(line);
    QCOMPARE(e.Response(), line);
    QCOMPARE(e.IsValid(), valid);
    QCOMPARE(e.isApproved(), approved);
    QCOMPARE(e.ErrorMsg(), message);
    QCOMPARE(e.PaymentAmount(), amount);
    QCOMPARE(e.RRN(), rrn);
    QCOMPARE(e.BillId(), billId);
    const PaymentOutcome outcome = PaymentOutcome::fromResponse(e);
    QCOMPARE(outcome.paid, approved);
    QCOMPARE(outcome.reference, approved ? rrn : QString());
    // Whatever is not paid is told, with the line's summary.
    QCOMPARE(outcome.message.isEmpty(), approved);
    if (!approved)
        QVERIFY(outcome.message.endsWith(e.ToString()));
}

// ToString joins "Name = value" pairs with ';' in field order. It resolves code 51 to its text and
// shows the card with its middle masked.
void TstPosResponses::summaryMasksTheCard() {
    TPosEventArgs e(rtBillPayment);
    e.setResponse(u"$POSBIL,51,1000,R1,S1,D1,M1,T1,6037991234567890,7,B1,P1"_s);
    QCOMPARE(e.ToString(), u"Response = $POSBIL;ErrorCode = 51;ErrorMsg = موجودي کافي نمي باشد;PaymentAmount = 1000;"
                           "RRN = R1;Stan = S1;DateTime = D1;MerchantId = M1;TerminalId = T1;"
                           "CardNumber = 603799******7890;MessageId = 7;BillId = B1;PaymentId = P1"_s);
    // On failure the caption is "خطا". The message is a fixed hint, CRLF, then the summary, so the
    // full card number never reaches the cashier.
    const PaymentOutcome outcome = PaymentOutcome::fromResponse(e);
    QCOMPARE(outcome.caption, u"خطا"_s);
    QVERIFY(outcome.message.startsWith(
        u"لطفا اتصال دستگاه پوز و کامپيوتر به شبکه و ساير تنظيمات دستگاه را بررسي نماييد\r\nResponse = $POSBIL;"_s));
    QVERIFY(!outcome.message.contains(u"6037991234567890"_s));
}

// ErrorCode throws Refusal on an empty code, even though the other accessors only treat such a
// line as a failure. Calling setResponse again replaces the earlier line, so the second read
// returns 12.
void TstPosResponses::codeThatIsNoNumberIsAnError() {
    TPosEventArgs e(rtPayment);
    e.setResponse(u"$POSBUY,,1000"_s);
    QVERIFY_THROWS_EXCEPTION(Refusal, e.ErrorCode());
    e.setResponse(u"$POSBUY,12,1000"_s);
    QCOMPARE(e.ErrorCode(), 12);
}

// The first 6 and last 4 digits are kept and everything between becomes '*', so the length is
// unchanged. Traced: 16 digits give 6+6+4, 19 give 6+9+4, and 11 give 6+1+4. At 10 digits nothing
// would be hidden, so all ten become '*'. An already masked number and an empty string pass
// through unchanged.
void TstPosResponses::cardNumbersAreMasked_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("shown");
    QTest::newRow("sixteen digits") << u"6037991234567890"_s << u"603799******7890"_s;
    QTest::newRow("nineteen digits") << u"6037991234567890123"_s << u"603799*********0123"_s;
    QTest::newRow("eleven digits") << u"12345678901"_s << u"123456*8901"_s;
    QTest::newRow("ten digits hide everything") << u"1234567890"_s << u"**********"_s;
    QTest::newRow("already masked") << u"603799******7890"_s << u"603799******7890"_s;
    QTest::newRow("none") << QString() << QString();
}

void TstPosResponses::cardNumbersAreMasked() {
    QFETCH(QString, card);
    QFETCH(QString, shown);
    QCOMPARE(maskCardNumber(card), shown);
}

// Code 0 has no name (empty string). Codes up to 13 have names, and any code past the last named
// one falls back to "Error: " plus the number.
void TstPosResponses::libraryResultNames_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("done") << 0 << QString();
    QTest::newRow("in execution") << 1 << u"ERR_PAY_INEXECUTION"_s;
    QTest::newRow("cancelled") << 7 << u"ERR_PAY_CANCELED"_s;
    QTest::newRow("last named") << 13 << u"ERR_SERVERSOCKET_SEND"_s;
    QTest::newRow("unnamed") << 20 << u"Error: 20"_s;
}

void TstPosResponses::libraryResultNames() {
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(TPosInterface::GetResponseErrorMessage(code), name);
}

// fromSaleCode takes the code text and the time in milliseconds since the sale started. Only "0"
// and "00" mean paid; "000", "05" and "06" do not. Codes 2 and 3 depend on timing: under 100 ms
// the terminal is taken as never reached (network hint); from 100 ms on they mean the user
// cancelled.
void TstPosResponses::saleControlCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<QString>("message");
    const QString network = u"اتصال کامپيوتر و دستگاه پوز به شبکه و اينترنت را بررسي نماييد"_s;
    const QString byUser = u"لغو خريد توسط کاربر"_s;
    // Other failures get this prefix with the code appended verbatim. An empty code appends
    // nothing, so its message is the bare prefix.
    const QString failed = u"خطايي در روند کار پيش آمد\r\nکد خطا "_s;
    QTest::newRow("00") << u"00"_s << 5000LL << true << QString();
    QTest::newRow("0") << u"0"_s << 5000LL << true << QString();
    // A code that only starts with 0 is not an approval.
    QTest::newRow("05") << u"05"_s << 5000LL << false << failed + u"05"_s;
    QTest::newRow("06") << u"06"_s << 5000LL << false << failed + u"06"_s;
    QTest::newRow("000") << u"000"_s << 5000LL << false << failed + u"000"_s;
    QTest::newRow("empty") << QString() << 5000LL << false << failed;
    QTest::newRow("2 at once: never reached") << u"2"_s << 50LL << false << network;
    QTest::newRow("3 at once: never reached") << u"3"_s << 99LL << false << network;
    QTest::newRow("2 later: cancelled") << u"2"_s << 10000LL << false << byUser;
    // Exactly 100 ms already counts as a cancellation, while 99 ms in the row above still gives
    // the network hint.
    QTest::newRow("3 at the limit: cancelled") << u"3"_s << 100LL << false << byUser;
    QTest::newRow("51") << u"51"_s << 5000LL << false << failed + u"51"_s;
}

void TstPosResponses::saleControlCodes() {
    QFETCH(QString, code);
    QFETCH(qint64, elapsedMs);
    QFETCH(bool, paid);
    QFETCH(QString, message);
    const PaymentOutcome outcome = PaymentOutcome::fromSaleCode(code, elapsedMs);
    QCOMPARE(outcome.paid, paid);
    QCOMPARE(outcome.message, message);
}

QTEST_GUILESS_MAIN(TstPosResponses)
#include "tst_pos_responses.moc"
