// The simulator of the card terminal's request library: answers each request as the script says,
// on the calling thread, without any network.
#include "devices/cardpos/pcpos_abi.h"
#include "simulator_script.h"

#include <QElapsedTimer>
#include <mutex>

namespace {

// Shared by both payment exports, so only one request runs at a time across all threads.
std::atomic<bool> executing{false};
std::atomic<bool> cancelled{false};
std::atomic<int> percent{0};

// What one request answers with, by the script's verb: the library's result and the line
// given to the callback (none: no callback before returning).
struct Answer {
    int result = 0;
    QString line;
    bool late = false;
};

// Fields in order: prefix, code, amount, two numbers built from messageId (42 gives "778800000042"
// and "000042"), the current time, fixed merchant, terminal and card texts, and messageId itself.
// A bill adds two fixed numbers, giving 12 fields instead of 10.
QString responseLine(const QString& prefix, int code, const QString& amount, int messageId, bool bill) {
    const QString id = QString::number(messageId);
    QStringList fields{prefix, QString::number(code), amount, QStringLiteral("7788%1").arg(messageId, 8, 10, QLatin1Char('0')),
                       QStringLiteral("%1").arg(messageId, 6, 10, QLatin1Char('0')),
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")),
                       QStringLiteral("MERCHANT01"), QStringLiteral("TERM0001"), QStringLiteral("6037991234567890"), id};
    if (bill)
        fields << QStringLiteral("1234567890123") << QStringLiteral("9876543");
    return fields.join(u',');
}

Answer answer(const SimulatorStep& step, const QString& prefix, const QString& amount, int messageId, int timeoutMs,
              bool bill) {
    QElapsedTimer clock;
    clock.start();
    // A cancel step waits out the whole request timeout unless Pos_CancelExecution comes first.
    const int waitMs = step.verb == QStringLiteral("cancel") ? timeoutMs : step.delayMs;
    const bool waited = waitUnlessStopped(waitMs, cancelled);
    // For a 30000 ms timeout and a 1500 ms wait: 1500 * 100 / 30000 = 5. The value is capped at
    // 100, and is 100 when no timeout is given.
    percent = timeoutMs > 0 ? int(qMin<qint64>(100, clock.elapsed() * 100 / timeoutMs)) : 100;
    // Cancelled during the wait: result 7 and no line, so no callback.
    if (!waited)
        return Answer{7, QString()};
    if (step.verb == QStringLiteral("busy"))
        return Answer{1, QString()};
    if (step.verb == QStringLiteral("decline"))
        return Answer{0, responseLine(prefix, step.argument.toInt(), amount, messageId, bill)};
    // Cancel and timeout both give result 6 with 777 as the line's code.
    if (step.verb == QStringLiteral("cancel") || step.verb == QStringLiteral("timeout"))
        return Answer{6, responseLine(prefix, 777, amount, messageId, bill)};
    if (step.verb == QStringLiteral("malformed"))
        return Answer{0, step.argument};
    if (step.verb == QStringLiteral("late"))
        return Answer{0, responseLine(prefix, 0, amount, messageId, bill), true};
    return Answer{0, responseLine(prefix, 0, amount, messageId, bill)};
}

// Runs one request for either export: it refuses with 1 while another runs, records the request,
// takes the next script step and answers on the calling thread, so a synchronous callback has
// returned before this does.
int32_t request(const QString& record, const QString& prefix, const QString& amount, int messageId, int timeoutMs,
                bool bill, PcPosResponseCallback callback, void* userData) {
    // exchange tests and sets the flag in one step, so two callers cannot both pass.
    if (executing.exchange(true))
        return 1;
    cancelled = false;
    percent = 0;
    int result = 6;
    try {
        recordRequest(record);
        const Answer a = answer(SimulatorStep::next(), prefix, amount, messageId, timeoutMs, bill);
        result = a.result;
        if (a.late && callback) {
            // The answer comes after the request has returned: a program must not take it.
            std::thread([callback, userData, line = a.line] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                callback(reinterpret_cast<const uint16_t*>(line.utf16()), userData);
            }).detach();
        } else if (!a.line.isNull() && callback) {
            callback(reinterpret_cast<const uint16_t*>(a.line.utf16()), userData);
        }
    } catch (...) {
        result = 6;
    }
    // Cleared only after a synchronous callback, so Pos_IsExecuted reads 1 inside it.
    executing = false;
    return result;
}

} // namespace

// Records every argument, with -1 for a null reserved pointer, then answers with prefix "$POSBUY"
// and the rials as the line's amount.
SIMULATOR_EXPORT int32_t Pos_Payment(int32_t messageId, int32_t amountRials, const uint16_t* shares,
                                     const uint16_t* invoiceNumber, const uint16_t* requestDateTime,
                                     const uint16_t* address, int32_t port, int32_t timeoutMs, int32_t* reserved,
                                     PcPosResponseCallback callback, void* userData) {
    const QString record = QStringLiteral("pay message=%1 amount=%2 shares=%3 invoice=%4 time=%5 address=%6 port=%7 "
                                          "timeout=%8 reserved=%9")
                               .arg(messageId)
                               .arg(amountRials)
                               .arg(fromUtf16(shares), fromUtf16(invoiceNumber), fromUtf16(requestDateTime),
                                    fromUtf16(address))
                               .arg(port)
                               .arg(timeoutMs)
                               .arg(reserved ? *reserved : -1);
    return request(record, QStringLiteral("$POSBUY"), QString::number(amountRials), messageId, timeoutMs, false,
                   callback, userData);
}

SIMULATOR_EXPORT int32_t Pos_BillPayment(int32_t messageId, const uint16_t* paymentIds, const uint16_t* billIds,
                                         const uint16_t* requestDateTime, const uint16_t* address, int32_t port,
                                         int32_t timeoutMs, int32_t* reserved, PcPosResponseCallback callback,
                                         void* userData) {
    const QString record = QStringLiteral("bill message=%1 payments=%2 bills=%3 time=%4 address=%5 port=%6 timeout=%7 "
                                          "reserved=%8")
                               .arg(messageId)
                               .arg(fromUtf16(paymentIds), fromUtf16(billIds), fromUtf16(requestDateTime),
                                    fromUtf16(address))
                               .arg(port)
                               .arg(timeoutMs)
                               .arg(reserved ? *reserved : -1);
    // There is no amount here: the line's amount field stays empty, and bill adds the two bill
    // fields.
    return request(record, QStringLiteral("$POSBIL"), QString(), messageId, timeoutMs, true, callback, userData);
}

SIMULATOR_EXPORT int32_t Pos_IsExecuted(void) { return executing ? 1 : 0; }

// Reaches only a request already waiting; each new request clears it first.
SIMULATOR_EXPORT void Pos_CancelExecution(void) { cancelled = true; }

#ifndef SIMULATOR_WITHOUT_PERCENT
// Stays 0 while a request waits and is set once when the wait ends.
SIMULATOR_EXPORT int32_t Pos_PercentElapsedTime(void) { return percent; }
#endif
