// The simulator of the card terminal's sale control: each sale runs on a thread of its own and
// ends as the script says, without any network.
#include "devices/cardpos/pcpos_abi.h"
#include "simulator_script.h"

#include <cstring>
#include <mutex>

// A sale session handed to the host as an opaque pointer: the setters store the request, StartSale
// runs the sale on its own thread, and that thread writes the response code under lock for
// ResponseCode to read.
struct PcPosSaleSession {
    QString address;
    int port = 0;
    QString amount;
    QString retryTimeOut;
    QString responseTimeout;
    QString saleId;
    std::thread sale;
    std::atomic<bool> aborted{false};
    std::mutex lock;
    std::string code;

    void setCode(const std::string& c) {
        std::lock_guard<std::mutex> guard(lock);
        code = c;
    }
    // Raises aborted and joins the thread, so Free never deletes a session its sale thread still
    // uses.
    void endSale() {
        aborted = true;
        if (sale.joinable())
            sale.join();
    }
};

namespace {

// The code of a sale as the script says; the sale waits for an abort when told to be cancelled.
std::string codeFor(const SimulatorStep& step, PcPosSaleSession& s) {
    const bool cancel = step.verb == QStringLiteral("cancel");
    // An abort during the wait gives "2" whatever the verb, so a "decline 05" aborted early
    // answers "2", not "05".
    if (!waitUnlessStopped(cancel ? 180000 : step.delayMs, s.aborted))
        return "2";
    // The script's argument is the code as written, so "decline 51" answers "51".
    if (step.verb == QStringLiteral("decline") || step.verb == QStringLiteral("malformed"))
        return step.argument.toStdString();
    if (cancel)
        return "2";
    if (step.verb == QStringLiteral("timeout"))
        return "3";
    if (step.verb == QStringLiteral("late"))
        return "51";
    return "00";
}

} // namespace

SIMULATOR_EXPORT PcPosSaleSession* PcPosSession_New(void) {
    try {
        return new PcPosSaleSession;
    } catch (...) {
        return nullptr;
    }
}

SIMULATOR_EXPORT void PcPosSession_Free(PcPosSaleSession* s) {
    if (!s)
        return;
    s->endSale();
    delete s;
}

SIMULATOR_EXPORT void PcPosSession_SetIp(PcPosSaleSession* s, const uint16_t* v) { s->address = fromUtf16(v); }
SIMULATOR_EXPORT void PcPosSession_SetPort(PcPosSaleSession* s, int32_t port) { s->port = port; }
SIMULATOR_EXPORT void PcPosSession_SetAmount(PcPosSaleSession* s, const uint16_t* v) { s->amount = fromUtf16(v); }
SIMULATOR_EXPORT void PcPosSession_SetRetryTimeOut(PcPosSaleSession* s, const uint16_t* v) { s->retryTimeOut = fromUtf16(v); }
SIMULATOR_EXPORT void PcPosSession_SetResponseTimeout(PcPosSaleSession* s, const uint16_t* v) { s->responseTimeout = fromUtf16(v); }
SIMULATOR_EXPORT void PcPosSession_SetSaleId(PcPosSaleSession* s, const uint16_t* v) { s->saleId = fromUtf16(v); }

SIMULATOR_EXPORT int32_t PcPosSession_StartSale(PcPosSaleSession* s, PcPosSaleDoneCallback done, void* userData) {
    try {
        // A thread not yet joined refuses a new sale with 1, even after the earlier sale finished;
        // only Free joins it.
        if (s->sale.joinable())
            return 1;
        // Cleared so an abort of an earlier sale cannot end this one at once.
        s->aborted = false;
        recordRequest(QStringLiteral("sale address=%1 port=%2 amount=%3 sale=%4 retry=%5 response=%6")
                          .arg(s->address)
                          .arg(s->port)
                          .arg(s->amount, s->saleId, s->retryTimeOut, s->responseTimeout));
        // Taken on the caller's thread, so the script moves on when the sale starts.
        const SimulatorStep step = SimulatorStep::next();
        s->sale = std::thread([s, step, done, userData] {
            s->setCode(codeFor(step, *s));
            done(userData);
            if (step.verb == QStringLiteral("late")) {
                // The same sale reported again, now as approved: a program must keep the first.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                s->setCode("00");
                done(userData);
            }
        });
        return 0;
    } catch (...) {
        return 1;
    }
}

// Only raises the flag and does not wait; a sale still waiting ends with code "2".
SIMULATOR_EXPORT void PcPosSession_Abort(PcPosSaleSession* s) { s->aborted = true; }

// Returns the code's full length, so a result of size or more means it was cut: "00" into size 2
// gives "0" and returns 2.
SIMULATOR_EXPORT int32_t PcPosSession_ResponseCode(PcPosSaleSession* s, char* buffer, int32_t size) {
    std::lock_guard<std::mutex> guard(s->lock);
    if (buffer && size > 0) {
        const size_t n = std::min<size_t>(s->code.size(), size_t(size - 1));
        std::memcpy(buffer, s->code.data(), n);
        buffer[n] = '\0';
    }
    return int32_t(s->code.size());
}
