// customer_dialog.h — Tfrmnewcust: the dialog of one customer, and newCust, which adds a customer through it.
#pragma once

#include "accounts/customers.h"
#include "core/ui/panel_dialog.h"

#include <functional>
#include <memory>
#include <optional>

class Interaction;
class QAction;
class QLineEdit;
class TDM;
class TPanelButton;

// Caption "مشخصات مشترك": name, phone (left to right), address and the user code (left to
// right). "ثبت" stores the customer through Customers; a refusal or failure is shown and the
// dialog stays with everything typed; OK means stored. "بازگشت" (Escape) cancels. The settings
// button's tick "اين کد در فيش چاپ شود" is the preference "CPrintCustomerUserCode" of the
// configuration file, read on creation and written when the dialog closes. Enter in a box moves
// on to the next one.
class Tfrmnewcust final : public PanelDialog {
    Q_OBJECT
public:
    // customers stores the record; dm's customer lists follow it. Both outlive the dialog.
    Tfrmnewcust(Customers& customers, TDM& dm, const QString& programFolder, const CustomerRecord& preset,
                QWidget* parent = nullptr);
    ~Tfrmnewcust() override;

    // "ثبت": true when the customer was stored (the dialog then closes with OK).
    bool save();
    std::optional<int> savedCID() const { return saved_; }

    QLineEdit* nameBox() const { return name_; }
    QLineEdit* phoneBox() const { return phone_; }
    QLineEdit* addressBox() const { return address_; }
    QLineEdit* userCodeBox() const { return userCode_; }
    TPanelButton* saveButton() const { return save_; }
    QAction* printCodeItem() const { return printCode_; }
    void setInteraction(Interaction& ui) { ui_ = &ui; }

    static QString caption();

protected:
    void done(int result) override;

private:
    Customers& customers_;
    TDM& dm_;
    QString programFolder_;
    std::optional<int> CID_;
    std::optional<int> saved_;
    QLineEdit* name_;
    QLineEdit* phone_;
    QLineEdit* address_;
    QLineEdit* userCode_;
    TPanelButton* save_;
    QAction* printCode_;
    bool printCodeRead_ = false;
    std::unique_ptr<Interaction> ownUi_;
    Interaction* ui_;
};

// Adds a customer with the phone and the name preset when given: the new CID, nothing when
// cancelled or refused. The customer list's newCust is the one the program hands around.
using CustomerAdder =
    std::function<std::optional<int>(const QString& defPhoneNO, const QString& custName, QWidget* parent)>;

// Adds a customer through the customer dialog with the phone and the name preset when given;
// afterwards the data module's customer lists follow. The new CID, nothing when cancelled.
std::optional<int> newCust(Customers& customers, TDM& dm, const QString& programFolder,
                           const QString& defPhoneNO = QString(), const QString& custName = QString(),
                           QWidget* parent = nullptr);
