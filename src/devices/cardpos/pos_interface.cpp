/*
 * Binds the terminal request library's five exports once per resolved file, sends payment and
 * bill-payment requests through them, and routes each response line back to the TPosInterface that
 * asked. A process-wide map, guarded by one mutex, links a numeric token to the sending object and
 * the request kind; the library gets the token as user data. RequestToken adds the entry for
 * exactly the span of the blocking library call and removes it afterwards, so a callback is
 * delivered only while its request is still inside the library. LoadPcPosLibrary must succeed for
 * a file before a TPosInterface is built on it, and checkTarget runs before each request.
 */
#include "devices/cardpos/pos_interface.h"

#include "core/errors.h"
#include "devices/cardpos/pcpos_abi.h"
#include "devices/plugin_library.h"

#include <QMutex>
#include <map>

namespace {

// The exports the binding asks for; libraryOf then resolves each of these five by name.
const QStringList kExports{QStringLiteral("Pos_BillPayment"), QStringLiteral("Pos_Payment"),
                           QStringLiteral("Pos_IsExecuted"), QStringLiteral("Pos_CancelExecution"),
                           QStringLiteral("Pos_PercentElapsedTime")};

// The pointer is the string's own UTF-16 data and stays valid only while that string lives
// unchanged; every call below passes strings that outlive the blocking library call.
const uint16_t* utf16(const QString& s) { return reinterpret_cast<const uint16_t*>(s.utf16()); }

// The requests now inside the library, by the token given as user data. A callback whose token
// is no longer here came after its request returned and is dropped: the request's storage is gone.
struct PendingRequest {
    const TPosInterface* sender;
    bool bill;
};
QMutex& pendingLock() {
    static QMutex lock;
    return lock;
}
std::map<quintptr, PendingRequest>& pending() {
    static std::map<quintptr, PendingRequest> requests;
    return requests;
}
// Tokens start at 1 and grow by one per request; the increment itself is unguarded, so callers
// hold pendingLock.
quintptr nextToken() {
    static quintptr last = 0;
    return ++last; // under pendingLock
}

// Copies the request out and erases it under the lock, then calls the handler with the lock
// released, so a handler that starts another request can take pendingLock again without blocking
// on itself. A null response reaches the handler as an empty line.
extern "C" void responseArrived(const uint16_t* response, void* userData) {
    try {
        std::optional<PendingRequest> request;
        {
            QMutexLocker locker(&pendingLock());
            const auto found = pending().find(reinterpret_cast<quintptr>(userData));
            if (found == pending().end())
                return;
            request = found->second;
            pending().erase(found); // one answer per request
        }
        const QString line = response ? QString::fromUtf16(reinterpret_cast<const char16_t*>(response)) : QString();
        if (request->bill)
            request->sender->CallbackBillPayment(line);
        else
            request->sender->CallbackPayment(line);
    } catch (...) {
        // Nothing may unwind into the library.
    }
}

// Registers a request for the time of one library call.
class RequestToken {
public:
    // Registration happens before the library is called, so a callback arriving during the call
    // always finds its entry.
    RequestToken(const TPosInterface* sender, bool bill) {
        QMutexLocker locker(&pendingLock());
        token_ = nextToken();
        pending().emplace(token_, PendingRequest{sender, bill});
    }
    // If the callback already erased the entry, erasing the key again does nothing; either way,
    // later callbacks with this token are dropped.
    ~RequestToken() {
        QMutexLocker locker(&pendingLock());
        pending().erase(token_);
    }
    void* userData() const { return reinterpret_cast<void*>(token_); }

private:
    quintptr token_;
};

} // namespace

struct TPosInterface::Library {
    PcPosPaymentFn payment;
    PcPosBillPaymentFn billPayment;
    PcPosIsExecutedFn isExecuted;
    PcPosCancelExecutionFn cancelExecution;
    PcPosPercentElapsedTimeFn percentElapsedTime;
};

namespace {

const PluginLibrary& bound(const QString& programFolder, const QString& fileName) {
    return PluginLibrary::bind(programFolder, fileName, kExports);
}

} // namespace

void LoadPcPosLibrary(const QString& programFolder, const QString& fileName) {
    bound(programFolder, fileName);
}

TPosInterface::TPosInterface(const QString& programFolder, const QString& fileName)
    : library_(libraryOf(programFolder, fileName)) {}

