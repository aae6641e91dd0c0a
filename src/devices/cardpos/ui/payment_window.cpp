/*
 * Holds what both terminal kinds share: createPOSForm picks the kind's subclass, the constructor
 * reads the amount, unit and address and builds the window, and the subclasses supply
 * connectDevice, sendRequest and cancelRequest. showPayment runs connectDevice and then the modal
 * loop; the first showEvent queues startRequest, which calls the virtual sendRequest. A subclass
 * ends the exchange through finish, which allows the window to close and sets the result that
 * showPayment returns.
 */
#include "devices/cardpos/ui/payment_window.h"

#include "core/errors.h"
#include "core/interaction.h"
#include "core/ui/fonts.h"
#include "core/ui/panel_button.h"
#include "devices/cardpos/pos_amount.h"
#include "devices/cardpos/ui/payment_window_asan.h"
#include "devices/cardpos/ui/payment_window_sadad.h"
#include "devices/cardpos/ui/terminal_picture.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("اتصال به پوز");
const QString kConnecting = QStringLiteral("در حال ايجاد ارتباط با دستگاه پوز");
const QString kCancel = QStringLiteral("انصراف");
const QString kNoKind = QStringLiteral("لطفا نوع پوز بانکي را در تنظيمات تعيين نماييد");
const QString kErrorCaption = QStringLiteral("خطا");

// Entering the amount box sends the focus on to Cancel: the amount is never edited.
class FocusForwarder final : public QObject {
public:
    FocusForwarder(QWidget* to, QObject* parent) : QObject(parent), to_(to) {}
    // Returns false so the amount box still receives its focus event; the move to Cancel is queued
    // so it happens after that focus change completes.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, to_, [to = to_] { to->setFocus(); });
        return false;
    }

private:
    QWidget* to_;
};

} // namespace

std::unique_ptr<TFrmPCPosReq> TFrmPCPosReq::createPOSForm(QWidget* AOwner, const QString& theAmount,
                                                          const QString& saleId, const PosPreferences& prefs,
                                                          Interaction& ui) {
    // The kind comes from the stored provider setting.
    return createPOSForm(AOwner, theAmount, saleId, prefs, ui, prefs.getPOSProvider());
}

std::unique_ptr<TFrmPCPosReq> TFrmPCPosReq::createPOSForm(QWidget* AOwner, const QString& theAmount,
                                                          const QString& saleId, const PosPreferences& prefs,
                                                          Interaction& ui, int posProvider) {
    // A stored 0, or any number that is not a known kind, is refused before a window is built.
    switch (PosKind(posProvider)) {
    case PosKind::Sadad: return std::make_unique<TFrmPCPosReqSadad>(AOwner, theAmount, saleId, prefs, ui);
    case PosKind::Asan: return std::make_unique<TFrmPCPosReqAsan>(AOwner, theAmount, saleId, prefs, ui);
    default: throw Refusal(kNoKind);
    }
}

