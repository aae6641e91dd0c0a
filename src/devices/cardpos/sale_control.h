// sale_control.h — SaleControl: one sale session of the card terminal's sale control (the "سداد" kind), its end told by a signal.
#pragma once

#include <QObject>
#include <QString>

struct PcPosSaleSession;

class SaleControl final : public QObject {
    Q_OBJECT
public:
    // Binds the control `fileName` of the program folder and opens a session (PluginLoadError
    // when it cannot be bound, a Refusal when it gives no session).
    SaleControl(const QString& programFolder, const QString& fileName, QObject* parent = nullptr);
    // Ends the session; no saleDone comes after this.
    ~SaleControl() override;

    void setAddress(const QString& ip);
    void setPort(int port);
    void setAmount(const QString& rials);
    void setRetryTimeOut(const QString& times);
    void setResponseTimeout(const QString& times);
    void setSaleId(const QString& saleId);
    // Starts the sale and returns at once; a Refusal when the control does not start it.
    void startSale();
    void abort();
    // The result code of the sale that ended, as the control's 8-bit text.
    QString responseCode() const;

Q_SIGNALS:
    // The sale is over. Sent from the control's own thread: receivers in the window's thread
    // get it queued.
    void saleDone();

private:
    static void saleEnded(void* userData);
    struct Functions;
    static const Functions& functionsOf(const QString& programFolder, const QString& fileName);
    const Functions& f_;
    PcPosSaleSession* session_;
};
