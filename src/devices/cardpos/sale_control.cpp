/*
 * Drives one sale of the sale control plug-in: the constructor binds its eleven session exports
 * and opens a session, the setters hand the sale's values to that session, and startSale passes
 * saleEnded with this object as user data. When the control calls saleEnded on its own thread, the
 * object emits saleDone, after which responseCode reads the result. The exports are cached per
 * resolved file in a process-wide map, and the destructor frees the session.
 */
#include "devices/cardpos/sale_control.h"

#include "core/errors.h"
#include "devices/cardpos/pcpos_abi.h"
#include "devices/plugin_library.h"

#include <QMutex>
#include <map>

struct SaleControl::Functions {
    PcPosSessionNewFn create;
    PcPosSessionFreeFn free;
    PcPosSessionSetTextFn setIp;
    PcPosSessionSetPortFn setPort;
    PcPosSessionSetTextFn setAmount;
    PcPosSessionSetTextFn setRetryTimeOut;
    PcPosSessionSetTextFn setResponseTimeout;
    PcPosSessionSetTextFn setSaleId;
    PcPosSessionStartSaleFn startSale;
    PcPosSessionAbortFn abort;
    PcPosSessionResponseCodeFn responseCode;
};

namespace {

const QString kNoSession = QStringLiteral("ارتباط با کنترل دستگاه پوز برقرار نشد");
const QString kNotStarted = QStringLiteral("دستگاه پوز درخواست پرداخت را نپذيرفت");

const uint16_t* utf16(const QString& s) { return reinterpret_cast<const uint16_t*>(s.utf16()); }

} // namespace

// Binds on every call, then fills the table for the resolved path only once; references into the
// std::map stay valid across later inserts, so each SaleControl can keep f_ as a reference.
const SaleControl::Functions& SaleControl::functionsOf(const QString& programFolder, const QString& fileName) {
    const PluginLibrary& plugin = PluginLibrary::bind(
        programFolder, fileName,
        {QStringLiteral(PCPOS_SESSION_NEW), QStringLiteral(PCPOS_SESSION_FREE), QStringLiteral(PCPOS_SESSION_SET_IP),
         QStringLiteral(PCPOS_SESSION_SET_PORT), QStringLiteral(PCPOS_SESSION_SET_AMOUNT),
         QStringLiteral(PCPOS_SESSION_SET_RETRY_TIMEOUT), QStringLiteral(PCPOS_SESSION_SET_RESPONSE_TIMEOUT),
         QStringLiteral(PCPOS_SESSION_SET_SALE_ID), QStringLiteral(PCPOS_SESSION_START_SALE),
         QStringLiteral(PCPOS_SESSION_ABORT), QStringLiteral(PCPOS_SESSION_RESPONSE_CODE)});
    static QMutex lock;
    static std::map<QString, Functions> byFile;
    QMutexLocker locker(&lock);
    auto found = byFile.find(plugin.path());
    if (found == byFile.end())
        found = byFile
                    .emplace(plugin.path(),
                             Functions{plugin.function<PcPosSessionNewFn>(PCPOS_SESSION_NEW),
                                                    plugin.function<PcPosSessionFreeFn>(PCPOS_SESSION_FREE),
                                                    plugin.function<PcPosSessionSetTextFn>(PCPOS_SESSION_SET_IP),
                                                    plugin.function<PcPosSessionSetPortFn>(PCPOS_SESSION_SET_PORT),
                                                    plugin.function<PcPosSessionSetTextFn>(PCPOS_SESSION_SET_AMOUNT),
                                                    plugin.function<PcPosSessionSetTextFn>(PCPOS_SESSION_SET_RETRY_TIMEOUT),
                                                    plugin.function<PcPosSessionSetTextFn>(PCPOS_SESSION_SET_RESPONSE_TIMEOUT),
                                                    plugin.function<PcPosSessionSetTextFn>(PCPOS_SESSION_SET_SALE_ID),
                                                    plugin.function<PcPosSessionStartSaleFn>(PCPOS_SESSION_START_SALE),
                                                    plugin.function<PcPosSessionAbortFn>(PCPOS_SESSION_ABORT),
                                                    plugin.function<PcPosSessionResponseCodeFn>(PCPOS_SESSION_RESPONSE_CODE)})
                    .first;
    return found->second;
}

SaleControl::SaleControl(const QString& programFolder, const QString& fileName, QObject* parent)
    : QObject(parent), f_(functionsOf(programFolder, fileName)), session_(f_.create()) {
    // Throwing from the constructor means the destructor never runs, so a null session is never
    // passed to free.
    if (!session_)
        throw Refusal(kNoSession);
}

SaleControl::~SaleControl() { f_.free(session_); }

void SaleControl::setAddress(const QString& ip) { f_.setIp(session_, utf16(ip)); }
void SaleControl::setPort(int port) { f_.setPort(session_, port); }
void SaleControl::setAmount(const QString& rials) { f_.setAmount(session_, utf16(rials)); }
void SaleControl::setRetryTimeOut(const QString& times) { f_.setRetryTimeOut(session_, utf16(times)); }
void SaleControl::setResponseTimeout(const QString& times) { f_.setResponseTimeout(session_, utf16(times)); }
void SaleControl::setSaleId(const QString& saleId) { f_.setSaleId(session_, utf16(saleId)); }

void SaleControl::startSale() {
    // The control gets this as user data, and saleEnded casts it back; any non-zero result means
    // the sale did not start.
    if (f_.startSale(session_, &SaleControl::saleEnded, this) != 0)
        throw Refusal(kNotStarted);
}

void SaleControl::abort() { f_.abort(session_); }

QString SaleControl::responseCode() const {
    char buffer[64] = {};
    // A negative length means no code. A length at or above the buffer size is cut to 63, so at
    // most the bytes the buffer holds are read; for example, a reported 100 gives 63 characters.
    const int length = f_.responseCode(session_, buffer, int(sizeof buffer));
    if (length < 0)
        return QString();
    return QString::fromLatin1(buffer, qMin(length, int(sizeof buffer) - 1));
}

void SaleControl::saleEnded(void* userData) {
    // Called by the control; nothing may unwind into it.
    try {
        // userData is the SaleControl passed in startSale.
        Q_EMIT static_cast<SaleControl*>(userData)->saleDone();
    } catch (...) {
    }
}