// The unit and address are read from the settings once here; setIPAddr and setAmountUnit can
// replace them before showPayment.
TFrmPCPosReq::TFrmPCPosReq(QWidget* AOwner, const QString& theAmount, const QString& saleId_,
                           const PosPreferences& prefs, Interaction& ui)
    : QDialog(AOwner), prefs_(prefs), ui_(ui), saleId(saleId_), amount(PosAmount::read(theAmount)),
      amountUnit(prefs.loadInputCurrUnit()), IPAddr(prefs.loadPosIPAddress()) {
    setObjectName(QStringLiteral("TFrmPCPosReq"));
    setWindowTitle(kCaption);
    // A title bar without the system buttons, so the frame offers no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setLayoutDirection(Qt::RightToLeft);
    QFont f(QString::fromLatin1(kWindowFontFamily), 14);
    f.setBold(true);
    setFont(f);

    lblStatus = new QLabel(kConnecting, this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setWordWrap(true);
    edtAmount = new QLineEdit(this);
    edtAmount->setObjectName(QStringLiteral("edtAmount"));
    edtAmount->setReadOnly(true);
    edtAmount->setLayoutDirection(Qt::LeftToRight);
    edtAmount->setAlignment(Qt::AlignLeft);
    lblUnit = new QLabel(this);
    lblUnit->setObjectName(QStringLiteral("lblUnit"));
    btnCan = new TPanelButton(this);
    btnCan->setObjectName(QStringLiteral("btnCan"));
    btnCan->setTitle(kCancel);
    btnCan->setCancel(true);
    btnCan->setFixedSize(200, 56);
    // The filter is parented to the dialog and is deleted with it.
    edtAmount->installEventFilter(new FocusForwarder(btnCan, this));
    connect(btnCan, &TPanelButton::clicked, this, [this] { cancelRequest(); });

    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(lblUnit);
    amountRow->addWidget(edtAmount, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TerminalPicture(this), 0, Qt::AlignHCenter);
    layout->addWidget(lblStatus);
    layout->addLayout(amountRow);
    layout->addWidget(btnCan, 0, Qt::AlignHCenter);
    setMinimumWidth(380);
}

// Validated before storing, so a refused address leaves the previous one in place.
void TFrmPCPosReq::setIPAddr(const QString& ip) { IPAddr = PosPreferences::validateIPAddress(ip); }

void TFrmPCPosReq::setAmountUnit(int theUnit) {
    PosPreferences::validateAmountUnit(theUnit);
    amountUnit = theUnit;
}

int TFrmPCPosReq::showPayment() {
    connectDevice();
    exec();
    // Paid or NotPaid; the result stays NotPaid unless finish recorded a payment.
    return bolFormResult;
}

void TFrmPCPosReq::sendRequest() {
    edtAmount->setText(amount.toString());
    lblUnit->setText(PosPreferences::unitName(amountUnit));
}

qint64 TFrmPCPosReq::amountInRials() const {
    // The stored unit is checked here: a hand-edited file must not multiply the charge.
    PosPreferences::validateAmountUnit(amountUnit);
    return PosAmount::inRials(amount, amountUnit);
}

QString TFrmPCPosReq::checkedAddress() const { return PosPreferences::validateIPAddress(IPAddr); }

void TFrmPCPosReq::setStatus(const QString& text) { lblStatus->setText(text); }

void TFrmPCPosReq::finish(const PaymentOutcome& outcome) {
    // Set first, because the queued done below is ignored while this is false.
    bolClosePossible = true;
    bolFormResult = outcome.paid ? Paid : NotPaid;
    // A reference is kept only for a paid outcome.
    reference_ = outcome.paid ? outcome.reference : QString();
    if (!outcome.message.isEmpty())
        ui_.inform(outcome.caption, outcome.message, outcome.kind);
    // Closed once the handler that finished has returned.
    QTimer::singleShot(0, this, [this] { done(bolFormResult); });
}

void TFrmPCPosReq::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Keeps a second show from starting a second request.
    if (isReqSent)
        return;
    isReqSent = true;
    // Queued so the request starts after the window is on screen and the event loop runs.
    QTimer::singleShot(0, this, [this] { startRequest(); });
}

void TFrmPCPosReq::startRequest() {
    try {
        sendRequest();
    } catch (const ProgramError& e) {
        // A ProgramError from sendRequest ends the exchange with its message under the error
        // caption.
        PaymentOutcome failed;
        failed.caption = kErrorCaption;
        failed.message = e.message();
        finish(failed);
    }
}

void TFrmPCPosReq::closeEvent(QCloseEvent* event) {
    // While a request is pending, the window ignores close requests from the frame or the system.
    if (!bolClosePossible) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFrmPCPosReq::done(int result) {
    // QDialog::reject and accept also come through here, so Escape cannot close the window before
    // finish.
    if (!bolClosePossible)
        return;
    QDialog::done(result);
}
