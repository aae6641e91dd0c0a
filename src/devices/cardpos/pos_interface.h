// pos_interface.h — TPosInterface and LoadPcPosLibrary: the binding of the card terminal's request library (the "آسان پرداخت" kind).
#pragma once

#include "devices/cardpos/pos_event_args.h"

#include <QDateTime>
#include <QString>
#include <functional>

// Binds the request library `fileName` of the program folder and its five exports, once per
// process; a failed binding is tried again by the next call. Raises PluginLoadError.
void LoadPcPosLibrary(const QString& programFolder, const QString& fileName);

using TOnPaymentResponse = std::function<void(const class TPosInterface& sender, const TPosEventArgs& e)>;

// Requests of one payment window to the terminal. The request calls block until the exchange is
// over, so a window makes them on a worker thread; the handlers run on that thread, inside the call.
class TPosInterface {
public:
    // The library `fileName` of `programFolder` must have been bound by LoadPcPosLibrary.
    TPosInterface(const QString& programFolder, const QString& fileName);

    int MessageID() const { return FMessageID; }
    const QString& IPAddress() const { return FIPAddress; }
    void setIPAddress(const QString& address) { FIPAddress = address; }
    int PortNo() const { return FPortNo; }
    void setPortNo(int port) { FPortNo = port; }
    void setOnPaymentResponse(TOnPaymentResponse handler) { FOnPaymentResponse = std::move(handler); }
    void setOnBillPaymentResponse(TOnPaymentResponse handler) { FOnBillPaymentResponse = std::move(handler); }
    // The request time is "yyyyMMddhhmmss" of this clock; the local time when none is given.
    void setClock(std::function<QDateTime()> now) { now_ = std::move(now); }

    // Send a request and return the library's result code. An empty address or a port of 0
    // is a Refusal before anything is sent.
    int DoPayment(int aPaymentAmount, const QString& aTashim, const QString& aInvoiceNumber, int aTimeout);
    int DoBillPayment(const QString& aPaymentIds, const QString& aBillIds, int aTimeout);
    void CancelExecution() const;
    bool IsExecuted() const;
    int PercentElapsedTime() const;

    // A response line to the handler of its kind. The library's callback keeps whatever a
    // handler throws from crossing back into the library.
    void CallbackPayment(const QString& aResponse) const;
    void CallbackBillPayment(const QString& aResponse) const;

    // The name of a library result code; empty for 0.
    static QString GetResponseErrorMessage(int aResponseResult);

private:
    void checkTarget() const;
    QString requestTime() const;

    struct Library;
    static const Library& libraryOf(const QString& programFolder, const QString& fileName);
    const Library& library_;
    int FMessageID = 0;
    QString FIPAddress;
    int FPortNo = 17000;
    TOnPaymentResponse FOnPaymentResponse;
    TOnPaymentResponse FOnBillPaymentResponse;
    std::function<QDateTime()> now_;
};
