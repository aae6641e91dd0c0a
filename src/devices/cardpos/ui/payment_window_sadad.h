// payment_window_sadad.h — TFrmPCPosReqSadad: the payment window of the "سداد" kind, driven through the sale control.
#pragma once

#include "devices/cardpos/ui/payment_window.h"

#include <QElapsedTimer>

class SaleControl;

class TFrmPCPosReqSadad final : public TFrmPCPosReq {
    Q_OBJECT
public:
    TFrmPCPosReqSadad(QWidget* AOwner, const QString& theAmount, const QString& saleId, const PosPreferences& prefs,
                      Interaction& ui);
    ~TFrmPCPosReqSadad() override;

protected:
    void connectDevice() override;
    void sendRequest() override;
    void cancelRequest() override;

private:
    void saleEnded();

    std::unique_ptr<SaleControl> pcPos;
    QElapsedTimer started_;
    bool running_ = false;
};