// Cached by the path the plugin resolved to, not by the arguments, so different spellings of the
// same file share one entry. std::map keeps references to its elements valid across later inserts,
// which lets each TPosInterface hold library_ as a reference.
const TPosInterface::Library& TPosInterface::libraryOf(const QString& programFolder, const QString& fileName) {
    // The five functions of each bound file, kept for the life of the process like the file itself.
    static QMutex lock;
    static std::map<QString, Library> byFile;
    const PluginLibrary& plugin = bound(programFolder, fileName);
    QMutexLocker locker(&lock);
    auto found = byFile.find(plugin.path());
    if (found == byFile.end())
        found = byFile.emplace(plugin.path(),
                               Library{plugin.function<PcPosPaymentFn>("Pos_Payment"),
                                                      plugin.function<PcPosBillPaymentFn>("Pos_BillPayment"),
                                                      plugin.function<PcPosIsExecutedFn>("Pos_IsExecuted"),
                                                      plugin.function<PcPosCancelExecutionFn>("Pos_CancelExecution"),
                                                      plugin.function<PcPosPercentElapsedTimeFn>("Pos_PercentElapsedTime")})
                    .first;
    return found->second;
}

void TPosInterface::checkTarget() const {
    if (FIPAddress.isEmpty())
        throw Refusal(QStringLiteral("IPAddress not initialized"));
    if (FPortNo == 0)
        throw Refusal(QStringLiteral("Port number not initialized"));
}

// A 14-digit stamp from the injected clock when one is set, which lets a caller fix the time that
// is sent.
QString TPosInterface::requestTime() const {
    const QDateTime now = now_ ? now_() : QDateTime::currentDateTime();
    return now.toString(QStringLiteral("yyyyMMddHHmmss"));
}

int TPosInterface::DoPayment(int aPaymentAmount, const QString& aTashim, const QString& aInvoiceNumber, int aTimeout) {
    checkTarget();
    // The counter rises before sending, so the first request of an object carries 1 and every
    // later one a new number.
    ++FMessageID;
    const QString when = requestTime();
    int32_t reserved = 0;
    // The token lives to the end of this function; a callback after the library returns finds no
    // entry and is dropped.
    RequestToken token(this, false);
    return library_.payment(FMessageID, aPaymentAmount, utf16(aTashim), utf16(aInvoiceNumber), utf16(when),
                            utf16(FIPAddress), FPortNo, aTimeout, &reserved, responseArrived, token.userData());
}

int TPosInterface::DoBillPayment(const QString& aPaymentIds, const QString& aBillIds, int aTimeout) {
    checkTarget();
    ++FMessageID;
    const QString when = requestTime();
    int32_t reserved = 0;
    RequestToken token(this, true);
    return library_.billPayment(FMessageID, utf16(aPaymentIds), utf16(aBillIds), utf16(when), utf16(FIPAddress),
                                FPortNo, aTimeout, &reserved, responseArrived, token.userData());
}

void TPosInterface::CancelExecution() const { library_.cancelExecution(); }

bool TPosInterface::IsExecuted() const { return library_.isExecuted() != 0; }

int TPosInterface::PercentElapsedTime() const { return library_.percentElapsedTime(); }

void TPosInterface::CallbackPayment(const QString& aResponse) const {
    if (!FOnPaymentResponse)
        return;
    TPosEventArgs e(rtPayment);
    e.setResponse(aResponse);
    FOnPaymentResponse(*this, e);
}

void TPosInterface::CallbackBillPayment(const QString& aResponse) const {
    if (!FOnBillPaymentResponse)
        return;
    TPosEventArgs e(rtBillPayment);
    e.setResponse(aResponse);
    FOnBillPaymentResponse(*this, e);
}

// Only the low byte counts: 0x106 and 6 both give ERR_PAY_TIMEOUT. Codes 0 to 13 index the table,
// with 0 giving the empty name; 14 to 255 give "Error: " and the number, such as "Error: 20".
QString TPosInterface::GetResponseErrorMessage(int aResponseResult) {
    static const char* const kNames[] = {"",
                                         "ERR_PAY_INEXECUTION",
                                         "ERR_PAY_INEQUALPAYMENTANDBILLS",
                                         "ERR_PAY_OUTOFRANGEBILLCOUNT",
                                         "ERR_PAY_OUTOFRANGESHEBACOUNT",
                                         "ERR_PAY_INVALIDPAYMENTSUM",
                                         "ERR_PAY_TIMEOUT",
                                         "ERR_PAY_CANCELED",
                                         "ERR_CLIENTSOCKET_INIT",
                                         "ERR_CLIENTSOCKET_CONNECT",
                                         "ERR_CLIENTSOCKET_SEND",
                                         "ERR_SERVERSOCKET_INIT",
                                         "ERR_SERVERSOCKET_CREATE",
                                         "ERR_SERVERSOCKET_SEND"};
    // The library's code is one byte wide.
    const int code = aResponseResult & 0xFF;
    if (code < int(std::size(kNames)))
        return QString::fromLatin1(kNames[code]);
    return QStringLiteral("Error: ") + QString::number(code);
}
