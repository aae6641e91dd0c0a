// payment_window.h — TFrmPCPosReq: the modal window that charges an amount on the card terminal and tells whether it was paid.
#pragma once

#include "core/money.h"
#include "devices/cardpos/payment_outcome.h"
#include "devices/cardpos/pos_preferences.h"

#include <QDialog>
#include <memory>

class Interaction;
class QLabel;
class QLineEdit;
class TPanelButton;

class TFrmPCPosReq : public QDialog {
    Q_OBJECT
public:
    enum FormResult { Paid = 1, NotPaid = 2 };

    // The window of the configured kind; a Refusal when no kind is configured. The amount is the
    // slip's text (separators and Persian digits allowed); saleId may be empty.
    static std::unique_ptr<TFrmPCPosReq> createPOSForm(QWidget* AOwner, const QString& theAmount, const QString& saleId,
                                                       const PosPreferences& prefs, Interaction& ui);
    static std::unique_ptr<TFrmPCPosReq> createPOSForm(QWidget* AOwner, const QString& theAmount, const QString& saleId,
                                                       const PosPreferences& prefs, Interaction& ui, int posProvider);

    // Replace the address and unit read from the settings; each is validated first.
    void setIPAddr(const QString& ip);
    void setAmountUnit(int theUnit);

    // Prepares the device (its errors reach the caller) and shows the window until the exchange
    // is over; the request starts once the window is up.
    int showPayment();
    int getFormResult() const { return bolFormResult; }
    // The terminal's reference of a paid sale, when it gave one.
    const QString& reference() const { return reference_; }

protected:
    TFrmPCPosReq(QWidget* AOwner, const QString& theAmount, const QString& saleId, const PosPreferences& prefs,
                 Interaction& ui);

    virtual void connectDevice() = 0;
    // Shows the amount; the kinds then start their request.
    virtual void sendRequest();
    virtual void cancelRequest() = 0;

    // The amount to charge in whole rials, the unit checked first.
    qint64 amountInRials() const;
    // The address to send to, checked and in its plain form.
    QString checkedAddress() const;
    void setStatus(const QString& text);
    // The exchange is over: tells the cashier what the outcome says and closes with its result.
    void finish(const PaymentOutcome& outcome);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public Q_SLOTS:
    // Refused while a request is pending.
    void done(int result) override;

protected:
    const PosPreferences& prefs_;
    Interaction& ui_;
    QString saleId;
    bool bolClosePossible = false;

private:
    void startRequest();

    Money amount;
    int amountUnit;
    QString IPAddr;
    bool isReqSent = false;
    int bolFormResult = NotPaid;
    QString reference_;
    QLabel* lblStatus;
    QLineEdit* edtAmount;
    QLabel* lblUnit;
    TPanelButton* btnCan;
};
