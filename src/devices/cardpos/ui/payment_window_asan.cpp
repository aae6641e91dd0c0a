/*
 * Runs an Asan-kind payment through TPosInterface. connectDevice loads the plug-in and builds the
 * interface, whose payment-response callback stores the outcome in response_. sendRequest runs the
 * blocking DoPayment on a QThread. When that thread finishes, requestReturned combines the stored
 * response with DoPayment's result and passes the outcome to finish. cancelRequest and the
 * destructor only ask the library to stop; the window still ends through requestReturned or the
 * destructor's wait.
 */
#include "devices/cardpos/ui/payment_window_asan.h"

#include "devices/cardpos/pos_amount.h"
#include "devices/cardpos/pos_interface.h"

#include <QThread>

namespace {

const QString kSwipe = QStringLiteral("لطفا کارت را بکشيد و رمز را وارد نماييد");
// DoPayment's timeout in milliseconds, one minute.
constexpr int kTimeoutMs = 60000;
// When DoPayment returns this value, requestReturned cancels the execution and discards any
// response.
constexpr int kInExecution = 1;

} // namespace

TFrmPCPosReqAsan::TFrmPCPosReqAsan(QWidget* AOwner, const QString& theAmount, const QString& saleId,
                                   const PosPreferences& prefs, Interaction& ui)
    : TFrmPCPosReq(AOwner, theAmount, saleId, prefs, ui) {}

TFrmPCPosReqAsan::~TFrmPCPosReqAsan() {
    if (worker_) {
        // Cancelling first keeps wait() from sitting out the whole payment, because the worker's
        // lambda uses this window and posInterface_.
        posInterface_->CancelExecution();
        worker_->wait();
    }
}

void TFrmPCPosReqAsan::connectDevice() {
    const QString file = prefs_.pluginFile(PosKind::Asan);
    LoadPcPosLibrary(prefs_.programFolder(), file);
    posInterface_ = std::make_unique<TPosInterface>(prefs_.programFolder(), file);
    posInterface_->setOnPaymentResponse([this](const TPosInterface&, const TPosEventArgs& e) {
        response_ = PaymentOutcome::fromResponse(e);
    });
    posInterface_->setPortNo(PosPreferences::kAsanPort);
}

void TFrmPCPosReqAsan::sendRequest() {
    TFrmPCPosReq::sendRequest();
    const int rials = PosAmount::forRequest(amountInRials());
    posInterface_->setIPAddress(checkedAddress());
    // Cleared so that a response left from an earlier request cannot be taken for this one.
    response_.reset();
    setStatus(kSwipe);
    // The library blocks until the card holder is done; the window stays responsive meanwhile.
    worker_ = QThread::create([this, rials, invoice = saleId] {
        requestResult_ = posInterface_->DoPayment(rials, QString(), invoice, kTimeoutMs);
    });
    worker_->setParent(this);
    // finished is emitted on the worker, so this connection is queued and requestReturned runs on
    // the window's thread after DoPayment has returned.
    connect(worker_, &QThread::finished, this, &TFrmPCPosReqAsan::requestReturned);
    worker_->start();
}

void TFrmPCPosReqAsan::requestReturned() {
    // deleteLater, not delete, because this slot was reached through the thread's own finished
    // signal.
    worker_->deleteLater();
    worker_ = nullptr;
    // If no payment response arrived, the outcome is a default PaymentOutcome.
    PaymentOutcome outcome = response_.value_or(PaymentOutcome());
    if (requestResult_ == kInExecution) {
        posInterface_->CancelExecution();
        outcome = PaymentOutcome();
    }
    finish(outcome);
}

void TFrmPCPosReqAsan::cancelRequest() {
    // The window closes when the request returns; until then the library may still hold it.
    if (worker_)
        posInterface_->CancelExecution();
}
