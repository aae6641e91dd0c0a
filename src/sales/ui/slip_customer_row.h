// slip_customer_row.h — SlipCustomerRow: the slip window's customer row: code, name, phone, address, the customer chooser and the delivery person with its pick list.
#pragma once

#include "accounts/ui/customer_dialog.h"

#include <QPointer>
#include <QWidget>

class Interaction;
class QComboBox;
class QLineEdit;
class QToolButton;
class TDM;
class TfrmSelCust;
struct SlipOnScreen;

class SlipCustomerRow final : public QWidget {
    Q_OBJECT
public:
    // dm: the customer list; listFont: the chooser's; programFolder: the delivery pick list's
    // folder. ui: where failures are told. newCustomer: how the chooser adds a customer.
    SlipCustomerRow(TDM& dm, const QFont& listFont, const QString& programFolder, Interaction& ui,
                    CustomerAdder newCustomer, QWidget* parent = nullptr);

    QString code() const;
    void setCode(const QString& code);
    void setDelivery(const QString& name);
    // Copies the customer list's current customer into the row.
    void fillCustInfo();
    // The slip belongs to nobody: code 0, the other boxes and the delivery person empty.
    void showWalkIn();
    // The customer goes with a saved slip; the delivery person stays.
    void clearCustomer();
    void focusCode();
    void focusDelivery();
    // Straight to the chooser, searching by name; fresh: from an empty name and code 0.
    void searchByName(bool fresh);
    // The row's part of the slip on screen.
    void fillSlip(SlipOnScreen& slip) const;
    // Writes the delivery pick list; a failure is shown.
    void saveDeliveryList();
    // The box the tab order leaves the row from.
    QWidget* lastBox() const;

Q_SIGNALS:
    // "بستن مشخصات مشترك".
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openCustomerChooser(QLineEdit* from);
    void deliveryLeft();
    void removeDeliveryName();

    TDM& dm_;
    QFont listFont_;
    QString programFolder_;
    CustomerAdder newCustomer_;
    Interaction& ui_;
    QString oldValCID, oldValCName;
    QStringList deliveryNames_;
    QLineEdit* custCode_;
    QLineEdit* custName_;
    QLineEdit* custPhone_;
    QLineEdit* custAddr_;
    QComboBox* deliveryBox_;
    QToolButton* btnRemoveDelivery_;
    QPointer<TfrmSelCust> selCust_;
};
