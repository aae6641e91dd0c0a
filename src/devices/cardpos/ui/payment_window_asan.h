// payment_window_asan.h — TFrmPCPosReqAsan: the payment window of the "آسان پرداخت" kind, its blocking request run on a worker thread.
#pragma once

#include "devices/cardpos/ui/payment_window.h"

#include <optional>

class QThread;
class TPosInterface;

class TFrmPCPosReqAsan final : public TFrmPCPosReq {
    Q_OBJECT
public:
    TFrmPCPosReqAsan(QWidget* AOwner, const QString& theAmount, const QString& saleId, const PosPreferences& prefs,
                     Interaction& ui);
    // A request still running is cancelled and waited for: the library holds this window's interface.
    ~TFrmPCPosReqAsan() override;

protected:
    void connectDevice() override;
    void sendRequest() override;
    void cancelRequest() override;

private:
    void requestReturned();

    std::unique_ptr<TPosInterface> posInterface_;
    QThread* worker_ = nullptr;
    // Written on the worker inside the request, read here once it has returned.
    std::optional<PaymentOutcome> response_;
    int requestResult_ = 0;
};
