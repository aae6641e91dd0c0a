#include "devices/cardpos/ui/payment_window_sadad.h"

#include "core/ui/busy_cursor.h"
#include "devices/cardpos/sale_control.h"

namespace {

const QString kSwipe = QStringLiteral("لطفا کارت را بکشيد و رمز را وارد نماييد");
const QString kRetryTimeOut = QStringLiteral("5000,4000,5000");
const QString kResponseTimeout = QStringLiteral("180000,5000,5000");

} // namespace

TFrmPCPosReqSadad::TFrmPCPosReqSadad(QWidget* AOwner, const QString& theAmount, const QString& saleId,
                                     const PosPreferences& prefs, Interaction& ui)
    : TFrmPCPosReq(AOwner, theAmount, saleId, prefs, ui) {}

TFrmPCPosReqSadad::~TFrmPCPosReqSadad() = default;

void TFrmPCPosReqSadad::connectDevice() {
    BusyCursor busy;
    pcPos = std::make_unique<SaleControl>(prefs_.programFolder(), prefs_.pluginFile(PosKind::Sadad));
    connect(pcPos.get(), &SaleControl::saleDone, this, &TFrmPCPosReqSadad::saleEnded, Qt::QueuedConnection);
}

void TFrmPCPosReqSadad::sendRequest() {
    BusyCursor busy;
    TFrmPCPosReq::sendRequest();
    const QString rials = QString::number(amountInRials());
    pcPos->setAddress(checkedAddress());
    pcPos->setPort(PosPreferences::kSadadPort);
    pcPos->setAmount(rials);
    pcPos->setRetryTimeOut(kRetryTimeOut);
    pcPos->setResponseTimeout(kResponseTimeout);
    if (!saleId.isEmpty())
        pcPos->setSaleId(saleId);
    started_.start();
    pcPos->startSale();
    running_ = true; // its end is queued to this thread, so it cannot come before this
    setStatus(kSwipe);
}

void TFrmPCPosReqSadad::saleEnded() {
    // One sale, one outcome: a second report of the same sale changes nothing.
    if (!running_)
        return;
    running_ = false;
    finish(PaymentOutcome::fromSaleCode(pcPos->responseCode(), started_.elapsed()));
}

void TFrmPCPosReqSadad::cancelRequest() {
    // The control still reports the end of the sale, which closes the window.
    if (running_)
        pcPos->abort();
}
